/*
 * Takes one two-line SRT file through load, edit, backup, save and unload on a real
 * SubtitleEditPage, checking labels, flags and the files on disk after each step. All steps share
 * one page, so each check rests on the state the step before it left behind.
 */
#include "SubtitleEditPage/PageFileCommands.h"
#include "SubtitleEditPage/PageSubtitleFiles.h"
#include "SubtitleEditPage/SubtitleEditPage.h"
#include "SubtitleEditPage/SubtitleFileIO.h"
#include "SubtitleEditPage/PageActionTable.h"

#include "AddNewLinesCommand.h"
#include "SubtitleTableModel.h"
#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// The file commands as the page reaches them: by handler name, with the
// page's labels and flags following.
class PageFileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void handlersReachTheFiles();
};

void PageFileCommandsTest::handlersReachTheFiles()
{
    QTemporaryDir dir;
    // Set before the page is built, so that code reading the user data path finds the temporary
    // directory, which is deleted with dir.
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, dir.path());
    const QString path = dir.filePath("page film.srt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nhello\n\n2\n00:00:03,000 --> 00:00:04,000\nworld\n");
    // Closing flushes the text; the load below opens the file by path.
    file.close();

    SubtitleEditPage page;
    auto *commands = page.findChild<PageFileCommands *>();
    QVERIFY(commands);
    QVERIFY(commands->files()->loadSubtitleFromFile(path, QString(), nullptr));
    QCOMPARE(page.currentSubtitleFile(), QDir::toNativeSeparators(path));
    QVERIFY(page.findChild<QLabel *>("label_subtitle_path")->text().contains("page film.srt"));
    QVERIFY(!page.projectModified());
    QCOMPARE(page.table()->subtitleModel()->rowCount(), 2);

    SubCtx::SubtitleDialog line = page.table()->subtitleModel()->dialogData(0);
    line.text.original = "new line";
    // The push runs the command at once and hands it to the undo stack, which turns the modified
    // flag on.
    page.undoStack()->push(new AddNewLinesCommand(page.table(), 0, {line}));
    QVERIFY(page.projectModified());
    QVERIFY(page.actions()->invoke("onBufferSubTimeout"));
    // The backup may still be on its way to disk, and looking for it without this wait would be a
    // race.
    commands->files()->safetyFiles()->waitForBackgroundWrites();
    QVERIFY(QFile::exists(SubtitleFileIO::backupPath(path)));

    QVERIFY(page.actions()->invoke("saveProject"));
    QVERIFY(!page.projectModified());
    // Saving also removes the backup.
    QVERIFY(!QFile::exists(SubtitleFileIO::backupPath(path)));

    QVERIFY(page.actions()->invoke("updateStatusBar"));
    QVERIFY(page.findChild<QLabel *>("projectInfoLable")->text().startsWith("Original: "));
    QVERIFY(page.actions()->invoke("on_unloadSubtitleFileButton_clicked"));
    QVERIFY(page.currentSubtitleFile().isEmpty());
}

QTEST_MAIN(PageFileCommandsTest)
#include "tst_pagefilecommands.moc"
