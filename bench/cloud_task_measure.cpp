// The program's side of bench/compare.d/cloud.sh: a cloud task opened in the
// editing page from the service's stand-in running in its own process.
//
//   cloud_task_measure open URL TASK
//       "open_ms stall_ms": from the pull to every sub-unit stored and the
//       first part in the table, and the longest the GUI thread was held
//       from the pull until the last render copy of the opening was written
//   cloud_task_measure idle URL TASK SECONDS
//       "cpu_percent": the task open and left alone, the processor time of
//       the whole program over SECONDS, in percent of one core
//
// Runs under a HOME of its own (the compare script gives one); the page is
// shown, offscreen unless QT_QPA_PLATFORM says otherwise.
#include "Core/GlobalSettings.h"
#include "StartUp.h"
#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleModelBase.h"
#include "SubtitleTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The longest gap between ticks of a 1 ms timer on the GUI thread: how long
// a user's click would have waited.
class StallProbe
{
public:
    StallProbe()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 gap = m_gap.restart();
            // GAPS=1 lists every long gap and when it ended, to find its cause.
            if (m_listGaps && gap > 15)
                std::fprintf(stderr, "gap %lld ms ending at %lld ms\n", gap, m_since.elapsed());
            m_longest = std::max(m_longest, gap);
        });
    }
    void start()
    {
        m_longest = 0;
        m_since.start();
        m_gap.start();
        m_ticker.start();
    }
    qint64 stop()
    {
        m_ticker.stop();
        return std::max(m_longest, m_gap.elapsed());
    }

private:
    QTimer m_ticker;
    QElapsedTimer m_gap;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    const bool m_listGaps = qEnvironmentVariableIsSet("GAPS");
};

// Runs the event loop until `done` holds or `limitMs` passes; false then.
bool waitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct OpenedTask
{
    OpenedTask(const QString &url, const QString &dataPath)
    {
        GlobalSettings *settings = GlobalSettings::instance();
        settings->init();
        settings->setSetting(GlobalSettings::RequestHost, url);
        settings->setSetting(GlobalSettings::UserDataPath, dataPath);
        settings->setLoginState();
        settings->mid = 4242;
        page = std::make_unique<SubtitleEditPage>();
        page->resize(1600, 1000);
        page->show();
        QApplication::setActiveWindow(page.get());
        runFor(200);
    }
    ~OpenedTask()
    {
        page.reset();
        GlobalSettings::instance()->setLogoutState();
    }

    bool allStored() const
    {
        const OnlineProjectData &project = page->onlineProject();
        if (project.taskId == -1 || project.subUnits.isEmpty())
            return false;
        for (const OnlineSubUnit &unit : project.subUnits)
            if (unit.localFile.isEmpty())
                return false;
        return true;
    }
    bool firstPartShown() const
    {
        const OnlineProjectData &project = page->onlineProject();
        if (project.parts().isEmpty() || project.selectedPartId != project.parts().first().partId)
            return false;
        OnlineSubUnit unit;
        return project.findSubUnit(project.selectedPartId, project.selectedSnapId, unit) && !unit.localFile.isEmpty()
               && page->table()->subtitleModel()->rowCount() == unit.subtitleData.dialogs.size();
    }
    // The pull and its replies until every sub-unit is stored and the first
    // part is in the table; -1 when that did not happen within a minute.
    qint64 open(int taskId)
    {
        QElapsedTimer clock;
        clock.start();
        bool opened = false;
        page->pullOnlineProject(taskId, false, [&opened](int) { opened = true; });
        if (!waitFor([&] { return opened && allStored() && firstPartShown(); }, 60000))
            return -1;
        return clock.elapsed();
    }

    std::unique_ptr<SubtitleEditPage> page;
};

int measureOpen(const QString &url, int taskId)
{
    QTemporaryDir data;
    OpenedTask task(url, data.path());
    StallProbe probe;
    probe.start();
    const qint64 openMs = task.open(taskId);
    if (openMs < 0) {
        std::fprintf(stderr, "the task did not open\n");
        return 1;
    }
    // The render copy of the viewed version is rewritten at most every
    // 500 ms while replies arrive: its last rewrite belongs to the opening.
    runFor(1000);
    const qint64 stallMs = probe.stop();
    std::printf("%lld %lld\n", openMs, stallMs);
    return 0;
}

int measureIdle(const QString &url, int taskId, int seconds)
{
    QTemporaryDir data;
    OpenedTask task(url, data.path());
    if (task.open(taskId) < 0) {
        std::fprintf(stderr, "the task did not open\n");
        return 1;
    }
    runFor(2000);
    const double cpu0 = processSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    const double cpu = processSeconds() - cpu0;
    std::printf("%.3f\n", 100.0 * cpu / (double(wall.elapsed()) / 1000.0));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    int result = 2;
    {
        QApplication app(argc, argv);
        StartUp::installLook(app);
        const QStringList args = QCoreApplication::arguments();
        if (args.size() == 4 && args.at(1) == QLatin1String("open"))
            result = measureOpen(args.at(2), args.at(3).toInt());
        else if (args.size() == 5 && args.at(1) == QLatin1String("idle"))
            result = measureIdle(args.at(2), args.at(3).toInt(), args.at(4).toInt());
        else
            std::fprintf(stderr, "usage: cloud_task_measure open URL TASK | idle URL TASK SECONDS\n");
    }
    // As the program does: after the application object, the settings.
    GlobalSettings::instance()->uninit();
    return result;
}
