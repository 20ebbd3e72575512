// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up, step for step as in main(), and what it leaves in
// the process: every picture is compiled in and decoded by Qt's own XPM
// reader, and the menu bar's overflow arrow (a picture file of Qt's) is read
// only when drawn, so no image-format plugin (and no libjpeg behind one) is
// loaded; the about box's Earth is decoded only when the box is first shown.
//
// The plugins are looked for where the dynamic loader put them, in
// /proc/self/maps. The check is shown to see a plugin at the end, by making
// Qt probe its image plugins on purpose.

#include "app/Startup.h"
#include "platform/application/Application.h"
#include "platform/controls/TBitBtn.h"
#include "tests/support/Named.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"
#include "ui/pictures/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The files under Qt's plugin folder named kind ("imageformats",
// "platforms", ...) that are mapped into this process.
QStringList LoadedPlugins(const QString& kind)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    const QString folder = QLatin1Char('/') + kind + QLatin1Char('/');
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(folder) && !files.contains(path))
            files << path;
    }
    return files;
}

} // namespace

class StartupPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowUpWithoutImagePlugins()
    {
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
        // Its glyphs and the application icon are there...
        QVERIFY(!Named<TBitBtn>(Form1, "BitBtn1")->icon().isNull());
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
        // ...and the list of plugins is read: the platform plugin is in it.
        QVERIFY(!LoadedPlugins(QStringLiteral("platforms")).isEmpty());
        QCOMPARE(LoadedPlugins(QStringLiteral("imageformats")), QStringList());
    }

    void earthDecodedAtTheFirstShowing()
    {
        QVERIFY(Named<QLabel>(AboutBox, "ProgramIcon")->pixmap().isNull());
        Form1->About1Click();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        const QPixmap earth = Named<QLabel>(AboutBox, "ProgramIcon")->pixmap();
        QCOMPARE(earth.size(), QSize(240, 180));
        QCOMPARE(earth.toImage(), EarthPicture().toImage());
        QCOMPARE(Named<QLabel>(AboutBox, "ProgramIcon")->accessibleName(),
                 QStringLiteral("La Terra vista dallo spazio"));
        QCOMPARE(LoadedPlugins(QStringLiteral("imageformats")), QStringList());

        AboutBox->OKButtonClick();
        QVERIFY(!AboutBox->isVisible());
        QVERIFY(Form1->isEnabled());
    }

    // Not the program's behaviour but the check's: reading something that no
    // built-in reader knows makes Qt load its image plugins to ask them.
    void theCheckSeesAnImagePlugin()
    {
        if (!QImageReader::supportedImageFormats().contains("gif"))
            QSKIP("Qt has no image plugins here to load");
        QBuffer junk;
        junk.setData(QByteArray(64, 'x'));
        QImageReader reader(&junk);
        QVERIFY(!reader.canRead());
        QVERIFY(!LoadedPlugins(QStringLiteral("imageformats")).isEmpty());
    }

    // The menu bar's overflow arrow, whose picture is read only when drawn,
    // is the platform style's own arrow once it is.
    void menuBarArrowIsTheStylesOwn()
    {
        const auto* arrow = Form1->menuBar()->findChild<QToolButton*>();
        QVERIFY(arrow);
        const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
        const QStyle* programStyle = proxy ? proxy->baseStyle() : QApplication::style();
        const std::unique_ptr<QStyle> platformStyle(QStyleFactory::create(programStyle->name()));
        QVERIFY(platformStyle);
        const QIcon expected = platformStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!expected.isNull());
        QVERIFY(!arrow->icon().isNull());
        QCOMPARE(arrow->icon().availableSizes(), expected.availableSizes());
        for (const int side : {16, 32})
            QCOMPARE(arrow->icon().pixmap(side).toImage(), expected.pixmap(side).toImage());
    }
};

int main(int argc, char** argv)
{
    RegisterPictures();
    int programArgc = 1;
    TApplication app(programArgc, argv);
    CreateWindows(app);
    ShowMainWindow();
    StartupPicturesTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return failures;
}

#include "StartupPicturesTest.moc"
