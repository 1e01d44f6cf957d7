// The visual line editor on a real page with a real player over a clip made
// by ffmpeg: "Ass Show" opens it (the same window every time) over a frame
// of the video, a mask line asks first, an SRT file offers ASS instead, and
// the editor follows the page's own commits, undo, redo and a new document.
#include "../PageTestMain.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../../AssStyles/QueuedAnswers.h"
#include "../PageTestSupport.h"
#include "PlayerPageSupport.h"

#include "AssShow/AssMaskEditDialog.h"
#include "AssShow/AssShowDialog.h"
#include "AssShow/GLWidget.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/AssTools/PageAssVisual.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "ModifySubtitleCommand.h"
#include "SubtitleTable/SubtitleTableView.h"

#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;

const QByteArray kHeader =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,5,5,15,1\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

const QByteArray kEvents =
    "Dialogue: 0,0:00:00.50,0:00:01.50,Default,,0,0,0,,Hello there\n"
    "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\\p1\\an7\\pos(0,0)\\1c&H0000FF&\\clip(10,20,110,80)}"
    "m 0 0 l 320 0 320 240 0 240\n"
    "Dialogue: 0,0:00:02.00,0:00:03.50,Default,,0,0,0,,Good night\n";

// The clip's frame at ms, extracted by ffmpeg into out; null on failure.
QImage clipFrame(const QString &clip, int ms, const QString &out)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-ss"), QString::number(ms / 1000.0, 'f', 3),
                                            QStringLiteral("-i"), clip, QStringLiteral("-frames:v"),
                                            QStringLiteral("1"), out});
    if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return QImage();
    return QImage(out);
}

// Mean difference per colour channel, the second picture scaled to the first.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.scaled(a.size()).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            sum += qAbs(qRed(l[x]) - qRed(r[x])) + qAbs(qGreen(l[x]) - qGreen(r[x])) + qAbs(qBlue(l[x]) - qBlue(r[x]));
    }
    return sum / (3.0 * qMax(1, left.width() * left.height()));
}

} // namespace

class TestPageAssShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void menuEntryOpensTheSameEditor();
    void maskLineAsks_data();
    void maskLineAsks();
    void srtFileOffersAssInstead();
    void followsThePage();
    void pictureButtonAsksThePage();
    void shotIsOfTheLineStart();

private:
    void openDocument(const QString &name, const QByteArray &bytes);
    void setCurrentRow(int row);
    QAction *menuEntry() const;
    QString shownText() const;

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<SubtitleEditPage> m_page;
    QueuedAnswers m_answers;
};

void TestPageAssShow::initTestCase()
{
    PlayerPage::start(m_dir, m_clips, m_page);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy played(m_page->player(), &RoruRidero::played);
    QVERIFY(m_page->openRequests()->openFile(m_clips.fps25));
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_page->player()->isPaused(), kWaitMs);
}

void TestPageAssShow::cleanupTestCase()
{
    m_page.reset();
}

void TestPageAssShow::init()
{
    openDocument("lines.ass", kHeader + kEvents);
}

void TestPageAssShow::openDocument(const QString &name, const QByteArray &bytes)
{
    PlayerPage::openDocument(m_page.get(), m_dir, name, bytes);
}

void TestPageAssShow::setCurrentRow(int row)
{
    PlayerPage::setCurrentRow(m_page.get(), row);
}

QAction *TestPageAssShow::menuEntry() const
{
    for (QAction *action : m_page->subtitleContextMenu()->actions()) {
        if (action->text() == QLatin1String("Ass Show"))
            return action;
    }
    return nullptr;
}

QString TestPageAssShow::shownText() const
{
    return m_page->assVisual()->assShowDialog()->findChild<QPlainTextEdit *>(QStringLiteral("textEdit"))->toPlainText();
}

void TestPageAssShow::menuEntryOpensTheSameEditor()
{
    setCurrentRow(2);
    QVERIFY(menuEntry());
    menuEntry()->trigger();
    AssShowDialog *dialog = m_page->assVisual()->assShowDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(shownText(), QStringLiteral("Good night"));
    // Paused on a frame of the line; the frame is the background.
    QVERIFY(m_page->player()->isPaused());
    auto *overlay = dialog->findChild<GLWidget *>(QStringLiteral("openGLWidget"));
    QSignalSpy frames(dialog, &AssShowDialog::frameShown);
    QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty() && !m_page->assVisual()->screenshotFile().isEmpty(), kWaitMs);
    QVERIFY(!overlay->backgroundImage().isNull());

    // The key opens the same window on the new current row.
    dialog->hide();
    setCurrentRow(0);
    QVERIFY(m_page->actions()->invoke("onAssShow"));
    QCOMPARE(m_page->assVisual()->assShowDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(shownText(), QStringLiteral("Hello there"));
    QCOMPARE(m_page->undoStack()->count(), 0);
    dialog->hide();
}

void TestPageAssShow::maskLineAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("maskEditor");
    QTest::newRow("yes: the mask editor") << "Yes" << true;
    QTest::newRow("no: the line editor") << "No" << false;
}

void TestPageAssShow::maskLineAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, maskEditor);
    setCurrentRow(1);
    m_answers.start({QStringLiteral("QMessageBox>") + answer});
    QVERIFY(m_page->actions()->invoke("onAssShow"));
    QVERIFY(m_answers.unused().isEmpty());
    m_answers.stop();
    QCOMPARE(m_answers.texts(), QStringList{QStringLiteral("It's a mask ass style, edit? Click No to edit normal ass style.")});
    AssMaskEditDialog *mask = m_page->assVisual()->assMaskEditDialog();
    AssShowDialog *line = m_page->assVisual()->assShowDialog();
    QCOMPARE(mask && mask->isVisible(), maskEditor);
    QCOMPARE(line && line->isVisible(), !maskEditor);
    if (mask)
        mask->reject();
    if (line)
        line->hide();
}

void TestPageAssShow::srtFileOffersAssInstead()
{
    openDocument("lines.srt", "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n");
    setCurrentRow(0);
    if (AssShowDialog *dialog = m_page->assVisual()->assShowDialog())
        dialog->hide();
    m_answers.start({"StyleTemplateApplyDialog:>cancelButton"});
    QVERIFY(m_page->actions()->invoke("onAssShow"));
    QVERIFY(m_answers.unused().isEmpty());
    m_answers.stop();
    AssShowDialog *dialog = m_page->assVisual()->assShowDialog();
    QVERIFY(!dialog || !dialog->isVisible());
}

void TestPageAssShow::followsThePage()
{
    setCurrentRow(0);
    m_page->assVisual()->openAssEditDialog();
    AssShowDialog *dialog = m_page->assVisual()->assShowDialog();
    const QString before = writtenDocument(*m_page->table());

    // An edit of the editor is one step of the page's stack.
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("italicButton")), Qt::LeftButton);
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(shownText(), QStringLiteral("{\\i1}Hello there"));
    // The page's undo and redo refill it.
    m_page->undoStack()->undo();
    QCOMPARE(shownText(), QStringLiteral("Hello there"));
    QCOMPARE(writtenDocument(*m_page->table()), before);
    m_page->undoStack()->redo();
    QCOMPARE(shownText(), QStringLiteral("{\\i1}Hello there"));

    // A commit of the page's own into the line.
    SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(0);
    line.text.original = QStringLiteral("Changed on the page");
    line.text.translation.clear();
    m_page->undoStack()->push(new ModifySubtitleCommand(m_page->table(), {0}, {line}));
    QCOMPARE(shownText(), QStringLiteral("Changed on the page"));

    // Another document: the editor shows the page's current row of it.
    openDocument("other.ass", kHeader + "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,Another file\n");
    setCurrentRow(0);
    QCOMPARE(shownText(), QStringLiteral("Another file"));
    QCOMPARE(dialog->currentRow(), 0);
    dialog->hide();
}

void TestPageAssShow::pictureButtonAsksThePage()
{
    setCurrentRow(0);
    m_page->assVisual()->openAssEditDialog();
    AssShowDialog *dialog = m_page->assVisual()->assShowDialog();
    QSignalSpy asked(m_page.get(), &SubtitleEditPage::tryOpenImage2Ass);
    emit dialog->tryOpenPicture();
    QCOMPARE(asked.count(), 1);
    dialog->hide();
}

void TestPageAssShow::shotIsOfTheLineStart()
{
    // One key frame at the start of a 1080p clip that brightens with time:
    // the seek to the editor's time decodes a hundred frames, and the line's
    // start, the editor's time within it and the frame the player stood on
    // all look different. The page seeks to the line's start and the editor
    // then to its own time; libmpv shows the first seek's frame, and says so,
    // before it takes the second: only the second seek's landing may be shot.
    const QString clip = m_dir.filePath("longgop.mkv");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("color=c=white:s=1920x1080:r=25:d=8,format=yuv420p,fade=t=in:st=0:d=8"),
                  QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                  QStringLiteral("-g"), QStringLiteral("1000"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                  clip});
    QVERIFY(ffmpeg.waitForFinished(kWaitMs) && ffmpeg.exitCode() == 0);
    RoruRidero *player = m_page->player();
    QSignalSpy played(player, &RoruRidero::played);
    QVERIFY(m_page->openRequests()->openFile(clip));
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && player->isPaused(), kWaitMs);
    QVERIFY(player->currentTime() < 500);
    openDocument("late.ass", kHeader + "Dialogue: 0,0:00:01.00,0:00:07.00,Default,,0,0,0,,Late line\n");

    // The frames to compare with, before the editor opens: from then on the
    // event loop has to run, so that each restart is read as it comes.
    const QImage atStart = clipFrame(clip, 0, m_dir.filePath("start.png"));
    const QImage atLineStart = clipFrame(clip, 1000, m_dir.filePath("linestart.png"));
    const QImage atEditor = clipFrame(clip, 4000, m_dir.filePath("editor.png"));
    QVERIFY(!atStart.isNull() && !atLineStart.isNull() && !atEditor.isNull());

    PageAssVisual *visual = m_page->assVisual();
    const qint64 before = visual->assShowShot().cacheKey();
    setCurrentRow(0);
    QVERIFY(m_page->actions()->invoke("onAssShow"));
    AssShowDialog *dialog = visual->assShowDialog();
    QVERIFY(dialog->isVisible());
    // The subtitles are drawn for the editor's time within the line.
    QCOMPARE(dialog->currentTime(), 4000);
    QTRY_VERIFY_WITH_TIMEOUT(visual->assShowShot().cacheKey() != before, kWaitMs);
    const QImage shot = visual->assShowShot();
    const double toEditor = meanDifference(shot, atEditor);
    const double toLineStart = meanDifference(shot, atLineStart);
    const double toStart = meanDifference(shot, atStart);
    QVERIFY2(toEditor < toLineStart && toEditor < toStart,
             qPrintable(QStringLiteral("to the editor's frame %1, to the line's start %2, to the clip's start %3")
                            .arg(toEditor)
                            .arg(toLineStart)
                            .arg(toStart)));
    dialog->hide();
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageAssShow test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pageassshow.moc"
