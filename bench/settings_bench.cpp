// The settings tab and the start page as the user meets them: the settings
// page with its shortcut tree built (at start-up), a captured key checked for
// conflicts, a key assigned until the editing page's shortcuts are rebuilt,
// the start page listing 1,000 recent projects from a real record store, and
// a task reply from the service stand-in on loopback until its rows show.
#include "FakeService.h"
#include "StartUp.h"
#include "SettingPage/KeyPressEdit.h"
#include "SettingPage/SettingPage.h"
#include "SettingPage/ShortcutGroups.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Each iteration builds, shows and destroys a page, so the destruction is in the time as well.
// Processing events after show() lets the pending layout and painting happen inside the
// measurement.
void BM_SettingsPageBuilt(benchmark::State &state)
{
    for (auto _ : state) {
        SettingPage page;
        page.resize(1100, 640);
        page.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page.currentShortcutKey());
    }
}
BENCHMARK(BM_SettingsPageBuilt)->Unit(benchmark::kMillisecond);

void BM_ShortcutConflict(benchmark::State &state)
{
    // Collected once outside the loop, so only the search is timed.
    const QVector<ShortcutGroups::Group> groups = ShortcutGroups::presentGroups();
    for (auto _ : state) {
        // A free sequence walks every entry.
        benchmark::DoNotOptimize(ShortcutGroups::findConflict(groups, QStringLiteral("Ctrl+Alt+Shift+F12")));
    }
}
BENCHMARK(BM_ShortcutConflict)->Unit(benchmark::kMillisecond);

void BM_ShortcutAssign(benchmark::State &state)
{
    SubtitleEditPage editingPage;
    SettingPage page;
    // Both pages live in one thread, so the connection is direct and the slot has finished when
    // the emit returns; its work falls inside the timed click.
    QObject::connect(&page, &SettingPage::shortcutsApply, &editingPage, &SubtitleEditPage::onShortcutsApplied);
    auto *tree = page.findChild<QTreeWidget *>(QStringLiteral("shortcutsTree"));
    // The target is the first entry of the second group, so the tree must have at least two groups
    // and that group an entry.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    auto *capture = page.findChild<KeyPressEdit *>();
    auto *assign = page.findChild<QPushButton *>(QStringLiteral("assignButton"));
    auto *remove = page.findChild<QPushButton *>(QStringLiteral("removeButton"));
    auto *keys = page.findChild<QComboBox *>(QStringLiteral("keyboardList"));
    for (auto _ : state) {
        // The sequence is put in as text; no key event is sent, so capturing the key is not part
        // of the time.
        capture->setText(QStringLiteral("Ctrl+Alt+F11"));
        assign->click(); // stored, applied, the page's shortcuts rebuilt
        state.PauseTiming();
        // Untimed clean-up: the last entry of the key list is taken as the one just assigned and
        // removed, so that the list does not grow from one iteration to the next.
        keys->setCurrentIndex(keys->count() - 1);
        remove->click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShortcutAssign)->Unit(benchmark::kMillisecond);

void BM_StartPageProjects1000(benchmark::State &state)
{
    LocalStorage *storage = GlobalSettings::instance()->storage();
    // Repetitions share the store: the records are added once.
    for (int i = storage->listOfflineProjects().size(); i < 1000; ++i) {
        LocalStorage::OfflineProject project;
        project.name = QStringLiteral("Project %1").arg(i);
        // 7919 and 1000 share no factor, so the 1,000 offsets all differ and the records are
        // stored out of time order: project 1 lies 919 * 37 = 34,003 s back, project 2 lies 838 *
        // 37 = 31,006 s back.
        project.last_modified_time = QDateTime::currentDateTime().addSecs(-37 * ((i * 7919) % 1000));
        storage->addOfflineProject(project);
    }
    StartPageDialog page;
    page.show();
    auto *navigation = page.findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *projects = page.findChild<QListWidget *>(QStringLiteral("projectListWidget"));
    for (auto _ : state) {
        navigation->setCurrentRow(0); // Project: the list built anew
        QCoreApplication::processEvents();
        state.PauseTiming();
        // The count must be exactly 1,000; a shorter or longer list would make the time mean
        // something else.
        if (projects->count() != 1000) {
            state.SkipWithError("not every project listed");
            break;
        }
        // The list widget signals a change of row only when the row differs, so leaving row 0 here
        // is what makes the next iteration's setCurrentRow(0) take effect.
        navigation->setCurrentRow(1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartPageProjects1000)->Unit(benchmark::kMillisecond);

void BM_StartPageReply(benchmark::State &state)
{
    FakeService service;
    if (!service.listen()) {
        state.SkipWithError("no port");
        return;
    }
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    QJsonArray notices;
    // The ten notices are the count the waiting loop below looks for; change both together.
    for (int i = 0; i < 10; ++i)
        notices.append(QJsonObject{{"title", QStringLiteral("Notice %1").arg(i)}, {"actionType", 1}});
    service.setRouteReply(QStringLiteral("/mainpage/queryNotice"), 200, QJsonObject{{"list", notices}});
    StartPageDialog page;
    page.show();
    auto *navigation = page.findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *list = page.findChild<QListWidget *>(QStringLiteral("noticeListWidget"));
    for (auto _ : state) {
        state.PauseTiming();
        // Moving to row 0 makes the later step to row 2 a real change, and clearing the list keeps
        // the last iteration's ten rows from ending the wait at once.
        navigation->setCurrentRow(0);
        list->clear();
        // The request goes out; the time runs from the service's reply.
        QElapsedTimer timer;
        QEventLoop wait;
        auto started = QObject::connect(&service, &FakeService::replied, &wait, [&] {
            timer.start();
            wait.quit();
        });
        // The connection above is made first, so the reply cannot be missed; exec() then holds the
        // untimed part until the service has replied.
        navigation->setCurrentRow(2);
        wait.exec();
        QObject::disconnect(started);
        state.ResumeTiming();
        while (list->count() < 10)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // Paints immediately instead of queuing the update, so that drawing the rows is inside the
        // measured time.
        list->repaint();
    }
}
BENCHMARK(BM_StartPageReply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plug-in when constructed, so this must come first. A
    // platform already named in the environment is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    StartUp::installTranslations(app);
    StartUp::installLook(app);
    GlobalSettings::instance()->init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
