/*
 * Drives a real SubtitleEditPage through its subtitle, video and export commands and checks what
 * is left on disk, in the widgets and in the modified flag. Commands are invoked by name through
 * page.actions(), while loading and the change monitor are called on the object that
 * PageFileCommands::files() returns. Tests that touch files point UserDataPath at a temporary
 * folder before they build the page. Dialogs that block a command are answered from inside it, by
 * a ModalAnswerer or a polling timer, so these have to be set up before the invoke.
 */
#include "TestSupport.h"
#include "../ModalAnswerer.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Subtitle/SubtitleFileIO.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "StartUp.h"
#include "Core/FileRevealer.h"

#include "AddNewLinesCommand.h"
#include "SubtitleTableModel.h"
#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "TextEdits/DialogTextEdit.h"
#include "Widgets/SubtitleTimeEdit.h"
#include "../PageTestMain.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The file commands as the page reaches them: by handler name, with the
// page's labels and flags following.
class PageFileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // A button or menu entry bound to a name no part of the page has fails the test.
    void initTestCase() { failOnWarning("no page handler"); }
    void handlersReachTheFiles();
    void closingEmptiesTheEditorsAndCounts();
    void closingTheVideoResetsItsTime();
    void fileFilters_data();
    void fileFilters();
    void ownExportIsNoOutsideChange_data();
    void ownExportIsNoOutsideChange();
};

// Takes one file through its whole round: load, edit, backup, save, status bar, unload. The order
// matters, since each step sets up the state the next one checks: the backup comes from an unsaved
// edit, and the save has to remove that backup.
void PageFileCommandsTest::handlersReachTheFiles()
{
    QTemporaryDir dir;
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, dir.path());
    const QString path = dir.filePath("page film.srt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nhello\n\n2\n00:00:03,000 --> 00:00:04,000\nworld\n");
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
    page.undoStack()->push(new AddNewLinesCommand(page.table(), 0, {line}));
    QVERIFY(page.projectModified());
    // The timer's handler is called directly, with no wait for its interval. The copy is written
    // in the background, so its existence can be checked only after waitForBackgroundWrites().
    QVERIFY(page.actions()->invoke("onBufferSubTimeout"));
    commands->files()->safetyFiles()->waitForBackgroundWrites();
    QVERIFY(QFile::exists(SubtitleFileIO::backupPath(path)));

    QVERIFY(page.actions()->invoke("saveProject"));
    QVERIFY(!page.projectModified());
    QVERIFY(!QFile::exists(SubtitleFileIO::backupPath(path)));

    QVERIFY(page.actions()->invoke("updateStatusBar"));
    QVERIFY(page.findChild<QLabel *>("projectInfoLable")->text().startsWith("Original: "));
    // Nothing is unsaved at this point, which is why this test has no answerer;
    // closingEmptiesTheEditorsAndCounts() covers the close that asks.
    QVERIFY(page.actions()->invoke("on_unloadSubtitleFileButton_clicked"));
    QVERIFY(page.currentSubtitleFile().isEmpty());
}

// Closes a subtitle while the editors hold text the table has not received yet. That text has to
// reach the file first, and nothing of the old line may stay behind in the editors, times, counts
// or flags.
void PageFileCommandsTest::closingEmptiesTheEditorsAndCounts()
{
    QTemporaryDir dir;
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, dir.path());
    const QString path = dir.filePath("counted.srt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nthree words here\n\n");
    file.close();
    SubtitleEditPage page;
    auto *commands = page.findChild<PageFileCommands *>();
    QVERIFY(commands->files()->loadSubtitleFromFile(path, QString(), nullptr));
    // The wait below runs until the words of the file are counted; otherwise the zero expected at
    // the end could be the label's starting text.
    auto *counts = page.findChild<QLabel *>("wordsCountLabel");
    // Counted in the background.
    QTRY_VERIFY2(!counts->text().contains("Total original: 0 "), qPrintable(counts->text()));
    page.originalDialogEdit()->setPlainText("left in the editor");
    page.translationDialogEdit()->setPlainText("also left");
    page.findChild<SubtitleTimeEdit *>("fromEdit")->setValue(1000);
    page.findChild<SubtitleTimeEdit *>("toEdit")->setValue(2000);

    // What stands in the editors is typing of the current line: closing
    // asks to save it, and Yes writes it.
    ModalAnswerer answerer(ModalAnswerer::Accept);
    QVERIFY(page.actions()->invoke("on_unloadSubtitleFileButton_clicked"));
    QCOMPARE(answerer.answered(), QStringList{"QMessageBox"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("left in the editor"));
    file.close();
    QVERIFY(page.originalDialogEdit()->toPlainText().isEmpty());
    QVERIFY(page.translationDialogEdit()->toPlainText().isEmpty());
    QCOMPARE(page.findChild<SubtitleTimeEdit *>("fromEdit")->value(), 0);
    QCOMPARE(page.findChild<SubtitleTimeEdit *>("toEdit")->value(), 0);
    QTRY_COMPARE(counts->text(), QString("Total original: 0 / Total translation: 0"));
    QVERIFY(!page.projectModified());
    QVERIFY(!page.isLoadingDialogIntoEditors());
}

// No video is loaded here: the slider and the time text are filled by hand, so the test needs no
// playable file. The handler still has to reset both and emit videoFileUnloaded once.
void PageFileCommandsTest::closingTheVideoResetsItsTime()
{
    SubtitleEditPage page;
    auto *tracker = page.findChild<QSlider *>("videoTracker");
    auto *time = page.findChild<QLineEdit *>("videoTimeEdit");
    // Range first: a QSlider starts with 0 to 99 and clamps its value, so 4000 set before the
    // range would be stored as 99.
    tracker->setRange(0, 10000);
    tracker->setValue(4000);
    time->setText("00:00:04,000/00:00:10,000");
    QSignalSpy unloaded(&page, &SubtitleEditPage::videoFileUnloaded);
    QVERIFY(page.actions()->invoke("on_unloadVideoFileButton_clicked"));
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(tracker->value(), 0);
    QCOMPARE(time->text(), QString("00:00:00,000/00:00:00,000"));
}

void PageFileCommandsTest::fileFilters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("patterns");
    QTest::newRow("all subtitles") << "AllSubFileFilter" << "*.srt *.ass *.ssa *.ttml *.dfxp *.vtt";
    QTest::newRow("srt") << "SrtFileFilter" << "*.srt";
    QTest::newRow("ass") << "AssFileFilter" << "*.ass *.ssa";
    QTest::newRow("srt and ass") << "SrtAssFileFilter" << "*.srt *.ass *.ssa";
    QTest::newRow("srt, ass and text") << "SrtAssTextFileFilter" << "*.srt *.ass *.ssa *.txt";
    QTest::newRow("text") << "TextFileFilter" << "*.txt";
    QTest::newRow("video and audio")
        << "VideoAudioFileFilter"
        << "*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm *.rmvb *.swf *.ogg *.mp3 *.wma *.asf "
           "*.wav *.ape *.flac";
}

void PageFileCommandsTest::fileFilters()
{
    // A filter the file dialog can read: "label (patterns)" entries, the
    // key's patterns first and all files last, with and without the
    // program's translations.
    QFETCH(QString, key);
    QFETCH(QString, patterns);
    // Matches one whole entry and captures its patterns: "label (*.ass *.ssa)" gives "*.ass
    // *.ssa". Neither part may hold a parenthesis, so a translated label with brackets of its own
    // would fail here.
    const QRegularExpression entry(QStringLiteral("^[^()]+ \\(([^()]+)\\)$"));
    for (bool translated : {false, true}) {
        if (translated) {
            StartUp::installTranslations(*qApp);
            const QString shown = PageFileQuestions::fileFilter(key);
            // At least one Chinese character shows that the translation took effect; without this
            // check the second pass could repeat the untranslated one and still succeed.
            QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))), qPrintable(shown));
        }
        const QStringList entries = PageFileQuestions::fileFilter(key).split(QStringLiteral(";;"));
        QCOMPARE(entries.size(), 2);
        const QRegularExpressionMatch first = entry.match(entries.at(0));
        QVERIFY2(first.hasMatch(), qPrintable(entries.at(0)));
        QCOMPARE(first.captured(1), patterns);
        QCOMPARE(entry.match(entries.at(1)).captured(1), QString("*.*"));
    }
}

namespace {

// The desktop's file manager is not started from a test.
class SilentRevealer : public FileRevealer
{
public:
    bool showItem(const QString &) override { return true; }
    bool openFolder(const QString &) override { return true; }
};

} // namespace

// Both export windows go through the same test body. The rows differ in the handler that opens the
// window, the class name the timer waits for and the object name of the button it presses.
void PageFileCommandsTest::ownExportIsNoOutsideChange_data()
{
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<QByteArray>("dialogClass");
    QTest::addColumn<QString>("button");
    QTest::newRow("single export") << QByteArray("onExportSrtClicked") << QByteArray("SubtitleExportDialog")
                                   << "exportButton";
    QTest::newRow("multi-language export") << QByteArray("onExportMultiSubtitle")
                                           << QByteArray("ExportMultiLangsDialog") << "okButton";
}

// An export written over the open subtitle (the user said Yes) is the
// program's own write: two ticks of the change monitor ask nothing. Another
// program's write afterwards still asks.
void PageFileCommandsTest::ownExportIsNoOutsideChange()
{
    QFETCH(QByteArray, handler);
    QFETCH(QByteArray, dialogClass);
    QFETCH(QString, button);
    SilentRevealer revealer;
    // Installed process-wide by address, so it is taken out again at the end, before this local
    // object is destroyed.
    FileRevealer::setCurrent(&revealer);
    GlobalSettings::instance()->translation = {Common::English, Common::NoLanguage, false};
    QTemporaryDir dir;
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, dir.path());
    const QString path = writeTestFile(dir.path(), "movie.srt", "1\n00:00:01,000 --> 00:00:02,000\nhello\n\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Dates the file a minute back, so that the export's write carries a clearly later time
        // even where the file system keeps coarse time stamps.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    const QDateTime before = QFileInfo(path).lastModified();
    SubtitleEditPage page;
    auto *commands = page.findChild<PageFileCommands *>();
    QVERIFY(commands->files()->loadSubtitleFromFile(path, QString(), nullptr));

    // The export's window and its file dialog are answered here, the
    // questions (the file dialog's own about replacing the file among them,
    // asked while this turn runs) by the answerer.
    ModalAnswerer answers(ModalAnswerer::Accept);
    answers.leaveAlone(dialogClass.constData());
    answers.leaveAlone("QFileDialog");
    bool pressed = false;
    bool chosen = false;
    QTimer press;
    press.setInterval(20);
    connect(&press, &QTimer::timeout, this, [&] {
        // Ticks inside the event loop of whichever dialog is open, so one timer serves the export
        // window first and the file dialog after it. A tick that finds nothing visible leaves the
        // work to the next.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // The dialog can still be active after it was dealt with; the flag keeps later ticks
            // from choosing and accepting again.
            if (chosen)
                return;
            chosen = true;
            chooseFileIn(files, path);
            // Outside this turn, so that this timer answers the dialogs that
            // come next.
            QTimer::singleShot(0, files, [files] { static_cast<QDialog *>(files)->accept(); });
            return;
        }
        if (pressed || modal->metaObject()->className() != dialogClass)
            return;
        pressed = true;
        // Queued as well: a click made here would hold this tick while the file dialog it leads to
        // waits for an answer.
        QTimer::singleShot(0, modal->findChild<QPushButton *>(button), &QPushButton::click);
    });
    press.start();
    QVERIFY(page.actions()->invoke(handler.constData()));
    press.stop();
    QVERIFY(pressed);
    // A newer time stamp shows that the export really replaced the open file; only then do the
    // silent ticks below mean anything.
    QTRY_VERIFY(QFileInfo(path).lastModified() > before);
    // The baseline: questions asked during the export, such as the one about replacing the file,
    // are not counted against the monitor.
    const int asked = answers.texts().size();

    // The ticks are called by hand. The second one catches a question that would come only a tick
    // late.
    commands->files()->onSubFileModifiedMonitorTimeout();
    commands->files()->onSubFileModifiedMonitorTimeout();
    QCOMPARE(answers.texts().size(), asked);

    answers.setMode(ModalAnswerer::Refuse);
    writeTestFile(dir.path(), "movie.srt", "1\n00:00:01,000 --> 00:00:02,000\ntheirs\n\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Dated a minute ahead, so that this write cannot share a time stamp with the export made
        // moments ago.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    commands->files()->onSubFileModifiedMonitorTimeout();
    QCOMPARE(answers.texts().size(), asked + 1);
    QCOMPARE(answers.texts().last(), QString::fromUtf8("字幕已被其他程序修改，是否重新载入？"));
    FileRevealer::setCurrent(nullptr);
}

KESTRANE_PAGE_TEST_MAIN(PageFileCommandsTest)
#include "tst_pagefilecommands.moc"
