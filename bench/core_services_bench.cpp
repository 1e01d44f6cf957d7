// Core services under a heavy user: the record store with 10,000 projects and
// 10,000 transfer tasks (one change plus its write, as the GUI thread pays for
// it), loading and saving all 182 settings, and MD5 hashing of a 1 GiB file
// next to md5sum on the same file.
//
// Runs in a temporary HOME so nothing touches the real settings. The MD5 file
// is KESTRANE_MD5_FILE when set, else a 1 GiB file made in /tmp and removed
// at the end.
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "Core/Md5Calculator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int RecordCount = 10000;

void spinEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct FilledStore
{
    QTemporaryDir dir;
    std::unique_ptr<LocalStorage> store;
    QList<int> uploadIds;
    QList<int> projectIds;

    FilledStore()
    {
        store = std::make_unique<LocalStorage>();
        store->open(dir.filePath(QStringLiteral("local.db")));
        for (int i = 0; i < RecordCount; ++i) {
            LocalStorage::OfflineProject project;
            project.name = QStringLiteral("Episode %1").arg(i);
            project.video_file = QStringLiteral("/Users/someone/Movies/season/episode-%1.mkv").arg(i);
            project.subtitle_file = QStringLiteral("/Users/someone/Movies/season/episode-%1.srt").arg(i);
            project.last_modified_time = QDateTime::currentDateTime();
            projectIds << store->addOfflineProject(project);

            LocalStorage::UploadTaskItem task;
            task.task_id = 100000 + i;
            task.task_name = QStringLiteral("Cloud task %1").arg(i);
            task.original_file = project.video_file;
            task.original_file_md5 = QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('0'));
            task.upload_main_file.file = project.video_file + QStringLiteral(".mp4");
            task.upload_main_file.session_md5 = task.original_file_md5;
            task.upload_main_file.upload_host = QStringLiteral("https://up.example.invalid");
            task.upload_main_file.total_size = 3LL << 30;
            uploadIds << store->addUploadTask(task);
        }
        store->saveImmediately();
    }
};

FilledStore &filledStore()
{
    static FilledStore filled;
    return filled;
}

// What an upload row does on a progress report: read its task, change the
// sent bytes, store the whole record. With the save window closed, this is
// also the moment the write of the whole store is started.
void BM_StoreChangeWithWindowClosed(benchmark::State &state)
{
    FilledStore &filled = filledStore();
    qint64 sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        spinEventLoop(1100); // let the previous window end (and its writes finish)
        const int id = filled.uploadIds.at(QRandomGenerator::global()->bounded(RecordCount));
        state.ResumeTiming();
        LocalStorage::UploadTaskItem task;
        filled.store->queryUploadTask(id, task);
        task.upload_main_file.finished_size = ++sent;
        filled.store->modifyUploadTask(id, task);
    }
}
BENCHMARK(BM_StoreChangeWithWindowClosed)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same change inside an open window (the file is written at its end).
void BM_StoreChangeInsideWindow(benchmark::State &state)
{
    FilledStore &filled = filledStore();
    qint64 sent = 0;
    for (auto _ : state) {
        const int id = filled.uploadIds.at(QRandomGenerator::global()->bounded(RecordCount));
        LocalStorage::UploadTaskItem task;
        filled.store->queryUploadTask(id, task);
        task.upload_main_file.finished_size = ++sent;
        filled.store->modifyUploadTask(id, task);
    }
    spinEventLoop(1100);
}
BENCHMARK(BM_StoreChangeInsideWindow)->Unit(benchmark::kMillisecond);

void BM_ProjectVideoChange(benchmark::State &state)
{
    FilledStore &filled = filledStore();
    int n = 0;
    for (auto _ : state)
        filled.store->modifyProjectVideo(filled.projectIds.at(n++ % RecordCount), QStringLiteral("/v/new.mkv"));
    spinEventLoop(1100);
}
BENCHMARK(BM_ProjectVideoChange)->Unit(benchmark::kMillisecond);

// The write itself, on whichever thread does it: serialise and commit.
void BM_StoreWholeWrite(benchmark::State &state)
{
    FilledStore &filled = filledStore();
    for (auto _ : state)
        filled.store->saveImmediately();
    state.counters["bytes"] = double(QFile(filled.store->path()).size());
}
BENCHMARK(BM_StoreWholeWrite)->Unit(benchmark::kMillisecond);

void BM_StoreOpen(benchmark::State &state)
{
    FilledStore &filled = filledStore();
    for (auto _ : state) {
        LocalStorage store;
        store.open(filled.store->path());
        benchmark::DoNotOptimize(store.document());
    }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);

void prepareSettingsFile()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // A settings file with every key a user can hold, shortcuts and JSON included.
    for (int key = GlobalSettings::UserDataPath; key <= GlobalSettings::StatisticsHalfOneValue; ++key) {
        if (settings->setting(GlobalSettings::SettingKey(key)).isEmpty())
            settings->setSetting(GlobalSettings::SettingKey(key), QStringLiteral("{\"a\":1;\"b\":\"c\\\\d\"}"));
    }
    settings->saveSettings();
}

void BM_SettingsLoad(benchmark::State &state)
{
    prepareSettingsFile();
    for (auto _ : state)
        GlobalSettings::instance()->loadSettings();
}
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMicrosecond);

void BM_SettingsSave(benchmark::State &state)
{
    prepareSettingsFile();
    int n = 0;
    for (auto _ : state) {
        GlobalSettings::instance()->setSetting(GlobalSettings::FrameStepNumber, QString::number(++n));
        GlobalSettings::instance()->saveSettings();
    }
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);

QString md5File()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = qEnvironmentVariable("KESTRANE_MD5_FILE");
    if (!path.isEmpty())
        return path;
    path = QStringLiteral("/tmp/kestrane_md5_bench_1g.bin");
    QFile file(path);
    if (file.size() != (1LL << 30) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (int i = 0; i < 1024; ++i) {
            random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
            file.write(chunk);
        }
    }
    return path;
}

void BM_Md5Calculator1GiB(benchmark::State &state)
{
    const QString path = md5File();
    Md5Calculator md5;
    md5.setFile(path);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        md5.start();
        while (md5.isRunning())
            spinEventLoop(1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_Md5Calculator1GiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Md5sum1GiB(benchmark::State &state)
{
    const QString path = md5File();
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral("md5sum"), {path});
        tool.waitForFinished(-1);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_Md5sum1GiB)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    QCoreApplication app(argc, argv);
    // Warm the page cache for both MD5 runs alike.
    { QProcess warm; warm.start(QStringLiteral("md5sum"), {md5File()}); warm.waitForFinished(-1); }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qEnvironmentVariableIsEmpty("KESTRANE_MD5_FILE"))
        QFile::remove(md5File());
    return 0;
}
