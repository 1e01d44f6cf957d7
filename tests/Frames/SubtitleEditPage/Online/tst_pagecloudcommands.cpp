/*
 * Clicks the cloud tool buttons of a real main window while a FakeService answers its requests,
 * then checks what the commands leave behind. One window, one service and one settings store serve
 * all the cases, so init() and cleanup() bring the login, languages, tab, task and files back to a
 * known state around each of them. The buttons open modal windows, so a case first fills a
 * ModalScript with its steps, then clicks, and its timer plays the user from inside the modal
 * event loop. The results are read from the upload and download lists in the store, from the
 * page's navigate signal and from the current tab.
 */
#include "../PageTestMain.h"
#include "FakeService.h"
#include "TestSupport.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../FileDialogChoice.h"

#include "CloudTaskDialogs/CreateTasksBatchDialog.h"
#include "CloudTaskDialogs/TaskCloudFileDialog.h"
#include "CloudTaskDialogs/UploadCloudDialog.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "FileTransferPage/FileTransferPage.h"
#include "MainWindow/MainWindow.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Online/PageCloudCommands.h"
#include "SubtitleEditPage/Online/PageTransferResults.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Widgets/OpenGLStartHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using K = GlobalSettings;

namespace {

// Upper limit in milliseconds for a video to be downloaded or loaded. The QTRY macros poll and go
// on as soon as their condition holds, so a large value costs time just when a case fails.
constexpr int kLoadMs = 60000;

// Plays the user in the modal windows a command opens, one step per window:
// a step sees the active modal and returns true once it has done its part
// (false: not yet, look again). Buttons are pressed through the event loop,
// so that a window a press opens gets its own turn here. A message box no
// step takes is recorded as unexpected and closed, so that it fails the
// case instead of hanging it.
class ModalScript : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;

    // Polls every 20 ms from construction on. A script has to exist before the click that opens a
    // window, because that click does not return to the case until the window has closed.
    ModalScript()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // Just the first step is tried, so steps run strictly in the order they were added. A
            // step that returns false stays first and sees the modal again at the next tick, which
            // is how steps wait for replies.
            if (!m_steps.isEmpty() && m_steps.first()(modal)) {
                m_steps.removeFirst();
                return;
            }
            // Reached when no step is left or the first one declined. A message box that turns up
            // while a step waits for another dialog therefore counts as unexpected; other modals,
            // such as a progress window, are left alone until a step takes them.
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                m_unexpected << box->text();
                box->reject();
            }
        });
        m_timer.start();
    }
    QStringList unexpected() const { return m_unexpected; }
    // Returns the script itself, so that a case can chain its steps in the order the windows will
    // open.
    ModalScript &then(Step step)
    {
        m_steps << std::move(step);
        return *this;
    }
    // A message box of this text (recorded) answered with `button`.
    ModalScript &box(QMessageBox::StandardButton button)
    {
        // The text goes to texts(), not to unexpected(), so the case can compare the questions it
        // foresaw. Any window that is not a message box makes this step wait.
        return then([this, button](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return false;
            m_texts << box->text();
            // If the box has no such button, press() gets null and does nothing. The step is used
            // up all the same, so at the next tick the box is still there and is recorded as
            // unexpected unless the following step takes it.
            press(box->button(button));
            return true;
        });
    }
    // Tells that each step had its turn, not that nothing else opened, so the cases check
    // unexpected() beside it.
    bool finished() const { return m_steps.isEmpty(); }
    QStringList texts() const { return m_texts; }

    // A queued click runs after the timer's slot has returned. A direct click that opens another
    // modal would keep that slot from returning, and the script could not go on to its next step.
    static void press(QAbstractButton *button)
    {
        if (button)
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    }

private:
    QTimer m_timer;
    QList<Step> m_steps;
    QStringList m_texts;
    QStringList m_unexpected;
};

QJsonObject task(int id, const QString &name, int status)
{
    return QJsonObject{{"taskId", id}, {"taskName", name}, {"transType", 2}, {"status", status}};
}

} // namespace

// The editing page's cloud commands in the main window, against the
// service's stand-in: what they hand to the transfer tab reaches its store
// and lists, the browser gets the creation page, and a downloaded video of
// the open task is loaded on the page.
class TestPageCloudCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cloudInfoChecksTheLanguagePair_data();
    void cloudInfoChecksTheLanguagePair();
    void newTaskOpensTheCreationPage();
    void attachQueuesTheVideoUpload();
    void createTasksQueuesEachVideo();
    void cloudFileDownloadLoadsTheTaskVideo();
    void cloudFileUploadAsksForTheVideo();
    void downloadedVideoLoadsOnlyForTheOpenTask_data();
    void downloadedVideoLoadsOnlyForTheOpenTask();

private:
    // Looked up in the window at each call, so these helpers need the window that initTestCase()
    // creates.
    SubtitleEditPage *page() const { return m_window->findChild<SubtitleEditPage *>(); }
    FileTransferPage *transfer() const { return m_window->findChild<FileTransferPage *>(); }
    // The cases count on tab 0 for the editing page, 1 for the page that receives the creation
    // address and 2 for the transfer lists.
    int currentTab() const { return m_window->findChild<QTabWidget *>(QStringLiteral("mainTabPanel"))->currentIndex(); }
    QToolButton *toolButton(const char *name) const { return requireChild<QToolButton>(page(), name); }
    QList<LocalStorage::UploadTaskItem> uploadsFor(int taskId) const;
    QList<LocalStorage::DownloadTaskItem> downloadsFor(int taskId) const;
    void waitForVideo(const QString &path);

    // Declared before m_window, so the window is destroyed first and does not outlive the service
    // it talks to.
    FakeService m_service;
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    QString m_userData;
    QString m_served;
    std::unique_ptr<MainWindow> m_window;
};

// The order matters: the service listens before its address is read, and the settings point to it
// before the main window is built. A check that fails here makes Qt Test skip the cases.
void TestPageCloudCommands::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    // An empty string means that the clips were made; otherwise it holds the reason, which the
    // next check prints.
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_userData = m_dir.filePath(QStringLiteral("user"));
    m_served = m_dir.filePath(QStringLiteral("served"));
    QVERIFY(QDir().mkpath(m_userData));
    QVERIFY(QDir().mkpath(m_served));
    m_service.setDownloadFolder(m_served);
    // The uploads' directory look-up goes to the stand-in too.
    qputenv("KESTRANE_SERVICE_URL", m_service.baseUrl().toUtf8());
    K *settings = K::instance();
    settings->init();
    QVERIFY(settings->storage());
    for (K::SettingKey key : {K::RequestHost, K::MainHost, K::WorkHost})
        settings->setSetting(key, m_service.baseUrl());
    settings->setSetting(K::TaskCreateUrl, m_service.baseUrl() + QStringLiteral("/pc-html/task/create.html"));
    settings->setSetting(K::UserDataPath, m_userData);
    settings->setLoginState();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The null audio output of mpv needs no sound device, and decoding in software keeps the
    // result independent of the machine's graphics hardware.
    page()->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    page()->player()->setHwDecEnabled(false);
}

void TestPageCloudCommands::cleanupTestCase()
{
    m_window.reset();
}

// Runs before each case and each data row. One case logs out, another changes the languages, and
// several end on tab 1 or 2, so all three are set again here.
void TestPageCloudCommands::init()
{
    K::instance()->setLoginState();
    K::instance()->translation = SubCtx::SubtitleTranslation();
    m_window->switchTab(0);
}

void TestPageCloudCommands::cleanup()
{
    // What a case queued stays in the store but moves no more bytes.
    transfer()->pauseAllUploadTasks();
    transfer()->pauseAllDownloadTasks();
    // Task id -1 means that no cloud task is open. Without this reset the next case would find the
    // cloud file button enabled, and cloudFileDownloadLoadsTheTaskVideo() begins by checking that
    // it is not.
    page()->setOnlineTask(-1, false, false);
    page()->setCurrentSubtitleFile(QString());
    // A case may have set a video path without the player having loaded anything. The close button
    // is used just for a video with a known length; the path is cleared afterwards in either case.
    if (!page()->currentVideoFile().isEmpty() && page()->player()->totalTime() > 0)
        toolButton("closeVideoToolButton")->click();
    page()->setCurrentVideoFile(QString());
}

// Reads the store, not the widgets. Rows of earlier cases are still in it, so a case that counts
// its uploads needs task ids no other case uses: 40 and 41, 51 to 53, 62.
QList<LocalStorage::UploadTaskItem> TestPageCloudCommands::uploadsFor(int taskId) const
{
    QList<LocalStorage::UploadTaskItem> found;
    for (const LocalStorage::UploadTaskItem &item : K::instance()->storage()->listUploadTasks())
        if (item.task_id == taskId)
            found << item;
    return found;
}

QList<LocalStorage::DownloadTaskItem> TestPageCloudCommands::downloadsFor(int taskId) const
{
    QList<LocalStorage::DownloadTaskItem> found;
    for (const LocalStorage::DownloadTaskItem &item : K::instance()->storage()->listDownloadTasks())
        if (item.task_id == taskId)
            found << item;
    return found;
}

// Waits first for the page to name the file and then for the player to know its length, since the
// name can be set before the media is open. Both paths are made absolute so that their spelling
// does not matter. A timeout marks the test as failed but returns from this helper alone, so the
// caller's next lines still run.
void TestPageCloudCommands::waitForVideo(const QString &path)
{
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(page()->currentVideoFile()).absoluteFilePath(),
                              QFileInfo(path).absoluteFilePath(), kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(page()->player()->totalTime() > 0, kLoadMs);
}

void TestPageCloudCommands::cloudInfoChecksTheLanguagePair_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("allowed");

    // The row names explain the numbers: 0 is English, 8 Japanese, 9 Korean, 16 Chinese and -1 no
    // language. A pair is refused when both languages are set and neither is 16, so 0 with 8 is
    // refused while 16 with 8 passes.
    QTest::newRow("English to Japanese") << 0 << 8 << false;
    QTest::newRow("Korean to English") << 9 << 0 << false;
    QTest::newRow("English to Chinese") << 0 << 16 << true;
    QTest::newRow("Chinese to Japanese") << 16 << 8 << true;
    QTest::newRow("no translation language") << 0 << -1 << true;
}

// Clicks the upload command once per language pair and records which window answers. A refused
// pair must show the message box in place of the upload dialog, and neither way may queue an
// upload or change the tab.
void TestPageCloudCommands::cloudInfoChecksTheLanguagePair()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, allowed);
    K::instance()->translation.originalLanguage = original;
    K::instance()->translation.translationLanguage = translation;
    page()->setCurrentSubtitleFile(writeTestFile(m_dir.path(), QStringLiteral("pair.srt"), "1\n"));
    QToolButton *button = toolButton("cloudInfoToolButton");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("upload to cloud"));

    QSignalSpy navigated(page(), &SubtitleEditPage::navigate);
    const int uploads = K::instance()->storage()->listUploadTasks().size();
    QStringList seen;
    ModalScript script;
    script.then([&](QWidget *modal) {
        // The class name is recorded for whatever opens, so that a wrong window shows up in the
        // comparison instead of leaving the script waiting.
        seen << QLatin1String(modal->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            ModalScript::press(box->button(QMessageBox::Ok));
        } else {
            ModalScript::press(requireChild<QPushButton>(modal, "closeButton"));
        }
        return true;
    });
    // The command runs its modal windows inside this click, so the script has to be finished by
    // the time it returns.
    button->click();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    if (allowed)
        QCOMPARE(seen, QStringList{"UploadCloudDialog"});
    else
        QCOMPARE(seen, (QStringList{"QMessageBox", "Foreign language to foreign language is not allowed!"}));
    // A refusal or a closed dialog hands nothing on.
    QCOMPARE(navigated.size(), 0);
    QCOMPARE(K::instance()->storage()->listUploadTasks().size(), uploads);
    QCOMPARE(currentTab(), 0);
}

void TestPageCloudCommands::newTaskOpensTheCreationPage()
{
    const QString subtitle = writeTestFile(m_dir.path(), QStringLiteral("my film.srt"),
                                           "1\n00:00:01,000 --> 00:00:02,000\nfirst line\n");
    page()->setCurrentSubtitleFile(subtitle);
    // This video is just a name, as the case creates no such file. The task name is taken from it
    // by dropping the last suffix alone: "my film.final.mkv" gives "my film.final".
    page()->setCurrentVideoFile(m_dir.filePath(QStringLiteral("my film.final.mkv")));
    // The srtMd5 in the expected address is the "file" value of this reply, not a hash worked out
    // on this side.
    m_service.setRouteReply(QStringLiteral("/upload4Pc/uploadSrt"), 200, QJsonObject{{"file", "c4ca4238"}});
    QSignalSpy navigated(page(), &SubtitleEditPage::navigate);
    ModalScript script;
    script.then([](QWidget *modal) {
        if (!qobject_cast<UploadCloudDialog *>(modal))
            return false;
        // With this box ticked the subtitle is uploaded first, and the address then carries its
        // hash, name and size.
        requireChild<QCheckBox>(modal, "uploadSubCheck")->setChecked(true);
        ModalScript::press(requireChild<QPushButton>(modal, "okButton"));
        return true;
    });
    toolButton("cloudInfoToolButton")->click();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    QCOMPARE(navigated.size(), 1);
    // The two names arrive encoded twice, as the creation page reads them.
    const QString expected = K::instance()->setting(K::TaskCreateUrl)
                             + QStringLiteral("?taskName=my%2520film.final&srtMd5=c4ca4238&srtName=my%2520film.srt&srtSize=")
                             + QString::number(QFileInfo(subtitle).size());
    QCOMPARE(navigated.first().first().toString(), expected);
    QCOMPARE(currentTab(), 1);
    m_service.clearRouteReply(QStringLiteral("/upload4Pc/uploadSrt"));
}

void TestPageCloudCommands::attachQueuesTheVideoUpload()
{
    page()->setCurrentVideoFile(m_clips.fps25);
    m_service.setRouteReply(QStringLiteral("/pc/queryMineTaskList"), 200,
                            QJsonObject{{"list", QJsonArray{task(40, "Other", 5), task(41, "Lecture", 3)}}});
    ModalScript script;
    script.then([](QWidget *modal) {
        auto *list = requireChild<QListWidget>(modal, "taskList");
        // The list is filled when the service's reply arrives. Until both tasks are there the step
        // returns false and is tried again at the next tick.
        if (!list || list->count() < 2)
            return false;
        requireChild<QRadioButton>(modal, "attachExistedRadio")->click();
        // Row 1 is task 41, "Lecture". Task 40 is listed beside it so that the case can show that
        // nothing was queued for a task the user did not select.
        list->setCurrentRow(1);
        ModalScript::press(requireChild<QPushButton>(modal, "okButton"));
        return true;
    });
    toolButton("cloudInfoToolButton")->click();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    const QList<LocalStorage::UploadTaskItem> queued = uploadsFor(41);
    QCOMPARE(queued.size(), 1);
    // The queued item is named after the video file, not after the cloud task it is attached to.
    QCOMPARE(queued.first().task_name, QFileInfo(m_clips.fps25).fileName());
    QCOMPARE(queued.first().original_file, m_clips.fps25);
    QVERIFY(!queued.first().is_only_audio && !queued.first().is_trial && !queued.first().need_ai_translate);
    QCOMPARE(uploadsFor(40).size(), 0);
    m_service.clearRouteReply(QStringLiteral("/pc/queryMineTaskList"));
}

void TestPageCloudCommands::createTasksQueuesEachVideo()
{
    // Logged out: the login is offered, and refused, and no dialog opens.
    K::instance()->setLogoutState();
    {
        // The block ends this script before the second one is created; otherwise two timers would
        // answer the same windows.
        ModalScript script;
        script.box(QMessageBox::No);
        toolButton("createTasksToolButton")->click();
        QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
        QCOMPARE(script.texts(), QStringList{"You should log in first. Log in?"});
        // A dialog that wrongly followed the refusal could open a little later, so the event loop
        // runs for a moment before the check.
        QTest::qWait(100);
        QVERIFY(!QApplication::activeModalWidget());
    }

    K::instance()->setLoginState();
    m_service.setRouteReply(QStringLiteral("/pc/synctask/createBatchTask"), 200,
                            QJsonObject{{"childTaskIds", QJsonArray{51, 52, 53}}});
    ModalScript script;
    script
        .then([this](QWidget *modal) {
            auto *dialog = qobject_cast<CreateTasksBatchDialog *>(modal);
            if (!dialog)
                return false;
            requireChild<QLineEdit>(dialog, "majorTaskNameEdit")->setText(QStringLiteral("Season"));
            dialog->addTask({QStringLiteral("Episode 1"), m_clips.fps25, QString()});
            dialog->addTask({QStringLiteral("Episode 2"), QString(), QString()});
            dialog->addTask({QStringLiteral("Episode 3"), m_clips.fps2997, QString()});
            ModalScript::press(requireChild<QPushButton>(dialog, "createTasksButton"));
            return true;
        })
        .box(QMessageBox::Ok);
    toolButton("createTasksToolButton")->click();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    QCOMPARE(script.texts(), QStringList{"Create tasks successfully!"});

    const QList<LocalStorage::UploadTaskItem> first = uploadsFor(51);
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first().task_name, QStringLiteral("Episode 1"));
    QCOMPARE(first.first().original_file, m_clips.fps25);
    QVERIFY(!first.first().is_only_audio && !first.first().is_trial && !first.first().need_ai_translate);
    QCOMPARE(uploadsFor(52).size(), 0);
    const QList<LocalStorage::UploadTaskItem> third = uploadsFor(53);
    QCOMPARE(third.size(), 1);
    QCOMPARE(third.first().task_name, QStringLiteral("Episode 3"));
    QCOMPARE(third.first().original_file, m_clips.fps2997);
    m_service.clearRouteReply(QStringLiteral("/pc/synctask/createBatchTask"));
}

void TestPageCloudCommands::cloudFileDownloadLoadsTheTaskVideo()
{
    QVERIFY(!toolButton("cloudFileToolButton")->isEnabled());
    page()->setOnlineTask(61, false, true);
    QToolButton *button = toolButton("cloudFileToolButton");
    QVERIFY(button->isEnabled());
    QVERIFY(QFile::copy(m_clips.fps25, QDir(m_served).filePath(QStringLiteral("lesson.mkv"))));
    // The service's name keeps only its last part on this machine.
    m_service.setRouteReply(QStringLiteral("/pc/queryVideoUrl"), 200,
                            QJsonObject{{"videoName", "../lesson.mkv"},
                                        {"videoSize", double(QFileInfo(m_clips.fps25).size())},
                                        {"video", QString(m_service.baseUrl() + "/files/lesson.mkv")}});
    // Stays -1 if the second step never runs. The tab is read inside that step because the change
    // to the transfer tab has to happen while the dialog is still open.
    int tabWhileOpen = -1;
    ModalScript script;
    script
        .then([](QWidget *modal) {
            auto *download = requireChild<QPushButton>(modal, "videoDownloadButton");
            // The download button becomes enabled once the reply about the video is in, so the
            // step waits for that.
            if (!qobject_cast<TaskCloudFileDialog *>(modal) || !download->isEnabled())
                return false;
            ModalScript::press(download);
            return true;
        })
        .then([this, &tabWhileOpen](QWidget *modal) {
            // The download may finish while the window is open, and the
            // video's frame scan then shows its progress above it.
            if (!qobject_cast<TaskCloudFileDialog *>(modal) || downloadsFor(61).isEmpty())
                return false;
            tabWhileOpen = currentTab();
            qobject_cast<QDialog *>(modal)->reject();
            return true;
        });
    button->click();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    QCOMPARE(tabWhileOpen, 2);

    // The name "../lesson.mkv" must end up as lesson.mkv directly in the user folder, not one
    // folder above it.
    const QString local = QDir(m_userData).filePath(QStringLiteral("lesson.mkv"));
    const QList<LocalStorage::DownloadTaskItem> queued = downloadsFor(61);
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.first().url, QString(m_service.baseUrl() + "/files/lesson.mkv"));
    QCOMPARE(queued.first().local_file, local);
    // Once there, the open task's video is loaded on the editing page; the
    // player starts it when the page is shown again.
    QTRY_COMPARE_WITH_TIMEOUT(page()->currentVideoFile(), local, kLoadMs);
    m_window->switchTab(0);
    waitForVideo(local);
    // The sizes are compared because a matching path alone would not show that the whole file
    // arrived.
    QCOMPARE(QFileInfo(local).size(), QFileInfo(m_clips.fps25).size());
    m_service.clearRouteReply(QStringLiteral("/pc/queryVideoUrl"));
}

void TestPageCloudCommands::cloudFileUploadAsksForTheVideo()
{
    page()->setOnlineTask(62, false, true);
    // An empty name tells the dialog that the task has no video yet, which is the state in which
    // the upload button can be used.
    m_service.setRouteReply(QStringLiteral("/pc/queryVideoUrl"), 200, QJsonObject{{"videoName", ""}});
    ModalScript script;
    script
        .then([](QWidget *modal) {
            auto *upload = requireChild<QPushButton>(modal, "videoUploadButton");
            if (!qobject_cast<TaskCloudFileDialog *>(modal) || !upload->isEnabled())
                return false;
            ModalScript::press(upload);
            return true;
        })
        .then([this](QWidget *modal) {
            // The file dialog can be reached as a widget because main() turns native dialogs off.
            // Its accept is queued so that the step returns before the dialog closes.
            auto *files = qobject_cast<QFileDialog *>(modal);
            if (!files)
                return false;
            chooseFileIn(files, m_clips.fps2997);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            return true;
        })
        .box(QMessageBox::Yes)
        .then([](QWidget *modal) {
            if (!qobject_cast<TaskCloudFileDialog *>(modal))
                return false;
            qobject_cast<QDialog *>(modal)->reject();
            return true;
        });
    toolButton("cloudFileToolButton")->click();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    QCOMPARE(script.texts(), QStringList{"Will you only upload audio?"});
    const QList<LocalStorage::UploadTaskItem> queued = uploadsFor(62);
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.first().original_file, QDir::toNativeSeparators(m_clips.fps2997));
    QCOMPARE(queued.first().task_name, QFileInfo(m_clips.fps2997).fileName());
    // The Yes to the question about audio must arrive in the queued item; the other upload cases
    // check that the same flag is false.
    QVERIFY(queued.first().is_only_audio);
    QCOMPARE(currentTab(), 2);
    m_service.clearRouteReply(QStringLiteral("/pc/queryVideoUrl"));
}

void TestPageCloudCommands::downloadedVideoLoadsOnlyForTheOpenTask_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");

    // The task open on the page is 70. A file is loaded when its task id is 70 and it is a video,
    // so each of the last three rows breaks one of these conditions.
    QTest::newRow("video of the open task") << 70 << "open task.mkv" << true;
    QTest::newRow("video of another task") << 71 << "other task.mkv" << false;
    QTest::newRow("video without a task") << -1 << "no task.mkv" << false;
    QTest::newRow("subtitle of the open task") << 70 << "open task.srt" << false;
}

// Hands a finished download straight to the page's result handler, with no transfer behind it, and
// checks whether the page takes the file as its video.
void TestPageCloudCommands::downloadedVideoLoadsOnlyForTheOpenTask()
{
    QFETCH(int, taskId);
    QFETCH(QString, name);
    QFETCH(bool, loads);
    const QString path = QDir(m_userData).filePath(name);
    // QFile::copy does not overwrite, so a file of this name has to go first.
    QFile::remove(path);
    if (name.endsWith(QLatin1String(".mkv")))
        QVERIFY(QFile::copy(m_clips.fps2997, path));
    else
        writeTestFile(m_userData, name, "1\n00:00:01,000 --> 00:00:02,000\nline\n");
    page()->setOnlineTask(70, false, true);
    // The address is never fetched in this case; the item just needs the file's path and its task
    // id.
    LocalStorage::DownloadTaskItem item = PageCloudCommands::downloadRequest(QStringLiteral("http://h/x"), path, taskId);
    page()->transferResults()->onDownloadTaskDownloadCompleted(item);
    if (loads) {
        waitForVideo(path);
    } else {
        // That nothing is loaded can be seen only by giving it time to happen. cleanup() has left
        // the video path empty, so an empty path here means the file was ignored.
        QTest::qWait(300);
        QCOMPARE(page()->currentVideoFile(), QString());
    }
}

// The environment and the application attributes are set before QApplication is constructed, since
// they have to be in place when it starts. The test object comes after the application, so its
// window is destroyed before the application is.
int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    OpenGLStartHelper::deferUntilNeeded();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Qt's own file dialog is a widget a ModalScript step can find and fill in; a native one would
    // be out of its reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    TestPageCloudCommands test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagecloudcommands.moc"
