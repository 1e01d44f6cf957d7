#include "Application/Application.h"
#include "Core/AfterFirstPaint.h"
#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "MainWindow.h"
#include "Media/Core.h"
#include "Media/FFmpegWork.h"
#include "SingleApplication.h"
#include "StartUp.h"
#include "Widgets/OpenGLStartHelper.h"
#include "Widgets/ServiceTextBox.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QSplashScreen>
#include <QSysInfo>
#include <QTimer>

#include <clocale>
#include <memory>

namespace {

constexpr int kSplashPaintWait = 500; // ms

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer startTimer;
    startTimer.start();
    // Reads "settings.ini" before any other object of the program exists.
    GlobalSettings *settings = GlobalSettings::instance();
    int result = 0;
    // Nothing maps the OpenGL driver (with Mesa's software renderer some
    // 50 MiB of LLVM) before a video or a web page is first shown: windows
    // start raster-only and the shared context the web engine would create
    // with the application waits for the first of them.
    OpenGLStartHelper::deferUntilNeeded();
    // A widget that is a native window of its own (the editing page's table)
    // makes its parents native too, but not every sibling along the way.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    {
        SingleApplication app(argc, argv);
        // Numbers are written and read with a point whatever the user's locale.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
        MediaInfoLibrary::useUtf8CharacterTypes();
        StartUp::installTranslations(app);
        QApplication::setApplicationName(Common::applicationName());
        QApplication::setApplicationVersion(GlobalSettings::version());
        StartUp::installLook(app);

        // Arms the crash handler too; the web profile is set up by the first
        // web view, so the web engine does not slow the start down.
        const QStringList problems = settings->init();
        for (const QString &problem : problems)
            QMessageBox::information(nullptr, QString(), problem, QMessageBox::Ok);
        ServiceTextBox::showNotFoundNotices();

        QSplashScreen splash(QPixmap(QStringLiteral(":/icons/splash.png")));

        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        qDebug() << "Program" << program << "start at"
                 << QDateTime::currentDateTime().toString(Qt::TextDate);
        qDebug() << "Version:" << GlobalSettings::version();
        qDebug() << "OS:" << QSysInfo::prettyProductName() << Application::osArchitectureInfo();

        // The main window is built from the event loop once the splash has
        // been painted, so the user sees the splash while the pages are made.
        std::unique_ptr<MainWindow> window;
        const auto buildWindow = [&window, &splash, &app, &startTimer] {
            if (window)
                return;
            window = std::make_unique<MainWindow>();
            window->setSplashWidget(&splash);
            splash.installEventFilter(window.get());
            window->show();
            // The hardware encoder probe's six ffmpeg runs wait for the first paint.
            QObject::connect(window.get(), &MainWindow::firstPainted, window.get(),
                             [] { FFmpegWork::startTestHWCodecs(); });
            app.setWindowInstance(window.get());
            qDebug() << "Cost time:" << qint64(startTimer.elapsed()) << "milliseconds";
            splash.finish(window.get());
        };
        AfterFirstPaint::call(&splash, buildWindow);
        // A splash the window system never exposes (covered, on a screen
        // turned off) holds the start back no longer than this.
        QTimer::singleShot(kSplashPaintWait, &app, buildWindow);
        splash.show();
        result = app.exec();
    }
    // After the application object is gone: settings, then the record store.
    settings->uninit();
    return result;
}
