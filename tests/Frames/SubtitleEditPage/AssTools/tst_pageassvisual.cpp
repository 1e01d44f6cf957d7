// The page's visual ASS tools on a real page with a real player over a clip
// made by ffmpeg: the frame screenshot arrives by callback, and only our own
// shot in the data folder is ever replaced; the mask editor opens on the
// current line, follows it, and its Create and Modify are one page undo
// step each that undo takes back byte for byte.
#include "../PageTestMain.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../../AssStyles/QueuedAnswers.h"
#include "../PageTestSupport.h"
#include "PlayerPageSupport.h"
#include "../../AssShow/AssMaskTestSupport.h"

#include "AssShow/AssMaskEditDialog.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SetSubtitleAttributesCommand.h"
#include "Subtitle/SubtitleFileIO.h"
#include "SubtitleTableModel.h"
#include "TextEdits/DialogTextEdit.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/AssTools/PageAssVisual.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QUndoStack>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// An upper limit for the player, not a delay: the waits end as soon as their condition holds, so
// the full 30 seconds pass only in a failing run.
constexpr int kWaitMs = 30000;

// A missing file and an empty one both give an empty array. The files that tests compare through
// this all have content, so a lost file still shows as a difference.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows 0 and 2 are plain text; row 1 is the mask, a \p1 drawing cut to its rectangle by \clip. The
// script size equals the 320 x 240 of the clip. The drawing is 640 wide, twice the script width,
// and 240 high.
const QByteArray kAss =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,5,5,15,1\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:00.50,0:00:01.50,Default,Ann,0,0,0,,Hello there\n"
    "Dialogue: -1,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H0000FF&\\1a&H7F&"
    "\\clip(10, 20, 110, 80)}m 0 0 l 640 0 640 240 0 240{\\p0}\n"
    "Dialogue: 0,0:00:02.00,0:00:03.50,Default,Bob,0,0,0,,Good night\n";

// What a shot handed back.
struct Shot
{
    // A count and not a flag, so that takeShot() can check for 0 right after the request and for
    // exactly 1 later.
    int calls = 0;
    QImage picture;
    QString path;
};

} // namespace

// One page, with one player and one set of clips, serves nearly all tests, since starting them is
// slow; tests about an untouched page make their own. State therefore carries over: ensureVideo()
// opens the clip when it is first needed, openDocument() puts fresh rows and an empty undo stack
// in place, and the mask editor, once made, is kept by the page and closed by the tests that used
// it. init() clears only the screenshot folder.
class TestPageAssVisual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void screenshotKeepsOtherFiles_data();
    void screenshotKeepsOtherFiles();
    void screenshotWithoutVideoAnswersEmpty();
    void maskEditorIsMadeAtFirstUse();
    void maskEditorOpensOnTheCurrentLine_data();
    void maskEditorOpensOnTheCurrentLine();
    void maskEditorFollowsTheCurrentRow();
    void maskEditorFollowsTheDocument_data();
    void maskEditorFollowsTheDocument();
    void createAndModifyAreOneUndoStep_data();
    void createAndModifyAreOneUndoStep();
    void srtFileOffersAssInstead();
    void editorButtonsReachThePage();
    void typingStaysWithItsLineOverACreate();

private:
    void takeShot(SubtitleEditPage *page, Shot *shot);
    void ensureVideo();
    void openDocument(const QString &name, const QByteArray &bytes);
    void setCurrentRow(int row);
    // Opens the mask editor on `row` and waits for its screenshot; null
    // when any of it failed.
    AssMaskEditDialog *openMaskEditor(int row);
    void showMaskEditor(int row);

    // Declared before the page and so destroyed after it: the page's user data and the clips lie
    // in this folder.
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<SubtitleEditPage> m_page;
    QueuedAnswers m_answers;
};

// When this fails, Qt Test runs none of the test functions, so they can rely on m_page being set.
void TestPageAssVisual::initTestCase()
{
    PlayerPage::start(m_dir, m_clips, m_page);
}

void TestPageAssVisual::cleanupTestCase()
{
    m_page.reset();
}

void TestPageAssVisual::init()
{
    // A link left by the last test goes, never what it leads to.
    const QString folder = PageAssVisual::screenshotFolder();
    // Removes the link itself; on a real folder it fails and leaves the work to the next line. In
    // the other order, removeRecursively() would go through the link and empty the folder behind
    // it.
    QFile::remove(folder);
    QDir(folder).removeRecursively();
}

// Asks for a shot and waits for the answer. The callback writes through the pointer, so `shot` has
// to live until the answer comes, which the wait at the end sees to.
void TestPageAssVisual::takeShot(SubtitleEditPage *page, Shot *shot)
{
    page->assVisual()->screenShotForAss(this, [shot](const QImage &picture, const QString &path) {
        ++shot->calls;
        shot->picture = picture;
        shot->path = path;
    });
    // Never answered inside the call: the caller may still be setting up.
    QCOMPARE(shot->calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(shot->calls, 1, kWaitMs);
}

void TestPageAssVisual::screenshotKeepsOtherFiles_data()
{
    QTest::addColumn<QString>("layout");
    // True where a picture must come back, false where the request must be refused.
    QTest::addColumn<bool>("shot");
    QTest::newRow("no folder yet") << "none" << true;
    QTest::newRow("our old shot beside a stranger's file") << "plain" << true;
    QTest::newRow("a link to a folder of files") << "link" << false;
    QTest::newRow("a link in place of our shot") << "shotlink" << false;
}

void TestPageAssVisual::screenshotKeepsOtherFiles()
{
    QFETCH(QString, layout);
    QFETCH(bool, shot);
    ensureVideo();
    const QString folder = PageAssVisual::screenshotFolder();
    // The screenshot folder sits directly in the application's data folder.
    QCOMPARE(QFileInfo(folder).path(), QDir::toNativeSeparators(Common::appDataPath()));
    QTemporaryDir elsewhere;
    // Path and content of each file that must come out unchanged.
    QMap<QString, QByteArray> kept;
    if (layout == "plain") {
        // Not entered in `kept`: this is the page's own old shot, the one file it may replace.
        writeTestFile(folder, "screenshot.jpg", "last time's shot");
        kept.insert(writeTestFile(folder, "stranger.txt", "someone's"), "someone's");
    } else if (layout == "link") {
        kept.insert(writeTestFile(elsewhere.path(), "screenshot.jpg", "their picture"), "their picture");
        kept.insert(writeTestFile(elsewhere.path(), "holiday.jpg", "their holiday"), "their holiday");
        // The link stands where the screenshot folder belongs, so a shot written there would
        // overwrite the screenshot.jpg of the other folder.
        QVERIFY(QFile::link(elsewhere.path(), folder));
    } else if (layout == "shotlink") {
        kept.insert(writeTestFile(elsewhere.path(), "mine.jpg", "their picture"), "their picture");
        QVERIFY(QDir().mkpath(folder));
        // Here the folder is real and only the file is a link; writing to it would change
        // mine.jpg.
        QVERIFY(QFile::link(elsewhere.filePath("mine.jpg"), PageAssVisual::screenshotPath()));
    }
    // `kept` would not notice an extra file, so the names in the other folder are compared as
    // well. The list is empty for the layouts that do not use it.
    const QStringList before = QDir(elsewhere.path()).entryList(QDir::Files);

    Shot answer;
    // This is a check too: Qt Test fails the test if the announced warning does not come.
    if (!shot)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Screenshot folder refused"));
    takeShot(m_page.get(), &answer);
    QCOMPARE(answer.picture.isNull(), !shot);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(fileBytes(it.key()), it.value());
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), before);
    if (!shot) {
        QVERIFY(answer.path.isEmpty());
        return;
    }
    QCOMPARE(answer.path, PageAssVisual::screenshotPath());
    QCOMPARE(m_page->assVisual()->screenshotFile(), answer.path);
    // The frame of the 320 x 240 clip, read from the file the player wrote.
    QCOMPARE(answer.picture.size(), QSize(320, 240));
    QCOMPARE(QImage(answer.path).size(), QSize(320, 240));
    QVERIFY(!QFileInfo(answer.path).isSymLink());
}

// A page on which no video was ever opened must still answer, with a null picture and an empty
// path, or a caller would wait for good.
void TestPageAssVisual::screenshotWithoutVideoAnswersEmpty()
{
    SubtitleEditPage page;
    Shot answer;
    takeShot(&page, &answer);
    QVERIFY(answer.picture.isNull());
    QVERIFY(answer.path.isEmpty());
    // A caller gone before the answer is skipped; the others still get theirs.
    auto gone = std::make_unique<QObject>();
    int goneCalls = 0;
    // The context object is destroyed before the event loop runs again, so the request is still
    // open when its caller goes.
    page.assVisual()->screenShotForAss(gone.get(), [&goneCalls](const QImage &, const QString &) { ++goneCalls; });
    gone.reset();
    Shot later;
    // Waiting for a second request gives the first one its chance to be answered; without that, a
    // count of 0 would prove nothing.
    takeShot(&page, &later);
    QCOMPARE(goneCalls, 0);
}

// Opens the clip only if the player has none, so each test can be run alone and later ones reuse
// the open video.
void TestPageAssVisual::ensureVideo()
{
    if (m_page->player()->isOpen())
        return;
    // Made before the file is opened, so the signal cannot be missed.
    QSignalSpy played(m_page->player(), &RoruRidero::played);
    QVERIFY(m_page->openRequests()->openFile(m_clips.fps25));
    // Ends with the clip paused, so the shots that follow are of a frame that stands still.
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_page->player()->isPaused(), kWaitMs);
}

// The helper also clears the undo stack, which is why the tests can count their own steps from 0.
void TestPageAssVisual::openDocument(const QString &name, const QByteArray &bytes)
{
    PlayerPage::openDocument(m_page.get(), m_dir, name, bytes);
}

void TestPageAssVisual::setCurrentRow(int row)
{
    PlayerPage::setCurrentRow(m_page.get(), row);
}

// Returns nothing because QVERIFY leaves the function with a plain return, which does not compile
// where a value is due. openMaskEditor() adds the result on top.
void TestPageAssVisual::showMaskEditor(int row)
{
    setCurrentRow(row);
    // Last time's background goes, so that the wait below is for this shot.
    if (AssMaskEditDialog *shown = m_page->assVisual()->assMaskEditDialog())
        shown->setVideoScreenshot(QImage());
    // The form's button, bound to its handler by name.
    auto *button = requireChild<QAbstractButton>(m_page.get(), "videoMaskEditButton");
    QVERIFY(button->isEnabled());
    button->click();
    AssMaskEditDialog *dialog = m_page->assVisual()->assMaskEditDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The background is the video's frame, once the shot has landed.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->videoScreenshot().isNull(), kWaitMs);
}

// A failed check in showMaskEditor() ends only that function, so the failure is passed on as null
// and the QVERIFY(dialog) of the caller stops the test.
AssMaskEditDialog *TestPageAssVisual::openMaskEditor(int row)
{
    showMaskEditor(row);
    return QTest::currentTestFailed() ? nullptr : m_page->assVisual()->assMaskEditDialog();
}

void TestPageAssVisual::maskEditorIsMadeAtFirstUse()
{
    // The page starts without it; it costs nothing until asked for.
    SubtitleEditPage page;
    QVERIFY(!page.assVisual()->assMaskEditDialog());
    // Looks through the whole object tree, so an editor that was made but not yet handed out would
    // be found as well.
    QVERIFY(page.findChildren<AssMaskEditDialog *>().isEmpty());
    QVERIFY(page.actions()->hasHandler("on_videoMaskEditButton_clicked"));
}

void TestPageAssVisual::maskEditorOpensOnTheCurrentLine_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("isMask");
    QTest::addColumn<AssMaskContext>("expected");
    // The times are those of row 0, 0:00:00.50 to 0:00:01.50, in milliseconds. The line has no
    // rectangle or colour to offer, so white and the 50 x 50 corner are the editor's starting
    // values.
    QTest::newRow("a text line: a new white mask") << 0 << false << makeMask(500, 1500, Qt::white, 0, 0, 50, 50);
    // ASS colours are written blue, green, red, so &H0000FF& is pure red. Its alpha counts
    // transparency: 7F is 127, which leaves an opacity of 255 - 127 = 128. The rectangle comes
    // from \clip, not from the much larger drawing.
    QTest::newRow("a mask line: its colour and rectangle")
        << 1 << true << makeMask(1000, 3000, QColor(255, 0, 0, 128), 10, 20, 110, 80);
    // setCurrentRow() turns -1 into an invalid index. The editor still opens, on an empty context.
    QTest::newRow("no current row") << -1 << false << AssMaskContext();
}

void TestPageAssVisual::maskEditorOpensOnTheCurrentLine()
{
    QFETCH(int, row);
    QFETCH(bool, isMask);
    QFETCH(AssMaskContext, expected);
    ensureVideo();
    openDocument("mask.ass", kAss);
    AssMaskEditDialog *dialog = openMaskEditor(row);
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), m_page.get());
    QCOMPARE(describeMask(dialog->maskContext()), describeMask(expected));
    QVERIFY(requireChild<QPushButton>(dialog, "createButton")->isVisible());
    // Modify is offered only where there is a mask to change; Create is there in each case.
    QCOMPARE(requireChild<QPushButton>(dialog, "modifyButton")->isVisible(), isMask);
    // The document's script size, and the 320 x 240 frame of the clip.
    QCOMPARE(dialog->playRes(), QSize(320, 240));
    QCOMPARE(dialog->videoScreenshot().size(), QSize(320, 240));
    // The editor belongs to the shared page and would otherwise stay open into the next test.
    dialog->reject();
}

// Walks from a text line to the mask, then to another text line, with the editor open, and at last
// moves the row with it closed.
void TestPageAssVisual::maskEditorFollowsTheCurrentRow()
{
    ensureVideo();
    openDocument("mask.ass", kAss);
    AssMaskEditDialog *dialog = openMaskEditor(2);
    QVERIFY(dialog);
    QVERIFY(!requireChild<QPushButton>(dialog, "modifyButton")->isVisible());
    setCurrentRow(1);
    QCOMPARE(dialog->maskContext().from, 1000);
    QCOMPARE(dialog->maskContext().right, 110);
    QVERIFY(requireChild<QPushButton>(dialog, "modifyButton")->isVisible());
    // The line's text and preview follow the row, not only the controls.
    QTRY_VERIFY(requireChild<QPlainTextEdit>(dialog, "assCodeEdit")->toPlainText().contains("\\clip(10, 20, 110, 80)"));
    // The text and the preview may lag behind the controls, so both are waited for, while the
    // times and the rectangle are compared at once.
    QTRY_VERIFY(!dialog->isPreviewPending());
    // A text line takes its times; the mask's colour and rectangle stay.
    setCurrentRow(0);
    QCOMPARE(dialog->maskContext().from, 500);
    QCOMPARE(dialog->maskContext().to, 1500);
    // Still the 110 of row 1, although row 0 has no \clip: only 500 and 1500 were taken from the
    // text line.
    QCOMPARE(dialog->maskContext().right, 110);
    QVERIFY(!requireChild<QPushButton>(dialog, "modifyButton")->isVisible());
    QVERIFY(m_page->undoStack()->count() == 0);
    // Hidden, it is left alone.
    dialog->reject();
    setCurrentRow(2);
    // Row 2 starts at 2000 ms, so 500 shows that the closed editor did not follow.
    QCOMPARE(dialog->maskContext().from, 500);
}

void TestPageAssVisual::maskEditorFollowsTheDocument_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another document") << "load";
    QTest::newRow("script properties") << "attributes";
}

// The script size can change in two ways while the editor is open: through a newly loaded file, or
// through a command on the undo stack that sets the attributes of the same document. Both must
// reach the editor.
void TestPageAssVisual::maskEditorFollowsTheDocument()
{
    QFETCH(QString, change);
    ensureVideo();
    openDocument("mask.ass", kAss);
    AssMaskEditDialog *dialog = openMaskEditor(0);
    QVERIFY(dialog);
    QCOMPARE(dialog->playRes(), QSize(320, 240));
    QByteArray wide = kAss;
    // Twice the size in both directions, so a value kept from the old script cannot pass for the
    // new one.
    wide.replace("PlayResX: 320\nPlayResY: 240", "PlayResX: 640\nPlayResY: 480");
    if (change == QLatin1String("load")) {
        openDocument("wide.ass", wide);
    } else {
        const QString path = writeTestFile(m_dir.filePath("wide.ass"), wide);
        SubtitleFileIO::ReadResult read;
        QString error;
        QVERIFY2(SubtitleFileIO::readSubtitle(path, QString(), nullptr, read, &error), qPrintable(error));
        m_page->undoStack()->push(new SetSubtitleAttributesCommand(m_page->table(), read.document));
    }
    // The mask is drawn over the whole frame of the script it goes into; a
    // stale size leaves part of the new frame uncovered.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->playRes(), QSize(640, 480));
    // The drawing is twice as wide as the script and just as high: 2 x 640 = 1280 by 480. With the
    // old size it would still read 640 by 240.
    QVERIFY(dialog->subtitleDialog().text.original.contains("l 1280 0 1280 480 0 480"));
}

void TestPageAssVisual::createAndModifyAreOneUndoStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("rowsAfter");
    // Create adds a row to the three of the document, on a mask line too; Modify rewrites the row
    // and leaves three.
    QTest::newRow("create at a text line") << 2 << "createButton" << 4;
    QTest::newRow("create at the mask line") << 1 << "createButton" << 4;
    QTest::newRow("modify the mask line") << 1 << "modifyButton" << 3;
}

void TestPageAssVisual::createAndModifyAreOneUndoStep()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(int, rowsAfter);
    ensureVideo();
    openDocument("mask.ass", kAss);
    const QString before = writtenDocument(*m_page->table());
    // Taken before the edit, to tell a row changed in place from one that was replaced.
    const quint64 rowId = m_page->table()->subtitleModel()->rowId(row);
    AssMaskEditDialog *dialog = openMaskEditor(row);
    QVERIFY(dialog);
    // Editor steps are the editor's own; the page's stack sees none of them.
    requireChild<QSpinBox>(dialog, "leftSpin")->setValue(40);
    requireChild<QSpinBox>(dialog, "topSpin")->setValue(20);
    requireChild<QSpinBox>(dialog, "widthSpin")->setValue(60);
    requireChild<QSpinBox>(dialog, "heightSpin")->setValue(60);
    QCOMPARE(m_page->undoStack()->count(), 0);
    // Read before the click, as the button closes the editor.
    const SubCtx::SubtitleDialog mask = dialog->subtitleDialog();
    QTest::mouseClick(requireChild<QPushButton>(dialog, button), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_page->undoStack()->count(), 1);
    SubtitleModelBase *model = m_page->table()->subtitleModel();
    QCOMPARE(model->rowCount(), rowsAfter);
    // For both buttons the result is at the same index: Modify changes that row, and Create
    // inserts the mask there and moves the old line down.
    QCOMPARE(model->dialogData(row).text.original, mask.text.original);
    // The spin boxes hold a corner and a size, \clip two corners: 40 + 60 = 100 and 20 + 60 = 80.
    QVERIFY(mask.text.original.contains("\\clip(40, 20, 100, 80)"));
    // The text lines are on layer 0, and lower layers are drawn first, so at -1 the mask lies
    // beneath the subtitles.
    QCOMPARE(model->dialogData(row).attributes.value("Layer").toInt(), -1);
    // Create puts a new row at this index, so only Modify has an id to keep.
    if (button == "modifyButton")
        QCOMPARE(model->rowId(row), rowId);
    const QString after = writtenDocument(*m_page->table());
    QVERIFY(after != before);
    m_page->undoStack()->undo();
    QCOMPARE(writtenDocument(*m_page->table()), before);
    m_page->undoStack()->redo();
    QCOMPARE(writtenDocument(*m_page->table()), after);
    // Shown again and accepted without Create or Modify: nothing changes.
    dialog = openMaskEditor(row);
    QVERIFY(dialog);
    // accept() closes the dialog as the buttons do, but with no choice made, so the page must not
    // take it as an order to write the mask.
    dialog->accept();
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(writtenDocument(*m_page->table()), after);
}

void TestPageAssVisual::srtFileOffersAssInstead()
{
    openDocument("lines.srt", "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n");
    // An editor left open by an earlier test would make the last check fail for the wrong reason.
    if (AssMaskEditDialog *dialog = m_page->assVisual()->assMaskEditDialog())
        dialog->reject();
    m_answers.start({"StyleTemplateApplyDialog:>cancelButton"});
    QVERIFY(m_page->actions()->invoke("on_videoMaskEditButton_clicked"));
    QVERIFY(m_answers.unused().isEmpty());
    m_answers.stop();
    AssMaskEditDialog *dialog = m_page->assVisual()->assMaskEditDialog();
    // Null when no earlier test has made the editor, for instance when this one is run alone.
    QVERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(m_page->undoStack()->count(), 0);
}

void TestPageAssVisual::editorButtonsReachThePage()
{
    ensureVideo();
    openDocument("mask.ass", kAss);
    AssMaskEditDialog *dialog = openMaskEditor(0);
    QVERIFY(dialog);
    // A new shot on the editor's own button.
    dialog->setVideoScreenshot(QImage());
    // The picture was emptied just before, so one that appears now can only come from this click.
    QTest::mouseClick(requireChild<QPushButton>(dialog, "screenshotButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->videoScreenshot().isNull(), kWaitMs);
    QCOMPARE(dialog->videoScreenshot().size(), QSize(320, 240));
    // The switch closes the mask editor and asks for the line editor.
    QSignalSpy switched(m_page->assVisual(), &PageAssVisual::assEditRequested);
    QTest::mouseClick(requireChild<QPushButton>(dialog, "switchButton"), Qt::LeftButton);
    QCOMPARE(switched.count(), 1);
    QVERIFY(!dialog->isVisible());
    // The switch counts as a cancel: the mask being edited is dropped and nothing reaches the undo
    // stack.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_page->undoStack()->count(), 0);
}

void TestPageAssVisual::typingStaysWithItsLineOverACreate()
{
    ensureVideo();
    openDocument("mask.ass", kAss);
    setCurrentRow(2);
    DialogTextEdit *editor = m_page->originalDialogEdit();
    QCOMPARE(editor->toPlainText(), QStringLiteral("Good night"));
    QTextCursor cursor = editor->textCursor();
    // Moved to the end so that the typed words are appended, giving "Good night again".
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor, " again");
    // The same row again, so no move to another line comes between the typing and Create.
    AssMaskEditDialog *dialog = openMaskEditor(2);
    QVERIFY(dialog);
    QTest::mouseClick(requireChild<QPushButton>(dialog, "createButton"), Qt::LeftButton);
    // The mask goes in at the row; the typed text stays with its own line,
    // now one row down, and never lands on the mask.
    SubtitleModelBase *model = m_page->table()->subtitleModel();
    QCOMPARE(model->rowCount(), 4);
    QVERIFY(model->dialogData(2).text.original.startsWith("{\\p1"));
    // The line was at row 2 when the words were typed. An edit committed by row number after the
    // insert would have hit the mask instead.
    QCOMPARE(model->dialogData(3).text.original, QStringLiteral("Good night again"));
    // The insert is the last step; undo takes back only it.
    m_page->undoStack()->undo();
    QCOMPARE(model->rowCount(), 3);
    // With the mask gone the line is back at row 2 and keeps the typed words, so they are not part
    // of the insert step.
    QCOMPARE(model->dialogData(2).text.original, QStringLiteral("Good night again"));
}

int main(int argc, char **argv)
{
    // Called before the QApplication is made, so that what it prepares is in place when Qt starts.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageAssVisual test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pageassvisual.moc"
