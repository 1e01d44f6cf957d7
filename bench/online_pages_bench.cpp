// The online pages as the user meets them, against the service stand-in on
// loopback: the login window from the click until its page has loaded (the
// web engine already running, as after the online tab has been seen), a
// switch between two of 20 open tabs until it is painted, and the GUI
// thread's share of running the three page scripts in 20 tabs. The memory
// with 20 tabs open is a single run whose counters are the resident sets of
// this process and of the engine's helper processes.
#include "FakeService.h"
#include "StartUp.h"

#include "BrowserPage/BrowserPage.h"
#include "LoginDialog/LoginDialog.h"
#include "Widgets/CustomBrowser.h"

#include "Application/WebProfileSetup.h"
#include "Core/GlobalSettings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace {

FakeService *g_service = nullptr;
// Made on first use; destroyed by main before the application object.
std::unique_ptr<BrowserPage> g_twentyTabs;

// Waits until the view's page has finished loading and its script has run.
bool waitPageReady(QWebEngineView *view)
{
    for (int i = 0; i < 600; ++i) {
        bool answered = false;
        bool ready = false;
        view->page()->runJavaScript(QStringLiteral("document.readyState === 'complete' && typeof calls !== 'undefined'"),
                                    [&](const QVariant &value) {
                                        ready = value.toBool();
                                        answered = true;
                                    });
        if (!QTest::qWaitFor([&answered] { return answered; }, 5000))
            return false;
        if (ready)
            return true;
        QTest::qWait(10);
    }
    return false;
}

// One browser page with 20 tabs of the work page, all loaded, shared by the
// benchmarks that need it: making 20 tabs takes the engine many seconds.
BrowserPage *twentyTabs()
{
    std::unique_ptr<BrowserPage> &page = g_twentyTabs;
    if (page)
        return page.get();
    page = std::make_unique<BrowserPage>();
    page->resize(1200, 760);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        qWarning("the browser page was not shown");
    for (int i = 1; i < 20; ++i)
        page->addNewTab(g_service->baseUrl() + QStringLiteral("/?tab=%1").arg(i));
    for (int i = 0; i < page->tabCount(); ++i) {
        page->switchTab(i);
        if (!waitPageReady(page->currentView()))
            qWarning("tab %d did not load", i);
    }
    return page.get();
}

qint64 residentKiB(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The resident sets of every process below `pid` (the engine's helpers).
qint64 descendantsKiB(const QString &pid)
{
    qint64 total = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after ')'.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && QString::fromLatin1(fields.at(1)) == pid)
            total += residentKiB(entry) + descendantsKiB(entry);
    }
    return total;
}

void BM_LoginWindow(benchmark::State &state)
{
    // The engine is warm: a view has been made and has loaded a page.
    QWebEngineView warm;
    warm.load(QUrl(GlobalSettings::instance()->setting(GlobalSettings::LoginUrl)));
    if (!waitPageReady(&warm))
        state.SkipWithError("the engine did not load a page");
    QWidget parent;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // What "not login" does: the page's one dialog is made and shown.
        LoginDialog dialog(&parent);
        dialog.show();
        QSignalSpy loaded(dialog.view(), &QWebEngineView::loadFinished);
        if (!loaded.wait(10000)) {
            state.SkipWithError("the login page did not load");
            break;
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        dialog.hide();
    }
}
BENCHMARK(BM_LoginWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_TabSwitch(benchmark::State &state)
{
    BrowserPage *page = twentyTabs();
    int next = 0;
    for (auto _ : state) {
        next = (next + 7) % page->tabCount();
        page->switchTab(next);
        // Painted: the stack has shown the view and its frame is drawn.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->currentView());
    }
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Scripts20Tabs(benchmark::State &state)
{
    BrowserPage *page = twentyTabs();
    for (auto _ : state) {
        page->updateTaskDetail(7);
        page->updateLoginState();
        page->updateSystemMsgReadAllState();
        // The scripts' delivery to the pages is the engine's, off this thread.
        state.PauseTiming();
        QTest::qWait(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Scripts20Tabs)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_TwentyTabsMemory(benchmark::State &state)
{
    twentyTabs();
    for (auto _ : state) {
        QTest::qWait(2000);
        const QString self = QString::number(QCoreApplication::applicationPid());
        state.counters["main_MiB"] = residentKiB(self) / 1024.0;
        state.counters["engine_MiB"] = descendantsKiB(self) / 1024.0;
    }
}
BENCHMARK(BM_TwentyTabsMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

} // namespace

int main(int argc, char **argv)
{
    // The engine shares its GL context with the program's widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    StartUp::installTranslations(app);
    StartUp::installLook(app);
    GlobalSettings *settings = GlobalSettings::instance();
    settings->init();
    FakeService service;
    if (!service.listen())
        return 1;
    g_service = &service;
    const QString base = service.baseUrl();
    settings->setSetting(GlobalSettings::MainHost, base);
    settings->setSetting(GlobalSettings::WorkHost, base);
    settings->setSetting(GlobalSettings::LoginUrl, base + QStringLiteral("/pc-html/login/login.html"));
    settings->setSetting(GlobalSettings::NavHomeUrl, base + QStringLiteral("/"));
    WebProfileSetup::defaultProfile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_twentyTabs.reset();
    return 0;
}
