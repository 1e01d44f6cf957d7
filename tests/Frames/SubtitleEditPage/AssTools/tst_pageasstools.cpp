// The page's ASS tools on real documents: each is one undo step that undo
// takes back byte for byte, and saving an SRT as ASS reports a failed write.
#include "../PageTestMain.h"
#include "Core/GlobalSettings.h"
#include "Styles/AssStyleManager.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/AssTools/PageAssTools.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "Subtitle/SubtitleSafetyFiles.h"

#include "../PageTestSupport.h"
#include "FreshPageSupport.h"
#include "../../AssStyles/QueuedAnswers.h"

#include <QFile>
#include <QFontDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The values tell the rows and the edits apart. Sign is the style the tests switch to from
// Default, the names Ann and Bob and the effect on the second line must outlive an edit, and
// PlayResY is 288 so that the 480 set in the style manager shows up in the written text.
const QByteArray kAss =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,5,5,15,1\n"
    "Style: Sign,DejaVu Sans,30,&H0000FFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,8,5,5,15,1\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Ann,0,0,0,,Hello there\n"
    "Dialogue: 0,0:00:03.00,0:00:04.00,Default,Bob,0,0,0,fade,Good night\n";

// Two cues with no style of any kind, so styles found in a file saved as ASS did not come from the
// document.
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n2\n00:00:03,000 --> 00:00:04,000\nsecond\n\n";

} // namespace

// Each test works on a page of its own: open() loads a document, select() marks rows, and run()
// invokes a page handler by name while m_answers fills in the dialogs it opens. The results are
// then read from the undo stack, the table's model and the whole document written out as text,
// which is what shows that an undo restores everything and not just the checked fields.
class TestPageAssTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void styleManagerIsOneUndoStep();
    void assPropertyKeepsActorsAndOnePrefix();
    void styleSettingIsOneUndoStep();
    void saveAsAssReportsFailedWrite();
    void saveAsAssOpensTheNewFile();
    void rowsOfTheActionTable();
    void renderFontReachesTheRenderCopy();

private:
    void open(const QString &name, const QByteArray &bytes);
    void select(const QList<int> &rows);
    void run(const QStringList &answers, const char *handler);

    // Owned through FreshPage: finish() deletes the page first and only then the folder that holds
    // its user data.
    std::unique_ptr<QTemporaryDir> m_dir;
    SubtitleEditPage *m_page = nullptr;
    // The message texts it gathered can still be read after run() has stopped it.
    QueuedAnswers m_answers;
};

void TestPageAssTools::init()
{
    FreshPage::start(m_dir, m_page);
}

void TestPageAssTools::cleanup()
{
    FreshPage::finish(m_dir, m_page);
}

void TestPageAssTools::open(const QString &name, const QByteArray &bytes)
{
    FreshPage::open(m_page, *m_dir, name, bytes);
}

// Replaces the selection: it is cleared once, then each row is added to it, with Rows widening
// column 0 to the full row. The current row is not moved by this.
void TestPageAssTools::select(const QList<int> &rows)
{
    QItemSelectionModel *selection = m_page->table()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(m_page->table()->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestPageAssTools::run(const QStringList &answers, const char *handler)
{
    // Queued before the handler runs, so that a dialog which blocks inside invoke() finds its
    // answer waiting.
    m_answers.start(answers);
    QVERIFY(m_page->actions()->invoke(handler));
    // The wait leaves room for a dialog that opens after invoke() has returned. Answers still
    // unused after 10 seconds are listed in the failure.
    QTRY_VERIFY2_WITH_TIMEOUT(m_answers.unused().isEmpty(), qPrintable(m_answers.unused().join("; ")), 10000);
    m_answers.stop();
}

void TestPageAssTools::styleManagerIsOneUndoStep()
{
    open("film.ass", kAss);
    const QString before = writtenDocument(*m_page->table());
    // Checked first, so that the modified state seen after OK is known to come from the dialog.
    QVERIFY(!m_page->projectModified());
    run({"AssStyleManagerDialog:filePlayResXSpin=640|filePlayResYSpin=480>okButton"}, "on_styleManagerButton_clicked");
    QCOMPARE(m_page->undoStack()->count(), 1);
    const QString after = writtenDocument(*m_page->table());
    QVERIFY(after.contains("PlayResY: 480"));
    QVERIFY(m_page->projectModified());
    m_page->undoStack()->undo();
    QCOMPARE(writtenDocument(*m_page->table()), before);
    m_page->undoStack()->redo();
    // Redo is held against the text taken right after the dialog, so the step must carry
    // everything the dialog changed.
    QCOMPARE(writtenDocument(*m_page->table()), after);
    // Close leaves the document and the stack alone.
    run({"AssStyleManagerDialog:filePlayResXSpin=100>closeButton"}, "on_styleManagerButton_clicked");
    // Still the one command of the first run: the width of 100 entered before Close was not
    // pushed.
    QCOMPARE(m_page->undoStack()->count(), 1);
}

// Runs the same dialog twice with the same fields. The second run meets lines that already start
// with the prefix and must leave one copy of it, not two.
void TestPageAssTools::assPropertyKeepsActorsAndOnePrefix()
{
    open("film.ass", kAss);
    select({0, 1});
    const QString before = writtenDocument(*m_page->table());
    // In ASS an \r tag drops the overrides before it, so the font tag has to stand after {\rSign}
    // to have an effect.
    const QString fields = "AssAttrEditDialog:layerEdit=3|originStyleEdit={\\rSign}|fontStyleEdit={\\fnDejaVu Serif}>okButton";
    run({fields}, "assProperty");
    run({fields}, "assProperty");
    // Each OK is a command of its own, even though the second asks for the same values; hence the
    // two undos at the end.
    QCOMPARE(m_page->undoStack()->count(), 2);
    SubtitleModelBase *model = m_page->table()->subtitleModel();
    QCOMPARE(model->dialogData(0).attributes.value("Name").toString(), QString("Ann"));
    QCOMPARE(model->dialogData(1).attributes.value("Name").toString(), QString("Bob"));
    // The dialog was given no effect, so the value that the second line came with has to survive.
    QCOMPARE(model->dialogData(1).attributes.value("Effect").toString(), QString("fade"));
    QCOMPARE(model->dialogData(1).attributes.value("Layer").toInt(), 3);
    // The font after the reset, once, however often the dialog ran.
    QCOMPARE(model->dialogData(0).text.original, QString("{\\rSign}{\\fnDejaVu Serif}Hello there"));
    QCOMPARE(model->dialogData(1).text.original, QString("{\\rSign}{\\fnDejaVu Serif}Good night"));
    m_page->undoStack()->undo();
    m_page->undoStack()->undo();
    QCOMPARE(writtenDocument(*m_page->table()), before);
}

void TestPageAssTools::styleSettingIsOneUndoStep()
{
    open("film.ass", kAss);
    select({0, 1});
    const QString before = writtenDocument(*m_page->table());
    // The two fields land in different places: one sets the line's Style attribute, the other puts
    // {\rSign} in front of its text.
    run({"StyleSettingDialog:styleAttrCombo=Sign|originalStyleCombo=Sign>okButton"}, "on_styleSettingButton_clicked");
    SubtitleModelBase *model = m_page->table()->subtitleModel();
    QCOMPARE(model->dialogData(1).attributes.value("Style").toString(), QString("Sign"));
    QCOMPARE(model->dialogData(1).text.original, QString("{\\rSign}Good night"));
    // One command for both selected rows, not one for each.
    QCOMPARE(m_page->undoStack()->count(), 1);
    m_page->undoStack()->undo();
    QCOMPARE(writtenDocument(*m_page->table()), before);
}

void TestPageAssTools::saveAsAssReportsFailedWrite()
{
    open("film.srt", kSrt);
    const QString srt = m_page->currentSubtitleFile();
    // No file can be made in /proc, not even by root.
    run({"StyleTemplateApplyDialog:>saveAsButton", "QFileDialog:file=/proc/kestrane-test.ass>x", "QMessageBox>Ok"},
        "currentSrtFileSaveAsAss");
    // value(0) gives an empty string if no message was shown, so the check then fails instead of
    // reading past the list.
    QVERIFY(m_answers.texts().value(0).contains("kestrane-test.ass"));
    // After the failed write the page must still be on the SRT file, with both of its cues.
    QCOMPARE(m_page->currentSubtitleFile(), srt);
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 2);
}

// The counterpart of the failed write: the third dialog is now the preview of the new file, and
// the page moves over to that file.
void TestPageAssTools::saveAsAssOpensTheNewFile()
{
    open("film.srt", kSrt);
    const QString target = m_dir->filePath("film.ass");
    run({"StyleTemplateApplyDialog:>saveAsButton", "QFileDialog:file=" + target + ">x", "TextFilePreviewDialog:>okButton"},
        "currentSrtFileSaveAsAss");
    QCOMPARE(m_page->currentSubtitleFile(), QDir::toNativeSeparators(target));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark, the bytes EF BB BF, directly before the
    // first section.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF[Script Info]"));
    // The style name is not ASCII, so it is encoded as UTF-8 to be compared with the raw bytes.
    QVERIFY(bytes.contains(QString("Style: 原文字幕,微软雅黑,14").toUtf8()));
    QVERIFY(bytes.contains("first"));
}

// Handlers are looked up by strings, so a renamed one still compiles; this test is what notices
// it.
void TestPageAssTools::rowsOfTheActionTable()
{
    PageActionTable *actions = m_page->actions();
    QVERIFY(actions->hasKey(GlobalSettings::AssStyleApply));
    QVERIFY(actions->hasKey(GlobalSettings::AssProperty));
    QVERIFY(actions->hasKey(GlobalSettings::AssEffectEdit));
    QVERIFY(actions->hasHandler("onAssShow"));
    for (const char *handler : {"on_styleManagerButton_clicked", "on_styleSettingButton_clicked", "assProperty",
                                "on_adjustRowSpacingButton_clicked", "on_fontButton_clicked",
                                "on_styleSettingHelpButton_clicked", "currentSrtFileSaveAsAss"})
        QVERIFY2(actions->hasHandler(handler), handler);
    QVERIFY(PageAssTools::styleHelpUrl().startsWith(GlobalSettings::instance()->setting(GlobalSettings::MainHost)));
}

void TestPageAssTools::renderFontReachesTheRenderCopy()
{
    open("film.srt", kSrt);
    PageSubtitleFiles *files = m_page->findChild<PageFileCommands *>()->files();
    QTimer chooser;
    chooser.setInterval(10);
    // Polls every 10 ms for the font dialog, because invoke() does not return while the modal
    // dialog is open; the timer runs in the dialog's own event loop.
    connect(&chooser, &QTimer::timeout, [&chooser] {
        if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
            chooser.stop();
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPointSize(31);
            font.setBold(true);
            dialog->setCurrentFont(font);
            // Accepted from a fresh event, after this callback has returned. The timer is already
            // stopped, so the font is set once.
            QTimer::singleShot(0, dialog, &QDialog::accept);
        }
    });
    chooser.start();
    QVERIFY(m_page->actions()->invoke("on_fontButton_clicked"));
    // The timer stops only when it has found the dialog, so this proves that the dialog was shown.
    QVERIFY(!chooser.isActive());
    // The font is no edit of the document, yet it must leave a backup pending so that the copy is
    // written again.
    QCOMPARE(m_page->undoStack()->count(), 0);
    QVERIFY(files->isBackupPending());
    files->onBufferSubTimeout();
    // The copy is written in the background; reading it without this wait could find the old file
    // or none.
    files->safetyFiles()->waitForBackgroundWrites();
    QFile copy(SubtitleSafetyFiles::renderedSubtitlePath());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    QVERIFY2(bytes.contains("Style: Default,DejaVu Serif,31,"), bytes.constData());
}

// The macro stands in for a main() written out here. The include after it brings in moc's output,
// needed because the Q_OBJECT class lives in a .cpp file.
KESTRANE_PAGE_TEST_MAIN(TestPageAssTools)
#include "tst_pageasstools.moc"
