// The visual line editor's frames, rendered by Lumetta with pinned fonts
// over a frame of a clip made by ffmpeg: the line where its \pos puts it,
// there again after a drag, the cut-down script the same as the whole
// document, and never a frame of the old document after a commit.
#include "AssShowTestSupport.h"

#include "../../RoruRidero/PlayerTestClips.h"
#include "FrameScript.h"
#include "SetSubtitleAttributesCommand.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QProcess>
#include <QSlider>

using namespace AssShowTest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);

// A 40 x 40 red square with its top left corner at (x, y).
QString redSquare(int x, int y)
{
    return QStringLiteral("{\\an7\\pos(%1,%2)\\1c&H0000FF&\\p1}m 0 0 l 40 0 40 40 0 40").arg(x).arg(y);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 230 && qGreen(pixel) < 25 && qBlue(pixel) < 25;
}

// The renderer scales the video frame itself; allow its rounding.
bool isNear(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

} // namespace

class TestAssShowRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lineOverTheVideoFrame();
    void cutDownScriptRendersTheSame_data();
    void cutDownScriptRendersTheSame();
    void noOldFrameAfterACommit();
    void frameFollowsTheStyles();

private:
    QTemporaryDir m_fonts;
    QTemporaryDir m_clips;
    QImage m_shot;
};

void TestAssShowRender::initTestCase()
{
    QVERIFY(m_fonts.isValid());
    pinRenderFonts(m_fonts);
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/../bin/csri/Lumetta.so")
            || QFile::exists(QCoreApplication::applicationDirPath() + "/csri/Lumetta.so"));
    PlayerTestClips::Clips clips;
    QVERIFY(m_clips.isValid());
    const QString error = PlayerTestClips::makeClips(m_clips.path(), &clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString shot = m_clips.filePath(QStringLiteral("screenshot.png"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"),
                                            QStringLiteral("1"), QStringLiteral("-i"), clips.fps25,
                                            QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-y"), shot});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    QVERIFY(m_shot.load(shot));
}

void TestAssShowRender::lineOverTheVideoFrame()
{
    Editor editor({dialogue(redSquare(100, 100))}, m_shot);
    QVERIFY(editor.open(0));
    QImage frame = editor.nextFrame();
    QCOMPARE(frame.size(), kPlayRes);
    QVERIFY(isRed(frame.pixel(120, 120)));
    // Outside the square the video frame shows through.
    const QImage video = m_shot.scaled(kPlayRes, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    QVERIFY(isNear(frame.pixel(300, 250), video.pixel(300, 250)));

    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("dragButton")), Qt::LeftButton);
    editor.drag({{101, 101}, {150, 120}, {201, 151}});
    // The moved tag goes to the end of its block.
    QCOMPARE(editor.text(0), QStringLiteral("{\\an7\\c&H0000FF&\\p1\\pos(202,152)}m 0 0 l 40 0 40 40 0 40"));
    QTRY_VERIFY_WITH_TIMEOUT(isRed(editor.overlay->backgroundImage().pixel(222, 172)), 5000);
    frame = editor.overlay->backgroundImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(isNear(frame.pixel(120, 120), video.pixel(120, 120)));
    // The handles are painted over that frame.
    QVERIFY(isRed(editor.overlay->grab().toImage().pixel(235, 185)));
}

void TestAssShowRender::cutDownScriptRendersTheSame_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("ms");

    const QString longLine = QStringLiteral("Dialogue: 0,0:00:00.00,0:00:09.00,Default,,0,0,0,,");
    QTest::newRow("overlapping lines")
        << QStringList{dialogue(QStringLiteral("Gone"), QStringLiteral("0:00:00.00"), QStringLiteral("0:00:00.90")),
                       longLine + QStringLiteral("First"),
                       dialogue(QStringLiteral("Second"), QStringLiteral("0:00:00.50"), QStringLiteral("0:00:02.00")),
                       dialogue(QStringLiteral("Later"), QStringLiteral("0:00:01.50"), QStringLiteral("0:00:03.00"))}
        << 1000;
    QTest::newRow("move") << QStringList{longLine + QStringLiteral("{\\move(20,20,300,250,0,2000)}Moving"),
                                         dialogue(QStringLiteral("Other"), QStringLiteral("0:00:03.00"),
                                                  QStringLiteral("0:00:04.00"))}
                          << 1000;
    QTest::newRow("transform") << QStringList{longLine + QStringLiteral("{\\an5\\pos(192,144)\\t(0,2000,\\frz90\\fscx200)}Turning")}
                               << 1000;
    // Lines stacked by collision: the one that ended and the one yet to come
    // must not change where the others stand.
    QTest::newRow("collisions")
        << QStringList{dialogue(QStringLiteral("Ended"), QStringLiteral("0:00:00.00"), QStringLiteral("0:00:00.99")),
                       longLine + QStringLiteral("Bottom"), longLine + QStringLiteral("Middle"),
                       dialogue(QStringLiteral("Top"), QStringLiteral("0:00:00.80"), QStringLiteral("0:00:01.20")),
                       dialogue(QStringLiteral("Coming"), QStringLiteral("0:00:01.01"), QStringLiteral("0:00:02.00"))}
        << 1000;
    // Times are written in centiseconds, cut: a line from 1.005 s shows at
    // 1.000 s in the file, one to 1.005 s does not.
    QTest::newRow("centisecond edges")
        << QStringList{QStringLiteral("Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,Ends"),
                       QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Starts")}
        << 1000;
}

void TestAssShowRender::cutDownScriptRendersTheSame()
{
    QFETCH(QStringList, events);
    QFETCH(int, ms);

    PageFixture page;
    page.view.loadSubtitle(readAss(script(events)));
    // Shift each line by 5 ms, so its times fall between two centiseconds.
    QList<SubCtx::SubtitleDialog> shifted;
    for (int row = 0; row < page.model()->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = page.line(row);
        line.start += 5;
        line.end += 5;
        page.model()->updateDialogData(row, line);
    }
    for (int at : {ms, ms + 3, ms + 7}) {
        const FrameScript::Script cut =
            FrameScript::at(*page.model(), at, SubCtx::SubtitleData(), GlobalSettings::instance()->translation);
        QVERIFY(cut.validFrom <= at && at < cut.validTo);
        const QImage whole = renderScript(wholeScript(page.view), at, m_shot);
        QVERIFY(whole != renderScript(QString(), at, m_shot));
        QCOMPARE(renderScript(cut.text, at, m_shot), whole);
    }
}

void TestAssShowRender::noOldFrameAfterACommit()
{
    Editor editor({dialogue(redSquare(100, 100))});
    QVERIFY(editor.open(0));
    QVERIFY(isRed(editor.nextFrame().pixel(120, 120)));

    // Once the line moved, no frame may show it where it was. Counted from
    // the commit itself: an answer landing while the drag has only pressed
    // shows the document as it still is, rightly.
    QPoint oldSpot;
    bool committed = false;
    int staleFrames = 0;
    connect(editor.page.model(), &QAbstractItemModel::dataChanged, this, [&] { committed = true; });
    connect(editor.dialog.get(), &AssShowDialog::frameShown, this, [&] {
        if (committed && isRed(editor.overlay->backgroundImage().pixel(oldSpot)))
            ++staleFrames;
    });
    auto *slider = editor.dialog->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("dragButton")), Qt::LeftButton);
    for (int round = 0; round < 4; ++round) {
        const QPoint from = round % 2 == 0 ? QPoint(101, 101) : QPoint(201, 151);
        const QPoint to = round % 2 == 0 ? QPoint(201, 151) : QPoint(101, 101);
        // A request for the line where it stands, sent: its answer may still
        // be on its way when the drag commits.
        committed = false;
        const quint64 sent = editor.renderer.latestRequest();
        editor.dialog->updateFrame(false, false);
        QTRY_VERIFY(editor.renderer.latestRequest() > sent);
        const quint64 beforeDrag = editor.renderer.latestRequest();
        oldSpot = from + QPoint(19, 19);
        editor.drag({from, (from + to) / 2, to});
        QVERIFY(committed);
        // Its answer, when it comes only now, shows the line where it was.
        QImage late(kPlayRes, QImage::Format_RGB32);
        late.fill(Qt::red);
        emit editor.renderer.frameReady(late, beforeDrag);
        // A plain request within the 100 ms replaces the one the commit queued.
        slider->setValue(slider->value() + 40);
        QTRY_VERIFY_WITH_TIMEOUT(isRed(editor.overlay->backgroundImage().pixel(to + QPoint(19, 19))), 5000);
        QCOMPARE(staleFrames, 0);
    }
}

void TestAssShowRender::frameFollowsTheStyles()
{
    // A square in the style's own colour: white, until the script's
    // properties make the style red.
    const QString square = dialogue(QStringLiteral("{\\an7\\pos(100,100)\\p1}m 0 0 l 40 0 40 40 0 40"));
    Editor editor({square});
    QVERIFY(editor.open(0));
    QCOMPARE(editor.nextFrame().pixel(120, 120), qRgb(255, 255, 255));
    QString redStyle = script({square});
    redStyle.replace(QStringLiteral("Default,DejaVu Sans,40,&H00FFFFFF"), QStringLiteral("Default,DejaVu Sans,40,&H000000FF"));
    editor.page.stack.push(new SetSubtitleAttributesCommand(&editor.page.view, readAss(redStyle)));
    QTRY_VERIFY_WITH_TIMEOUT(isRed(editor.overlay->backgroundImage().pixel(120, 120)), 5000);
    // Undone, and at another time of the line: the frame is cut from the
    // document as it now is, never from the one before.
    editor.page.stack.undo();
    auto *slider = editor.dialog->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    slider->setValue(slider->value() + 40);
    QTRY_COMPARE_WITH_TIMEOUT(editor.overlay->backgroundImage().pixel(120, 120), qRgb(255, 255, 255), 5000);
}

QTEST_MAIN(TestAssShowRender)
#include "tst_assshowrender.moc"
