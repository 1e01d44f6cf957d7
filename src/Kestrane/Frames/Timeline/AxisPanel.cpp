/*
 * Paints the timeline (ruler, band of blocks, waves or spectrum picture, marks) and lets the mouse
 * retime blocks and adjust the selected time range. Times are kept in milliseconds and become
 * pixels only through mapTimeToPos and mapPosToTime. Painting, hit testing and snapping ask the
 * block index for the blocks under a few columns and share one scratch list, m_hits, so a new
 * query overwrites the last result. A press picks a drag mode from what it hit, moves write
 * straight into the dragged block or the selection, and the release announces the outcome.
 */
#include "Timeline/AxisPanel.h"

#include "Core/DelayTask.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// How far outside a block's columns its edge pen and border markers reach;
// partial repaints (scrolling exposes thin strips) must include them.
constexpr int kBorderReach = 6;
// Also the distance in pixels within which a dragged time snaps to another edge.
constexpr int kGrip = 3; // pixels either side of an edge that grab it
// Length of a border marker's legs; it has to stay within kBorderReach, or partial repaints would
// cut markers off.
constexpr int kMarker = 5;

QPen makePen(const char *color, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen{ QColor(QLatin1String(color)) };
    pen.setWidth(width);
    pen.setStyle(style);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// The two-element arrays are indexed by a block's parity, so neighbours in sorted order get
// different colours.
struct Palette
{
    QColor rulerBackground{ QStringLiteral("#535353") };
    QPen light = makePen("#ddd", 1);
    QColor bandBackground{ QStringLiteral("#4c4c4c") };
    QColor blockFill{ QStringLiteral("#393939") };
    QPen selectedText = makePen("#3bffff", 1);
    QPen blockEdge = makePen("#666", 2);
    QColor wavesBackground{ QStringLiteral("#000") };
    QColor selectionBackground{ QStringLiteral("#fff") };
    QPen playMark = makePen("#ff00ff", 1);
    QPen flagLine = makePen("#ffff00", 1, Qt::DashLine);
    QColor parityColor[2] = { QColor(QStringLiteral("#ff0000")), QColor(QStringLiteral("#0000ff")) };
    QPen parityPen[2] = { makePen("#ff0000", 2, Qt::DashLine), makePen("#0000ff", 2, Qt::DashLine) };
    QPen markerPen[2] = { makePen("#ff0000", 1), makePen("#0000ff", 1) };
    QPen greyHalf = makePen("#666", 2, Qt::DashLine);
};

const Palette &timelineColors()
{
    static const Palette colors;
    return colors;
}

} // namespace

AxisPanel::AxisPanel(QWidget *parent)
    : QWidget(parent), m_redrawTask(new DelayTask(DelayTask::Restart, this))
{
    // Queued connections and signal spies know the block pointer by the name the signals use.
    static const int registered = qRegisterMetaType<AxisDialogBlock *>("AxisPanel::DialogBlock*");
    Q_UNUSED(registered)
    m_redrawTask->setDelayTime(10);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // shape over an edge.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel of an exposed rectangle is painted
    updateWidth();
}

AxisPanel::~AxisPanel() = default;

// Truncates to a whole pixel, so mapping to a position and back can lose almost a pixel's worth of
// time: at 50 px/s, 1010 ms gives pixel 50, which maps back to 1000 ms.
int AxisPanel::mapTimeToPos(int ms) const
{
    // Double precision keeps single milliseconds exact on axes of many hours.
    return static_cast<int>(ms * static_cast<double>(m_horizontalScale) / 1000.0);
}

int AxisPanel::mapPosToTime(int x) const
{
    return static_cast<int>(x * 1000.0 / static_cast<double>(m_horizontalScale));
}

void AxisPanel::updateWidth()
{
    // Computed and capped as a double, because the product for a very long axis may not fit an
    // int.
    const double width = m_timeLength * static_cast<double>(m_horizontalScale) / 1000.0;
    setFixedWidth(static_cast<int>(std::min<double>(width, QWIDGETSIZE_MAX)));
}

void AxisPanel::requestSort()
{
    // Whether a sort is due is asked when the task runs, not when it is requested, so a sort that
    // a query has already done in between is not repeated.
    m_redrawTask->doTask([this]() {
        // Blocks put in, taken out or retimed in place need no sort.
        if (m_blocks.isSortDue())
            m_blocks.sort();
        update();
    });
}

// ---- blocks ----

void AxisPanel::addDialogBlock(DialogBlock *block)
{
    if (!block)
        return;
    // Read before add, which takes ownership and deletes a block whose key is already present;
    // after the call the pointer may be dangling.
    const int end = block->end;
    if (!m_blocks.add(block))
        return;
    // Adding a block only ever lengthens the axis; a shorter one takes an explicit setTimeLength.
    if (end > m_timeLength)
        setTimeLength(end);
    requestSort();
}

void AxisPanel::removeDialogBlock(qint64 key)
{
    DialogBlock *block = m_blocks.find(key);
    if (!block)
        return;
    // The drag and the selection hold plain pointers into the index, so both are dropped before
    // the block is deleted.
    if (block == m_draggedBlock)
        endDrag();
    if (block == m_selectedBlock)
        m_selectedBlock = nullptr;
    m_blocks.remove(key);
    requestSort();
}

void AxisPanel::clearDialogBlocks()
{
    // Has to come before the clear, for the same reason as in removeDialogBlock: no pointer to a
    // block may outlive it.
    endDrag();
    m_selectedBlock = nullptr;
    m_blocks.clear();
    requestSort();
}

void AxisPanel::updateDialogBlock(const DialogBlock &block)
{
    DialogBlock *own = m_blocks.find(block.key);
    if (!own)
        return;
    // The values are copied into the block already in the index, so pointers to it held by the
    // selection or a drag stay valid.
    own->text = block.text;
    // A text change, or times that keep the block's place, need no sort of
    // every block: only a repaint.
    if ((own->start == block.start && own->end == block.end) || m_blocks.changeTimes(own, block.start, block.end)) {
        update();
        return;
    }
    requestSort();
}

AxisPanel::DialogBlock *AxisPanel::findDialogBlockByKey(qint64 key) const
{
    return m_blocks.find(key);
}

// Both ends of a block count as inside it, and of several matches the one added first wins. At
// 2000 ms, blocks 1000 to 2000 and 2000 to 3000 both match, and their order of adding decides.
AxisPanel::DialogBlock *AxisPanel::findDialogBlockByTime(int ms) const
{
    m_blocks.overlapping(ms, ms, &m_hits);
    for (const AxisBlockIndex::Hit &hit : m_hits) {
        if (hit.block->start <= ms && ms <= hit.block->end)
            return hit.block;
    }
    return nullptr;
}

void AxisPanel::setSelectedDialogBlock(qint64 key)
{
    // An unknown key clears the selection.
    m_selectedBlock = m_blocks.find(key);
    update();
}

// Finds the blocks that may touch the columns left to right. At 50 px/s, columns 100 to 199 ask
// for 1999 to 4001 ms. The result can hold a block that just misses the columns, so callers still
// compare pixels.
void AxisPanel::blocksInColumns(int left, int right, std::vector<AxisBlockIndex::Hit> *out) const
{
    // x(t) truncates, so x(end) >= left needs end >= T(left) and x(start) <= right
    // needs start <= T(right + 1); one ms either side covers rounding.
    m_blocks.overlapping(mapPosToTime(left) - 1, mapPosToTime(right + 1) + 1, out);
}

// ---- images, scales, marks ----

void AxisPanel::loadWavesImage(const QImage &image, float pixelsPerSecond)
{
    m_waves.image.setImage(image);
    // The picture's own density, independent of the axis scale; paintPicture stretches by the
    // ratio of the two, so zooming the axis needs no new picture.
    m_waves.scale = pixelsPerSecond;
    m_waves.loaded = true;
    update();
}

void AxisPanel::loadSpectrumImage(const QImage &image, float pixelsPerSecond)
{
    m_spectrum.image.setImage(image);
    m_spectrum.scale = pixelsPerSecond;
    m_spectrum.loaded = true;
    update();
}

void AxisPanel::clearImage()
{
    m_waves.image.clear();
    m_waves.loaded = false;
    m_spectrum.image.clear();
    m_spectrum.loaded = false;
    update();
}

void AxisPanel::switchWaves()
{
    m_showWaves = !m_showWaves;
    update();
}

qint64 AxisPanel::imageBytes() const
{
    return m_waves.image.bytesUsed() + m_spectrum.image.bytesUsed();
}

void AxisPanel::setHorizontalScale(float pixelsPerSecond)
{
    // Near-equal scales are ignored, which also spares listeners a signal when nothing visible
    // changed.
    if (std::fabs(pixelsPerSecond - m_horizontalScale) < 0.01f)
        return;
    m_horizontalScale = pixelsPerSecond;
    updateWidth();
    // Milliseconds between labelled ticks, chosen so that labels keep their distance: 5000 at 20
    // px/s and 2000 at 50 px/s are both 100 px, 1000 at 80 px/s is 80 px.
    m_tickStep = pixelsPerSecond <= 20 ? 5000 : pixelsPerSecond <= 70 ? 2000 : 1000;
    emit scaleChanged(m_horizontalScale, m_verticalScale);
    update();
}

void AxisPanel::setVerticalScale(float factor)
{
    if (std::fabs(factor - m_verticalScale) < 0.01f)
        return;
    m_verticalScale = factor;
    emit scaleChanged(m_horizontalScale, m_verticalScale);
    update();
}

void AxisPanel::setTimeLength(int ms)
{
    m_timeLength = ms;
    updateWidth();
}

void AxisPanel::setPlayTime(int ms)
{
    if (ms == m_playTime)
        return;
    // Only the columns of the old and the new mark change.
    const int before = m_playTime;
    m_playTime = ms;
    emit playTimeChanged();
    // Three columns, the mark's own and one either side, from the waves area down, since the mark
    // is not drawn above it. A negative time means no mark, so there is nothing to erase or draw.
    if (before >= 0)
        update(mapTimeToPos(before) - 1, kWavesTop, 3, height() - kWavesTop);
    if (ms >= 0)
        update(mapTimeToPos(ms) - 1, kWavesTop, 3, height() - kWavesTop);
}

void AxisPanel::setFlagTime(int ms)
{
    m_flagTime = ms;
    update();
}

void AxisPanel::setSelectionAreaTimeRange(int from, int to)
{
    // -1 at either end stands for no selection.
    m_selectionFrom = from;
    m_selectionTo = to;
    update();
}

// ---- painting ----

void AxisPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect rect = event->rect();
    const int left = rect.left();
    const int right = rect.right();
    // The panel's own bottom row, not the exposed one, so that a partial
    // repaint lays the picture out exactly as a full one does.
    const int bottom = height() - 1;
    const Palette &colors = timelineColors();

    paintRuler(painter, left, right);
    // The hits serve both paintBlocks and paintBorders further down, so nothing called in between
    // may run another block query. The widened range brings in blocks whose edge lies just outside
    // the strip but whose markers reach into it.
    blocksInColumns(left - kBorderReach, right + kBorderReach, &m_hits);
    paintBlocks(painter, rect, m_hits);

    // Filled even when a picture follows, because the picture may end before the right edge or be
    // missing, and the widget promises to paint each exposed pixel itself.
    painter.fillRect(QRect(QPoint(left, kWavesTop), QPoint(right, bottom)), colors.wavesBackground);
    // Whatever picture loaded is shown, even when the other one failed.
    if (shownPicture().loaded)
        paintPicture(painter, left, right, kWavesTop, bottom, false);
    // Selection, borders and marks belong to an active waves area; hitTarget applies the same
    // condition, so nothing undrawn can be grabbed there.
    if (!wavesAreaActive())
        return;

    if (m_selectionFrom != -1 && m_selectionTo != -1 && m_selectionFrom != m_selectionTo) {
        const int x1 = mapTimeToPos(std::min(m_selectionFrom, m_selectionTo));
        const int x2 = mapTimeToPos(std::max(m_selectionFrom, m_selectionTo));
        const QRect area(QPoint(x1, kWavesTop), QPoint(x2, bottom));
        // The selection shows as the picture with its colours inverted on a white ground,
        // repainted only where it meets the exposed strip.
        if (area.intersects(rect)) {
            painter.fillRect(area.intersected(rect), colors.selectionBackground);
            if (shownPicture().loaded)
                paintPicture(painter, std::max(x1, left), std::min(x2, right), kWavesTop, bottom, true);
        }
    }
    paintBorders(painter, left, right, bottom, m_hits);
    if (m_playTime >= 0)
        paintVerticalMark(painter, m_playTime, colors.playMark, bottom);
    if (m_flagTime >= 0) {
        const int x = mapTimeToPos(m_flagTime);
        if (left <= x && x <= right)
            paintVerticalMark(painter, m_flagTime, colors.flagLine, bottom);
    }
}

void AxisPanel::paintRuler(QPainter &painter, int left, int right) const
{
    const Palette &colors = timelineColors();
    painter.fillRect(QRect(QPoint(left, 0), QPoint(right, kRulerBottom)), colors.rulerBackground);
    painter.setPen(colors.light);
    painter.drawLine(left, kRulerLine, right, kRulerLine);
    // Ten ticks to a labelled interval: 200 ms apart for a step of 2000.
    const int step = std::max(1, m_tickStep / 10);
    // Start one label's width to the left: a label whose tick lies left of a
    // thin exposed strip still reaches into it.
    const int labelWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("00:00:00"));
    // Rounded down to a multiple of the step, so ticks fall on the same times whichever strip is
    // exposed: with a step of 200, 1370 starts at 1200. The position is computed anew from t for
    // each tick, so truncation does not add up along the axis.
    int t = std::max(0, mapPosToTime(left - labelWidth)) / step * step;
    for (int x = mapTimeToPos(t); x <= right; t += step, x = mapTimeToPos(t)) {
        const bool labelled = t % m_tickStep == 0;
        painter.drawLine(x, kRulerLine, x, labelled ? 28 : 32);
        if (labelled)
            painter.drawText(QPoint(x, 23), QTime(0, 0).addMSecs(t).toString(QStringLiteral("hh:mm:ss")));
    }
}

void AxisPanel::paintBlocks(QPainter &painter, const QRect &rect,
                            const std::vector<AxisBlockIndex::Hit> &hits) const
{
    const Palette &colors = timelineColors();
    painter.fillRect(QRect(QPoint(rect.left(), kBandTop), QPoint(rect.right(), kWavesTop)),
                     colors.bandBackground);
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    const QLocale english(QLocale::English);
    // Hits come in the order of adding, so where blocks overlap the one added later covers the
    // earlier.
    for (const AxisBlockIndex::Hit &hit : hits) {
        const DialogBlock *block = hit.block;
        const int x1 = mapTimeToPos(block->start);
        const int x2 = mapTimeToPos(block->end);
        const QRect area(QPoint(x1, kBandTop), QPoint(x2, kBlockBottom));
        // One pixel more on either side, because the edge pen is two pixels wide and reaches past
        // the block's own columns.
        if (!area.adjusted(-1, 0, 1, 0).intersects(rect))
            continue;
        painter.fillRect(area, colors.blockFill);
        // Leaves the edge lines clear of text; a block up to 3 px wide shows only its fill and
        // edges. The first line of the text is the duration in milliseconds with English digit
        // grouping whatever the system locale, 2500 as 2,500.
        if (x2 - x1 - 3 > 0) {
            painter.setPen(block == m_selectedBlock ? colors.selectedText : colors.light);
            // drawText keeps the words inside the rectangle, so long texts
            // never spill over the neighbours or into the waves area.
            painter.drawText(QRect(x1 + 2, 39, x2 - x1 - 3, 55), Qt::AlignLeft | Qt::TextWordWrap,
                             english.toString(block->end - block->start) + QLatin1Char('\n') + block->text);
        }
        painter.setPen(colors.blockEdge);
        painter.drawLine(x1, kBandTop, x1, kBlockBottom);
        painter.drawLine(x2, kBandTop, x2, kBlockBottom);
    }
}

// Draws the shown picture's part for the columns left to right, stretched to the axis scale;
// beyond the picture's end the background stays.
void AxisPanel::paintPicture(QPainter &painter, int left, int right, int top, int bottom, bool inverted) const
{
    const Picture &picture = shownPicture();
    const TimelineImage &image = picture.image;
    if (image.isNull() || picture.scale <= 0 || right < left)
        return;
    // Picture pixels per axis pixel. For a picture of 100 px/s on an axis of 50 px/s k is 2, so
    // columns 100 to 149 take picture columns 200 to 299 and land at x 100 with width 50.
    const double k = static_cast<double>(picture.scale) / static_cast<double>(m_horizontalScale);
    const int sx = static_cast<int>(left * k);
    if (sx >= image.width())
        return;
    // The columns that cover left to right, laid out at their exact place
    // (column c at x = c / k), so that neighbouring strips meet without seams.
    const int sxEnd = std::max(sx + 1, static_cast<int>(std::ceil((right + 1) * k)));
    const int h = image.height();
    const double v = std::max(1.0f, m_verticalScale);
    // The vertical zoom shows 1/v of the rows. With 200 rows and v = 2 that is 100 rows: 50 to 149
    // of the waveform, 100 to 199 of the spectrogram.
    const int sh = std::max(1, static_cast<int>(h / v));
    // Zooming the waveform keeps its middle, the spectrogram its bottom (the low frequencies).
    const int sy = m_showWaves ? static_cast<int>(h * (v - 1) * 0.5 / v) : static_cast<int>(h * (v - 1) / v);
    QImage part = image.copy(QRect(sx, sy, sxEnd - sx, sh));
    if (inverted)
        part.invertPixels(QImage::InvertRgb);
    const QRectF target(sx / k, top, (sxEnd - sx) / k, bottom - top + 1);
    painter.save();
    // The target starts on a whole picture column and may begin left of the strip: with k = 0.5
    // and left = 101, picture column 50 starts at x 100. The clip stops an inverted part from
    // spilling out of the selection, and restore lifts it before the marks are drawn.
    painter.setClipRect(QRect(QPoint(left, top), QPoint(right, bottom)), Qt::IntersectClip);
    painter.drawImage(target, part);
    painter.restore();
}

void AxisPanel::paintBorders(QPainter &painter, int left, int right, int bottom,
                             const std::vector<AxisBlockIndex::Hit> &hits) const
{
    const Palette &colors = timelineColors();
    // Has to match the middle used in hitTarget. A start border is coloured in the upper half and
    // an end border in the lower, which are the halves where each can be grabbed.
    const int mid = (bottom + kWavesTop) / 2;
    const int from = left - kBorderReach;
    const int to = right + kBorderReach;
    // Gathered by pen and drawn in one call each: on a zoomed-out dense
    // axis hundreds of borders share a screen.
    QVector<QLine> grey;
    QVector<QLine> colored[2];
    QVector<QPoint> markers[2]; // three corners per marker
    // A marker is a right-angled triangle with its corner on the border; dx and dy, each 1 or -1,
    // turn its legs towards the inside of the block.
    const auto addMarker = [&markers](int parity, int x, int y, int dx, int dy) {
        markers[parity] << QPoint(x, y) << QPoint(x + kMarker * dx, y) << QPoint(x, y + kMarker * dy);
    };
    for (const AxisBlockIndex::Hit &hit : hits) {
        const int parity = hit.parity;
        const int x1 = mapTimeToPos(hit.block->start);
        const int x2 = mapTimeToPos(hit.block->end);
        // The two edges are tested separately, as a long block may have just one of them in the
        // strip.
        if (from <= x1 && x1 <= to) {
            grey << QLine(x1, mid, x1, bottom);
            colored[parity] << QLine(x1, kWavesTop, x1, mid);
            addMarker(parity, x1, kRulerLine, 1, 1);
            addMarker(parity, x1, bottom, 1, -1);
        }
        if (from <= x2 && x2 <= to) {
            grey << QLine(x2, kWavesTop, x2, mid);
            colored[parity] << QLine(x2, mid, x2, bottom);
            addMarker(parity, x2, kRulerLine, -1, 1);
            addMarker(parity, x2, bottom, -1, -1);
        }
    }
    // Grey goes first so that it cannot hide colour. Where one block ends and the next starts at
    // the same pixel, the grey half of each lies under the coloured half of the other, and both
    // colours stay visible.
    painter.setPen(colors.greyHalf);
    painter.drawLines(grey);
    for (int parity = 0; parity < 2; ++parity) {
        painter.setPen(colors.parityPen[parity]);
        painter.drawLines(colored[parity]);
    }
    for (int parity = 0; parity < 2; ++parity) {
        painter.setPen(colors.markerPen[parity]);
        painter.setBrush(colors.parityColor[parity]);
        for (int i = 0; i + 2 < markers[parity].size(); i += 3)
            painter.drawPolygon(markers[parity].constData() + i, 3);
    }
    painter.setBrush(Qt::NoBrush);
}

void AxisPanel::paintVerticalMark(QPainter &painter, int ms, const QPen &pen, int bottom) const
{
    const int x = mapTimeToPos(ms);
    painter.setPen(pen);
    painter.drawLine(x, kWavesTop, x, bottom);
}

// ---- mouse ----

AxisPanel::Hit AxisPanel::hitTarget(const QPoint &point) const
{
    const int x = point.x();
    const int y = point.y();
    const bool inWaves = y > kWavesTop && wavesAreaActive();
    const int mid = (height() - 1 + kWavesTop) / 2;
    // Blocks are tried before the selection's edges, and among blocks the one added first wins.
    blocksInColumns(x - kGrip, x + kGrip, &m_hits);
    for (const AxisBlockIndex::Hit &hit : m_hits) {
        const int sx = mapTimeToPos(hit.block->start);
        const int ex = mapTimeToPos(hit.block->end);
        const bool onStart = sx - kGrip <= x && x <= sx + kGrip;
        const bool onEnd = ex - kGrip <= x && x <= ex + kGrip;
        if (kRulerLine <= y && y <= kWavesTop) {
            // The start is tested before the end, so it wins where the grips overlap. A block from
            // pixel 100 to 105 gives 97 to 103 to the start and 104 to 108 to the end, and has no
            // inside to grab.
            if (onStart)
                return { HitBlockStart, hit.block };
            if (onEnd)
                return { HitBlockEnd, hit.block };
            if (sx + kGrip <= x && x <= ex - kGrip)
                return { HitBlockInside, hit.block };
        } else if (inWaves) {
            if (y < mid && onStart)
                return { HitWavesStart, hit.block };
            if (y >= mid && onEnd)
                return { HitWavesEnd, hit.block };
        }
    }
    if (inWaves) {
        // Reached only when no block edge was hit; any other point of an active waves area counts
        // as open ground, where a press begins a new selection.
        const bool selection = m_selectionFrom != -1 && m_selectionTo != -1;
        if (selection && std::abs(x - mapTimeToPos(m_selectionFrom)) <= kGrip)
            return { HitSelectionFrom, nullptr };
        if (selection && std::abs(x - mapTimeToPos(m_selectionTo)) <= kGrip)
            return { HitSelectionTo, nullptr };
        return { HitWaves, nullptr };
    }
    return { HitNone, nullptr };
}

// Looks for an edge to snap to: first the selection's bounds, then the edges of other blocks. The
// first one within reach is taken, not the nearest. When snapping is on and nothing is near, out
// is left untouched, so a caller that uses it regardless must put the fallback in beforehand, as
// the edge drags do by passing t for both.
bool AxisPanel::tryAdjustTimeIfAdsorbNeeded(int ms, const DialogBlock *exclude, int &out) const
{
    if (!m_adsorbEnabled) {
        out = ms;
        return false;
    }
    const int p = mapTimeToPos(ms);
    // Measured in pixels, so the pull feels the same at any zoom: 3 px are 60 ms at 50 px/s but
    // 150 ms at 20 px/s.
    const auto near = [this, p](int candidate) { return std::abs(mapTimeToPos(candidate) - p) <= kGrip; };
    for (int bound : { m_selectionFrom, m_selectionTo }) {
        if (bound != -1 && near(bound)) {
            out = bound;
            return true;
        }
    }
    blocksInColumns(p - kGrip, p + kGrip, &m_hits);
    for (const AxisBlockIndex::Hit &hit : m_hits) {
        // Without this a dragged block would stick to its own edges.
        if (hit.block == exclude)
            continue;
        for (int candidate : { hit.block->start, hit.block->end }) {
            if (near(candidate)) {
                out = candidate;
                return true;
            }
        }
    }
    return false;
}

void AxisPanel::mousePressEvent(QMouseEvent *event)
{
    // The fixed point for what follows: moves measure a block's shift and a new selection from
    // here, and the release compares against it.
    m_pressPos = event->pos();
    if (event->button() == Qt::LeftButton) {
        const Hit hit = hitTarget(event->pos());
        switch (hit.kind) {
        case HitBlockStart:
        case HitWavesStart:
            m_dragMode = DragStart;
            break;
        case HitBlockEnd:
        case HitWavesEnd:
            m_dragMode = DragEnd;
            break;
        case HitBlockInside:
            m_dragMode = DragMove;
            break;
        case HitSelectionFrom:
            m_dragMode = DragSelectionFrom;
            break;
        case HitSelectionTo:
            m_dragMode = DragSelectionTo;
            break;
        case HitWaves:
            // The old selection is dropped at once, but a new one appears only with the first
            // move; a plain click just sets the flag.
            m_dragMode = DragNewSelection;
            m_selectionFrom = -1;
            m_selectionTo = -1;
            m_flagTime = mapPosToTime(event->pos().x());
            update();
            break;
        case HitNone:
            break;
        }
        // Relies on the three block modes standing next to each other in the enumeration, from
        // DragStart to DragMove.
        if (hit.block && m_dragMode >= DragStart && m_dragMode <= DragMove) {
            m_draggedBlock = hit.block;
            // The times at the press are the base for moving the whole block and what the release
            // compares with to tell whether anything changed.
            m_pressStart = hit.block->start;
            m_pressEnd = hit.block->end;
            // Until endDrag the moves change the block's times without telling the index; floating
            // keeps queries right meanwhile.
            m_blocks.setFloating(hit.block);
        }
    }
    QWidget::mousePressEvent(event);
}

void AxisPanel::mouseMoveEvent(QMouseEvent *event)
{
    const int x = event->pos().x();
    int t = mapPosToTime(x);
    DialogBlock *block = m_draggedBlock;
    switch (m_dragMode) {
    case DragNone: {
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (hitTarget(event->pos()).kind) {
        case HitBlockInside: shape = Qt::SizeAllCursor; break;
        case HitWaves:
        case HitNone: break;
        default: shape = Qt::SizeHorCursor; break;
        }
        // Set only on a change, since this runs at each move of the pointer.
        if (cursor().shape() != shape)
            setCursor(shape);
        break;
    }
    case DragStart:
        tryAdjustTimeIfAdsorbNeeded(t, block, t);
        t = std::max(0, t); // a block never starts before the axis
        if (t < block->end) {
            block->start = t;
        } else {
            // Collapses to zero length first, and the next move pulls the other edge. With 1000 to
            // 2000 and the start dragged to 2300, the block becomes 2000 to 2000, then 2000 to
            // 2300, so start never passes end.
            block->start = block->end;
            m_dragMode = DragEnd; // pulled over the other edge: the block flips
        }
        break;
    case DragEnd:
        tryAdjustTimeIfAdsorbNeeded(t, block, t);
        if (t > block->start) {
            block->end = t;
        } else {
            block->end = block->start;
            m_dragMode = DragStart;
        }
        break;
    case DragMove: {
        const int duration = block->end - block->start;
        // Moved by the pointer's distance in time from the press, so a press
        // that wobbles without moving sideways leaves the times as they were.
        block->start = m_pressStart + t - mapPosToTime(m_pressPos.x());
        block->end = block->start + duration;
        int snapped = 0;
        // The start has the first say and the end is tried only when the start finds nothing;
        // either way the duration is kept. A block at 1500 to 2500 whose end snaps to 2520 becomes
        // 1520 to 2520.
        if (tryAdjustTimeIfAdsorbNeeded(block->start, block, snapped)) {
            block->start = snapped;
            block->end = snapped + duration;
        } else if (tryAdjustTimeIfAdsorbNeeded(block->end, block, snapped)) {
            block->end = snapped;
            block->start = snapped - duration;
        }
        // Comes after snapping, so that an end snapped close to 0 cannot leave the start negative.
        if (block->start < 0) {
            block->start = 0;
            block->end = duration;
        }
        break;
    }
    case DragNewSelection: {
        // The anchor stays at the press, so the selection can grow to either side of it and its
        // bounds remain in order.
        const int anchor = mapPosToTime(m_pressPos.x());
        m_selectionFrom = std::max(0, std::min(anchor, t));
        m_selectionTo = std::max(anchor, t);
        break;
    }
    case DragSelectionFrom:
        if (t < m_selectionTo) {
            m_selectionFrom = std::max(0, t);
        } else {
            // Flips like a block's edge does: the bounds meet and the drag goes on with the other
            // one.
            m_selectionFrom = m_selectionTo;
            m_dragMode = DragSelectionTo;
        }
        break;
    case DragSelectionTo:
        if (t > m_selectionFrom) {
            m_selectionTo = t;
        } else {
            m_selectionTo = m_selectionFrom;
            m_dragMode = DragSelectionFrom;
        }
        break;
    }
    if (m_dragMode != DragNone)
        update();
    QWidget::mouseMoveEvent(event);
}

void AxisPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Copied first, because endDrag resets both. It runs before the signals so that a handler
    // which updates or removes the block meets no drag in progress.
    const DragMode mode = m_dragMode;
    DialogBlock *block = m_draggedBlock;
    const bool moved = event->pos().x() != m_pressPos.x();
    endDrag();
    if (block && (mode == DragStart || mode == DragEnd || mode == DragMove)) {
        // A line that came in before 0 (shifted times) leaves a drag starting at 0.
        block->start = std::max(0, block->start);
        // Follows the clamp of the start: a block from -500 to -100 ends up as 0 to 0, not with
        // its end before its start.
        block->end = std::max(block->start, block->end);
        // Decided by the times, not by where the pointer let go: a drag that
        // went and came back changed nothing, and any change must reach the table.
        if (block->start != m_pressStart || block->end != m_pressEnd) {
            // Kept because the block may be gone once the signal returns.
            const qint64 key = block->key;
            emit dialogBlockChanged(block);
            // The handler may have replaced or removed the block; look it up again.
            m_selectedBlock = m_blocks.find(key);
            update();
            if (m_selectedBlock)
                emit dialogBlockSelected(m_selectedBlock);
        }
    } else if ((mode == DragSelectionFrom || mode == DragSelectionTo) && moved) {
        emit selectionAreaAdjusted();
    }
    QWidget::mouseReleaseEvent(event);
}

void AxisPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    const Hit hit = hitTarget(event->pos());
    if (hit.kind == HitBlockInside) {
        // Selects the block and also makes its span the selected time range.
        m_selectedBlock = hit.block;
        m_selectionFrom = hit.block->start;
        m_selectionTo = hit.block->end;
        emit dialogBlockSelected(hit.block);
        update();
    }
    // Qt's default handler calls mousePressEvent, so a drag mode is set again here and the second
    // release ends it.
    QWidget::mouseDoubleClickEvent(event);
}

// Returns to the state without a drag. Whoever deletes blocks calls it first, as both
// m_draggedBlock and the index's floating pointer may refer to one; moves that follow with the
// button still down then only update the cursor.
void AxisPanel::endDrag()
{
    m_dragMode = DragNone;
    m_draggedBlock = nullptr;
    m_blocks.setFloating(nullptr);
}
