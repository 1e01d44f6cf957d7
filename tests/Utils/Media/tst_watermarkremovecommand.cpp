/*
 * Checks the step from rectangles marked on a video to ffmpeg's delogo filter. fill() loads a
 * WatermarkMaskEditManager with rectangles and their time slices, and its edits() list goes to
 * WatermarkRemoveCommand, which answers with a filter chain and a preview span; both then become
 * argument lists. Other slots cover how the manager keeps and gives up its edits, how output paths
 * are resolved, and how WatermarkMaskGeometry maps between editor and frame pixels. Expected
 * values are written out in full, so a change in rounding, clamping or order shows as a failed
 * row.
 */
#include "Media/WatermarkMaskEditManager.h"
#include "Media/WatermarkMaskGeometry.h"
#include "Media/WatermarkRemoveCommand.h"

#include <QTest>

namespace {

using Slices = QList<QPair<QString, QString>>;

// The rectangle is in frame pixels. An empty slice list matters: for a video such a rectangle is
// left out of the filter chain.
struct MaskRect
{
    QRect origin;
    Slices slices;
};

// A manager holding the rectangles in order, as the page leaves them.
void fill(WatermarkMaskEditManager &manager, const QList<MaskRect> &rects)
{
    for (const MaskRect &rect : rects) {
        // The edit rectangle stays empty because the command works from the origin rectangle; the
        // edit remains with the manager, so nothing is deleted here.
        WatermarkMaskEdit *edit = manager.createWatermarkMaskEdit(QRect());
        edit->setOriginRect(rect.origin);
        for (const auto &slice : rect.slices)
            edit->addTimeSlice(slice.first, slice.second);
    }
}

QPair<QString, QString> slice(const char *start, const char *end)
{
    return qMakePair(QString::fromLatin1(start), QString::fromLatin1(end));
}

} // namespace

Q_DECLARE_METATYPE(QList<MaskRect>)

class TestWatermarkRemoveCommand : public QObject
{
    Q_OBJECT

private slots:
    void timeSliceIndicesOutOfRange_data();
    void timeSliceIndicesOutOfRange();
    void managerOwnsAndDeletes();
    void filterChain_data();
    void filterChain();
    void previewSpan_data();
    void previewSpan();
    void commandLines();
    void outputPaths_data();
    void outputPaths();
    void geometryWithoutSizes_data();
    void geometryWithoutSizes();
};

void TestWatermarkRemoveCommand::timeSliceIndicesOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("valid");
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 1 << true;
    QTest::newRow("count") << 2 << false;
    QTest::newRow("far") << 100 << false;
}

void TestWatermarkRemoveCommand::timeSliceIndicesOutOfRange()
{
    QFETCH(int, index);
    QFETCH(bool, valid);
    const Slices two{slice("00:00:01,000", "00:00:02,000"), slice("00:00:03,000", "00:00:04,000")};
    WatermarkMaskEdit edit;
    for (const auto &each : two)
        edit.addTimeSlice(each.first, each.second);

    // Preset so that an output left untouched can be told from one that was emptied.
    QPair<QString, QString> out(QStringLiteral("kept"), QStringLiteral("kept"));
    edit.getTimeSlice(index, out);
    QCOMPARE(out, valid ? two.at(index) : qMakePair(QStringLiteral("kept"), QStringLiteral("kept")));

    edit.updateTimeSlice(index, QStringLiteral("00:00:05,000"), QStringLiteral("00:00:06,000"));
    // A plain list goes through the same changes as the edit. For index 1 the second slice is
    // replaced and then removed, leaving one; for 2 both lists keep two slices.
    Slices updated = two;
    if (valid)
        updated[index] = slice("00:00:05,000", "00:00:06,000");
    QCOMPARE(edit.timeSlices(), updated);

    edit.delTimeSlice(index);
    if (valid)
        updated.removeAt(index);
    QCOMPARE(edit.timeSlices(), updated);
    QCOMPARE(edit.getTimeSliceCount(), updated.size());
}

void TestWatermarkRemoveCommand::managerOwnsAndDeletes()
{
    WatermarkMaskEditManager manager;
    QCOMPARE(manager.getCount(), 0);
    QVERIFY(!manager.getCurrentMaskEdit());
    WatermarkMaskEdit *first = manager.reset();
    QCOMPARE(manager.getCount(), 1);
    QCOMPARE(manager.getCurrentMaskEdit(), first);
    QCOMPARE(first->getOriginRect(), QRect(QPoint(1, 1), QPoint(100, 100)));
    QVERIFY(first->getEditRect().isNull());
    QCOMPARE(first->editMode(), int(WatermarkMaskEdit::Outside));

    WatermarkMaskEdit *second = manager.createWatermarkMaskEdit(QRect(10, 10, 50, 50));
    // Starts as first, so an index past the end, 2 of two edits, shows that out is left alone.
    WatermarkMaskEdit *out = first;
    manager.getWatermarkMaskEdit(2, &out);
    QCOMPARE(out, first);
    manager.getWatermarkMaskEdit(1, &out);
    QCOMPARE(out, second);
    // Hover belongs to one edit at a time: setting it on first clears it on second, and a null
    // pointer clears it altogether.
    manager.setWatermarkMaskEditHover(second, true);
    manager.setWatermarkMaskEditHover(first, true);
    QVERIFY(first->isHover());
    QVERIFY(!second->isHover());
    manager.setWatermarkMaskEditHover(nullptr, true);
    QVERIFY(!first->isHover());

    // Taken out without being destroyed, and still current.
    manager.delWatermarkMaskEdit(second);
    QCOMPARE(manager.getCount(), 1);
    QCOMPARE(manager.getCurrentMaskEdit(), second);
    // The current edit is no longer in the list, so the count stays at 1 and first becomes
    // current.
    manager.delCurrentWatermarkMaskEdit();
    QCOMPARE(manager.getCurrentMaskEdit(), first);
    QCOMPARE(manager.getCount(), 1);
    // Taking it out left its deletion to the caller. The delete waits until the manager has moved
    // its current pointer away.
    delete second;

    manager.delCurrentWatermarkMaskEdit();
    QCOMPARE(manager.getCount(), 0);
    QVERIFY(!manager.getCurrentMaskEdit());
    manager.delCurrentWatermarkMaskEdit();
    QCOMPARE(manager.getCount(), 0);
}

void TestWatermarkRemoveCommand::filterChain_data()
{
    QTest::addColumn<QList<MaskRect>>("rects");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("chain");

    // Corners are inclusive: 109 - 10 + 1 = 100 wide and 69 - 20 + 1 = 50 high.
    const QRect box(QPoint(10, 20), QPoint(109, 69));
    // Starts round down and ends round up, so whole seconds cover the slice: 1.5 becomes 1 and 4.2
    // becomes 5. Each between() yields 1 or 0, and their sum enables the filter inside either
    // slice.
    QTest::newRow("two slices") << QList<MaskRect>{{box,
                                                    {slice("00:00:01,500", "00:00:04,200"),
                                                     slice("00:01:00,000", "00:01:30,000")}}}
                                << false
                                << QStringLiteral("delogo=x=10:y=20:w=100:h=50:enable='between(t,1,5)+between(t,60,90)'");
    QTest::newRow("whole seconds") << QList<MaskRect>{{box, {slice("00:00:10,000", "00:00:20,000")}}} << false
                                   << QStringLiteral("delogo=x=10:y=20:w=100:h=50:enable='between(t,10,20)'");
    QTest::newRow("one millisecond past") << QList<MaskRect>{{box, {slice("00:00:10,999", "00:00:20,001")}}} << false
                                          << QStringLiteral("delogo=x=10:y=20:w=100:h=50:enable='between(t,10,21)'");
    QTest::newRow("unreadable times count as 0") << QList<MaskRect>{{box, {slice("later", "1:2")}}} << false
                                                 << QStringLiteral("delogo=x=10:y=20:w=100:h=50:enable='between(t,0,0)'");
    // One pixel stays free on each side, since delogo fills the box from the pixels around it: x
    // moves from 0 to 1, and 1 + 1918 = 1919 ends just inside the width of 1920.
    QTest::newRow("whole frame clamped") << QList<MaskRect>{{QRect(QPoint(0, 0), QPoint(1919, 1079)),
                                                             {slice("00:00:00,000", "00:00:01,000")}}}
                                         << false
                                         << QStringLiteral("delogo=x=1:y=1:w=1918:h=1078:enable='between(t,0,1)'");
    // Skipping a rectangle must not leave a stray comma, at the front here and at the end in the
    // next row.
    QTest::newRow("first without slices")
        << QList<MaskRect>{{box, {}}, {QRect(QPoint(5, 5), QPoint(14, 14)), {slice("00:00:02,000", "00:00:03,000")}}}
        << false << QStringLiteral("delogo=x=5:y=5:w=10:h=10:enable='between(t,2,3)'");
    QTest::newRow("last without slices")
        << QList<MaskRect>{{QRect(QPoint(5, 5), QPoint(14, 14)), {slice("00:00:02,000", "00:00:03,000")}}, {box, {}}}
        << false << QStringLiteral("delogo=x=5:y=5:w=10:h=10:enable='between(t,2,3)'");
    QTest::newRow("none included") << QList<MaskRect>{{box, {}}} << false << QString();
    // A picture has no time axis, so slices are ignored and no enable is written. The box past the
    // corner is cut to 1919 - 1900 = 19 by 1079 - 1000 = 79.
    QTest::newRow("picture takes every rectangle without times")
        << QList<MaskRect>{{box, {slice("00:00:01,000", "00:00:02,000")}}, {QRect(QPoint(1900, 1000), QPoint(1950, 1090)), {}}}
        << true << QStringLiteral("delogo=x=10:y=20:w=100:h=50,delogo=x=1900:y=1000:w=19:h=79");
}

void TestWatermarkRemoveCommand::filterChain()
{
    QFETCH(QList<MaskRect>, rects);
    QFETCH(bool, picture);
    QFETCH(QString, chain);
    WatermarkMaskEditManager manager;
    fill(manager, rects);
    QCOMPARE(WatermarkRemoveCommand::filterChain(manager.edits(), picture, 1920, 1080), chain);
}

void TestWatermarkRemoveCommand::previewSpan_data()
{
    QTest::addColumn<QList<MaskRect>>("rects");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");

    const QRect box(QPoint(10, 20), QPoint(109, 69));
    // The span adds 5 s on both sides: 10 - 5 = 5 to 40 + 5 = 45, a length of 40.
    QTest::newRow("two slices in a minute")
        << QList<MaskRect>{{box, {slice("00:00:10,000", "00:00:20,000"), slice("00:00:30,000", "00:00:40,000")}}}
        << false << 60000 << 5 << 40;
    // 58 + 5 passes the end, so the end is the duration rounded up, 55.2 to 56, and 56 - 45 = 11.
    QTest::newRow("near the end") << QList<MaskRect>{{box, {slice("00:00:50,000", "00:00:58,000")}}} << false << 55200
                                  << 45 << 11;
    QTest::newRow("near the start") << QList<MaskRect>{{box, {slice("00:00:02,000", "00:00:03,000")}}} << false
                                    << 60000 << 0 << 8;
    // A first rectangle without slices holds the start at 0; the end still comes from the second,
    // 40 + 5 = 45.
    QTest::newRow("only the second rectangle has slices")
        << QList<MaskRect>{{box, {}}, {box, {slice("00:00:30,000", "00:00:40,000")}}} << false << 60000 << 0 << 45;
    // Earliest start and latest end over all rectangles: 20 - 5 = 15, and 50.5 + 5 rounded up is
    // 56, so 41.
    QTest::newRow("later rectangles widen the span")
        << QList<MaskRect>{{box, {slice("00:00:30,000", "00:00:40,000")}}, {box, {slice("00:00:20,000", "00:00:50,500")}}}
        << false << 120000 << 15 << 41;
    QTest::newRow("picture") << QList<MaskRect>{{box, {slice("00:00:30,000", "00:00:40,000")}}} << true << 0 << 0 << 0;
}

void TestWatermarkRemoveCommand::previewSpan()
{
    QFETCH(QList<MaskRect>, rects);
    QFETCH(bool, picture);
    QFETCH(int, durationMs);
    QFETCH(int, start);
    QFETCH(int, length);
    WatermarkMaskEditManager manager;
    fill(manager, rects);
    const auto span = WatermarkRemoveCommand::previewSpan(manager.edits(), picture, durationMs);
    QCOMPARE(span.startSeconds, start);
    QCOMPARE(span.lengthSeconds, length);
}

void TestWatermarkRemoveCommand::commandLines()
{
    const QString chain = QStringLiteral("delogo=x=1:y=1:w=10:h=10");
    QCOMPARE(WatermarkRemoveCommand::removalArguments(QStringLiteral("/v/in.mp4"), chain, QStringLiteral("/v/out.mp4")),
             (QStringList{"-i", "/v/in.mp4", "-vf", chain, "-c:a", "copy", "-y", "/v/out.mp4"}));
    WatermarkRemoveCommand::PreviewSpan span;
    span.startSeconds = 5;
    span.lengthSeconds = 40;
    // With -ss after -i ffmpeg decodes from the beginning and discards up to that point, so t in
    // the filter still counts from the start of the video.
    QCOMPARE(WatermarkRemoveCommand::previewArguments(QStringLiteral("/v/in.mp4"), span, chain),
             (QStringList{"-i", "/v/in.mp4", "-ss", "5", "-t", "40", "-vf", chain}));
}

void TestWatermarkRemoveCommand::outputPaths_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("absolute") << "/out/a.mp4" << "/Movies/clip.mp4" << "/out/a.mp4";
    QTest::newRow("doubled separator") << "/Movies//clip.mp4" << "/Movies/clip.mp4" << "/Movies/clip.mp4";
    QTest::newRow("relative goes beside the video") << "done/a.mp4" << "/Movies/clip.mp4" << "/Movies/done/a.mp4";
    // As an absolute path the name can no longer be read as an option by ffmpeg.
    QTest::newRow("a dash is a file") << "-a.mp4" << "/Movies/clip.mp4" << "/Movies/-a.mp4";
    QTest::newRow("empty stays empty") << "" << "/Movies/clip.mp4" << "";
}

void TestWatermarkRemoveCommand::outputPaths()
{
    QFETCH(QString, typed);
    QFETCH(QString, video);
    QFETCH(QString, resolved);
    QCOMPARE(WatermarkRemoveCommand::resolvedPath(typed, video), resolved);
    QCOMPARE(WatermarkRemoveCommand::suggestedOutputPath(QStringLiteral("/Movies/clip.final.mp4"), QStringLiteral("mp4")),
             QStringLiteral("/Movies/clip.final_removewatermark.mp4"));
    QCOMPARE(WatermarkRemoveCommand::suggestedOutputPath(QString(), QStringLiteral("mp4")), QString());
}

void TestWatermarkRemoveCommand::geometryWithoutSizes_data()
{
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QSize>("editor");
    QTest::addColumn<QRect>("toVideo");  // of the editor's 100,50 200x100
    QTest::addColumn<QRect>("toEditor"); // of the frame's 1040,40 200x80
    // The frame is twice the editor size, so 100,50 200x100 doubles on the way in and 1040,40
    // 200x80 halves on the way back.
    QTest::newRow("both known") << QSize(1280, 720) << QSize(640, 360) << QRect(200, 100, 400, 200)
                                << QRect(520, 20, 100, 40);
    // No frame size read yet, or an editor not laid out: nothing is placed.
    QTest::newRow("0x0 frame") << QSize(0, 0) << QSize(640, 360) << QRect() << QRect();
    QTest::newRow("frame of no height") << QSize(1280, 0) << QSize(640, 360) << QRect() << QRect();
    QTest::newRow("0x0 editor") << QSize(1280, 720) << QSize(0, 0) << QRect() << QRect();
    // QSize() is -1 by -1, so a test for zero alone would let it through.
    QTest::newRow("invalid editor") << QSize(1280, 720) << QSize() << QRect() << QRect();
}

void TestWatermarkRemoveCommand::geometryWithoutSizes()
{
    QFETCH(QSize, video);
    QFETCH(QSize, editor);
    QFETCH(QRect, toVideo);
    QFETCH(QRect, toEditor);
    QCOMPARE(WatermarkMaskGeometry::toVideo(QRect(100, 50, 200, 100), video, editor), toVideo);
    QCOMPARE(WatermarkMaskGeometry::toEditor(QRect(1040, 40, 200, 80), video, editor), toEditor);
    // The editor has no part in this: 1040 + 200 = 1240 and 40 + 80 = 120 fit 1280x720 even in the
    // rows without a usable editor.
    QCOMPARE(WatermarkMaskGeometry::fitsFrame(QRect(1040, 40, 200, 80), video), video == QSize(1280, 720));
}

QTEST_GUILESS_MAIN(TestWatermarkRemoveCommand)
#include "tst_watermarkremovecommand.moc"
