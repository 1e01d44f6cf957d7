#include "FakeCloudTask.h"
#include "FakeService.h"
#include "MainWindow.h"
#include "StartUp.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "../SubtitleEditPage/PageTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>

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
    // Last: it installs the program's look for the rest of the run.
    void pageControlsAreNotCut();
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

void TestMainWindowSmallScreen::pageControlsAreNotCut()
{
    // As the program starts: Chinese texts, its style and style sheets.
    StartUp::installTranslations(*qApp);
    StartUp::installLook(*qApp);
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::UiState, QString());
    // A cloud task open, which shows its own buttons in those rows.
    FakeService service;
    QVERIFY(service.listen());
    service.cloudTask()->build(57, 6, {-1, 3}, 30, 1);
    settings->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    settings->setLoginState();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *page = window.findChild<SubtitleEditPage *>();
    QVERIFY(page);
    int projectId = -2;
    page->pullOnlineProject(57, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(projectId != -2, 10000);
    QCOMPARE(page->onlineTaskId(), 57);
    // The current version, editable, as a translator works in it.
    auto *combo = page->findChild<QComboBox *>(QStringLiteral("snapshotCombo"));
    combo->setCurrentIndex(combo->findData(3));
    QTest::qWait(200);
    // The rows of the editing side under the video: no button narrower than
    // its text asks, none past the end of its row.
    QStringList cut;
    for (const char *name : {"frame_4", "playerControlFrame"}) {
        QWidget *frame = page->findChild<QWidget *>(QString::fromLatin1(name));
        for (QAbstractButton *button : frame->findChildren<QAbstractButton *>()) {
            if (!button->isVisible())
                continue;
            const QRect inFrame(button->mapTo(frame, QPoint(0, 0)), button->size());
            if ((!button->text().isEmpty() && button->width() < button->sizeHint().width())
                || !frame->rect().contains(inFrame))
                cut << QStringLiteral("%1 %2 < %3 at %4").arg(button->objectName()).arg(button->width())
                           .arg(button->sizeHint().width()).arg(inFrame.right());
        }
    }
    settings->setLogoutState();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

KESTRANE_PAGE_TEST_MAIN(TestMainWindowSmallScreen)
#include "tst_mainwindowsmallscreen.moc"
