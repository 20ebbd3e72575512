// The component layer's own rules, on small forms built here: the text
// encoding towards the engine, centring, glyph transparency, label sizing,
// arrows wrapping around the tab order, and scaling by the form font.

#include "platform/AnsiText.h"
#include "platform/Fonts.h"
#include "platform/Glyph.h"
#include "platform/LiningFigures.h"
#include "platform/TBitBtn.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// A form the way a unit builds one: controls with their design geometry in a
// client area of a given size, then Loaded().
class SmallForm : public TForm {
public:
    explicit SmallForm(const QFont& formFont = FormFont())
    {
        setFont(formFont);
        auto* area = new QWidget;
        area->setMinimumSize(200, 100);
        setCentralWidget(area);
        edit = new TEdit(area);
        edit->setGeometry(10, 10, 80, 21);
        first = new TBitBtn(area);
        first->setText(QStringLiteral("&Alpha"));
        first->setGeometry(10, 40, 75, 25);
        first->setDefault(true);
        second = new TBitBtn(area);
        second->setText(QStringLiteral("&Beta"));
        second->setGeometry(100, 40, 75, 25);
        label = new TLabel(area);
        label->setFont(GaramondFont(16, false, false));
        label->setGeometry(10, 70, 50, 13);
        label->setText(QStringLiteral("a longer text than fits"));
        Loaded();
    }

    TEdit* edit;
    TBitBtn* first;
    TBitBtn* second;
    TLabel* label;
};

} // namespace

class ComponentsTest : public QObject {
    Q_OBJECT

private slots:
    void toAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("Az09 -+$") << QByteArray("Az09 -+$");
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("\xC3\xA9\xC3\xBF") << QByteArray("\xE9\xFF");
        QTest::newRow("euro sign") << QString::fromUtf8("\xE2\x82\xAC") << QByteArray("\x80");
        QTest::newRow("curly quote") << QString::fromUtf8("\xE2\x80\x99") << QByteArray("\x92");
        QTest::newRow("C1 control the code page lacks") << QString(QChar(0x81)) << QByteArray("\x81");
        QTest::newRow("C1 control the code page maps") << QString(QChar(0x80)) << QByteArray("?");
        QTest::newRow("Greek letter") << QString::fromUtf8("1\xCE\xB1") << QByteArray("1?");
        QTest::newRow("character beyond 16 bits") << QString::fromUtf8("\xF0\x9F\x98\x80" "5") << QByteArray("?5");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void toAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(ToAnsi(text)), bytes);
    }

    void everyByteRoundTrips()
    {
        for (int byte = 0; byte < 256; ++byte) {
            const std::string one(1, char(byte));
            QCOMPARE(ToAnsi(FromAnsi(one)), one);
        }
    }

    void centredPosition_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("fits") << QSize(526, 335) << QRect(0, 0, 1024, 768) << QPoint(249, 216);
        QTest::newRow("odd differences truncate") << QSize(101, 51) << QRect(0, 0, 200, 100) << QPoint(49, 24);
        QTest::newRow("wider than the screen") << QSize(300, 50) << QRect(0, 0, 200, 100) << QPoint(0, 25);
        QTest::newRow("one pixel too big") << QSize(201, 101) << QRect(0, 0, 200, 100) << QPoint(0, 0);
        QTest::newRow("screen not at the origin") << QSize(100, 50) << QRect(1920, 10, 200, 100) << QPoint(1970, 35);
    }

    void centredPosition()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, screen);
        QFETCH(QPoint, position);
        QCOMPARE(TForm::CentredPosition(frame, screen), position);
    }

    void glyphFirstImageWithTransparentCorner()
    {
        const QColor olive(128, 128, 0);
        QImage bitmap(36, 18, QImage::Format_RGB32);
        bitmap.fill(olive);
        bitmap.setPixelColor(0, 0, Qt::green);        // not the corner that counts
        bitmap.setPixelColor(5, 5, QColor(128, 128, 1)); // one step off the transparent colour
        bitmap.setPixelColor(20, 5, Qt::red);         // in the second image
        const QImage image = FirstGlyphImage(bitmap).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(18, 18));
        QCOMPARE(image.pixelColor(0, 17).alpha(), 0);
        QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(image.pixelColor(5, 5), QColor(128, 128, 1));
        QVERIFY(FirstGlyphImage(QStringLiteral(":/no/such/picture.xpm")).isNull());
    }

    // A button finds its glyph by the name a form description gives; a name
    // nobody registered leaves the button without a picture.
    void glyphByRegisteredName()
    {
        static const char* const twoDots[] = {
            "4 2 3 1",
            ". c #808000",
            "R c #FF0000",
            "G c #00FF00",
            "R.G.",
            "..G.",
        };
        static const char* const oneDot[] = {
            "2 1 2 1",
            ". c #808000",
            "G c #00FF00",
            "G.",
        };
        RegisterPicture(QStringLiteral("dots"), twoDots);
        QCOMPARE(NamedPicture(QStringLiteral("dots")).size(), QSize(4, 2));
        QVERIFY(NamedPicture(QStringLiteral("Dots")).isNull());

        QPushButton button;
        ShowGlyph(button, QStringLiteral("dots"));
        QCOMPARE(button.iconSize(), QSize(2, 2));
        const QImage shown = button.icon().pixmap(QSize(2, 2)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(1, 0).alpha(), 0);
        QCOMPARE(shown.pixelColor(0, 1).alpha(), 0);

        // Registering the name again replaces the picture.
        RegisterPicture(QStringLiteral("dots"), oneDot);
        QCOMPARE(NamedPicture(QStringLiteral("dots")).size(), QSize(2, 1));

        ShowGlyph(button, QStringLiteral("no such glyph"));
        QVERIFY(button.icon().isNull());
    }

    void liningSubstitutionsFromGsub()
    {
        // A GSUB table written out by hand: features "onum" (lookup 0) and
        // "lnum" (lookups 1 and 2). Lookup 1 shifts glyphs 10..12 by +20
        // (format 1, range coverage); lookup 2 maps 30 -> 99 and 31 -> 98
        // (format 2, list coverage), wrapped in an extension lookup.
        QByteArray t;
        const auto u16 = [&t](int v) { t.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
        const auto u32 = [&](int v) { u16(v >> 16); u16(v & 0xFFFF); };
        u16(1); u16(0); u16(10); u16(12); u16(38);            // header: scripts, features @12, lookups @38
        u16(0);                                                // script list (empty) @10
        u16(2);                                                // feature list @12: 2 records
        t.append("onum"); u16(14);                             //   -> feature @26
        t.append("lnum"); u16(20);                             //   -> feature @32
        u16(0); u16(1); u16(0);                                // feature @26: lookup 0
        u16(0); u16(2); u16(1); u16(2);                        // feature @32 (ends @40): lookups 1, 2
        // lookup list @40 (header offset fixed below)
        const int lookups = t.size();
        u16(3); u16(8); u16(28); u16(52);                      // lookups @+8, @+28, @+52
        u16(1); u16(0); u16(1); u16(8);                        // lookup 0 (onum): single, subtable @+8
        u16(1); u16(6); u16(5);                                //   format 1, coverage @+6, delta 5
        u16(1); u16(1); u16(10);                               //   coverage: glyph 10
        u16(1); u16(0); u16(1); u16(8);                        // lookup 1 @+28: single, subtable @+8
        u16(1); u16(6); u16(20);                               //   format 1, coverage @+6, delta 20
        u16(2); u16(1); u16(10); u16(12); u16(0);              //   coverage: range 10..12
        u16(7); u16(0); u16(1); u16(8);                        // lookup 2 @+52: extension, subtable @+8
        u16(1); u16(1); u32(8);                                //   extension of type 1 @+8
        u16(2); u16(10); u16(2); u16(99); u16(98);             //   format 2, coverage @+10, 2 glyphs
        u16(1); u16(2); u16(30); u16(31);                      //   coverage: 30, 31
        t[8] = char(lookups >> 8);
        t[9] = char(lookups & 0xFF);

        const QHash<quint32, quint32> map = LiningFigures::ReadLnum(t);
        const QHash<quint32, quint32> expected = {{10, 30}, {11, 31}, {12, 32}, {30, 99}, {31, 98}};
        QCOMPARE(map, expected);
        // Cut short anywhere, the table is read no further than it goes and
        // substitutes no glyph it does not cover.
        for (qsizetype size = 0; size < t.size(); ++size) {
            const QHash<quint32, quint32> part = LiningFigures::ReadLnum(t.left(size));
            for (auto it = part.begin(); it != part.end(); ++it)
                QVERIFY(expected.contains(it.key()));
        }
        QVERIFY(LiningFigures::ReadLnum(QByteArray()).isEmpty());
    }

    void labelKeepsItsDesignSizeUntilItsFirstChange()
    {
        SmallForm form;
        QCOMPARE(form.label->geometry(), QRect(10, 70, 50, 13));
        form.label->setText(QStringLiteral("x"));
        QCOMPARE(form.label->pos(), QPoint(10, 70));
        QCOMPARE(form.label->size(), form.label->textSize(QStringLiteral("x")));
        // Tabs are expanded, not drawn as nothing.
        QVERIFY(form.label->textSize(QStringLiteral("a\tb")).width()
                > form.label->textSize(QStringLiteral("ab")).width() + 10);
        // A new font resizes it too.
        QFont bigger = form.label->font();
        bigger.setPixelSize(40);
        form.label->setFont(bigger);
        QCOMPARE(form.label->height(), QFontMetrics(bigger).height());
    }

    void arrowsWrapAroundTheTabOrder()
    {
        SmallForm form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.second->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        form.first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form.edit); // arrows in a text control are its own
    }

    void accessLetterPressesWithoutMovingTheFocus()
    {
        SmallForm form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        int pressed = 0;
        connect(form.second, &QAbstractButton::clicked, &form, [&pressed] { ++pressed; });
        form.edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(pressed, 1);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        QCOMPARE(form.edit->text(), QString());
        // Ctrl+letter is no access key, even on a button.
        form.first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(pressed, 1);
        // A disabled button does not answer its letter.
        form.second->setEnabled(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QCOMPARE(pressed, 1);
    }

    void buttonLettersComeBeforeTheMenuBars()
    {
        SmallForm form;
        QMenu* alpha = form.menuBar()->addMenu(QStringLiteral("&Alpha menu"));
        alpha->addAction(QStringLiteral("item"));
        QMenu* gamma = form.menuBar()->addMenu(QStringLiteral("&Gamma menu"));
        gamma->addAction(QStringLiteral("item"));
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        int pressed = 0;
        connect(form.first, &QAbstractButton::clicked, &form, [&pressed] { ++pressed; });
        form.edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(pressed, 1);
        QVERIFY(!alpha->isVisible());
        // A letter no button has still opens its menu.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(gamma->isVisible());
        gamma->hide();
    }

    void scalesByTheFormFontsTextHeight()
    {
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPixelSize(24);
        const double factor = double(TextHeight(large)) / kDesignTextHeight;
        QVERIFY(factor > 1.5);
        const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
        SmallForm form(large);
        QCOMPARE(form.client()->size(), QSize(scaled(200), scaled(100)));
        QCOMPARE(form.second->geometry(), QRect(scaled(100), scaled(40), scaled(75), scaled(25)));
        QCOMPARE(form.label->font().pixelSize(), scaled(16));
        QCOMPARE(form.label->pos(), QPoint(scaled(10), scaled(70)));

        SmallForm unscaled;
        QCOMPARE(unscaled.second->geometry(), QRect(100, 40, 75, 25));
        QCOMPARE(unscaled.client()->size(), QSize(200, 100));
    }

    void formFontMeasuresTheDesignHeight()
    {
        QCOMPARE(TextHeight(FormFont()), kDesignTextHeight);
    }
};

QTEST_MAIN(ComponentsTest)
#include "ComponentsTest.moc"
