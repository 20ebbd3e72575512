// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The label's size and drawing against a straightforward rendering of the
// same rules: every character mapped to its glyph and lining figure, the
// whole line laid out and drawn at once, or Qt's own text drawing where the
// line cannot be drawn from glyphs (a tab, a character the face lacks). The
// label must give the same size and the same pixels, also when it is asked
// to paint only a strip of a very long text.

#include "platform/controls/TLabel.h"
#include "platform/text/Fonts.h"
#include "platform/text/LiningFigures.h"
#include "tests/support/SmallForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <random>

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

// The whole text as one run of lining glyphs, or nothing where Qt has to
// draw it.
std::optional<QGlyphRun> WholeLine(const QFont& font, bool lining, const QString& text, qreal* width)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const LiningFigures figures(raw);
    if (!lining || figures.isEmpty() || text.isEmpty() || text.contains(u'\t'))
        return std::nullopt;
    QList<quint32> glyphs = raw.glyphIndexesForString(text);
    for (quint32& glyph : glyphs)
        glyph = figures.substitute(glyph);
    if (glyphs.contains(0u))
        return std::nullopt;
    const qreal baseline = QFontMetricsF(font).ascent();
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions.append(QPointF(x, baseline));
        x += advance.x();
    }
    *width = x;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// The width of a line as Qt lays it out, fallback fonts for the characters
// the face lacks included.
qreal LaidOutWidth(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    return line.naturalTextWidth();
}

// What Qt draws is as wide as its line, rounded up: an empty text as wide
// as a space, and a tab reaching the next stop, the stops eight widths of an
// "x" apart.
QSize ExpectedSize(const QFont& font, bool lining, const QString& text)
{
    const QFontMetrics metrics(font);
    qreal width = 0;
    if (WholeLine(font, lining, text, &width))
        return {int(std::ceil(width)), metrics.height()};
    if (text.isEmpty())
        return {int(std::ceil(QFontMetricsF(font).horizontalAdvance(u' '))), metrics.height()};
    const qreal stop = 8 * QFontMetricsF(font).horizontalAdvance(u'x');
    const QStringList pieces = text.split(u'\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        width += LaidOutWidth(font, pieces[i]);
        if (i + 1 < pieces.size())
            width = (std::floor(width / stop) + 1) * stop;
    }
    return {int(std::ceil(width)), metrics.height()};
}

// Where a line too long for room is cut: the characters shown before the
// ellipsis and where the ellipsis starts. It follows the last whole
// character that still leaves room for the ellipsis itself.
struct Cut {
    qsizetype shown;
    qreal ellipsisX;
};

Cut ExpectedCut(const QFont& font, bool lining, const QString& text, int room)
{
    const qreal limit = room - QFontMetricsF(font).horizontalAdvance(QChar(0x2026));
    qreal width = 0;
    if (const auto run = WholeLine(font, lining, text, &width)) {
        const QList<QPointF> starts = run->positions();
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const qreal end = i + 1 < starts.size() ? starts[i + 1].x() : width;
            if (end > limit)
                return {i, starts[i].x()};
        }
        return {text.size(), width};
    }
    const QFontMetricsF metrics(font);
    qsizetype shown = 0;
    while (shown < text.size() && metrics.horizontalAdvance(text.left(shown + 1)) <= limit)
        ++shown;
    return {shown, metrics.horizontalAdvance(text.left(shown))};
}

// What the label should show inside area (label coordinates).
QImage ExpectedImage(const TLabel& label, bool lining, const QRect& area)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(label.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.setClipRect(label.rect());
    painter.setPen(label.palette().color(QPalette::WindowText));
    qreal width = 0;
    if (const auto run = WholeLine(label.font(), lining, label.text(), &width)) {
        painter.drawGlyphRun(QPointF(0, 0), *run);
    } else {
        painter.setFont(label.font());
        painter.drawText(label.rect(), kTextFlags, label.text());
    }
    return image;
}

QString RandomDigits(int length, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    QString text(length, u'0');
    for (QChar& c : text)
        c = QChar(u'0' + digit(rng));
    return text;
}

// The 63 digits of ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ (base 36) in base
// 10, far wider than the result label's room in the main window.
const QString kLongResult = QStringLiteral("178689910246017054531432477289437798228285773001601743140683775");

QImage Grab(QWidget& widget, const QRect& area)
{
    return widget.grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool AllOneColour(const QImage& image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

// A result label as the main window has it: selectable, in the result font,
// 40 pixels from the left edge of a parent as wide as asked.
struct Room {
    explicit Room(int width)
    {
        parent.resize(width, 100);
        label = new TLabel(&parent);
        label->move(40, 0);
        label->setFont(GaramondFont(35, false, false));
        label->setLiningFigures(true);
        label->setSelectable(true);
        label->endLoading();
    }
    // A room exactly as wide as text would need, plus extra pixels.
    static int For(const QString& text, int extra, bool lining = true)
    {
        Room measure(10000);
        measure.label->setLiningFigures(lining);
        return 40 + measure.label->textSize(text).width() + extra;
    }
    QWidget parent;
    TLabel* label;
};

} // namespace

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void sameSizeAndPixelsAsTheWholeLine_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("lining");
        QTest::addColumn<QString>("text");
        const QString garamond = QStringLiteral("Garamond");
        const QString sans = QStringLiteral("DejaVu Sans");
        QTest::newRow("empty") << garamond << false << true << QString();
        QTest::newRow("0") << garamond << false << true << QStringLiteral("0");
        QTest::newRow("FF") << garamond << false << true << QStringLiteral("FF");
        QTest::newRow("-80000000") << garamond << false << true << QStringLiteral("-80000000");
        QTest::newRow("every digit and capital")
            << garamond << false << true << QStringLiteral("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("3000 digits") << garamond << false << true << RandomDigits(3000, 1);
        QTest::newRow("characters beyond Latin-1 the face has") << garamond << false << true
                                                                << QString::fromUtf8("\xE2\x82\xAC"
                                                                                     "12"
                                                                                     "\xE2\x80\x94"
                                                                                     "3");
        QTest::newRow("a character the face lacks") << garamond << false << true
                                                    << QString::fromUtf8("12\xE4\xB8\xAD"
                                                                         "34");
        QTest::newRow("a character beyond 16 bits") << garamond << false << true
                                                    << QString::fromUtf8("12\xF0\x9F\x98\x80"
                                                                         "34");
        QTest::newRow("a lone surrogate")
            << garamond << false << true << QStringLiteral("12") + QChar(0xD800) + QStringLiteral("3");
        QTest::newRow("tab") << garamond << false << true << QStringLiteral("12\t34");
        QTest::newRow("italic, ink beyond the advances")
            << garamond << true << true << QStringLiteral("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("old-style figures") << garamond << false << false << QStringLiteral("-80000000");
        QTest::newRow("face without lining figures") << sans << false << true << QStringLiteral("-80000000");
    }

    void sameSizeAndPixelsAsTheWholeLine()
    {
        QFETCH(QString, face);
        QFETCH(bool, italic);
        QFETCH(bool, lining);
        QFETCH(QString, text);
        QFont font = face == QStringLiteral("Garamond") ? GaramondFont(35, false, italic) : QFont(face);
        font.setPixelSize(35);
        TLabel label;
        label.setFont(font);
        label.setLiningFigures(lining);
        label.endLoading();
        label.setText(QStringLiteral("x")); // so that an empty text is a change
        label.setText(text);
        const QSize size = ExpectedSize(font, lining, text);
        QCOMPARE(label.textSize(text), size);
        QCOMPARE(label.size(), size);

        // The whole label, and strips that start and end inside glyphs: on a
        // short line one-pixel strips everywhere, which catch any ink that
        // reaches beyond its glyph's advance.
        QList<QRect> areas = {label.rect()};
        const int h = label.height();
        if (size.width() < 1000) {
            for (int x = 0; x < size.width(); ++x)
                areas.append(QRect(x, 0, 1, h));
        }
        for (const int x : {0, 7, 101, size.width() / 2 - 3, size.width() - 13})
            for (const int w : {1, 5, 60})
                areas.append(QRect(x, 0, w, h) & label.rect());
        areas.append(QRect(3, 10, 40, 9) & label.rect());
        for (const QRect& area : areas) {
            if (area.isEmpty())
                continue;
            const QImage drawn = label.grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(drawn == ExpectedImage(label, lining, area),
                     qPrintable(QStringLiteral("area %1,%2 %3x%4")
                                    .arg(area.x())
                                    .arg(area.y())
                                    .arg(area.width())
                                    .arg(area.height())));
        }
    }

    void textWiderThanAWidgetCanBe()
    {
        // Qt caps a widget's width at 16,777,215 pixels: a label for a longer
        // line stops there, and what it shows up to that edge is still the
        // line's own beginning.
        TLabel label;
        label.setFont(GaramondFont(35, false, false));
        label.setLiningFigures(true);
        label.endLoading();
        const QString text = RandomDigits(1'200'000, 2);
        label.setText(text);
        QVERIFY(label.textSize(text).width() > QWIDGETSIZE_MAX);
        QCOMPARE(label.size(), QSize(QWIDGETSIZE_MAX, QFontMetrics(label.font()).height()));
        for (const QRect& area :
             {QRect(0, 0, 300, label.height()), QRect(QWIDGETSIZE_MAX - 300, 0, 300, label.height()),
              QRect(QWIDGETSIZE_MAX / 3, 0, 300, label.height())}) {
            QVERIFY(label.grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    ExpectedImage(label, true, area));
        }
    }

    // ---- a line longer than its room ---------------------------------------

    void lineAsWideAsTheRoomOrOnePixelWider_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("lining");
        QTest::newRow("exactly as wide as the room") << kLongResult.left(20) << 0 << false << true;
        QTest::newRow("one pixel wider than the room") << kLongResult.left(20) << -1 << true << true;
        QTest::newRow("negative, exactly as wide") << QStringLiteral("-") + kLongResult.left(20) << 0 << false << true;
        QTest::newRow("negative, one pixel wider") << QStringLiteral("-") + kLongResult.left(20) << -1 << true << true;
        QTest::newRow("63 digits") << kLongResult << 478 - Room::For(kLongResult, 0) << true << true;
        // Drawn by Qt, not from lining glyphs.
        QTest::newRow("old-style figures, exactly as wide") << kLongResult.left(20) << 0 << false << false;
        QTest::newRow("old-style figures, one pixel wider") << kLongResult.left(20) << -1 << true << false;
    }

    void lineAsWideAsTheRoomOrOnePixelWider()
    {
        QFETCH(QString, text);
        QFETCH(int, extra);
        QFETCH(bool, elided);
        QFETCH(bool, lining);
        Room room(Room::For(text, extra, lining));
        TLabel& label = *room.label;
        label.setLiningFigures(lining);
        label.setText(text);
        const QSize whole = ExpectedSize(label.font(), lining, text);
        QCOMPARE(label.elided(), elided);
        QCOMPARE(label.text(), text);
        QCOMPARE(label.height(), whole.height());
        if (!elided) {
            // As if there were no room to keep to.
            QCOMPARE(label.size(), whole);
            QCOMPARE(Grab(label, label.rect()), ExpectedImage(label, lining, label.rect()));
            QCOMPARE(label.wholeTextTip(), QString());
            return;
        }
        QCOMPARE(label.width(), room.parent.width() - 40);
        const Cut cut = ExpectedCut(label.font(), lining, text, label.width());
        QVERIFY(cut.shown > 0 && cut.shown < text.size());
        // The beginning as the whole line draws it, up to where the ink of
        // the first hidden character could begin; then an ellipsis, and
        // nothing beyond it.
        const int shownEnd = int(cut.ellipsisX) - 3;
        QCOMPARE(Grab(label, QRect(0, 0, shownEnd, label.height())),
                 ExpectedImage(label, lining, QRect(0, 0, shownEnd, label.height())));
        const int ellipsisEnd =
            int(std::ceil(cut.ellipsisX + QFontMetricsF(label.font()).horizontalAdvance(QChar(0x2026))));
        QVERIFY(ellipsisEnd <= label.width());
        const QColor background = label.palette().color(QPalette::Window);
        QVERIFY(!AllOneColour(
            Grab(label, QRect(int(cut.ellipsisX), 0, ellipsisEnd - int(cut.ellipsisX), label.height())), background));
        if (ellipsisEnd + 2 < label.width())
            QVERIFY(AllOneColour(
                Grab(label, QRect(ellipsisEnd + 2, 0, label.width() - ellipsisEnd - 2, label.height())), background));
        QVERIFY(label.wholeTextTip().startsWith(text.left(10)));
    }

    void selectByDoubleClickAndCopyTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("FF");
        QTest::newRow("negative") << QStringLiteral("-80000000");
        QTest::newRow("longer than the room") << kLongResult;
        QTest::newRow("negative and longer than the room") << QStringLiteral("-") + kLongResult;
    }

    void selectByDoubleClickAndCopyTheWholeText()
    {
        QFETCH(QString, text);
        Room room(518);
        TLabel& label = *room.label;
        room.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room.parent));
        label.setText(text);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseDClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(label.width() / 2, label.height() / 2));
        QCOMPARE(label.selectedText(), text);
        QCOMPARE(QApplication::focusWidget(), &label);
        QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Drawn selected throughout, the ellipsis of a long line included.
        const QColor highlight = label.palette().color(QPalette::Highlight);
        const int lastShown = label.elided() ? int(ExpectedCut(label.font(), true, text, label.width()).ellipsisX) + 3
                                             : label.width() - 2;
        QCOMPARE(Grab(label, label.rect()).pixelColor(lastShown, 0), highlight);
        QCOMPARE(Grab(label, label.rect()).pixelColor(0, label.height() - 1), highlight);
    }

    void dragSelectsPartOfWhatIsShown_data()
    {
        QTest::addColumn<bool>("lining");
        QTest::newRow("lining figures") << true;
        QTest::newRow("drawn by Qt") << false;
    }

    void dragSelectsPartOfWhatIsShown()
    {
        QFETCH(bool, lining);
        Room room(518);
        TLabel& label = *room.label;
        label.setLiningFigures(lining);
        room.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room.parent));
        label.setText(QStringLiteral("-") + kLongResult);
        const Cut cut = ExpectedCut(label.font(), lining, label.text(), label.width());
        const int y = label.height() / 2;
        const int middle = int(cut.ellipsisX / 2);
        QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(1, y));
        QTest::mouseMove(&label, QPoint(middle, y));
        QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(middle, y));
        const QString part = label.selectedText();
        QVERIFY(part.size() > 2 && part.size() < cut.shown);
        QCOMPARE(part, label.text().left(part.size()));
        // The selection in the highlight colour, the rest on the background.
        const QImage drawn = Grab(label, label.rect());
        QCOMPARE(drawn.pixelColor(middle / 2, 0), label.palette().color(QPalette::Highlight));
        QCOMPARE(drawn.pixelColor(middle + 30, 0), label.palette().color(QPalette::Window));
        // Selected text is drawn in the highlighted text colour, not the
        // window's.
        bool highlightedInk = false;
        for (int x = 0; x < middle - 5 && !highlightedInk; ++x)
            for (int yy = 0; yy < label.height(); ++yy)
                highlightedInk |= drawn.pixelColor(x, yy) == label.palette().color(QPalette::HighlightedText);
        QVERIFY(highlightedInk);

        // From the middle onto the ellipsis: the rest of the whole line.
        const int ellipsis = int(cut.ellipsisX) + 2;
        QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(middle, y));
        QTest::mouseMove(&label, QPoint(ellipsis, y));
        QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(ellipsis, y));
        QVERIFY(label.selectionStart() > 0);
        QCOMPARE(label.selectedText(), label.text().mid(label.selectionStart()));

        // A click alone selects nothing.
        QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(middle, y));
        QVERIFY(!label.hasSelection());
    }

    void newTextOrEmptyOneEndsTheSelection()
    {
        Room room(518);
        TLabel& label = *room.label;
        label.setText(kLongResult);
        label.setSelection(0, label.text().size());
        QVERIFY(label.hasSelection());
        // The same text again is no new text.
        label.setText(kLongResult);
        QVERIFY(label.hasSelection());
        label.setText(QStringLiteral("FF"));
        QVERIFY(!label.hasSelection());
        QVERIFY(!label.elided());

        // Emptied, as Refresh does: one blank wide, nothing selected, no
        // tooltip, nothing drawn.
        label.setText(kLongResult);
        label.setSelection(3, 5);
        label.setText(QString());
        QVERIFY(!label.hasSelection());
        QVERIFY(!label.elided());
        QCOMPARE(label.size(), ExpectedSize(label.font(), true, QString()));
        QCOMPARE(label.wholeTextTip(), QString());
        QVERIFY(AllOneColour(Grab(label, label.rect()), label.palette().color(QPalette::Window)));
        label.setSelection(0, 10);
        QVERIFY(!label.hasSelection());
    }

    // The text pointer over a selectable label holding text, the window's
    // own pointer elsewhere; a label made unselectable keeps no text pointer.
    void textPointerOnlyOverSelectableText()
    {
        Room room(518);
        TLabel& label = *room.label;
        const auto beam = [&label] {
            return label.testAttribute(Qt::WA_SetCursor) && label.cursor().shape() == Qt::IBeamCursor;
        };
        QVERIFY(!beam());
        label.setText(QStringLiteral("FF"));
        QVERIFY(beam());
        label.setText(QStringLiteral("FE"));
        QVERIFY(beam());
        label.setText(QString());
        QVERIFY(!label.testAttribute(Qt::WA_SetCursor));
        label.setText(QStringLiteral("FF"));
        QVERIFY(beam());
        label.setSelectable(false);
        QVERIFY(!label.testAttribute(Qt::WA_SetCursor));
        label.setText(QStringLiteral("FE"));
        QVERIFY(!label.testAttribute(Qt::WA_SetCursor));
        label.setSelectable(true);
        QVERIFY(beam());
        label.setText(QString());
        QVERIFY(!label.testAttribute(Qt::WA_SetCursor));
    }

    void labelIsNoTabStop()
    {
        Room room(518);
        QCOMPARE(room.label->focusPolicy(), Qt::ClickFocus);
        room.label->setSelectable(false);
        QCOMPARE(room.label->focusPolicy(), Qt::NoFocus);
    }

    // ---- the whole text in a tooltip ---------------------------------------

    void wholeTextTip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<qsizetype>("digits");
        QTest::addColumn<bool>("whole");
        const QSize screen(1280 - 24, 1024 - 24);
        QTest::newRow("63 digits") << kLongResult << screen << qsizetype(63) << true;
        QTest::newRow("negative: the sign is no digit")
            << QStringLiteral("-") + kLongResult << screen << qsizetype(63) << true;
        QTest::newRow("one digit") << QStringLiteral("7") << screen << qsizetype(1) << true;
        QTest::newRow("63 digits, a narrow screen") << kLongResult << QSize(100, 600) << qsizetype(63) << true;
        QTest::newRow("10,000 digits") << RandomDigits(10'000, 3) << QSize(3000, 3000) << qsizetype(10'000) << true;
        QTest::newRow("10,001 digits") << RandomDigits(10'001, 4) << QSize(3000, 3000) << qsizetype(10'001) << false;
        QTest::newRow("5,000 digits, more lines than the screen holds")
            << RandomDigits(5'000, 5) << QSize(400, 300) << qsizetype(5'000) << false;
        QTest::newRow("a million digits") << RandomDigits(1'000'000, 6) << screen << qsizetype(1'000'000) << false;
    }

    void wholeTextTip()
    {
        QFETCH(QString, text);
        QFETCH(QSize, room);
        QFETCH(qsizetype, digits);
        QFETCH(bool, whole);
        const QFontMetrics metrics(QApplication::font());
        // The words are the window's (the main window says "63 cifre"); here
        // they show which count the label gave them.
        const auto words = [](qsizetype n) { return QStringLiteral("%1 digits").arg(n); };
        const QString count = words(digits);
        const QString tip = TLabel::WholeTextTip(text, words, metrics, room);
        const QStringList lines = tip.split(u'\n');
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room.width(), qPrintable(line));
        QVERIFY(lines.size() * metrics.lineSpacing() <= std::max(room.height(), 3 * metrics.lineSpacing()));
        if (whole) {
            QCOMPARE(lines.last(), count);
            QCOMPARE(lines.mid(0, lines.size() - 1).join(QString()), text);
            return;
        }
        // The first and the last few hundred characters in whole lines, the
        // count between them.
        const qsizetype middle = lines.indexOf(QStringLiteral("\u2026 ") + count + QStringLiteral(" \u2026"));
        QVERIFY(middle > 0);
        const QString head = lines.mid(0, middle).join(QString());
        const QString tail = lines.mid(middle + 1).join(QString());
        QVERIFY(text.startsWith(head) && text.endsWith(tail));
        QVERIFY(head.size() >= 100 && head.size() <= 1000);
        QCOMPARE(tail.size(), head.size());
    }

    // ---- in a form ------------------------------------------------------------

    void labelKeepsItsDesignSizeUntilItsFirstChange()
    {
        SmallForm form;
        QCOMPARE(form.label->geometry(), QRect(10, 70, 50, 13));
        form.label->setText(QStringLiteral("x"));
        QCOMPARE(form.label->pos(), QPoint(10, 70));
        QCOMPARE(form.label->size(), form.label->textSize(QStringLiteral("x")));
        // Tabs are expanded, not drawn as nothing.
        QVERIFY(form.label->textSize(QStringLiteral("a\tb")).width() >
                form.label->textSize(QStringLiteral("ab")).width() + 10);
        // A new font resizes it too.
        QFont bigger = form.label->font();
        bigger.setPixelSize(40);
        form.label->setFont(bigger);
        QCOMPARE(form.label->height(), QFontMetrics(bigger).height());
    }
};

QTEST_MAIN(LabelTest)
#include "LabelTest.moc"
