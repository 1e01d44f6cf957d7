/*
 * Runs the real MainWindow against a FakeService and saves pictures of an open cloud task, the
 * word lookup and the task video choice. The order is fixed: the service gets its task and the
 * settings its address, then the window is built, the login reported and the task pulled. Network
 * results arrive through the event loop, so the code waits between steps, either for a condition
 * with a time limit or for a fixed time. At the end the task is closed before the user is logged
 * out.
 */
#include "cloudwindows.h"

#include "shots.h"

#include "FakeCloudTask.h"
#include "FakeService.h"

#include "CloudTaskDialogs/VideoDownloadOptionDialog.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "MainWindow.h"
#include "Network/OnlineProjectData.h"
#include "Network/WebBridge.h"
#include "SubtitleEditPage/LanguageTools/LookupWordDialog.h"
#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/LanguageTools/PageWordLookup.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPixmap>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

using Shots::wait;

// Grabs the widget as it is, without showing it or waiting, so the caller must have done both.
bool save(QWidget *widget, const QString &folder, const QString &name)
{
    return Shots::save(widget->grab(), folder, QStringLiteral("cloud_") + name);
}

// The task video choice twice: a download proposed into the data folder,
// then no video on the service yet and a local copy found by its MD5.
bool videoChoice(FakeService &service, const QString &folder)
{
    // Declared before the store, so the store is destroyed first and the folder with its database
    // is removed after that.
    QTemporaryDir dir;
    LocalStorage store;
    if (!dir.isValid() || !store.open(dir.filePath(QStringLiteral("local.db"))))
        return false;
    // This value links the two halves: it is the file name in the reply's video address and the
    // session_md5 of the upload record added later.
    const QString md5 = QStringLiteral("9e107d9d372bb6826bd81d3542a419d6");
    // Gives the store a video path for task 12, while the dialogs below open task 57.
    store.attachTaskVideo(12, QStringLiteral("/home/user/视频/纪录片 样片.mp4"));
    QJsonObject reply{{"videoName", QStringLiteral("纪录片 第一集 正片.mkv")},
                      {"videoSize", 734003200},
                      {"videoUploadTime", double(QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)).toMSecsSinceEpoch())},
                      {"video", QString(service.baseUrl() + QStringLiteral("/files/") + md5 + QStringLiteral(".mp4"))}};
    const QString path = QStringLiteral("/pc/queryVideoUrl");
    service.setRouteReply(path, 200, reply);
    bool ok = true;
    {
        VideoDownloadOptionDialog dialog(57, nullptr, &store);
        dialog.show();
        wait(800);
        ok &= save(&dialog, folder, QStringLiteral("video_choice"));
    }
    LocalStorage::UploadTaskItem upload;
    upload.upload_main_file.file = QStringLiteral("/home/user/视频/compressed/纪录片 第一集 正片.mp4");
    upload.upload_main_file.session_md5 = md5;
    // Added only after the first dialog is done, so that the first picture can't find a local
    // copy.
    store.addUploadTask(upload);
    // insert() replaces the value of an existing key, so the name, time and address stay and only
    // the size drops to 0, which stands for no video on the service yet.
    reply.insert(QStringLiteral("videoSize"), 0);
    service.setRouteReply(path, 200, reply);
    {
        VideoDownloadOptionDialog dialog(57, nullptr, &store);
        dialog.show();
        wait(800);
        ok &= save(&dialog, folder, QStringLiteral("video_choice_local"));
    }
    // The caller goes on using the same service, so the route doesn't keep this reply.
    service.clearRouteReply(path);
    return ok;
}

} // namespace

bool cloudWindows(const QString &folder)
{
    // Declared before the window, so it outlives it and can still answer while the window is taken
    // down.
    FakeService service;
    if (!service.listen())
        return false;
    // Task 57 is the one pulled into the page and opened by the video choice.
    service.cloudTask()->build(57, 6, {-1, 3}, 30, 1);
    service.cloudTask()->setField(QStringLiteral("taskName"), QStringLiteral("纪录片 第一集"));
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::RequestHost, service.baseUrl());

    bool ok = true;
    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    wait(300);
    auto *page = window.findChild<SubtitleEditPage *>();
    // Logged in as the service's login page reports it, so that the header
    // names the user.
    settings->webBridge()->notify(
        QStringLiteral(R"({"action":"loginSuccess","data":{"nickname":"Alice","mid":42,"mRole":0,"pic":"%1"}})")
            .arg(service.baseUrl() + QStringLiteral("/face.png")));
    page->pullOnlineProject(57, false);
    QElapsedTimer waited;
    waited.start();
    // True once each sub unit has a local file. An empty list counts as not fetched, since the
    // loop alone would accept it before anything had arrived.
    const auto fetched = [page]() {
        const OnlineProjectData &project = page->onlineProject();
        if (project.subUnits.isEmpty())
            return false;
        for (const OnlineSubUnit &unit : project.subUnits)
            if (unit.localFile.isEmpty())
                return false;
        return true;
    };
    // Gives up after 10 seconds and goes on, so a fetch that fails shows in the picture instead of
    // hanging the run.
    while (!fetched() && waited.elapsed() < 10000)
        wait(50);
    // The current version, so that the cards name translator and progress.
    auto *combo = page->findChild<QComboBox *>(QStringLiteral("snapshotCombo"));
    // findData() gives -1 when no entry carries 3, and the box would then show no selection.
    combo->setCurrentIndex(combo->findData(3));
    wait(500);
    ok &= save(&window, folder, QStringLiteral("task"));
    // The same task on a small screen: nothing of the task's bar cut off.
    window.resize(1366, 768);
    wait(500);
    ok &= save(&window, folder, QStringLiteral("task_1366"));

    LookupWordDialog *lookup = page->wordLookup()->lookupWordDialog();
    lookup->lookup(QStringLiteral("documentary"), QStringLiteral("en"), QStringLiteral("cn"));
    lookup->show();
    waited.restart();
    // The lookup counts as answered when its text box is no longer empty, or after 5 seconds at
    // the latest; the timer was restarted for this wait.
    while (lookup->findChild<QPlainTextEdit *>()->toPlainText().isEmpty() && waited.elapsed() < 5000)
        wait(50);
    ok &= save(lookup, folder, QStringLiteral("lookup"));
    lookup->hide();
    ok &= videoChoice(service, folder);
    page->tryCloseCloudTask();
    page->loginState()->onLogoutNotify();
    return ok;
}
