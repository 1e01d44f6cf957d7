/*
 * Drives CreateTasksBatchDialog and TaskCloudFileDialog through their child widgets, found by
 * object name, while a local FakeService answers their requests. A test prepares the replies,
 * works the buttons, then checks the signals, the message texts and the requests that reached the
 * service. The service and the temporary folder are shared by the whole run; init() resets replies
 * and faults but not the recorded requests, so request counts are compared with a count taken
 * earlier. A ModalAnswerer has to exist before the click that opens a modal box. Anything that
 * depends on a reply is polled with the QTRY macros.
 */
#include "CloudTaskDialogs/CreateTasksBatchDialog.h"
#include "CloudTaskDialogs/TaskCloudFileDialog.h"
#include "FakeService.h"
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Core/GlobalSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using K = GlobalSettings;

class TestCloudTaskDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and before each data row, so rows of one test do
    // not inherit each other's replies.
    void init();

    void batchDropsMakeOneRowPerFile();
    void batchRemovesExactlyTheSelectedRows();
    void batchSendsNamesAndUploadsPerRow();
    // Qt Test pairs a function with its _data twin by name and runs it once for each row; renaming
    // one means renaming both.
    void batchReportsWhatDidNotGoUp_data();
    void batchReportsWhatDidNotGoUp();
    void batchCreationErrorKeepsTheRows();
    void batchTableIsLockedDuringTheRun();

    void cloudFilesShowsSizesAndEmptyRows();
    void cloudFilesSavesTheOriginalLines();
    void cloudFilesReportsAFailedSave();
    void cloudFilesVideoDownloadStaysInTheDataFolder_data();
    void cloudFilesVideoDownloadStaysInTheDataFolder();

private:
    QList<FakeRequest> requestsTo(const QString &path) const;

    // Started once and used by all tests. Its request record grows through the run.
    FakeService m_service;
    // Holds the files the tests write; the folder is deleted together with this object. Tests use
    // different subfolders or names so that they don't meet each other's files.
    QTemporaryDir m_dir;
};

void TestCloudTaskDialogs::initTestCase()
{
    // Makes Qt draw its own file dialog as a widget. The answerer works inside the application,
    // where a native dialog would be out of its reach.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    // Read only after listen() has succeeded, because a failed QVERIFY leaves the function. This
    // must happen before any dialog sends a request.
    K::instance()->setSetting(K::RequestHost, m_service.baseUrl());
}

void TestCloudTaskDialogs::init()
{
    // Both the reply and the fault are reset, since a test can leave either behind:
    // batchTableIsLockedDuringTheRun sets a Held fault, which would stall the next batch creation.
    // A test that configures a further route has to add it here.
    for (const char *path : {"/pc/synctask/createBatchTask", "/upload4Pc/uploadSrt4Detail", "/pc/queryVideoUrl",
                             "/pc/queryOrigSubs"}) {
        m_service.clearRouteReply(QLatin1String(path));
        m_service.setFault(QLatin1String(path), FakeFault::None);
    }
}

QList<FakeRequest> TestCloudTaskDialogs::requestsTo(const QString &path) const
{
    // Builds a new list with the matches in recorded order, so last() is the newest request to
    // that path. Calling last() needs at least one match.
    QList<FakeRequest> found;
    for (const FakeRequest &request : m_service.requests())
        if (request.path == path)
            found << request;
    return found;
}

// Six dropped addresses give two rows. The folder, the text file, the web address and the missing
// file are skipped, and the video and subtitle get separate rows although they share a base name.
void TestCloudTaskDialogs::batchDropsMakeOneRowPerFile()
{
    const QString video = writeTestFile(m_dir.path(), QStringLiteral("drops/film.part1.mp4"), "v");
    const QString subtitle = writeTestFile(m_dir.path(), QStringLiteral("drops/film.part1.srt"), "s");
    const QString other = writeTestFile(m_dir.path(), QStringLiteral("drops/notes.txt"), "t");
    CreateTasksBatchDialog dialog;
    auto *table = requireChild<QTableWidget>(&dialog, "taskTable");
    // The subtitle comes last, behind all skipped entries, so the test also fails if one of them
    // ends the processing early.
    dialog.processAddedFiles({QUrl::fromLocalFile(video), QUrl::fromLocalFile(m_dir.filePath("drops")),
                              QUrl::fromLocalFile(other), QUrl(QStringLiteral("https://example.com/a.mp4")),
                              QUrl::fromLocalFile(m_dir.filePath("drops/missing.mp4")),
                              QUrl::fromLocalFile(subtitle)});
    QCOMPARE(table->rowCount(), 2);
    // Only the last suffix is cut off for the task name: film.part1.mp4 becomes film.part1, not
    // film.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("film.part1"));
    // Column 1 holds the video path and column 2 the subtitle path; the one a row lacks is an
    // empty text, but the item itself must exist.
    QCOMPARE(table->item(0, 1)->text(), video);
    QCOMPARE(table->item(0, 2)->text(), QString());
    QCOMPARE(table->item(1, 1)->text(), QString());
    QCOMPARE(table->item(1, 2)->text(), subtitle);
}

void TestCloudTaskDialogs::batchRemovesExactlyTheSelectedRows()
{
    CreateTasksBatchDialog dialog;
    // Shown first because isVisible() is false for any child of a hidden window, which would make
    // the placeholder checks meaningless.
    dialog.show();
    auto *table = requireChild<QTableWidget>(&dialog, "taskTable");
    auto *placeholder = table->findChild<QLabel *>();
    // findChild returns null when there is no such label, so the pointer is tested before it is
    // used.
    QVERIFY(placeholder && placeholder->isVisible());
    for (const char *name : {"a", "b", "c", "d", "e"})
        dialog.addTask({QLatin1String(name), QString(), QString()});
    QVERIFY(!placeholder->isVisible());
    // Selected out of order, with a gap.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    // In MultiSelection mode each call adds its row; in the extended mode each call would replace
    // the selection before it. Rows 3, 0 and 2 are d, a and c, so b and e must remain. Removing by
    // those numbers one after another would go wrong: after d and a are gone, row 2 is e, and c
    // would stay.
    table->selectRow(3);
    table->selectRow(0);
    table->selectRow(2);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The question is modal, so click() returns only after it has been answered. The answerer
    // therefore has to be in place first.
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "removeTaskButton")->click();
    // Three selected rows lead to a single question, not one per row.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Are you sure to remove the task?")});
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("b"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("e"));

    // The name counter does not go back after removals: two added rows
    // before, five here, so the editor proposes number 6.
    requireChild<QLineEdit>(&dialog, "majorTaskNameEdit")->setText(QStringLiteral("  Film  "));
    // The editor is accepted with the name it proposes. The spaces around the major name are
    // trimmed, and the number follows the five rows added, not the two still there, which would
    // give 3.
    requireChild<QPushButton>(&dialog, "addTaskButton")->click();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Film - Sub task 6"));
}

// Ids are matched to rows by position: 71, 72 and 73 go to first, second and third. The second row
// has neither file, so this also shows that a row without files still uses up its id.
void TestCloudTaskDialogs::batchSendsNamesAndUploadsPerRow()
{
    const QString subtitle = writeTestFile(m_dir.path(), QStringLiteral("batch/one.srt"), "1\n00:00:01,000 --> 00:00:02,000\nx\n");
    m_service.setRouteReply(QStringLiteral("/pc/synctask/createBatchTask"), 200,
                            QJsonObject{{"childTaskIds", QJsonArray{71, 72, 73}}});
    // Other tests upload to the same path, so only the growth from here on counts.
    const int uploadsBefore = requestsTo(QStringLiteral("/upload4Pc/uploadSrt4Detail")).size();

    CreateTasksBatchDialog dialog;
    // A spy records only what is emitted after it was connected, so it is made before the click.
    QSignalSpy videos(&dialog, &CreateTasksBatchDialog::compressVideoRequested);
    requireChild<QLineEdit>(&dialog, "majorTaskNameEdit")->setText(QStringLiteral("Film"));
    dialog.addTask({QStringLiteral("first"), QStringLiteral("/v/one.mp4"), subtitle});
    dialog.addTask({QStringLiteral("second"), QString(), QString()});
    dialog.addTask({QStringLiteral("third"), QStringLiteral("/v/three.mp4"), QString()});
    dialog.show();
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "createTasksButton")->click();
    // The creation and the uploads run through the event loop, so the result is polled instead of
    // being read right after the click.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(answers.texts(), QStringList{QStringLiteral("Create tasks successfully!")});

    // The newest request to this path is the one this test has just caused.
    const QJsonObject body =
        QJsonDocument::fromJson(requestsTo(QStringLiteral("/pc/synctask/createBatchTask")).last().body).object();
    QCOMPARE(body.value("majorTaskName").toString(), QStringLiteral("Film"));
    // The second name is sent too, although nothing is uploaded for that row.
    QCOMPARE(body.value("minorTaskNames").toArray(), (QJsonArray{"first", "second", "third"}));
    // The key must be missing altogether; an empty value would fail here as well.
    QVERIFY(!body.contains("transArea"));

    QCOMPARE(videos.size(), 2);
    QCOMPARE(videos.at(0), (QVariantList{QStringLiteral("first"), QStringLiteral("/v/one.mp4"), 71}));
    // The signal carries name, video path and task id. The third row must bring 73; numbering only
    // the rows with a video would give 72.
    QCOMPARE(videos.at(1), (QVariantList{QStringLiteral("third"), QStringLiteral("/v/three.mp4"), 73}));
    const QList<FakeRequest> uploads = requestsTo(QStringLiteral("/upload4Pc/uploadSrt4Detail"));
    QCOMPARE(uploads.size(), uploadsBefore + 1);
    // Matches a whole multipart form value: the blank line after the part's header, the id, then
    // the line end. With the delimiters included, an id such as 171 or 710 would not match.
    QVERIFY(uploads.last().body.contains("\r\n\r\n71\r\n"));
}

void TestCloudTaskDialogs::batchReportsWhatDidNotGoUp_data()
{
    // Columns: the ids the service returns, whether subtitle uploads fail, the ids expected with a
    // video signal, and the one message expected at the end.
    QTest::addColumn<QJsonArray>("ids");
    QTest::addColumn<bool>("uploadFails");
    QTest::addColumn<QStringList>("videoTaskIds");
    QTest::addColumn<QString>("message");

    // The only id, 5, belongs to the first row. That row is handled normally, and the message
    // names just the two rows left without an id.
    QTest::newRow("fewer ids than rows") << QJsonArray{5} << false << QStringList{"5"}
                                         << "The service returned no task for: second, third. Nothing was sent for them.";
    QTest::newRow("no ids at all") << QJsonArray{} << false << QStringList{}
                                   << "The service returned no task for: first, second, third. Nothing was sent for them.";
    // A failed subtitle does not hold back the video: first still announces its video with id 5.
    // Third is not named because it had no subtitle to upload.
    QTest::newRow("subtitle upload fails") << QJsonArray{5, 6, 7} << true << QStringList{"5", "7"}
                                           << "The subtitle upload failed for: first, second.";
}

void TestCloudTaskDialogs::batchReportsWhatDidNotGoUp()
{
    QFETCH(QJsonArray, ids);
    QFETCH(bool, uploadFails);
    QFETCH(QStringList, videoTaskIds);
    QFETCH(QString, message);
    const QString subtitle = writeTestFile(m_dir.path(), QStringLiteral("batch/two.srt"), "x");
    m_service.setRouteReply(QStringLiteral("/pc/synctask/createBatchTask"), 200, QJsonObject{{"childTaskIds", ids}});
    // The fault is put on the upload route alone, so the tasks are still created and only the step
    // after that fails.
    if (uploadFails)
        m_service.setFault(QStringLiteral("/upload4Pc/uploadSrt4Detail"), FakeFault::ServerError);
    const int uploadsBefore = requestsTo(QStringLiteral("/upload4Pc/uploadSrt4Detail")).size();

    CreateTasksBatchDialog dialog;
    QSignalSpy videos(&dialog, &CreateTasksBatchDialog::compressVideoRequested);
    requireChild<QLineEdit>(&dialog, "majorTaskNameEdit")->setText(QStringLiteral("Film"));
    // The rows cover three cases: both files, subtitle only, video only. The expected values in
    // the data function depend on this order.
    dialog.addTask({QStringLiteral("first"), QStringLiteral("/v/1.mp4"), subtitle});
    dialog.addTask({QStringLiteral("second"), QString(), subtitle});
    dialog.addTask({QStringLiteral("third"), QStringLiteral("/v/3.mp4"), QString()});
    dialog.show();
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "createTasksButton")->click();
    // The dialog is accepted in all rows, even when no id came back; what went wrong is told only
    // by the message.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(answers.texts(), QStringList{message});

    QStringList sentIds;
    // Index 2 of the recorded arguments is the task id; it is turned into text to compare with the
    // data column.
    for (const QVariantList &video : qAsConst(videos))
        sentIds << video.at(2).toString();
    QCOMPARE(sentIds, videoTaskIds);
    // Only the first two rows have subtitles, and a row without an id sends nothing: 1 id gives 1
    // upload, 0 give 0, and 3 give 2. Failed uploads count too, as they reached the service, and
    // none is repeated.
    const int subtitleRowsWithId = qMin(2, int(ids.size()));
    QCOMPARE(requestsTo(QStringLiteral("/upload4Pc/uploadSrt4Detail")).size(), uploadsBefore + subtitleRowsWithId);
}

// Three clicks on the same button each get one check further: empty title, no rows, then the
// refusal by the service.
void TestCloudTaskDialogs::batchCreationErrorKeepsTheRows()
{
    m_service.setRouteReply(QStringLiteral("/pc/synctask/createBatchTask"), 500, QJsonValue());
    CreateTasksBatchDialog dialog;
    dialog.show();
    ModalAnswerer answers(ModalAnswerer::Accept);
    auto *create = requireChild<QPushButton>(&dialog, "createTasksButton");
    create->click();
    requireChild<QLineEdit>(&dialog, "majorTaskNameEdit")->setText(QStringLiteral("Film"));
    create->click();
    dialog.addTask({QStringLiteral("only"), QString(), QString()});
    create->click();
    // The third message comes only after the service has replied, so the number of messages is
    // awaited before the texts and their order are compared.
    QTRY_COMPARE(answers.texts().size(), 3);
    QCOMPARE(answers.texts(), (QStringList{QStringLiteral("The major task name should not be empty!"),
                                           QStringLiteral("Please add at least one sub task!"),
                                           QStringLiteral("Major task create failed!")}));
    // Polled because the message can be answered before the buttons are enabled again.
    QTRY_VERIFY(create->isEnabled());
    QVERIFY(requireChild<QPushButton>(&dialog, "closeButton")->isEnabled());
    // The row and the open dialog are what lets the user try again without entering everything
    // anew.
    QCOMPARE(requireChild<QTableWidget>(&dialog, "taskTable")->rowCount(), 1);
    QVERIFY(dialog.isVisible());
}

void TestCloudTaskDialogs::batchTableIsLockedDuringTheRun()
{
    const QString video = writeTestFile(m_dir.path(), QStringLiteral("lock/late.mp4"), "v");
    m_service.setRouteReply(QStringLiteral("/pc/synctask/createBatchTask"), 200,
                            QJsonObject{{"childTaskIds", QJsonArray{81, 82}}});
    // Held keeps the reply back until releaseHeld(), so the running state lasts as long as the
    // checks need and does not depend on timing.
    m_service.setFault(QStringLiteral("/pc/synctask/createBatchTask"), FakeFault::Held);
    CreateTasksBatchDialog dialog;
    QSignalSpy videos(&dialog, &CreateTasksBatchDialog::compressVideoRequested);
    requireChild<QLineEdit>(&dialog, "majorTaskNameEdit")->setText(QStringLiteral("Film"));
    dialog.addTask({QStringLiteral("first"), QStringLiteral("/v/1.mp4"), QString()});
    dialog.addTask({QStringLiteral("second"), QStringLiteral("/v/2.mp4"), QString()});
    dialog.show();
    auto *table = requireChild<QTableWidget>(&dialog, "taskTable");
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "createTasksButton")->click();
    // Wait until the request has really arrived; before that there is nothing to release.
    QTRY_COMPARE(m_service.heldCount(QStringLiteral("/pc/synctask/createBatchTask")), 1);

    // While the service creates the tasks, nothing changes the rows.
    QVERIFY(dialog.isRunning());
    // The button name is passed as the failure message, because the line alone would not tell
    // which of the three was enabled.
    for (const char *name : {"addTaskButton", "modifyTaskButton", "removeTaskButton"})
        QVERIFY2(!requireChild<QPushButton>(&dialog, name)->isEnabled(), name);
    QVERIFY(!table->isEnabled());
    // These two calls go straight to the dialog's methods and are not stopped by disabled widgets,
    // so the dialog itself must refuse new rows during a run. The click on the disabled button has
    // no effect either.
    dialog.processAddedFiles({QUrl::fromLocalFile(video)});
    dialog.addTask({QStringLiteral("third"), QStringLiteral("/v/3.mp4"), QString()});
    table->selectRow(0);
    requireChild<QPushButton>(&dialog, "removeTaskButton")->click();
    QCOMPARE(table->rowCount(), 2);

    m_service.releaseHeld(QStringLiteral("/pc/synctask/createBatchTask"));
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(videos.size(), 2);
    // The ids still fit the rows by position because the table kept its two rows; a row removed or
    // added meanwhile would have shifted them.
    QCOMPARE(videos.at(0), (QVariantList{QStringLiteral("first"), QStringLiteral("/v/1.mp4"), 81}));
    QCOMPARE(videos.at(1), (QVariantList{QStringLiteral("second"), QStringLiteral("/v/2.mp4"), 82}));
    QVERIFY(!dialog.isRunning());
}

void TestCloudTaskDialogs::cloudFilesShowsSizesAndEmptyRows()
{
    // The subtitle has a size but an empty name, and the name decides: its row shows <empty> with
    // no size. The upload time 0 is a real time and must be shown, not treated as missing.
    m_service.setRouteReply(QStringLiteral("/pc/queryVideoUrl"), 200,
                            QJsonObject{{"srtName", ""},
                                        {"srtSize", 500},
                                        {"videoName", "clip.mp4"},
                                        {"videoUploadTime", 0},
                                        {"videoSize", 1536},
                                        {"video", "http://127.0.0.1:1/clip.mp4"}});
    TaskCloudFileDialog dialog(9);
    auto *videoDownload = requireChild<QPushButton>(&dialog, "videoDownloadButton");
    // No event has been processed since the constructor, so the reply cannot have been handled
    // yet: the button is off and the label blank.
    QVERIFY(!videoDownload->isEnabled());
    QCOMPARE(requireChild<QLabel>(&dialog, "videoLabel")->text(), QString());
    QTRY_VERIFY(videoDownload->isEnabled());
    QVERIFY(requireChild<QPushButton>(&dialog, "subtitleDownloadButton")->isEnabled());
    QVERIFY(requireChild<QPushButton>(&dialog, "videoUploadButton")->isEnabled());
    QVERIFY(!requireChild<QPushButton>(&dialog, "subtitleUploadButton")->isEnabled());
    QCOMPARE(requireChild<QLabel>(&dialog, "subtitleLabel")->text(), QStringLiteral("<empty>"));
    QCOMPARE(requireChild<QLabel>(&dialog, "subtitleSizeLabel")->text(), QString());
    QCOMPARE(requireChild<QLabel>(&dialog, "subtitleUploadTimeLabel")->text(), QString());
    QCOMPARE(requireChild<QLabel>(&dialog, "videoLabel")->text(), QStringLiteral("clip.mp4"));
    // 1536 / 1024 = 1.5, written with two decimals and no space before the unit.
    QCOMPARE(requireChild<QLabel>(&dialog, "videoSizeLabel")->text(), QStringLiteral("1.50KB"));
    // The expected text goes through the same local time conversion, so the test passes in any
    // time zone.
    QCOMPARE(requireChild<QLabel>(&dialog, "videoUploadTimeLabel")->text(),
             QString(QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + " upload"));

    QSignalSpy uploads(&dialog, &TaskCloudFileDialog::uploadVideo);
    requireChild<QPushButton>(&dialog, "videoUploadButton")->click();
    QCOMPARE(uploads.size(), 1);
    // The first argument is the id given to the constructor.
    QCOMPARE(uploads.first(), (QVariantList{9, -1}));
}

// The saved file is UTF-8 with a byte-order mark and holds subtitle timing lines, even though the
// chosen name ends in .txt.
void TestCloudTaskDialogs::cloudFilesSavesTheOriginalLines()
{
    m_service.setRouteReply(QStringLiteral("/pc/queryVideoUrl"), 200, QJsonObject{{"srtName", "cloud.srt"}});
    m_service.setRouteReply(QStringLiteral("/pc/queryOrigSubs"), 200,
                            QJsonArray{QJsonObject{{"startTime", 1000}, {"endTime", 2500},
                                                   {"origText", "Hello"}, {"transText", "你好"}},
                                       QJsonObject{{"startTime", 3000}, {"endTime", 4000}, {"origText", "Bye"}}});
    TaskCloudFileDialog dialog(9);
    dialog.show();
    auto *download = requireChild<QPushButton>(&dialog, "subtitleDownloadButton");
    // The button is enabled only by the reply to the first query; a click before that would do
    // nothing.
    QTRY_VERIFY(download->isEnabled());
    QSignalSpy saved(&dialog, &TaskCloudFileDialog::subtitleSaved);
    ModalAnswerer answers(ModalAnswerer::Accept);
    const QString path = m_dir.filePath(QStringLiteral("saved.txt"));
    // Queued before the click, because the file dialog opens while the click is being handled.
    answers.queueFileName(path);
    download->click();
    // The signal comes after a second request, for the lines, and after the file was written, so
    // the file can be read from here on.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(saved.first(), (QVariantList{path, true}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the mark so that only the text is decoded.
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Times arrive in milliseconds: 1000 becomes 00:00:01,000 and 2500 becomes 00:00:02,500.
    QVERIFY2(text.contains(QStringLiteral("00:00:01,000 --> 00:00:02,500")), qPrintable(text));
    // The translation stands above the original. The second line has no translation and must still
    // be saved.
    QVERIFY(text.indexOf(QStringLiteral("你好")) < text.indexOf(QStringLiteral("Hello")));
    QVERIFY(text.contains(QStringLiteral("Bye")));

    // An empty answer writes only the byte-order mark.
    m_service.setRouteReply(QStringLiteral("/pc/queryOrigSubs"), 200, QJsonArray());
    const QString emptyPath = m_dir.filePath(QStringLiteral("empty.srt"));
    answers.queueFileName(emptyPath);
    download->click();
    // The spy keeps the first save, so the second one makes the count 2.
    QTRY_COMPARE(saved.size(), 2);
    QFile again(emptyPath);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("\xEF\xBB\xBF"));
}

void TestCloudTaskDialogs::cloudFilesReportsAFailedSave()
{
    m_service.setRouteReply(QStringLiteral("/pc/queryVideoUrl"), 200, QJsonObject{{"srtName", "cloud.srt"}});
    m_service.setRouteReply(QStringLiteral("/pc/queryOrigSubs"), 200,
                            QJsonArray{QJsonObject{{"startTime", 1000}, {"endTime", 2000}, {"origText", "Hello"}}});
    // A file where the folder should be: nobody, root included, can write below it.
    const QString blocker = writeTestFile(m_dir.path(), QStringLiteral("blocker"), "in the way");
    const QString path = blocker + QStringLiteral("/saved.srt");
    TaskCloudFileDialog dialog(9);
    // The file chooser would take the name apart against its own folder.
    QString suggested;
    // Takes the place of the file dialog and records the name it is offered. The locals are
    // captured by reference, so the chooser may be called only while this test runs.
    dialog.setSavePathChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return path;
    });
    dialog.show();
    auto *download = requireChild<QPushButton>(&dialog, "subtitleDownloadButton");
    QTRY_VERIFY(download->isEnabled());
    QSignalSpy saved(&dialog, &TaskCloudFileDialog::subtitleSaved);
    ModalAnswerer answers(ModalAnswerer::Accept);
    download->click();
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(suggested, QStringLiteral("cloud.srt"));
    // A failed save still emits the signal, with false as its second argument.
    QCOMPARE(saved.first(), (QVariantList{path, false}));
    // A single message box was answered, which also shows that no file dialog was opened beside
    // the chooser.
    QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
    QCOMPARE(answers.texts(), QStringList{QString("The subtitle could not be saved to " + path + ".")});
    // The file in the way must keep its content; the failed save may not replace it with a folder
    // or a new file.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("in the way"));
}

void TestCloudTaskDialogs::cloudFilesVideoDownloadStaysInTheDataFolder_data()
{
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<QString>("url");
    // An empty localName means that no download may start.
    QTest::addColumn<QString>("localName");

    QTest::newRow("plain name") << "video.mp4" << "http://h/v.mp4" << "video.mp4";
    // Only the last part of the name is kept: ../x.mp4 becomes x.mp4 and /etc/cron.d/job becomes
    // job. A name of only dots leaves nothing to use, so nothing is downloaded.
    QTest::newRow("climbs out") << "../x.mp4" << "http://h/v.mp4" << "x.mp4";
    QTest::newRow("absolute path") << "/etc/cron.d/job" << "http://h/v.mp4" << "job";
    QTest::newRow("only dots") << ".." << "http://h/v.mp4" << QString();
    QTest::newRow("no address") << "video.mp4" << "" << QString();
}

void TestCloudTaskDialogs::cloudFilesVideoDownloadStaysInTheDataFolder()
{
    QFETCH(QString, videoName);
    QFETCH(QString, url);
    QFETCH(QString, localName);
    const QString folder = m_dir.filePath(QStringLiteral("data"));
    // The settings object is shared by the process and init() does not restore this value, so it
    // stays set after the test.
    K::instance()->setSetting(K::UserDataPath, folder);
    m_service.setRouteReply(QStringLiteral("/pc/queryVideoUrl"), 200,
                            QJsonObject{{"videoName", videoName}, {"video", url}});
    TaskCloudFileDialog dialog(12);
    auto *download = requireChild<QPushButton>(&dialog, "videoDownloadButton");
    // The button is enabled for the rows without a download too; the decision falls on the click.
    QTRY_VERIFY(download->isEnabled());
    QSignalSpy downloads(&dialog, &TaskCloudFileDialog::downloadVideo);
    download->click();
    if (localName.isEmpty()) {
        // Checked without waiting: in the other rows the signal is already there when click()
        // returns, so its absence here is final.
        QCOMPARE(downloads.size(), 0);
        return;
    }
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.first(), (QVariantList{url, QString(folder + "/" + localName), 12}));
}

// Creates the QApplication that widgets need. The generated moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCloudTaskDialogs)
#include "tst_cloudtaskdialogs.moc"
