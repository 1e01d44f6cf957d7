#pragma once

#include "Timeline/AxisBlockIndex.h"
#include "Timeline/AxisDialogBlock.h"
#include "Timeline/TimelineImage.h"

#include <QPoint>
#include <QWidget>

#include <vector>

class DelayTask;
class QPainter;

// The drawing surface of the editing page's timeline: x is time at a
// horizontal scale in pixels per second; from the top a time ruler, a band
// with one block per subtitle line, and the waveform or spectrogram below,
// with the selection area, block borders, play mark and flag line over it.
// The user drags block edges, whole blocks and the selection with the mouse.
// Times are ms. GUI thread only.
class AxisPanel : public QWidget
{
    Q_OBJECT

public:
    using DialogBlock = AxisDialogBlock;

    enum HitKind {
        HitBlockStart = 0,   // block band, on a block's start edge
        HitBlockEnd = 1,     // block band, on a block's end edge
        HitBlockInside = 2,  // block band, inside a block
        HitWavesStart = 3,   // waves area, upper half, on a block's start border
        HitWavesEnd = 4,     // waves area, lower half, on a block's end border
        HitSelectionFrom = 5,
        HitSelectionTo = 6,
        HitWaves = 7,        // waves area, elsewhere
        HitNone = 8,
    };

    struct Hit
    {
        HitKind kind = HitNone;
        DialogBlock *block = nullptr;
    };

    explicit AxisPanel(QWidget *parent = nullptr);
    ~AxisPanel() override;

    // Takes ownership of block; a block whose key is present is refused (and deleted).
    void addDialogBlock(DialogBlock *block);
    void removeDialogBlock(qint64 key);
    // Removes every block at once (the table was cleared or reloaded).
    void clearDialogBlocks();
    // Copies start, end and text into the block with the same key.
    void updateDialogBlock(const DialogBlock &block);
    DialogBlock *findDialogBlockByKey(qint64 key) const;
    // The first added block with start <= ms <= end, or null.
    DialogBlock *findDialogBlockByTime(int ms) const;
    void setSelectedDialogBlock(qint64 key);
    DialogBlock *selectedDialogBlock() const { return m_selectedBlock; }
    int dialogBlockCount() const { return m_blocks.size(); }

    void loadWavesImage(const QImage &image, float pixelsPerSecond);
    void loadSpectrumImage(const QImage &image, float pixelsPerSecond);
    void clearImage();
    void switchWaves();
    bool isShowWaves() const { return m_showWaves; }
    bool isWavesLoaded() const { return m_waves.loaded; }
    // Whether both pictures are packed into their tiles (packing runs in the
    // thread pool after a load; until then they paint from the image given).
    bool imagesPacked() const { return m_waves.image.isPacked() && m_spectrum.image.isPacked(); }
    bool isSpectrumLoaded() const { return m_spectrum.loaded; }
    // Bytes held by both pictures (packed tiles and unpacked cache).
    qint64 imageBytes() const;

    void setHorizontalScale(float pixelsPerSecond);
    void setVerticalScale(float factor);
    float horizontalScale() const { return m_horizontalScale; }
    float verticalScale() const { return m_verticalScale; }
    void setTimeLength(int ms);
    int timeLength() const { return m_timeLength; }
    int tickStep() const { return m_tickStep; }

    int playTime() const { return m_playTime; }
    void setFlagTime(int ms);
    int flagTime() const { return m_flagTime; }
    void setSelectionAreaTimeRange(int from, int to);
    int selectionAreaFrom() const { return m_selectionFrom; }
    int selectionAreaTo() const { return m_selectionTo; }
    void setAdsorbEnabled(bool enabled) { m_adsorbEnabled = enabled; }
    bool isAdsorbEnabled() const { return m_adsorbEnabled; }
    int wavesAreaTop() const { return kWavesTop; }

    int mapTimeToPos(int ms) const;
    int mapPosToTime(int x) const;

    Hit hitTarget(const QPoint &point) const;
    // Snapping: when a selection bound or another block's edge lies within
    // 3 px of ms, out gets that time and the answer is true.
    bool tryAdjustTimeIfAdsorbNeeded(int ms, const DialogBlock *exclude, int &out) const;

public slots:
    // The player's precise time; the page connects the player's time signal here.
    void setPlayTime(int ms);

signals:
    void scaleChanged(float horizontal, float vertical);
    void playTimeChanged();
    // A drag of an edge or of a whole block ended with new times (the panel's own block).
    void dialogBlockChanged(AxisPanel::DialogBlock *block);
    void dialogBlockSelected(AxisPanel::DialogBlock *block);
    void selectionAreaAdjusted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum DragMode {
        DragNone = 0,
        DragStart = 1,
        DragEnd = 2,
        DragMove = 3,
        DragNewSelection = 4,
        DragSelectionFrom = 5,
        DragSelectionTo = 6,
    };

    struct Picture
    {
        TimelineImage image;
        float scale = 100;
        bool loaded = false;
    };

    static constexpr int kRulerBottom = 35;
    static constexpr int kRulerLine = 36;
    static constexpr int kBandTop = 37;
    static constexpr int kBlockBottom = 95;
    static constexpr int kWavesTop = 96;

    // Any picture loaded: the waves area shows it and reacts to the mouse.
    bool wavesAreaActive() const { return m_waves.loaded || m_spectrum.loaded; }
    const Picture &shownPicture() const { return m_showWaves ? m_waves : m_spectrum; }
    void requestSort();
    void updateWidth();
    // Blocks whose pixels may meet columns left to right, in the order added.
    void blocksInColumns(int left, int right, std::vector<AxisBlockIndex::Hit> *out) const;
    void clampDraggedBlock();
    void endDrag();

    void paintRuler(QPainter &painter, int left, int right) const;
    void paintBlocks(QPainter &painter, const QRect &rect, const std::vector<AxisBlockIndex::Hit> &hits) const;
    // The shown picture's part under columns left to right, over rows top to bottom.
    void paintPicture(QPainter &painter, int left, int right, int top, int bottom, bool inverted) const;
    void paintBorders(QPainter &painter, int left, int right, int bottom,
                      const std::vector<AxisBlockIndex::Hit> &hits) const;
    void paintVerticalMark(QPainter &painter, int ms, const QPen &pen, int bottom) const;

    AxisBlockIndex m_blocks;
    DialogBlock *m_selectedBlock = nullptr;
    mutable std::vector<AxisBlockIndex::Hit> m_hits; // scratch of queries, kept to avoid allocations

    DragMode m_dragMode = DragNone;
    DialogBlock *m_draggedBlock = nullptr;
    QPoint m_pressPos;
    int m_pressStart = 0; // the dragged block's times at the press
    int m_pressEnd = 0;
    bool m_adsorbEnabled = false;

    float m_horizontalScale = 50;
    float m_verticalScale = 1;
    int m_timeLength = 60000;
    int m_tickStep = 2000;
    int m_flagTime = -1;
    int m_selectionFrom = -1;
    int m_selectionTo = -1;
    int m_playTime = -1;

    Picture m_waves;
    Picture m_spectrum;
    bool m_showWaves = true;

    DelayTask *m_redrawTask;
};
