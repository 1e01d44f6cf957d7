// The task video choice over the service's stand-in on loopback, with a real
// record store in a temporary folder: what it finds on this computer, what
// it proposes to download into, and what OK hands back.
#include "CloudTaskDialogs/VideoDownloadOptionDialog.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "FakeService.h"
#include "FileDialogChoice.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The canned reply, the faults, the held requests and the request count are all keyed by this one
// route, so they concern the same query.
const QString VideoPath = QStringLiteral("/pc/queryVideoUrl");
// Also written out as text in the "history|31|..." records of localCopy_data(); ids 5, 6 and 7
// there stand for other tasks. Change the number in both places.
constexpr int TaskId = 31;
// Ties a record of the store to the cloud video: the cases put it in a record's MD5 field and in
// the file name of the service's address, and a copy counts as the same video when the two agree.
const QString Md5 = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");

} // namespace

// Drives the real dialog through its child widgets, found by object name, against a service and a
// record store owned by the fixture. A case puts its records in the store and its reply on the
// route, then openDialog() builds the dialog and waits for the query, and the case reads widgets
// or presses a button. The reply must be set before the dialog exists, because the query goes out
// without further action. The service lives for the whole run, while the store is replaced for
// each case or data row.
class TestVideoDownloadOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest finds these hooks by name: init() and cleanup() run around each test function, and
    // around each data row where there are rows.
    void init();
    void cleanup();

    // A slot ending in _data supplies the rows for the slot of the same name without the ending,
    // which then runs once per row.
    void localCopy_data();
    void localCopy();
    void sizeZeroOffersOnlyTheLocalFile();
    void namesSizeAndTime_data();
    void namesSizeAndTime();
    void okHandsBackTheChoice();
    void failedOrLateReplyChangesNothing();
    void saveDialogStartsFromTheBareName();

private:
    // Opens the dialog and waits for the service's reply to reach it.
    std::unique_ptr<VideoDownloadOptionDialog> openDialog();
    // Sets a successful reply that stays on the route until it is replaced or init() clears it.
    // The size is a double, as JSON numbers are, so the 3221225472 bytes of one row fit; the time
    // is in milliseconds since the epoch.
    void replyWith(const QString &videoName, double size, const QString &url = QString(), double uploadedMs = 0)
    {
        m_service.setRouteReply(VideoPath, 200,
                                QJsonObject{{"videoName", videoName},
                                            {"videoSize", size},
                                            {"videoUploadTime", uploadedMs},
                                            {"video", url}});
    }
    // Counts the requests logged for the route so far. Compare it with an earlier count, as
    // openDialog() does, since dialogs opened before may have added to it.
    int replies() const
    {
        int count = 0;
        for (const FakeRequest &request : m_service.requests())
            count += request.path == VideoPath ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so a store still open goes before the temporary
    // folder that holds its database.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStorage> m_store;
};

void TestVideoDownloadOption::initTestCase()
{
    // saveDialogStartsFromTheBareName() looks inside the file dialog for its name box. A native
    // dialog has no such child widget, so Qt's own must be used.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    // Set once listen() has succeeded, so that the dialogs are given the address of a running
    // service.
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
    // The folder under which namesSizeAndTime() expects the proposed download. It lies in the
    // temporary folder and is removed with it.
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_dir.filePath("data"));
}

void TestVideoDownloadOption::init()
{
    // Reply and fault outlast a case because the service is shared. Without this reset, the Held
    // fault left by failedOrLateReplyChangesNothing() would keep the next dialog waiting for an
    // answer.
    m_service.clearRouteReply(VideoPath);
    m_service.setFault(VideoPath, FakeFault::None);
    // A fresh store per case.
    m_store = std::make_unique<LocalStorage>();
    // One folder per function and row, for example "localCopy/another video's upload/local.db".
    // localCopy() writes its videos beside the database, so a "prepared.mp4" of one row is not
    // found by another. Without rows the tag is null and its part of the path is empty.
    const QString path = m_dir.filePath(QStringLiteral("%1/%2/local.db")
                                            .arg(QLatin1String(QTest::currentTestFunction()),
                                                 QString::fromLatin1(QTest::currentDataTag())));
    // The folder for this case does not exist yet, and the database file needs it.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(m_store->open(path));
}

// Runs after a failed case too, so the store is closed before init() opens the next.
void TestVideoDownloadOption::cleanup()
{
    m_store.reset();
}

std::unique_ptr<VideoDownloadOptionDialog> TestVideoDownloadOption::openDialog()
{
    // Taken before the dialog is built, so that a request sent as early as its constructor still
    // counts as new.
    const int before = replies();
    // The dialog gets a bare pointer to the store and must be gone before cleanup() resets it. The
    // cases keep the dialog in a local variable, which ends first.
    auto dialog = std::make_unique<VideoDownloadOptionDialog>(TaskId, nullptr, m_store.get());
    dialog->show();
    // The request is answered, then its reply goes through the event loop once more.
    if (!QTest::qWaitFor([&]() { return replies() > before; }, 5000))
        qWarning("the service was not asked");
    // A fixed wait rather than a condition, because after a refused query no widget changes that
    // could be polled.
    QTest::qWait(100);
    return dialog;
}

void TestVideoDownloadOption::localCopy_data()
{
    // Records of the store, one per entry: "upload|MD5|file",
    // "download|MD5|file|state" or "history|taskId|file". Files named "gone"
    // are not written; every other one is.
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("chosen"); // the combo's text, relative to the folder; empty: "Download" stays
    QTest::addColumn<int>("items");      // entries in the combo

    // The MD5 is the file name without its suffix; the query behind it must not disturb the match.
    const QString url = QStringLiteral("http://cdn/v/%1.mp4?sign=1").arg(Md5);
    QTest::newRow("the upload that sent it") << QStringList{"upload|" + Md5 + "|prepared.mp4"} << url
                                             << "prepared.mp4" << 1;
    // The last field is cast to DownloadTaskState. These rows expect 2 to count as finished, and 0
    // and 1 not to.
    QTest::newRow("a finished download of it")
        << QStringList{"download|" + Md5 + "|fetched.mp4|2"} << url << "fetched.mp4" << 1;
    QTest::newRow("an unfinished download is no copy")
        << QStringList{"download|" + Md5 + "|partial.mp4|0"} << url << QString() << 0;
    // Both records carry the right MD5, so the search has to go on past the first match when that
    // one is not finished.
    QTest::newRow("a paused attempt does not hide a later finished one")
        << QStringList{"download|" + Md5 + "|partial.mp4|1", "download|" + Md5 + "|fetched.mp4|2"} << url
        << "fetched.mp4" << 1;
    // The download is stored first, yet the upload is expected: the kind of record ranks above the
    // order in the store.
    QTest::newRow("the upload comes before a download")
        << QStringList{"download|" + Md5 + "|fetched.mp4|2", "upload|" + Md5 + "|prepared.mp4"} << url
        << "prepared.mp4" << 1;
    // A match by MD5 is chosen without a look at the disk. Compare the row where the file chosen
    // last time has gone: that one stays listed but is not chosen.
    QTest::newRow("a copy whose file has gone is still offered")
        << QStringList{"upload|" + Md5 + "|gone"} << url << "gone" << 1;
    QTest::newRow("another video's upload")
        << QStringList{"upload|ffff|prepared.mp4"} << url << QString() << 0;
    // The address ends in a slash, so its file name is empty, and so is the MD5 of both records.
    // Comparing the two without a check for emptiness would offer prepared.mp4 for an unrelated
    // video.
    QTest::newRow("an address without a file name matches no record without an MD5")
        << QStringList{"upload||prepared.mp4", "download||fetched.mp4|2"} << "http://cdn/" << QString() << 0;
    // Three records name two different files, hence 2 entries. None belongs to task 31, so
    // "Download" stays chosen.
    QTest::newRow("history: each file once, in store order, none chosen")
        << QStringList{"history|5|a.mp4", "history|6|b.mp4", "history|7|a.mp4"} << url << QString() << 2;
    QTest::newRow("a candidate already in the history is not added again")
        << QStringList{"history|5|prepared.mp4", "upload|" + Md5 + "|prepared.mp4"} << url << "prepared.mp4" << 1;
    QTest::newRow("a new candidate goes after the history")
        << QStringList{"history|5|a.mp4", "upload|" + Md5 + "|prepared.mp4"} << url << "prepared.mp4" << 2;
    // Task 31's entry is chosen although another task's entry comes before it.
    QTest::newRow("the file chosen last time for this task")
        << QStringList{"history|5|other.mp4", "history|31|mine.mp4"} << url << "mine.mp4" << 2;
    QTest::newRow("the file chosen last time has gone")
        << QStringList{"history|31|gone"} << url << QString() << 1;
    // Either file could be chosen here. The MD5 match wins, and mine.mp4 stays in the list, which
    // makes 2 entries.
    QTest::newRow("a copy by MD5 wins over the last choice")
        << QStringList{"history|31|mine.mp4", "download|" + Md5 + "|fetched.mp4|2"} << url << "fetched.mp4" << 2;
}

void TestVideoDownloadOption::localCopy()
{
    QFETCH(QStringList, records);
    QFETCH(QString, url);
    QFETCH(QString, chosen);
    QFETCH(int, items);
    const QString folder = QFileInfo(m_store->path()).path();
    const auto pathOf = [&folder](const QString &name) { return QDir(folder).filePath(name); };
    for (const QString &record : records) {
        // split() keeps empty parts, so "upload||prepared.mp4" still gives three fields, with an
        // empty MD5 and the file at index 2.
        const QStringList fields = record.split('|');
        const QString file = pathOf(fields.at(2));
        // Two records may name the same file, which is then written once.
        if (fields.at(2) != QLatin1String("gone") && !QFileInfo::exists(file))
            writeTestFile(folder, fields.at(2), "video");
        if (fields.at(0) == QLatin1String("upload")) {
            LocalStorage::UploadTaskItem upload;
            upload.upload_main_file.file = file;
            upload.upload_main_file.session_md5 = fields.at(1);
            m_store->addUploadTask(upload);
        } else if (fields.at(0) == QLatin1String("download")) {
            LocalStorage::DownloadTaskItem download;
            download.local_file = file;
            download.file_md5 = fields.at(1);
            // Index 3 exists in "download" records alone, so it must not be read for the other
            // kinds.
            download.task_state = LocalStorage::DownloadTaskState(fields.at(3).toInt());
            m_store->addDownloadTask(download);
        } else {
            m_store->attachTaskVideo(fields.at(1).toInt(), file);
        }
    }
    // A size above zero keeps the download side available, so the records alone decide what is
    // chosen.
    replyWith(QStringLiteral("film.mkv"), 2048, url);
    const auto dialog = openDialog();
    auto *combo = requireChild<QComboBox>(dialog.get(), "selectedVideoCombo");
    auto *local = requireChild<QRadioButton>(dialog.get(), "selectedVideoRadio");
    QCOMPARE(combo->currentText(), chosen.isEmpty() ? QString() : pathOf(chosen));
    QCOMPARE(combo->count(), items);
    QCOMPARE(local->isChecked(), !chosen.isEmpty());
    QCOMPARE(requireChild<QRadioButton>(dialog.get(), "downloadRadio")->isChecked(), chosen.isEmpty());
    // Only the chosen side can be edited.
    QCOMPARE(combo->isEnabled(), !chosen.isEmpty());
    QCOMPARE(requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->isEnabled(), chosen.isEmpty());
    QCOMPARE(requireChild<QPushButton>(dialog.get(), "browseSelectedButton")->isEnabled(), !chosen.isEmpty());
    // Choosing the local copy disables the download path, not the way back to it.
    QVERIFY(requireChild<QRadioButton>(dialog.get(), "downloadRadio")->isEnabled());
    QVERIFY(!requireChild<QLabel>(dialog.get(), "noVideoLabel")->isVisible());
}

void TestVideoDownloadOption::sizeZeroOffersOnlyTheLocalFile()
{
    // Name, address and time are all given, so the size of 0 alone has to take the download away.
    replyWith(QStringLiteral("film.mkv"), 0, QStringLiteral("http://cdn/v/%1.mp4").arg(Md5), 1.7e12);
    const auto dialog = openDialog();
    QVERIFY(requireChild<QLabel>(dialog.get(), "noVideoLabel")->isVisible());
    QVERIFY(!requireChild<QRadioButton>(dialog.get(), "downloadRadio")->isEnabled());
    QVERIFY(requireChild<QRadioButton>(dialog.get(), "selectedVideoRadio")->isChecked());
    QVERIFY(requireChild<QComboBox>(dialog.get(), "selectedVideoCombo")->isEnabled());
    QVERIFY(!requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->isEnabled());
    // No "0B": the size is not known, not nothing.
    QCOMPARE(requireChild<QLabel>(dialog.get(), "cloudVideoSizeLabel")->text(), QString());
    QCOMPARE(requireChild<QLabel>(dialog.get(), "cloudVideoNameLabel")->text(), QStringLiteral("film.mkv"));

    // OK with nothing chosen: a local file, none named, nothing remembered.
    requireChild<QPushButton>(dialog.get(), "okButton")->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->action(), int(VideoDownloadOptionDialog::UseSelectedFile));
    QCOMPARE(dialog->selectedVideoFilePath(), QString());
    QCOMPARE(dialog->downloadVideoFilePath(), QString());
    // An empty choice must not be stored as this task's video, or the next dialog would propose an
    // empty path.
    QVERIFY(m_store->listAttachVideoHistory().isEmpty());
}

void TestVideoDownloadOption::namesSizeAndTime_data()
{
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("proposed"); // under the user data folder; empty: none
    QTest::addColumn<QString>("sizeText");

    // 1536 / 1024 = 1.5, shown with two decimals. Just the last suffix goes, so ".part1" survives.
    QTest::newRow("last suffix replaced") << "talk.part1.mkv" << 1536.0 << "talk.part1.mp4" << "1.50KB";
    // One byte below 1024, so the size stays in whole bytes without decimals.
    QTest::newRow("no suffix") << "talk" << 1023.0 << "talk.mp4" << "1023B";
    // 3 * 1024 * 1024 * 1024 bytes, more than 32 bits hold. With no name there is nothing to build
    // a proposal from.
    QTest::newRow("no name") << "" << 3221225472.0 << QString() << "3.00GB";
    // Only the last part of the service's name may reach the proposal: "x.desktop" becomes "x.mp4"
    // inside the user data folder, and the "../" steps are dropped.
    QTest::newRow("climbs out of the folder") << "../../.config/autostart/x.desktop" << 1048576.0 << "x.mp4"
                                              << "1.00MB";
    // Backslashes have to separate folders here too, even where the platform treats them as
    // ordinary characters of a name.
    QTest::newRow("a Windows path") << "C:\\Users\\a\\film.avi" << 2048.0 << "film.mp4" << "2.00KB";
    QTest::newRow("only dots") << ".." << 10.0 << QString() << "10B";
    // -5 gives no size text and, like 0, shows the "no video" label, but the name still yields a
    // proposal.
    QTest::newRow("a negative size is none") << "film.mkv" << -5.0 << "film.mp4" << QString();
}

void TestVideoDownloadOption::namesSizeAndTime()
{
    QFETCH(QString, videoName);
    QFETCH(double, size);
    QFETCH(QString, proposed);
    QFETCH(QString, sizeText);
    // Local time on both sides: turned into milliseconds for the reply and expected back in local
    // time, so the time zone of the machine does not matter. The label pads the hours but not
    // month and day.
    const QDateTime uploaded(QDate(2026, 3, 4), QTime(5, 6, 7));
    replyWith(videoName, size, QStringLiteral("http://cdn/v/abc.mp4"), double(uploaded.toMSecsSinceEpoch()));
    const auto dialog = openDialog();
    // The name as the service sent it: it is only shown.
    QCOMPARE(requireChild<QLabel>(dialog.get(), "cloudVideoNameLabel")->text(), videoName);
    QCOMPARE(requireChild<QLabel>(dialog.get(), "cloudVideoSizeLabel")->text(), sizeText);
    QCOMPARE(requireChild<QLabel>(dialog.get(), "cloudVideoTimeLabel")->text(), QStringLiteral("2026-3-4 05:06:07"));
    const QString folder = GlobalSettings::instance()->setting(GlobalSettings::UserDataPath);
    QCOMPARE(requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->text(),
             proposed.isEmpty() ? QString() : QDir::toNativeSeparators(folder + "/" + proposed));
    QCOMPARE(requireChild<QLabel>(dialog.get(), "noVideoLabel")->isVisible(), size <= 0);
}

void TestVideoDownloadOption::okHandsBackTheChoice()
{
    const QString url = QStringLiteral("http://cdn/v/%1.mp4").arg(Md5);
    replyWith(QStringLiteral("film.mkv"), 4096, url);
    {
        // The block ends this dialog before the next ones open on the same store.
        const auto dialog = openDialog();
        QCOMPARE(dialog->cloudVideoUrl(), url);
        // The path as typed, not checked.
        requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->setText(QStringLiteral("relative/typed.mp4"));
        requireChild<QPushButton>(dialog.get(), "okButton")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->action(), int(VideoDownloadOptionDialog::DownloadCloudVideo));
        QCOMPARE(dialog->downloadVideoFilePath(), QStringLiteral("relative/typed.mp4"));
        // The path of the side that was not chosen comes back empty.
        QCOMPARE(dialog->selectedVideoFilePath(), QString());
        QVERIFY(m_store->listAttachVideoHistory().isEmpty());
    }
    // A local file: remembered as this task's video, the earlier entry replaced.
    const QString first = writeTestFile(m_dir.path(), QStringLiteral("first.mp4"), "v");
    const QString second = writeTestFile(m_dir.path(), QStringLiteral("second.mp4"), "v");
    // Two rounds for the same task. After the second, the history must hold one entry, second.mp4,
    // and not both.
    for (const QString &file : {first, second}) {
        const auto dialog = openDialog();
        requireChild<QRadioButton>(dialog.get(), "selectedVideoRadio")->click();
        QVERIFY(!requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->isEnabled());
        // The file is not among the entries, so this works because the combo is editable;
        // otherwise setCurrentText() would change nothing.
        requireChild<QComboBox>(dialog.get(), "selectedVideoCombo")->setCurrentText(file);
        requireChild<QPushButton>(dialog.get(), "okButton")->click();
        QCOMPARE(dialog->action(), int(VideoDownloadOptionDialog::UseSelectedFile));
        QCOMPARE(dialog->selectedVideoFilePath(), file);
        QCOMPARE(dialog->downloadVideoFilePath(), QString());
    }
    const QList<LocalStorage::AttachVideoHistoryItem> history = m_store->listAttachVideoHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().task_id, TaskId);
    QCOMPARE(history.first().file, second);

    // Close rejects.
    const auto dialog = openDialog();
    requireChild<QPushButton>(dialog.get(), "closeButton")->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestVideoDownloadOption::failedOrLateReplyChangesNothing()
{
    // A refused query: usable, empty, "Download" chosen.
    writeTestFile(m_dir.path(), QStringLiteral("mine.mp4"), "v");
    // With a reply this file would be chosen, as a row of localCopy_data() shows. That makes the
    // empty combo below a sign that the choice waits for the reply.
    m_store->attachTaskVideo(TaskId, m_dir.filePath(QStringLiteral("mine.mp4")));
    // The refused request is still logged, so openDialog() sees it and returns as usual.
    m_service.setFault(VideoPath, FakeFault::ServerError);
    {
        const auto dialog = openDialog();
        for (const char *label : {"cloudVideoNameLabel", "cloudVideoSizeLabel", "cloudVideoTimeLabel"})
            QCOMPARE(requireChild<QLabel>(dialog.get(), label)->text(), QString());
        QCOMPARE(requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->text(), QString());
        QVERIFY(requireChild<QRadioButton>(dialog.get(), "downloadRadio")->isChecked());
        // The history is listed, the remembered file is not chosen without a reply.
        QCOMPARE(requireChild<QComboBox>(dialog.get(), "selectedVideoCombo")->currentText(), QString());
        QCOMPARE(requireChild<QComboBox>(dialog.get(), "selectedVideoCombo")->count(), 1);
        QCOMPARE(dialog->cloudVideoUrl(), QString());
    }

    // A reply that arrives after the dialog has gone is dropped.
    m_service.setFault(VideoPath, FakeFault::Held);
    replyWith(QStringLiteral("film.mkv"), 4096, QStringLiteral("http://cdn/v/abc.mp4"));
    // Built directly instead of through openDialog(), which is meant to wait for a reply. The
    // dialog is not shown either, so the query must not depend on show().
    auto dialog = std::make_unique<VideoDownloadOptionDialog>(TaskId, nullptr, m_store.get());
    QTRY_COMPARE(m_service.heldCount(VideoPath), 1);
    // The order is the point: the dialog goes first, then the reply is let out.
    dialog.reset();
    m_service.releaseHeld(VideoPath);
    QTRY_COMPARE(m_service.heldCount(VideoPath), 0);
    // No check follows. The case passes by surviving this wait, in which a handler still tied to
    // the deleted dialog would run.
    QTest::qWait(200);
}

void TestVideoDownloadOption::saveDialogStartsFromTheBareName()
{
    replyWith(QStringLiteral("../../secret/dir/film.mkv"), 4096, QStringLiteral("http://cdn/v/abc.mp4"));
    const auto dialog = openDialog();
    const QString target = m_dir.filePath(QStringLiteral("chosen.mp4"));
    QString offered;
    // Answers the save dialog once it is up: notes the name it offers, then
    // names the target.
    QTimer answer;
    // Polls, because the click below does not return while the save dialog is open; the answer has
    // to come from inside that dialog's event loop.
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&]() {
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!files)
            return;
        // Stopped before the dialog is accepted, so that no further tick answers it again.
        answer.stop();
        // "fileNameEdit" is the object name inside Qt's own file dialog; the fallback text makes a
        // missing box show up in the comparison below.
        auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        offered = name ? name->text() : QStringLiteral("<no name box>");
        chooseFileIn(files, target);
        // Through the base: the file dialog's own check of the name runs.
        static_cast<QDialog *>(files)->accept();
    });
    answer.start();
    requireChild<QPushButton>(dialog.get(), "browseDownloadButton")->click();
    // The folders are gone but the service's suffix stays, unlike in the proposed path, where it
    // becomes ".mp4".
    QCOMPARE(offered, QStringLiteral("film.mkv"));
    QCOMPARE(requireChild<QLineEdit>(dialog.get(), "downloadVideoEdit")->text(), QDir::toNativeSeparators(target));
}

QTEST_MAIN(TestVideoDownloadOption)
#include "tst_videodownloadoption.moc"
