#include "Core/GlobalSettings.h"
#include "ProjectDialog/ProjectDialog.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "StartUp.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleDialog.h"
#include "VideoToolPage/SubtitleTools/SubtitleConvertBatchDialog.h"
#include "VideoToolPage/VideoToolItemWidget.h"
#include "VideoToolPage/VideoToolPage.h"
#include "VideoToolPage/VideoToolWindow.h"
#include "Widgets/ScreenFit.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using WindowMaker = std::function<QDialog *()>;
Q_DECLARE_METATYPE(WindowMaker)

// Windows designed wider or taller than a 1366 x 768 screen (the test runs
// under an X server of that size) are shown within its free area, with their
// buttons on it, in the program's look.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GlobalSettings::instance()->init();
        StartUp::installLook(*qApp);
    }
    void fitted_data();
    void fitted();
    void windowsWithinTheScreen_data();
    void windowsWithinTheScreen();
    void boxesAndToastsOverTheirWindow();
    void toolWindowsWithinTheScreen();
};

void TestWindowFit::fitted_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");
    // Frame: 4 px borders, a 22 px title bar.
    QTest::newRow("fits: unchanged") << QRect(100, 100, 800, 600) << QSize() << QRect(100, 100, 800, 600);
    QTest::newRow("too wide: narrowed, same centre") << QRect(-14, 15, 1395, 737) << QSize()
                                                     << QRect(4, 26, 1358, 737);
    QTest::newRow("too tall: lowered into the area") << QRect(200, 0, 600, 900) << QSize()
                                                     << QRect(200, 26, 600, 738);
    QTest::newRow("off the right edge: moved back") << QRect(1000, 100, 600, 400) << QSize()
                                                    << QRect(762, 100, 600, 400);
    QTest::newRow("minimum wins, top left kept on screen") << QRect(0, 0, 1500, 400) << QSize(1400, 0)
                                                           << QRect(4, 26, 1400, 400);
}

void TestWindowFit::fitted()
{
    QFETCH(QRect, geometry);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QCOMPARE(ScreenFit::fitted(geometry, minimum, QRect(0, 0, 1366, 768), QMargins(4, 26, 4, 4)), fitted);
}

void TestWindowFit::windowsWithinTheScreen_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::newRow("quality check") << WindowMaker([] { return new CheckErrorDialog; }) << "closeButton"
                                   << "check_error_1366x768";
    QTest::newRow("compare and mix") << WindowMaker([] { return new MixSubtitleDialog; }) << "closeButton"
                                     << "mix_subtitle_1366x768";
    QTest::newRow("project list") << WindowMaker([] { return new ProjectDialog(-1); }) << "closeButton"
                                  << "project_list_1366x768";
    QTest::newRow("batch conversion") << WindowMaker([] { return new SubtitleConvertBatchDialog; })
                                      << "startButton" << "batch_convert_1366x768";
}

void TestWindowFit::windowsWithinTheScreen()
{
    QFETCH(WindowMaker, make);
    QFETCH(QString, button);
    QFETCH(QString, picture);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.width() <= 1366, "the test needs a 1366 x 768 screen");
    std::unique_ptr<QDialog> window(make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window->x()).arg(window->y())
                                .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    auto *shown = window->findChild<QPushButton *>(button);
    QVERIFY2(shown && shown->isVisible(), qPrintable(button));
    QVERIFY(available.contains(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size())));
    const QByteArray keep = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        window->grab().save(QDir(QString::fromLocal8Bit(keep)).filePath(picture + QStringLiteral(".png")));
}

// A tool window's message box and toast open centred over it, wherever the
// window stands, not at the screen's corner where fitting a window that is
// not placed yet would put them.
void TestWindowFit::boxesAndToastsOverTheirWindow()
{
    QWidget window;
    VideoToolWindow::setUpFrame(&window, QStringLiteral("tool"));
    window.setGeometry(560, 300, 640, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint centre = window.geometry().center();
    const auto near = [&centre](const QWidget *shown) {
        const QPoint offset = shown->geometry().center() - centre;
        return offset.manhattanLength() < 60;
    };

    ToolQuestions::tell(&window, QStringLiteral("done"));
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = window.findChild<QMessageBox *>()) && box->isVisible());
    QTRY_VERIFY2(near(box), qPrintable(QStringLiteral("box at %1,%2").arg(box->x()).arg(box->y())));
    box->close();

    VideoToolWindow::toast(&window, QStringLiteral("saved"));
    const auto shownToast = [&window]() -> QDialog * {
        for (QDialog *dialog : window.findChildren<QDialog *>())
            if (!qobject_cast<QMessageBox *>(dialog) && dialog->isVisible())
                return dialog;
        return nullptr;
    };
    QDialog *toast = nullptr;
    QTRY_VERIFY((toast = shownToast()));
    QTRY_VERIFY2(near(toast), qPrintable(QStringLiteral("toast at %1,%2").arg(toast->x()).arg(toast->y())));
}

// Every toolbox window, opened from its tile as the program opens it, stands
// within the screen's free area with its frame, however tall it was designed.
void TestWindowFit::toolWindowsWithinTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    VideoToolPage page;
    for (int i = 0; i < VideoToolPage::ToolCount; ++i) {
        const auto tool = static_cast<VideoToolPage::Tool>(i);
        if (!page.tile(tool)->isEnabled())
            continue;
        page.tile(tool)->click();
        QWidget *window = page.toolWindow(tool);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString name = page.toolEntries().at(i).toolName;
        QTRY_VERIFY2(available.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1: %2x%3 with its frame").arg(name)
                                    .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
        window->hide();
    }
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
