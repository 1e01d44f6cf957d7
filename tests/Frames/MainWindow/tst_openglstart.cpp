#include "FakeService.h"
#include "TestSupport.h"
#include "../../RoruRidero/PlayerTestClips.h"
#include "../SubtitleEditPage/PageTestMain.h"

#include "BrowserPage/BrowserPage.h"
#include "Core/GlobalSettings.h"
#include "LoginDialog/LoginDialog.h"
#include "MainWindow.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Widgets/CustomBrowser.h"
#include "Widgets/OpenGLStartHelper.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>

// The main window as the program starts it (raster-only windows, OpenGL not
// started), then the three things that start OpenGL in each order: the
// online tab, a video in the player and the login dialog. Each must show on
// the screen what it draws; a window made raster-only keeps its old picture
// over an OpenGL child. One process starts OpenGL once, so CTest runs the
// start check with one order per process.
class TestOpenGLStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startMapsNoOpenGL();
    void onlineTabThenVideoThenLogin();
    void videoThenOnlineTabThenLogin();
    void loginThenOnlineTabThenVideo();

private:
    void showOnlineTab();
    void openVideo();
    void showLoginDialog();
    SubtitleEditPage *page() const { return m_window->findChild<SubtitleEditPage *>(); }

    FakeService m_service;
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<MainWindow> m_window;
};

namespace {

// The OpenGL driver's own files: Mesa's loader and its LLVM.
bool openGLDriverMapped(QString *which)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("_dri.so") || line.contains("libLLVM")) {
            *which = QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
            return true;
        }
    }
    return false;
}

// Whether the screen shows over widget what the widget draws, sampled on a
// grid; the drawing must have more than one colour, so that two black
// pictures do not count.
bool screenShowsWidget(QWidget *widget, QString *why)
{
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (drawn.size() != shown.size()) {
        *why = QStringLiteral("sizes differ");
        return false;
    }
    int samples = 0;
    int matching = 0;
    QSet<QRgb> colours;
    for (int y = 4; y < drawn.height(); y += drawn.height() / 12 + 1) {
        for (int x = 4; x < drawn.width(); x += drawn.width() / 12 + 1) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = shown.pixel(x, y);
            colours.insert(a);
            ++samples;
            if (qAbs(qRed(a) - qRed(b)) <= 24 && qAbs(qGreen(a) - qGreen(b)) <= 24
                && qAbs(qBlue(a) - qBlue(b)) <= 24)
                ++matching;
        }
    }
    *why = QStringLiteral("%1 of %2 samples as drawn, %3 colours").arg(matching).arg(samples).arg(colours.size());
    return colours.size() > 1 && matching * 10 >= samples * 9;
}

bool waitShown(QWidget *widget, QString *why)
{
    return QTest::qWaitFor([&] { return screenShowsWidget(widget, why); }, 30000);
}

} // namespace

void TestOpenGLStart::initTestCase()
{
    // Both come when a window that cannot take OpenGL children holds one.
    failOnWarning("composeAndFlush");
    failOnWarning("QOpenGLContext::makeCurrent() called with non-opengl surface");
    QVERIFY(m_service.listen());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::UserDataPath, m_dir.filePath(QStringLiteral("user")));
    settings->setSetting(GlobalSettings::MainHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::NavHomeUrl, m_service.baseUrl() + QStringLiteral("/"));
    settings->setSetting(GlobalSettings::LoginUrl, m_service.baseUrl() + QStringLiteral("/pc-html/login/login.html"));

    // As the program shows it: the window, then the start page at the splash's close.
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    page()->startRequests()->onWizardClicked();
    StartPageDialog *start = page()->startRequests()->startPage();
    QVERIFY(start);
    QVERIFY(QTest::qWaitForWindowExposed(start));
}

void TestOpenGLStart::cleanupTestCase()
{
    m_window.reset();
}

void TestOpenGLStart::startMapsNoOpenGL()
{
    QString driver;
    QVERIFY2(!openGLDriverMapped(&driver), qPrintable(driver));
    QVERIFY(OpenGLStartHelper::isDeferred());
    QVERIFY(OpenGLStartHelper::isRasterOnly(m_window.get()));

    StartPageDialog *start = page()->startRequests()->startPage();
    QTest::keyClick(start, Qt::Key_Escape);
    QTRY_VERIFY(!start->isVisible());
    QVERIFY2(!openGLDriverMapped(&driver), qPrintable(driver));
}

void TestOpenGLStart::showOnlineTab()
{
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    QTabBar *bar = tabs->findChild<QTabBar *>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
    auto *browser = m_window->browserPage();
    QTRY_VERIFY_WITH_TIMEOUT(browser->currentView(), 10000);
    QCOMPARE(browser->tabCount(), 1);
    QVERIFY(!OpenGLStartHelper::isRasterOnly(m_window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(browser->currentView()->url().toString(), m_service.baseUrl() + QStringLiteral("/"), 30000);
    QString why;
    QVERIFY2(waitShown(browser->currentView(), &why), qPrintable(why));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(tabs->currentIndex(), 0);
}

void TestOpenGLStart::openVideo()
{
    QVERIFY(page()->openRequests()->openFile(m_clips.fps25));
    QTRY_VERIFY_WITH_TIMEOUT(page()->player()->findChild<MpvWidget *>(), 10000);
    QVERIFY(!OpenGLStartHelper::isRasterOnly(m_window.get()));
    QString why;
    QVERIFY2(waitShown(page()->player()->findChild<MpvWidget *>(), &why), qPrintable(why));
}

void TestOpenGLStart::showLoginDialog()
{
    LoginDialog *login = page()->loginState()->loginDialog();
    login->show();
    QVERIFY(QTest::qWaitForWindowExposed(login));
    QVERIFY(login->view());
    QTRY_VERIFY_WITH_TIMEOUT(login->view()->url().toString().endsWith(QStringLiteral("/login.html")), 30000);
    QString why;
    QVERIFY2(waitShown(login->view(), &why), qPrintable(why));
    login->hide();
}

void TestOpenGLStart::onlineTabThenVideoThenLogin()
{
    showOnlineTab();
    if (QTest::currentTestFailed())
        return;
    openVideo();
    if (QTest::currentTestFailed())
        return;
    showLoginDialog();
}

void TestOpenGLStart::videoThenOnlineTabThenLogin()
{
    openVideo();
    if (QTest::currentTestFailed())
        return;
    showOnlineTab();
    if (QTest::currentTestFailed())
        return;
    showLoginDialog();
}

void TestOpenGLStart::loginThenOnlineTabThenVideo()
{
    showLoginDialog();
    if (QTest::currentTestFailed())
        return;
    showOnlineTab();
    if (QTest::currentTestFailed())
        return;
    openVideo();
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    // The program's own start.
    OpenGLStartHelper::deferUntilNeeded();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    TestOpenGLStart test;
    // The window builds the editing page: a binding to a handler it lacks fails.
    return PageTest::run(&test, argc, argv);
}

#include "tst_openglstart.moc"
