#include "Core/GlobalSettings.h"
#include "ProjectDialog/ProjectDialog.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "StartUp.h"
#include "SubtitleEditPage/Editing/DialogEditPopupWindow.h"
#include "SubtitleEditPage/Editing/FindReplaceDialog.h"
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
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using WindowMaker = std::function<QDialog *()>;
Q_DECLARE_METATYPE(WindowMaker)
// Opens a dialog over the window given, as the program opens it, and
// answers the dialog now shown.
using DialogOpener = std::function<QDialog *(QWidget *)>;
Q_DECLARE_METATYPE(DialogOpener)

namespace {

// Whether a window manager frames the windows (the test is registered once
// without one, once under openbox).
bool underWindowManager()
{
    return qEnvironmentVariableIsSet("KESTRANE_TEST_WM");
}

// Where the X server shows a window's contents. Qt's own record can be
// late: a frameless toast shown centred may still read as at 0,0 when the
// window manager sends no word of the place it kept.
QRect shownAt(const QWidget *window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!xwininfo.waitForFinished() || xwininfo.exitCode() != 0)
        return QRect();
    const QString report = QString::fromUtf8(xwininfo.readAllStandardOutput());
    const auto value = [&report](const char *name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)")).match(report);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

// The same with the window manager's frame around it.
QRect shownFrame(const QWidget *window)
{
    return shownAt(window).marginsAdded(window->windowHandle()->frameMargins());
}

QDialog *shownChild(QWidget *window, const std::function<bool(QDialog *)> &wanted)
{
    for (QDialog *dialog : window->findChildren<QDialog *>())
        if (dialog->isVisible() && wanted(dialog))
            return dialog;
    return nullptr;
}

// A dialog the program builds once and shows again each time.
template <typename Dialog>
QDialog *showKept(QWidget *window)
{
    auto *dialog = window->findChild<Dialog *>();
    if (!dialog)
        dialog = new Dialog(window);
    dialog->show();
    return dialog;
}

} // namespace

// Windows designed wider or taller than a 1366 x 768 screen (the test runs
// under an X server of that size) are shown within its free area, with their
// buttons on it, in the program's look; boxes and dialogs open over their
// window, also while a window manager frames and places them.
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
    void boxesAndToastsOverTheirWindow_data();
    void boxesAndToastsOverTheirWindow();
    void windowsPlacedOnTheScreen_data();
    void windowsPlacedOnTheScreen();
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
    QRect frame;
    QTRY_VERIFY2(available.contains(frame = shownFrame(window.get())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                .arg(frame.width()).arg(frame.height())));
    auto *shown = window->findChild<QPushButton *>(button);
    QVERIFY2(shown && shown->isVisible(), qPrintable(button));
    QVERIFY(available.contains(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size())));
    const QByteArray keep = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        window->grab().save(QDir(QString::fromLocal8Bit(keep)).filePath(picture + QStringLiteral(".png")));
}

void TestWindowFit::boxesAndToastsOverTheirWindow_data()
{
    QTest::addColumn<DialogOpener>("open");
    QTest::newRow("message box") << DialogOpener([](QWidget *window) {
        ToolQuestions::tell(window, QStringLiteral("done"));
        return shownChild(window, [](QDialog *dialog) { return qobject_cast<QMessageBox *>(dialog) != nullptr; });
    });
    QTest::newRow("toast") << DialogOpener([](QWidget *window) {
        VideoToolWindow::toast(window, QStringLiteral("saved"));
        return shownChild(window, [](QDialog *dialog) { return !qobject_cast<QMessageBox *>(dialog); });
    });
    QTest::newRow("find and replace") << DialogOpener(&showKept<FindReplaceDialog>);
    QTest::newRow("line pop-up") << DialogOpener(&showKept<DialogEditPopupWindow>);
}

// A window's message boxes, toasts and dialogs open centred over it,
// wherever the window stands, time after time: not at the screen's corner,
// where fitting a window that is not placed yet, or fitting it to a place a
// window manager only passes through while framing it, would put them.
void TestWindowFit::boxesAndToastsOverTheirWindow()
{
    QFETCH(DialogOpener, open);
    QWidget window;
    VideoToolWindow::setUpFrame(&window, QStringLiteral("tool"));
    window.setGeometry(560, 300, 640, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (underWindowManager())
        QTRY_VERIFY2(!window.windowHandle()->frameMargins().isNull(), "no window manager frames the windows");
    const QPoint centre = shownAt(&window).center();
    QVERIFY2(!centre.isNull(), "xwininfo cannot say where the window is");
    for (int round = 0; round < 20; ++round) {
        // A toast closes and goes by itself after a while.
        const QPointer<QDialog> dialog = open(&window);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QRect at;
        QTRY_VERIFY2(dialog && ((at = shownAt(dialog)).center() - centre).manhattanLength() < 60,
                     qPrintable(QStringLiteral("open %1: at %2,%3, the window's centre at %4,%5")
                                    .arg(round + 1).arg(at.x()).arg(at.y()).arg(centre.x()).arg(centre.y())));
        dialog->close();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }
}

void TestWindowFit::windowsPlacedOnTheScreen_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("keepsPlace");
    QTest::newRow("window on the screen: kept") << false << QRect(300, 200, 500, 300) << true;
    QTest::newRow("dialog on the screen: kept") << true << QRect(700, 120, 400, 250) << true;
    QTest::newRow("window past the right edge") << false << QRect(1200, 300, 500, 300) << false;
    QTest::newRow("window past the bottom") << false << QRect(300, 640, 500, 300) << false;
    QTest::newRow("dialog past the corner") << true << QRect(1100, 650, 400, 300) << false;
    QTest::newRow("window above the top") << false << QRect(400, -200, 500, 300) << false;
}

// A window put somewhere stays there when it stands on the screen with its
// frame, and is brought onto the screen's free area when it does not.
void TestWindowFit::windowsPlacedOnTheScreen()
{
    QFETCH(bool, dialog);
    QFETCH(QRect, geometry);
    QFETCH(bool, keepsPlace);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (int round = 0; round < 10; ++round) {
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        window->setGeometry(geometry);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QRect frame;
        const auto framed = [&window, &frame] { return frame = shownFrame(window.get()); };
        const auto where = [&frame, round] {
            return QStringLiteral("open %1: frame %2,%3 %4x%5").arg(round + 1).arg(frame.x()).arg(frame.y())
                .arg(frame.width()).arg(frame.height());
        };
        QTRY_VERIFY2(available.contains(framed()), qPrintable(where()));
        // Within a frame's thickness: a window manager may take the place
        // given for its frame's corner.
        if (keepsPlace)
            QTRY_VERIFY2((shownAt(window.get()).topLeft() - geometry.topLeft()).manhattanLength() <= 30,
                         qPrintable(where()));
    }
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
        QRect frame;
        QTRY_VERIFY2(available.contains(frame = shownFrame(window)),
                     qPrintable(QStringLiteral("%1: %2x%3 at %4,%5 with its frame").arg(name)
                                    .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())));
        window->hide();
    }
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
