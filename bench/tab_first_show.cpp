// The first show of each tab of the main window after a start, as the
// program starts (its settings, translations and look): the main window is
// shown and painted, then each tab other than the editing one is made
// current in turn, timed from the switch until the tab has been painted and
// the work the show queued has run (the online tab's first web page is made
// right after its show). Prints one line per tab, "NAME MS". The side of
// bench/compare.d/startup.sh; each first show happens once per process.
#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "MainWindow.h"
#include "StartUp.h"
#include "Widgets/OpenGLStartHelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

struct TabRun
{
    MainWindow *window = nullptr;
    int tab = MainWindow::OnlineTab;
    QElapsedTimer clock;
};

const char *tabName(int tab)
{
    switch (tab) {
    case MainWindow::OnlineTab:
        return "online";
    case MainWindow::TransferTab:
        return "transfer";
    case MainWindow::VideoMakingTab:
        return "video-making";
    case MainWindow::VideoToolTab:
        return "video-tool";
    default:
        return "settings";
    }
}

void showNext(TabRun *run)
{
    if (run->tab >= MainWindow::TabCount) {
        QCoreApplication::quit();
        return;
    }
    run->clock.start();
    run->window->switchTab(run->tab);
    run->window->repaint();
    // Posted after what the show queued, so it runs once that has.
    QTimer::singleShot(0, run->window, [run] {
        run->window->repaint();
        std::printf("%s %.1f\n", tabName(run->tab), run->clock.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        ++run->tab;
        // A pause between tabs, as a user's clicks have.
        QTimer::singleShot(300, run->window, [run] { showNext(run); });
    });
}

} // namespace

int main(int argc, char **argv)
{
    GlobalSettings *settings = GlobalSettings::instance();
    OpenGLStartHelper::deferUntilNeeded();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    int result = 0;
    {
        QApplication app(argc, argv);
        StartUp::installTranslations(app);
        QApplication::setApplicationName(Common::applicationName());
        StartUp::installLook(app);
        settings->init();
        MainWindow window;
        TabRun run;
        run.window = &window;
        QObject::connect(&window, &MainWindow::firstPainted, &window, [&run] {
            // The start settles first, as before a user's first click.
            QTimer::singleShot(1000, run.window, [&run] { showNext(&run); });
        });
        window.show();
        result = app.exec();
    }
    settings->uninit();
    return result;
}
