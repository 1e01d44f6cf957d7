// The page's picture-to-ASS command on a real ASS document: OK's lines go in
// at the current row as one undo step that undo takes back byte for byte,
// and only the confirmed quit stops the editor's worker.
#include "../PageTestMain.h"
#include "AssPicture/AssPictureEditDialog.h"
#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/AssTools/PagePictureToAss.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SetSubtitleAttributesCommand.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "AssPicture/ConvertPicToAssEditWidget.h"

#include "../PageTestSupport.h"
#include "FreshPageSupport.h"
#include "../../AssStyles/QueuedAnswers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The script size of 384 x 288 and the two dialogues are the base of the numbers below: row counts
// start from 2, and a placement widget of the same size shows one script pixel as one widget
// pixel. The two PlayRes lines must stay adjacent, since a test replaces them as one string.
const QByteArray kAss =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,5,5,15,1\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Ann,0,0,0,,Hello there\n"
    "Dialogue: 0,0:00:03.00,0:00:04.00,Default,Bob,0,0,0,fade,Good night\n";

// Red follows x and green follows y, so within 256 x 256 no two pixels share a colour and none can
// be merged with a neighbour. That keeps the expected line count at one per pixel. A failed save
// ends the run through qFatal, so callers use the path unchecked.
QString writePng(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, 128, 255));
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so no row sees the
// page, folder or undo stack of the one before.
class TestPagePictureToAss : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void okInsertsOneUndoStep_data();
    void okInsertsOneUndoStep();
    void refusedCloseKeepsTheEditorConverting();
    void editorFollowsTheDocument_data();
    void editorFollowsTheDocument();
    void srtIsOfferedTheSaveAsAss();

private:
    void open(const QString &name, const QByteArray &bytes);
    AssPictureEditDialog *openEditor();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set by FreshPage::start and given back to FreshPage::finish; the tests never delete it.
    SubtitleEditPage *m_page = nullptr;
    // Answers must be queued before the step that raises the dialog, because a modal dialog would
    // otherwise block the test.
    QueuedAnswers m_answers;
};

void TestPagePictureToAss::init()
{
    FreshPage::start(m_dir, m_page);
}

void TestPagePictureToAss::cleanup()
{
    FreshPage::finish(m_dir, m_page);
}

void TestPagePictureToAss::open(const QString &name, const QByteArray &bytes)
{
    FreshPage::open(m_page, *m_dir, name, bytes);
}

// Runs the command by its slot name through the action table. Null means the action was refused,
// no editor exists or the editor is hidden, so a caller's QVERIFY on the result also checks that
// it is visible.
AssPictureEditDialog *TestPagePictureToAss::openEditor()
{
    if (!m_page->actions()->invoke("on_imageToAssButton_clicked"))
        return nullptr;
    AssPictureEditDialog *editor = m_page->pictureToAss()->assPictureEditDialog();
    if (editor && !editor->isVisible())
        return nullptr;
    return editor;
}

void TestPagePictureToAss::editorFollowsTheDocument_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another document") << "load";
    QTest::newRow("script properties") << "attributes";
}

// The editor is opened before the script size changes, so the new size has to reach a window that
// is already up.
void TestPagePictureToAss::editorFollowsTheDocument()
{
    QFETCH(QString, change);
    open("film.ass", kAss);
    AssPictureEditDialog *editor = openEditor();
    QVERIFY(editor);
    // The background box's 200 x 200 script pixels, seen in a placement of
    // a fixed size.
    editor->placementWidget()->setFixedSize(384, 288);
    // The scale here is 288 / 288 = 1, so the box keeps its 200 pixels.
    QCOMPARE(editor->getBackgroundRect(), QRect(0, 0, 200, 200));
    QByteArray wide = kAss;
    // The new size has another aspect ratio, which makes the two factors differ: 384 / 1280 = 0.3
    // across and 288 / 720 = 0.4 down. A box sized by the horizontal one would come out at 60, not
    // 80.
    wide.replace("PlayResX: 384\nPlayResY: 288", "PlayResX: 1280\nPlayResY: 720");
    if (change == QLatin1String("load")) {
        open("wide.ass", wide);
    } else {
        SubtitleModelBase *model = m_page->table()->subtitleModel();
        SubCtx::SubtitleData header = model->subtitleAttributes();
        header.scriptInfo.insert(QStringLiteral("PlayResX"), QStringLiteral("1280"));
        header.scriptInfo.insert(QStringLiteral("PlayResY"), QStringLiteral("720"));
        // The undo stack takes ownership of the command and runs its redo at once, so the header
        // is in force when push returns.
        m_page->undoStack()->push(new SetSubtitleAttributesCommand(m_page->table(), header));
    }
    // The picture is placed in the pixels of the script its lines go into.
    QVERIFY(editor->isVisible());
    // 288 / 720 of its script size, the box being sized by the vertical factor.
    QCOMPARE(editor->getBackgroundRect(), QRect(0, 0, 80, 80));
}

void TestPagePictureToAss::okInsertsOneUndoStep_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("box");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("lines");
    // The line count is width x height, plus one for the box: 3 x 2 + 1 = 7.
    QTest::newRow("3 x 2 with the box, at row 1") << QSize(3, 2) << true << 1 << 7;
    // A row of -1 skips selectRow, and the lines are then expected from row 0.
    QTest::newRow("no current row: at row 0") << QSize(2, 2) << false << -1 << 4;
    QTest::newRow("192 x 144") << QSize(192, 144) << false << 1 << 27648;
    // A default QSize is invalid, which makes the test skip choosing a picture.
    QTest::newRow("the box alone") << QSize() << true << 0 << 1;
}

void TestPagePictureToAss::okInsertsOneUndoStep()
{
    QFETCH(QSize, picture);
    QFETCH(bool, box);
    QFETCH(int, currentRow);
    QFETCH(int, lines);
    open("film.ass", kAss);
    SubtitleTableView *table = m_page->table();
    if (currentRow >= 0)
        table->selectRow(currentRow);
    const QString before = writtenDocument(*table);
    AssPictureEditDialog *editor = openEditor();
    QVERIFY(editor);
    // A click toggles, so this relies on the box being off when the editor opens.
    if (box)
        editor->findChild<QCheckBox *>(QStringLiteral("bgCheckBox"))->click();
    if (picture.isValid())
        editor->choosePictureFile(writePng(m_dir->filePath("picture.png"), picture.width(), picture.height()));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    // The editor hides on the click itself, but the insert may come later, hence the wait.
    QTRY_COMPARE(m_page->undoStack()->count(), 1);
    SubtitleModelBase *model = table->subtitleModel();
    QCOMPARE(model->rowCount(), 2 + lines);
    // Insertion is before the current row. With 7 lines at row 1, they fill rows 1 to 7 and "Good
    // night" moves from row 1 to row 8.
    const int at = qMax(0, currentRow);
    const SubCtx::SubtitleDialog first = model->dialogData(at);
    // Layer 0 belongs to the box and the pixels count up from 1, so 3 x 2 with the box ends at
    // layer 6, and without a box the first line is on layer 1.
    QCOMPARE(first.attributes.value(QStringLiteral("Layer")).toString(), box ? QStringLiteral("0") : QStringLiteral("1"));
    QVERIFY(first.text.original.startsWith(QStringLiteral("{\\an7")));
    const SubCtx::SubtitleDialog last = model->dialogData(at + lines - 1);
    // The times do not come from the current row: the dialogues in kAss start at one second or
    // later.
    QCOMPARE(last.start, 0);
    QCOMPARE(last.end, 1000);
    if (picture.isValid())
        QCOMPARE(last.attributes.value(QStringLiteral("Layer")).toInt(), picture.width() * picture.height());
    // The old lines around the inserted ones.
    QCOMPARE(model->dialogData(at + lines).text.original,
             at == 0 ? QStringLiteral("Hello there") : at == 1 ? QStringLiteral("Good night") : QString());
    const QString after = writtenDocument(*table);
    m_page->undoStack()->undo();
    QCOMPARE(writtenDocument(*table), before);
    m_page->undoStack()->redo();
    QCOMPARE(writtenDocument(*table), after);
}

void TestPagePictureToAss::refusedCloseKeepsTheEditorConverting()
{
    open("film.ass", kAss);
    AssPictureEditDialog *editor = openEditor();
    QVERIFY(editor);
    editor->choosePictureFile(writePng(m_dir->filePath("picture.png"), 4, 3));
    // Waits for a finished conversion before OK is pressed.
    QTRY_VERIFY(editor->pictureTextForTest().contains(QStringLiteral("\\pos(0, 0)")));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
    QTRY_COMPARE(m_page->undoStack()->count(), 1);
    // Modified, so the close asks; Cancel keeps the page open.
    m_answers.start({"QMessageBox>Cancel"});
    // Sent by hand rather than through close(), so the event can be asked afterwards whether the
    // page accepted it.
    QCloseEvent close;
    QApplication::sendEvent(m_page, &close);
    m_answers.stop();
    // An answer left over would mean that the page never asked.
    QVERIFY(m_answers.unused().isEmpty());
    QVERIFY(!close.isAccepted());
    QVERIFY(!editor->conversionWorker()->stopRequested());
    // The editor opened again still converts and previews.
    QVERIFY(openEditor() == editor);
    // The position was 0 until now, so text from the earlier conversion cannot satisfy the waits
    // below.
    editor->findChild<QSpinBox *>(QStringLiteral("picleftSpinBox"))->setValue(33);
    QTRY_VERIFY(editor->pictureTextForTest().contains(QStringLiteral("\\pos(33, 0)")));
    QTRY_VERIFY(editor->shownText().contains(QStringLiteral("\\pos(33, 0)")));
    // The confirmed quit stops it for good.
    m_page->onQuitConfirmed();
    // The request is visible at once, while the thread may need a moment to end, so only the
    // second check waits.
    QVERIFY(editor->conversionWorker()->stopRequested());
    QTRY_VERIFY(!editor->conversionWorker()->isRunning());
    // A changed value normally asks for a new conversion; after the quit it must not start the
    // worker again.
    editor->findChild<QSpinBox *>(QStringLiteral("picleftSpinBox"))->setValue(44);
    QVERIFY(!editor->conversionWorker()->isRunning());
}

void TestPagePictureToAss::srtIsOfferedTheSaveAsAss()
{
    open("film.srt", "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n");
    m_answers.start({"StyleTemplateApplyDialog:>cancelButton"});
    // Invoked directly because openEditor would give null here: the command runs, yet no editor
    // appears.
    QVERIFY(m_page->actions()->invoke("on_imageToAssButton_clicked"));
    // The dialog may open after invoke has returned. On a timeout the message lists the answers
    // nobody took.
    QTRY_VERIFY2_WITH_TIMEOUT(m_answers.unused().isEmpty(), qPrintable(m_answers.unused().join("; ")), 10000);
    m_answers.stop();
    QVERIFY(!m_page->pictureToAss()->assPictureEditDialog());
    QCOMPARE(m_page->undoStack()->count(), 0);
}

KESTRANE_PAGE_TEST_MAIN(TestPagePictureToAss)
#include "tst_pagepicturetoass.moc"
