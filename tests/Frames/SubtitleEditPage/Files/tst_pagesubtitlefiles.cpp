/*
 * Drives a PageSubtitleFiles object through opening, editing, backing up, saving, appending,
 * importing and closing documents, using real files in a temporary folder. Before every test a new
 * table, undo stack, scripted question object and storage are built and handed to it. A test
 * queues its replies in m_questions ahead of the call that will ask, then compares the questions
 * asked, the messages told, the table rows and the files on disk. Edits reach the table through
 * the undo stack, and timer slots are called directly. Backups and archives are written in the
 * background, so a test waits for those writes before it looks at them.
 */
#include "../PageFilesTestSupport.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "Subtitle/SubtitleFileIO.h"
#include "TestSupport.h"

#include "AddNewLinesCommand.h"
#include "SubtitleTableModel.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace {

// Builds an SRT file with one cue per text. Cue i is numbered i + 1, starts at second i and lasts
// 900 ms, so the second text gets "2" and 00:00:01,000 --> 00:00:01,900. The index follows a fixed
// "0", so the times are well formed for up to ten texts. An empty list gives empty bytes.
QByteArray srt(const QStringList &texts)
{
    QByteArray bytes;
    for (int i = 0; i < texts.size(); ++i)
        bytes += QByteArray::number(i + 1) + "\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
                 + QByteArray::number(i) + ",900\n" + texts.at(i).toUtf8() + "\n\n";
    return bytes;
}

// Reads a file back through SubtitleFileIO and returns the original text of its lines in file
// order. A failed read gives the single entry "<unreadable>", which can't be mistaken for a file
// without lines when a test compares lists.
QStringList textsOf(const QString &path)
{
    SubtitleFileIO::ReadResult read;
    QStringList texts;
    if (!SubtitleFileIO::readSubtitle(path, QString(), nullptr, read, nullptr))
        return {"<unreadable>"};
    for (const SubCtx::SubtitleDialog &line : read.document.dialogs)
        texts << line.text.original;
    return texts;
}

// Root reads a file whatever its mode. Without these two capabilities the
// calling thread obeys the mode as every user does, so that a mode-000 file
// is as unreadable to the test as to a user it does not belong to.
class WithoutReadOverride
{
public:
    WithoutReadOverride()
    {
        // A process that is not root is left as it is. m_dropped then stays false and the
        // destructor restores nothing.
        if (::geteuid() != 0)
            return;
        // Version 3 of the capability interface passes its 64 bits as two 32-bit structs, which is
        // why m_saved and the reduced set are arrays of two. Pid 0 means the calling thread.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        // The change is made on a copy, because m_saved must keep the full set for the destructor.
        std::memcpy(reduced, m_saved, sizeof reduced);
        // Both capability numbers, 1 and 2, are below 32, so their bits lie in the first struct:
        // the mask is 2 | 4 = 6. Only the effective set is cleared. The permitted set must keep
        // the bits, or the destructor could not raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutReadOverride()
    {
        // Runs on every way out of the scope, including the early return made by QSKIP, so later
        // tests get the full capabilities back.
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // Copying is ruled out because a copy's destructor would give the capabilities back while the
    // first object's scope still counts on their absence.
    WithoutReadOverride(const WithoutReadOverride &) = delete;
    WithoutReadOverride &operator=(const WithoutReadOverride &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

} // namespace

// Qt Test runs the private slots as tests, apart from init() and cleanup(), which surround every
// test and every data row, and the _data slots, which supply the rows for the slot of the same
// name. edit() and tableTexts() are plain members so that they are not run as tests.
class PageSubtitleFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openEditBackupSave();
    void cancelledPreviewKeepsTheOldDocument();
    void closeAnswers_data();
    void closeAnswers();
    void backupOfferedAtNextStart();
    void failedSaveLosesNothing();
    void undecodableFileIsRefused();
    void vttBecomesSrt();
    void assHeaderKeptThroughSave();
    void hugeAndOddFilesAreTold();
    void refusedBeforeAnyQuestion_data();
    void refusedBeforeAnyQuestion();
    void wideTextIsNoBinary();
    void append();
    void appendWithNothingOpenKeepsTheSource();
    void importText();
    void firstChangeNamesTheDocument_data();
    void firstChangeNamesTheDocument();
    void editOfALoadedTableNamesNothing();
    void closeRequest_data();
    void closeRequest();
    void changeMonitorAsksOnce();
    void projects();
    void statusText();

private:
    void edit(const QString &text);
    QStringList tableTexts() const;

    // m_files holds raw pointers to the table, stack, questions and storage, so it is declared
    // last and is destroyed before them. The temporary folder comes first and so outlives
    // everything that uses files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SubtitleTableView> m_table;
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<ScriptedQuestions> m_questions;
    std::unique_ptr<LocalStorage> m_storage;
    std::unique_ptr<PageSubtitleFiles> m_files;
};

void PageSubtitleFilesTest::init()
{
    m_dir.reset(new QTemporaryDir);
    // GlobalSettings is shared by the whole process, so the path is set anew for each test and
    // before the page object exists. Files such as untitled.srt then land inside this test's own
    // folder.
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_dir->filePath("user data"));
    QDir().mkpath(m_dir->filePath("user data"));
    m_table.reset(new SubtitleTableView);
    m_stack.reset(new QUndoStack);
    m_questions.reset(new ScriptedQuestions);
    m_storage.reset(new LocalStorage);
    m_storage->open(m_dir->filePath("local.db"));
    m_files.reset(new PageSubtitleFiles(m_table.get(), m_stack.get(), m_questions.get()));
    m_files->setStorage(m_storage.get());
}

// Releases the objects in the reverse order of init(): first the user of the raw pointers, then
// the objects they point to, and the folder last, when the database in it has been let go.
void PageSubtitleFilesTest::cleanup()
{
    m_files.reset();
    m_storage.reset();
    m_questions.reset();
    m_stack.reset();
    m_table.reset();
    m_dir.reset();
}

// Makes an undoable change by inserting one line at row 0. The row is given and not worked out
// from the time, so the new text comes first although it starts at 50000: adding "added" to "one",
// "two" gives "added", "one", "two". QUndoStack::push() runs the command at once, so the table has
// changed when this returns.
void PageSubtitleFilesTest::edit(const QString &text)
{
    SubCtx::SubtitleDialog line;
    SubCtx::fillDefaultDialogAttributes(line);
    line.start = 50000;
    line.end = 51000;
    line.text.original = text;
    m_stack->push(new AddNewLinesCommand(m_table.get(), 0, {line}));
}

// Reads the rows from the model and not from a file, so it shows what is loaded, saved or not.
// Pair it with textsOf() to tell the two apart.
QStringList PageSubtitleFilesTest::tableTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_table->subtitleModel()->rowCount(); ++row)
        texts << m_table->subtitleModel()->dialogData(row).text.original;
    return texts;
}

// Follows one document through its whole life: open, archive, edit, backup, undo and redo, save,
// save again unchanged, close. Each stage starts from the state the one before it left, so the
// order of the blocks matters.
void PageSubtitleFilesTest::openEditBackupSave()
{
    const QString path = writeTestFile(m_dir->path(), "my film.srt", srt({"one", "two"}));
    // The spy has to exist before openSubtitle(), because the first signal it counts belongs to
    // that call.
    QSignalSpy renders(m_files.get(), &PageSubtitleFiles::renderCopyReady);
    QVERIFY(m_files->openSubtitle(path));
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(path));
    QVERIFY(!m_files->isModified());
    QCOMPARE(tableTexts(), QStringList({"one", "two"}));
    // Removed at the close of nothing, then written in the background.
    QTRY_COMPARE(renders.count(), 2);
    QFile render(SubtitleSafetyFiles::renderedSubtitlePath());
    QVERIFY(render.open(QIODevice::ReadOnly));
    const QByteArray renderBytes = render.readAll();
    // The render copy is an ASS script with a UTF-8 byte order mark, although the opened file is
    // SRT. Searching for "\nDialogue:" counts only line starts, one for each of the two cues.
    QVERIFY(renderBytes.startsWith("\xEF\xBB\xBF[Script Info]"));
    QCOMPARE(renderBytes.count("\nDialogue:"), 2);
    m_files->safetyFiles()->waitForBackgroundWrites();
    // Opening alone leaves one archived copy, before any edit. The wildcard stands for whatever is
    // put between the base name and the suffix.
    QCOMPARE(QDir(SubtitleSafetyFiles::archivesPath()).entryList({"my film_*.srt"}, QDir::Files).size(), 1);

    edit("added");
    QVERIFY(m_files->isModified());
    QVERIFY(m_files->isBackupPending());
    // Calls the timer's slot directly instead of waiting for it. The pending flag is already down
    // when the slot returns, but the write runs in the background, so the backup may be read only
    // after waitForBackgroundWrites().
    m_files->onBufferSubTimeout();
    QVERIFY(!m_files->isBackupPending());
    m_files->safetyFiles()->waitForBackgroundWrites();
    QCOMPARE(textsOf(SubtitleFileIO::backupPath(path)), QStringList({"added", "one", "two"}));

    // Undoing back to the saved state is unmodified, yet the render copy
    // still becomes due.
    m_stack->undo();
    QVERIFY(!m_files->isModified());
    QVERIFY(m_files->isBackupPending());
    // Brings the edit back, since the save below needs a modified document.
    m_stack->redo();

    QSignalSpy status(m_files.get(), &PageSubtitleFiles::statusMessage);
    QVERIFY(m_files->saveProject());
    QVERIFY(!m_files->isModified());
    // A successful save also removes the backup. One left behind would be offered as unsaved work
    // the next time this file is opened.
    QVERIFY(!QFile::exists(SubtitleFileIO::backupPath(path)));
    QCOMPARE(status.last().first().toString(), QString("Save subtitles to local successfully"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // srt() writes no byte order mark, so the mark found here was added by the save.
    QVERIFY(saved.readAll().startsWith("\xEF\xBB\xBF"));
    QCOMPARE(textsOf(path), QStringList({"added", "one", "two"}));
    // The first save made the local project, named after the subtitle.
    QVERIFY(m_files->currentProjectId() != -1);
    LocalStorage::OfflineProject project;
    QVERIFY(m_storage->queryOfflineProject(m_files->currentProjectId(), project));
    QCOMPARE(project.name, QString("my film"));

    // Saving an unchanged document writes nothing.
    const QDateTime before = QFileInfo(path).lastModified();
    // Lets the clock move on, so that a needless rewrite would show up as a different modification
    // time.
    QTest::qWait(20);
    QVERIFY(m_files->saveProject());
    QCOMPARE(QFileInfo(path).lastModified(), before);

    // An unmodified document closes without a question, and its render copy is deleted with it.
    QVERIFY(m_files->closeSubtitleFile());
    QVERIFY(!QFile::exists(SubtitleSafetyFiles::renderedSubtitlePath()));
    QVERIFY(m_questions->asked.isEmpty());
}

// Opening another file can be called off at the preview or at the save question. In both cases the
// old document, its unsaved edit and its file name must stay.
void PageSubtitleFilesTest::cancelledPreviewKeepsTheOldDocument()
{
    const QString first = writeTestFile(m_dir->path(), "first.srt", srt({"a"}));
    const QString second = writeTestFile(m_dir->path(), "second.srt", srt({"b"}));
    QVERIFY(m_files->openSubtitle(first));
    edit("unsaved");
    m_questions->acceptPreview = false;
    QVERIFY(!m_files->openSubtitle(second));
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(first));
    QVERIFY(m_files->isModified());
    QCOMPARE(tableTexts(), QStringList({"unsaved", "a"}));
    // The open document has an unsaved edit, yet no question was asked: the preview comes before
    // the save question, so refusing it ends the matter early.
    QVERIFY(m_questions->asked.isEmpty());
    // Cancel at the save question keeps it too.
    m_questions->acceptPreview = true;
    m_questions->answers = {PageFileQuestions::Cancel};
    QVERIFY(!m_files->openSubtitle(second));
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(first));
    QCOMPARE(tableTexts(), QStringList({"unsaved", "a"}));
}

// Yes writes the edit and No drops it, and both remove the backup. Cancel leaves the document
// open, so the backup must stay to protect the unsaved edit.
void PageSubtitleFilesTest::closeAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<bool>("backupLeft");
    QTest::newRow("yes") << int(PageFileQuestions::Yes) << true << QStringList({"new", "old"}) << false;
    QTest::newRow("no") << int(PageFileQuestions::No) << true << QStringList({"old"}) << false;
    QTest::newRow("cancel") << int(PageFileQuestions::Cancel) << false << QStringList({"old"}) << true;
}

void PageSubtitleFilesTest::closeAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QStringList, onDisk);
    QFETCH(bool, backupLeft);
    const QString path = writeTestFile(m_dir->path(), "close.srt", srt({"old"}));
    QVERIFY(m_files->openSubtitle(path));
    edit("new");
    // Makes sure that a backup exists before the question, since otherwise its absence afterwards
    // would prove nothing.
    m_files->onBufferSubTimeout();
    m_files->safetyFiles()->waitForBackgroundWrites();
    QVERIFY(QFile::exists(SubtitleFileIO::backupPath(path)));
    // Created after the open, so that it counts only what the close emits.
    QSignalSpy unloaded(m_files.get(), &PageSubtitleFiles::subtitleFileUnloaded);
    m_questions->answers = {PageFileQuestions::Answer(answer)};
    QCOMPARE(m_files->closeSubtitleFile(), closed);
    QCOMPARE(m_questions->asked, QStringList{"The subtitle has modified, save?"});
    QCOMPARE(unloaded.count(), closed ? 1 : 0);
    QCOMPARE(m_files->currentSubtitleFile().isEmpty(), closed);
    QCOMPARE(textsOf(path), onDisk);
    QCOMPARE(QFile::exists(SubtitleFileIO::backupPath(path)), backupLeft);
    // After No the document counts as unmodified although the edit was never written, because
    // nothing is open any more.
    QCOMPARE(m_files->isModified(), !closed);
}

void PageSubtitleFilesTest::backupOfferedAtNextStart()
{
    const QString path = writeTestFile(m_dir->path(), "crashed.srt", srt({"saved"}));
    // Plants a backup as an interrupted session would leave it. The name comes from backupPath(),
    // so the test keeps working if the naming rule changes.
    writeTestFile(m_dir->path(), QFileInfo(SubtitleFileIO::backupPath(path)).fileName(),
                  srt({"saved", "edited before the crash"}));
    m_questions->answers = {PageFileQuestions::Yes};
    QVERIFY(m_files->openSubtitle(path));
    QCOMPARE(m_questions->asked, QStringList{"Temp file found, use it?"});
    QCOMPARE(tableTexts(), QStringList({"saved", "edited before the crash"}));
    // The recovered lines come from the backup, but the document keeps the path of the real file.
    // It counts as modified and due for a backup, because that file still holds the old text.
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(path));
    QVERIFY(m_files->isModified());
    QVERIFY(m_files->isBackupPending());

    // No loads the file itself.
    m_questions->answers = {PageFileQuestions::No, PageFileQuestions::No};
    QVERIFY(m_files->openSubtitle(path));
    QCOMPARE(tableTexts(), QStringList({"saved"}));
    QVERIFY(!m_files->isModified());
}

// A save that can't be written must keep the edit in memory and the document open, and must then
// let the user try other files until one works.
void PageSubtitleFilesTest::failedSaveLosesNothing()
{
    // The file gets a folder of its own, so that the folder can be renamed away while the document
    // is open.
    const QString folder = m_dir->filePath("folder");
    QDir().mkpath(folder);
    const QString path = writeTestFile(folder, "film.srt", srt({"old"}));
    QVERIFY(m_files->openSubtitle(path));
    edit("precious edit");
    m_files->onBufferSubTimeout();
    m_files->safetyFiles()->waitForBackgroundWrites();
    // The folder goes away and a plain file takes its name: no write can
    // succeed there, whoever runs the test.
    QVERIFY(QDir().rename(folder, m_dir->filePath("moved")));
    writeTestFile(m_dir->path(), QFileInfo(folder).fileName(), "not a folder");

    // No other file given: still open, still modified.
    QVERIFY(!m_files->saveProject());
    // With no replacement name queued, the failure is told once and the state stays as it was, so
    // saving can be tried again.
    QVERIFY(m_files->isModified());
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(path));
    QCOMPARE(m_questions->told.size(), 1);
    QVERIFY(m_questions->told.first().startsWith("Save subtitles to local failed, please save another writable file."));

    // A second bad file, then a good one: the edits reach the good one.
    const QString good = m_dir->filePath("rescued.srt");
    // The first name lies below what is now a plain file, so it fails as well. The message count
    // goes from 1 to 3: one for the original path and one for the first replacement. The second
    // replacement succeeds and tells nothing.
    m_questions->fileNames = QStringList{folder + "/also bad.srt", good};
    QVERIFY(m_files->saveSubtitleToLocal());
    QCOMPARE(m_questions->told.size(), 3);
    QVERIFY(!m_files->isModified());
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(good));
    QCOMPARE(textsOf(good), QStringList({"precious edit", "old"}));
    // The original file, now in the moved folder, was not touched by the failed attempts.
    QCOMPARE(textsOf(m_dir->filePath("moved/film.srt")), QStringList({"old"}));
}

// Text that can't be decoded with the chosen charset must be refused before the open document is
// given up.
void PageSubtitleFilesTest::undecodableFileIsRefused()
{
    const QString first = writeTestFile(m_dir->path(), "open.srt", srt({"kept"}));
    const QString other = writeTestFile(m_dir->path(), "other.srt", srt({"x"}));
    QVERIFY(m_files->openSubtitle(first));
    // Makes the question object hand back a charset name that does not exist, so decoding fails
    // whatever the file holds. The name must appear in the message.
    m_questions->codecOverride = "NO-SUCH-CHARSET";
    QVERIFY(!m_files->openSubtitle(other));
    QCOMPARE(m_questions->told.size(), 1);
    QVERIFY(m_questions->told.first().contains("NO-SUCH-CHARSET"));
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(first));
    QCOMPARE(tableTexts(), QStringList{"kept"});
}

void PageSubtitleFilesTest::hugeAndOddFilesAreTold()
{
    // 200 MB without using the disk: a sparse file.
    QFile huge(m_dir->filePath("huge.srt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // 200 << 20 is 209715200 bytes. Resizing a new file leaves a hole, so hardly any disk space is
    // used.
    QVERIFY(huge.resize(qint64(200) << 20));
    huge.close();
    // All three entry points have to refuse the file within 5 seconds together, each with one
    // message.
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!m_files->openSubtitle(huge.fileName()));
    QVERIFY(!m_files->appendSubtitle(huge.fileName()));
    QVERIFY(!m_files->openText(huge.fileName()));
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(m_questions->told.size(), 3);
    QVERIFY(m_questions->told.first().contains("too large"));

    // A binary file of ordinary size is refused too.
    QByteArray binary;
    // The values run through all of 0 to 250 before repeating, because 251 is prime: 0, 138, 25,
    // 163 and so on. The data therefore has NUL and other control bytes scattered throughout, as a
    // binary file does.
    for (int i = 0; i < 100000; ++i)
        binary.append(char((i * 7919) % 251));
    const QString image = writeTestFile(m_dir->path(), "image.srt", binary);
    QVERIFY(!m_files->openSubtitle(image));
    QVERIFY(m_questions->told.last().contains("not a text file"));
    QVERIFY(m_files->currentSubtitleFile().isEmpty());

    // A folder is no file.
    QVERIFY(!m_files->appendSubtitle(m_dir->path()));
}

// Crosses two kinds of bad file with three ways of loading one, six rows in all. The reason is the
// text the message must end with, since it begins with the path.
void PageSubtitleFilesTest::refusedBeforeAnyQuestion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");
    for (const char *entry : {"open", "append", "import"}) {
        QTest::addRow("unreadable, %s", entry) << "unreadable" << entry
                                                << "cannot be read: You may not open this file or its folder. (Permission denied)";
        QTest::addRow("binary, %s", entry) << "binary" << entry << "is not a text file.";
    }
}

// A file that can't be used must be refused first. The user should not be asked about backups,
// previews or a name for a copy and only then learn that the file was no good.
void PageSubtitleFilesTest::refusedBeforeAnyQuestion()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    QByteArray bytes = srt({"secret"});
    if (kind == QLatin1String("binary")) {
        // A picture's head: the signature, then binary words with NULs.
        bytes = QByteArray("\x89PNG\r\n\x1a\n", 8);
        // Every seventh byte is NUL and the rest follow (i * 31) % 256: i = 1 gives 31, i = 7
        // gives 0, i = 8 gives 248.
        for (int i = 0; i < 4096; ++i)
            bytes.append(char(i % 7 == 0 ? 0 : (i * 31) % 256));
    }
    const QString path = writeTestFile(m_dir->path(), "film.srt", bytes);
    // Backup beside it: its question must not come either.
    writeTestFile(m_dir->path(), "film.srt.~a~", srt({"backup"}));
    // An empty permission set is mode 000. It is applied after writing, when the test no longer
    // needs access itself.
    if (kind == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    // Replies are ready for questions that should never come. If one were asked, the load could
    // carry on, and the checks on the asked list and on copy.srt would show it.
    m_questions->answers = {PageFileQuestions::Yes, PageFileQuestions::Yes};
    m_questions->fileNames = QStringList{m_dir->filePath("copy.srt")};

    bool opened = true;
    {
        // Lives only as long as this block, so the capabilities are back before the checks and
        // before cleanup() removes the folder.
        WithoutReadOverride asAUser;
        QFile probe(path);
        // If the process can still read the file, the row can't test anything, so it is skipped
        // and not failed.
        if (kind == QLatin1String("unreadable") && probe.open(QIODevice::ReadOnly))
            QSKIP("this process reads files whatever their mode");
        if (entry == QLatin1String("open"))
            opened = m_files->openSubtitle(path);
        else if (entry == QLatin1String("append"))
            opened = m_files->appendSubtitle(path);
        else
            opened = m_files->openText(path);
    }
    QVERIFY(!opened);
    QCOMPARE(m_questions->asked, QStringList());
    QCOMPARE(m_questions->previewed, QStringList());
    QCOMPARE(m_questions->told.size(), 1);
    QVERIFY2(m_questions->told.first().startsWith(QDir::toNativeSeparators(path)), qPrintable(m_questions->told.first()));
    QVERIFY2(m_questions->told.first().endsWith(reason), qPrintable(m_questions->told.first()));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("copy.srt")));
    QVERIFY(m_files->currentSubtitleFile().isEmpty());
    QCOMPARE(m_table->subtitleModel()->rowCount(), 0);
}

void PageSubtitleFilesTest::wideTextIsNoBinary()
{
    // UTF-16 holds NUL bytes and is text all the same.
    QByteArray bytes("\xff\xfe", 2);
    const QString text = QString::fromUtf8(srt({"wide"}));
    // The bytes ff fe mark little-endian UTF-16, and utf16() gives units in the machine's own
    // order, so this expects a little-endian machine. Each unit takes two bytes: "w" becomes 77
    // 00, which is where the NUL bytes come from.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const QString path = writeTestFile(m_dir->path(), "wide.srt", bytes);
    // An empty string means that the file passed; otherwise the check returns the reason for
    // refusing it.
    QCOMPARE(SubtitleFileIO::checkReadableText(path), QString());
    QVERIFY(m_files->openSubtitle(path));
    QCOMPARE(tableTexts(), QStringList{"wide"});
}

// A WebVTT file is not kept as the document. Opening it writes an SRT file in the user data
// folder, and that becomes the current file.
void PageSubtitleFilesTest::vttBecomesSrt()
{
    const QString vtt = writeTestFile(m_dir->path(), "web.vtt", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nhello\n");
    // With untitled.srt taken, the new file has to become "untitled (1).srt". The five bytes of
    // "taken" are measured at the end to show that the existing file was not overwritten.
    writeTestFile(m_dir->path(), "user data/untitled.srt", "taken");
    QVERIFY(m_files->openSubtitle(vtt));
    const QString expected = QDir::toNativeSeparators(m_dir->filePath("user data/untitled (1).srt"));
    QCOMPARE(m_files->currentSubtitleFile(), expected);
    QCOMPARE(textsOf(expected), QStringList{"hello"});
    QCOMPARE(QFile(m_dir->filePath("user data/untitled.srt")).size(), qint64(5));
}

// An ASS file opened, edited and saved keeps its header as the user wrote
// it: comment lines and the order of keys.
void PageSubtitleFilesTest::assHeaderKeptThroughSave()
{
    // Comments between the keys and PlayResY ahead of PlayResX would be lost or reordered if the
    // header were rebuilt from its parsed values.
    const QByteArray header = "[Script Info]\r\n; Timed by Mei\r\nTitle: Pilot\r\nScriptType: v4.00+\r\n"
                              "; sizes for the 720p release\r\nPlayResY: 720\r\nPlayResX: 1280\r\n\r\n";
    const QString path = writeTestFile(m_dir->path(), "pilot.ass",
                                       header + "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                                                "MarginV, Effect, Text\n"
                                                "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,one\n");
    QVERIFY(m_files->openSubtitle(path));
    edit("added");
    QVERIFY(m_files->saveProject());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Compares byte by byte, CRLF line ends included, with only the byte order mark put in front.
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF" + header), bytes.constData());
    QCOMPARE(textsOf(path), QStringList({"added", "one"}));
}

// Both ASS files define a style named Default with different fonts, so appending the second has to
// ask which one wins. The SRT file brings no clash, and the count of questions stays at 1.
void PageSubtitleFilesTest::append()
{
    const QString open = writeTestFile(m_dir->path(), "open.ass",
                                   "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
                                   "Format: Name, Fontname, Fontsize\nStyle: Default,Arial,20\n\n[Events]\n"
                                   "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                                   "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,first\n");
    const QString more = writeTestFile(m_dir->path(), "more.ass",
                                   "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
                                   "Format: Name, Fontname, Fontsize\nStyle: Default,Courier,30\n\n[Events]\n"
                                   "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                                   "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,appended\n");
    const QString plain = writeTestFile(m_dir->path(), "plain.srt", srt({"srt line"}));
    QVERIFY(m_files->openSubtitle(open));
    m_questions->answers = {PageFileQuestions::Yes};
    QVERIFY(m_files->appendSubtitle(more));
    QCOMPARE(m_questions->asked, QStringList{"Cover same name styles?"});
    QCOMPARE(tableTexts(), QStringList({"first", "appended"}));
    QVERIFY(m_files->appendSubtitle(plain));
    QCOMPARE(m_questions->asked.size(), 1);
    QCOMPARE(tableTexts().size(), 3);
    // Each append is a single undo step, so two undos go from three lines back to the one that was
    // opened.
    m_stack->undo();
    m_stack->undo();
    QCOMPARE(tableTexts(), QStringList{"first"});
}

// With nothing open, append needs a file for the new document, and the user may pick the source
// itself. Its lines must survive that, which is checked first; then a separate copy is chosen.
void PageSubtitleFilesTest::appendWithNothingOpenKeepsTheSource()
{
    const QString source = writeTestFile(m_dir->path(), "source.srt", srt({"only copy"}));
    m_questions->fileNames = QStringList{source};
    QVERIFY(m_files->appendSubtitle(source));
    QCOMPARE(textsOf(source), QStringList{"only copy"});
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(source));

    QVERIFY(m_files->closeSubtitleFile());
    const QString copy = m_dir->filePath("copy.srt");
    m_questions->fileNames = QStringList{copy};
    QVERIFY(m_files->appendSubtitle(source));
    QCOMPARE(textsOf(copy), QStringList{"only copy"});
    QCOMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(copy));
}

void PageSubtitleFilesTest::importText()
{
    const QString text = writeTestFile(m_dir->path(), "notes.txt", "first line\nsecond line\n");
    // With mode 0, each line of the text file becomes one subtitle line, as the comparison below
    // shows.
    m_questions->mode = 0;
    QVERIFY(m_files->openText(text));
    QCOMPARE(tableTexts(), QStringList({"first line", "second line"}));
    QCOMPARE(m_files->importedTextFile(), text);
    const QString empty = writeTestFile(m_dir->path(), "empty.txt", "");
    const int before = m_stack->count();
    QVERIFY(!m_files->openText(empty));
    // An import that yields no lines fails without pushing a command, so there is no empty step to
    // undo.
    QCOMPARE(m_stack->count(), before);
    // The first save proposes the text's name; with no answer it goes to untitled.
    QVERIFY(m_files->saveProject());
    QCOMPARE(m_files->currentSubtitleFile(),
             QDir::toNativeSeparators(m_dir->filePath("user data/untitled.srt")));
    QCOMPARE(textsOf(m_files->currentSubtitleFile()), QStringList({"first line", "second line"}));
}

// The proposed name sits beside the imported text or the current video with the suffix .srt, or is
// untitled.srt in the user data folder when there is neither. Cancelling always ends in the user
// data folder, even when the proposal was beside a video.
void PageSubtitleFilesTest::firstChangeNamesTheDocument_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("proposal"); // relative to the test folder
    QTest::addColumn<QString>("answer");   // empty: the dialog is cancelled
    QTest::addColumn<QString>("named");
    QTest::newRow("text import, name given") << "text" << "texts/notes.srt" << "mine.srt" << "mine.srt";
    QTest::newRow("text import, cancelled, untitled taken")
        << "text" << "texts/notes.srt" << "" << "user data/untitled (1).srt";
    QTest::newRow("typed into an empty table") << "typed" << "user data/untitled.srt" << "" << "user data/untitled.srt";
    QTest::newRow("typed beside a video") << "video" << "videos/clip one.srt" << "" << "user data/untitled.srt";
    QTest::newRow("project of a video alone") << "project" << "videos/clip one.srt" << "videos/clip one.srt"
                                              << "videos/clip one.srt";
}

void PageSubtitleFilesTest::firstChangeNamesTheDocument()
{
    QFETCH(QString, how);
    QFETCH(QString, proposal);
    QFETCH(QString, answer);
    QFETCH(QString, named);
    const QString untitled = m_dir->filePath("user data/untitled.srt");
    QDir().mkpath(m_dir->filePath("videos"));
    int projectId = -1;
    // An expected name with "(1)" means that untitled.srt must already belong to someone else, so
    // it is created here and checked for changes later.
    if (named.contains("(1)"))
        writeTestFile(m_dir->path(), "user data/untitled.srt", srt({"someone else's"}));
    // An empty answer leaves the list of file names empty, which stands for a cancelled dialog.
    if (!answer.isEmpty())
        m_questions->fileNames = QStringList{m_dir->filePath(answer)};
    if (how == "text") {
        QDir().mkpath(m_dir->filePath("texts"));
        m_questions->mode = 0;
        QVERIFY(m_files->openText(writeTestFile(m_dir->path(), "texts/notes.txt", "first line\nsecond line\n")));
    } else {
        if (how == "video")
            m_files->setCurrentVideoFile(m_dir->filePath("videos/clip one.mp4"));
        if (how == "project") {
            // The record has a video but no subtitle, so opening it leaves no current subtitle
            // file, and the edit below starts an unnamed document inside an open project.
            LocalStorage::OfflineProject videoOnly;
            videoOnly.name = "clip one";
            videoOnly.video_file = m_dir->filePath("videos/clip one.mp4");
            projectId = m_storage->addOfflineProject(videoOnly);
            QVERIFY(m_files->openProject(projectId));
            m_files->setCurrentVideoFile(videoOnly.video_file);
            QVERIFY(m_files->currentSubtitleFile().isEmpty());
        }
        edit("typed");
    }
    // Named once the change is done, and written at once as a local project.
    QTRY_COMPARE(m_files->currentSubtitleFile(), QDir::toNativeSeparators(m_dir->filePath(named)));
    // Comparing the whole list also proves that the name was proposed only once.
    QCOMPARE(m_questions->proposals, QStringList{m_dir->filePath(proposal)});
    QVERIFY(!m_files->isModified());
    QVERIFY(m_files->currentProjectId() != -1);
    // An open project keeps its record and learns its subtitle.
    if (projectId != -1)
        QCOMPARE(m_files->currentProjectId(), projectId);
    LocalStorage::OfflineProject project;
    QVERIFY(m_storage->queryOfflineProject(m_files->currentProjectId(), project));
    QCOMPARE(project.subtitle_file, m_files->currentSubtitleFile());
    QCOMPARE(textsOf(m_files->currentSubtitleFile()),
             how == "text" ? QStringList({"first line", "second line"}) : QStringList{"typed"});
    if (named.contains("(1)"))
        QCOMPARE(textsOf(untitled), QStringList{"someone else's"});
    // Later changes name nothing again.
    edit("more");
    // Naming happens after the change, through the event loop, so a wrong second proposal needs a
    // moment to appear before the count is checked.
    QTest::qWait(20);
    QCOMPARE(m_questions->proposals.size(), 1);
}

void PageSubtitleFilesTest::editOfALoadedTableNamesNothing()
{
    // A table that holds lines already (a cloud part, a test document) is
    // not an unnamed document being started.
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    SubCtx::SubtitleDialog line;
    SubCtx::fillDefaultDialogAttributes(line);
    line.text.original = "loaded";
    data.dialogs = {line};
    // Fills the table directly, without m_files, so there are lines but no current file. The edit
    // that follows must neither propose a name nor create a file.
    m_table->loadSubtitle(data);
    edit("typed");
    QTest::qWait(20);
    QVERIFY(m_questions->proposals.isEmpty());
    QVERIFY(m_files->currentSubtitleFile().isEmpty());
}

// The last row answers Yes while the file can't be written. It must end like Cancel, with closing
// refused and the backup kept, since the edit exists nowhere else.
void PageSubtitleFilesTest::closeRequest_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("mayClose");
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<bool>("backupLeft");
    QTest::newRow("yes") << int(PageFileQuestions::Yes) << true << true << QStringList({"new", "old"}) << false;
    QTest::newRow("no") << int(PageFileQuestions::No) << true << true << QStringList({"old"}) << false;
    QTest::newRow("cancel") << int(PageFileQuestions::Cancel) << true << false << QStringList({"old"}) << true;
    QTest::newRow("yes, but the save fails") << int(PageFileQuestions::Yes) << false << false
                                             << QStringList({"old"}) << true;
}

void PageSubtitleFilesTest::closeRequest()
{
    QFETCH(int, answer);
    QFETCH(bool, writable);
    QFETCH(bool, mayClose);
    QFETCH(QStringList, onDisk);
    QFETCH(bool, backupLeft);
    const QString folder = m_dir->filePath("work");
    QDir().mkpath(folder);
    QString path = writeTestFile(folder, "closing.srt", srt({"old"}));
    QVERIFY(m_files->openSubtitle(path));
    edit("new");
    m_files->onBufferSubTimeout();
    m_files->safetyFiles()->waitForBackgroundWrites();
    QVERIFY(QFile::exists(SubtitleFileIO::backupPath(path)));
    if (!writable) {
        // No write can succeed in a folder that became a plain file.
        QVERIFY(QDir().rename(folder, m_dir->filePath("moved")));
        writeTestFile(m_dir->path(), QFileInfo(folder).fileName(), "not a folder");
        // The file and its backup moved with the folder, so the checks on disk have to look in the
        // new place.
        path = m_dir->filePath("moved/closing.srt");
    }
    m_questions->answers = {PageFileQuestions::Answer(answer)};
    QCOMPARE(m_files->answerCloseRequest(), mayClose);
    QCOMPARE(m_questions->asked.first(), QString("The project has modified, save?"));
    QCOMPARE(textsOf(path), onDisk);
    QCOMPARE(QFile::exists(SubtitleFileIO::backupPath(path)), backupLeft);
    // answerCloseRequest() only decides whether closing may go on and does not unload the
    // document. After No the edit is therefore still marked as modified, unlike after
    // closeSubtitleFile(). Only a Yes whose save succeeded clears the mark.
    QCOMPARE(m_files->isModified(), answer != PageFileQuestions::Yes || !writable);
    // Nothing unsaved: nothing asked.
    if (answer == PageFileQuestions::Yes && writable) {
        // No answer is queued for this second request, because a saved document must not lead to a
        // question.
        m_questions->asked.clear();
        QVERIFY(m_files->answerCloseRequest());
        QVERIFY(m_questions->asked.isEmpty());
    }
}

// The monitor compares the file on disk with what was loaded. It asks once for each outside
// change, and it warns about lost edits only when there are some.
void PageSubtitleFilesTest::changeMonitorAsksOnce()
{
    const QString path = writeTestFile(m_dir->path(), "watched.srt", srt({"mine"}));
    QVERIFY(m_files->openSubtitle(path));
    m_files->onSubFileModifiedMonitorTimeout();
    QVERIFY(m_questions->asked.isEmpty());

    writeTestFile(m_dir->path(), "watched.srt", srt({"theirs"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time is set 5 seconds ahead because two quick writes could otherwise carry times too
    // close to tell apart.
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    m_questions->answers = {PageFileQuestions::No};
    m_files->onSubFileModifiedMonitorTimeout();
    // The second call sees the same file time that was just answered with No, so it has to stay
    // silent.
    m_files->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_questions->asked, QStringList{"Subtitle modified by other application, reload?"});
    QCOMPARE(tableTexts(), QStringList{"mine"});

    QVERIFY(file.open(QIODevice::ReadWrite));
    // A time later than the refused one counts as a new change and brings the question back,
    // although the content is still "theirs".
    file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    file.close();
    edit("unsaved");
    m_questions->answers = {PageFileQuestions::Yes};
    m_files->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_questions->asked.last(),
             QString("Subtitle modified by other application, your modifications will be lost, reload?"));
    // The reload replaces the whole table: both the unsaved line and the earlier "mine" are gone,
    // and the document counts as unmodified.
    QCOMPARE(tableTexts(), QStringList{"theirs"});
    QVERIFY(!m_files->isModified());
}

void PageSubtitleFilesTest::projects()
{
    const QString path = writeTestFile(m_dir->path(), "episode.srt", srt({"a", "b", "c"}));
    QVERIFY(m_files->openSubtitle(path));
    m_files->setCurrentVideoFile(m_dir->filePath("episode video.mp4"));
    QVERIFY(m_files->saveProject());
    const int id = m_files->currentProjectId();
    LocalStorage::OfflineProject project;
    QVERIFY(m_storage->queryOfflineProject(id, project));
    // The current video names the project when there is one: "episode video" and not "episode".
    // Without a video the subtitle's base name is used, as openEditBackupSave() shows.
    QCOMPARE(project.name, QString("episode video"));

    m_files->recordProjectProgress(83000, 2);
    QVERIFY(m_files->closeProject());
    QCOMPARE(m_files->currentProjectId(), -1);
    QVERIFY(m_files->currentSubtitleFile().isEmpty());
    // Without a project nothing is recorded.
    m_files->recordProjectProgress(1, 1);

    QSignalSpy opened(m_files.get(), &PageSubtitleFiles::projectOpened);
    QVERIFY(m_files->openProject(id));
    // The signal's third argument is the video path from the project record.
    QCOMPARE(opened.first().at(2).toString(), project.video_file);
    QCOMPARE(tableTexts(), QStringList({"a", "b", "c"}));
    qint64 time = 0;
    int row = 0;
    QVERIFY(m_files->restoreProjectProgress(id, time, row));
    // These are the values recorded while the project was open, so the call made after closing it
    // did not overwrite them.
    QCOMPARE(time, qint64(83000));
    QCOMPARE(row, 2);
    // No record has this id, so opening has to fail.
    QVERIFY(!m_files->openProject(id + 100));

    m_questions->answers = {PageFileQuestions::Yes};
    // Removing the open project takes a Yes and deletes its record and its progress file. The
    // subtitle file belongs to the user and has to stay.
    QVERIFY(m_files->removeProject());
    QVERIFY(!m_storage->queryOfflineProject(id, project));
    QVERIFY(!QFile::exists(SubtitleSafetyFiles::progressPath(m_dir->filePath("user data"), id)));
    QCOMPARE(textsOf(path), QStringList({"a", "b", "c"}));
}

// Checks the start and the end of the status text. A language set to NoLanguage is shown as
// "Ignored", and translationFirst decides which line the ending names.
void PageSubtitleFilesTest::statusText()
{
    SubCtx::SubtitleTranslation translation;
    translation.originalLanguage = Common::English;
    translation.translationLanguage = Common::NoLanguage;
    translation.translationFirst = true;
    const QString text = PageSubtitleFiles::statusText(translation);
    QVERIFY2(text.startsWith("Original: English | Translation: Ignored | "), qPrintable(text));
    QVERIFY(text.endsWith("Translation line first"));
    translation.translationLanguage = Common::Chinese;
    translation.translationFirst = false;
    QVERIFY(PageSubtitleFiles::statusText(translation).endsWith("Original line first"));
    QVERIFY(!PageSubtitleFiles::statusText(translation).contains("Ignored"));
}

// The test class with Q_OBJECT is defined in this source file and not in a header, so its
// generated moc code has to be included here, after the class.
QTEST_MAIN(PageSubtitleFilesTest)
#include "tst_pagesubtitlefiles.moc"
