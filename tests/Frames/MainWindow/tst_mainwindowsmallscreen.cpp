#include "MainWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// The main window with its default geometry on a 1366 x 768 screen (the test
// runs under an X server of that size): the window stays on the screen and
// the bottom of the editing page, its time fields and its status line, can
// be seen.
class TestMainWindowSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void defaultWindowShowsThePageBottom();
};

void TestMainWindowSmallScreen::defaultWindowShowsThePageBottom()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::UiState, QString());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.height() < 823, "the test needs a screen lower than the designed window");

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(available.contains(window.frameGeometry()));
    QCOMPARE(window.width(), 1350);
    for (const char *name : {"fromEdit", "toEdit", "statusFrame"}) {
        auto *widget = window.findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(widget && widget->isVisible(), name);
        const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        QVERIFY2(available.contains(onScreen), name);
    }
    const QByteArray keep = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        window.grab().save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("main_window_1366x768.png")));
}

QTEST_MAIN(TestMainWindowSmallScreen)
#include "tst_mainwindowsmallscreen.moc"
