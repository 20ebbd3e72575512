// The component layer's own rules, on small forms built here: the text
// encoding towards the engine, centring, glyph transparency, label sizing,
// arrows wrapping around the tab order, and scaling by the form font.

#include "platform/AnsiText.h"
#include "platform/Fonts.h"
#include "platform/Glyph.h"
#include "platform/TBitBtn.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"

#include <QApplication>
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

    void scalesByTheFormFontsTextHeight()
    {
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPixelSize(24);
        const double factor = double(TextHeight(large)) / kDesignTextHeight;
        QVERIFY(factor > 1.5);
        const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
        SmallForm form(large);
        QCOMPARE(form.scaleFactor(), factor);
        QCOMPARE(form.client()->size(), QSize(scaled(200), scaled(100)));
        QCOMPARE(form.second->geometry(), QRect(scaled(100), scaled(40), scaled(75), scaled(25)));
        QCOMPARE(form.label->font().pixelSize(), scaled(16));
        QCOMPARE(form.label->pos(), QPoint(scaled(10), scaled(70)));

        SmallForm unscaled;
        QCOMPARE(unscaled.scaleFactor(), 1.0);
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
