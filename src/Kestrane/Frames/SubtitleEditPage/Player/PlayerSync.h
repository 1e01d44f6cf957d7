#pragma once

#include <QObject>
#include <QPointer>

class RoruRidero;
class SubtitleTableView;
class SubtitleTableModel;

// Keeps the table and the player in step: while tracking is on, the line
// being shown becomes the current row; while auto seek is on, a row that
// becomes current moves the player to its start; the A-B loop follows the
// selection. The table and player are not owned; the constructor connects
// to the player's time, the table's current row and its selection.
class PlayerSync : public QObject
{
    Q_OBJECT

public:
    // Among several lines showing at once: the shortest or the longest.
    enum TrackMode { TrackShortest = 0, TrackLongest = 1 };

    PlayerSync(SubtitleTableView *table, RoruRidero *player, QObject *parent = nullptr);

    bool isTracking() const { return m_tracking; }
    bool isAutoSeek() const { return m_autoSeek; }
    bool isLooping() const { return m_looping; }

    // The row to track at `ms`: of the lines with start <= ms < end (from the
    // model's time index), the shortest or longest by `mode`, the earlier on
    // equal durations; lines with override tags other than "\r" are left out
    // when `ignoreAssInline`. -1 when none.
    static int trackedRow(const SubtitleTableModel *model, int ms, int mode, bool ignoreAssInline);
    // The loop over `rows`: from the smallest to the largest of their times;
    // false with no row.
    static bool loopRange(const SubtitleTableModel *model, const QList<int> &rows, int *fromMs, int *toMs);

public slots:
    void setTracking(bool on);
    void setAutoSeek(bool on);
    // Selects the line shown at the player's time, when tracking.
    void trackCurrentDialog();
    // The table's current row changed: seek to its start and pause, when
    // auto seek is on and the change did not come from tracking.
    void onCurrentRowChanged(int row);
    // Loops the player over the selected lines; false with none selected.
    bool playSubtitleTime();
    void setLooping(bool on);
    // The selection changed: the loop follows it while looping.
    void onSelectionChanged();

private:
    static bool hasInlineOverride(const QString &text);

    QPointer<SubtitleTableView> m_table;
    QPointer<RoruRidero> m_player;
    bool m_tracking = true;
    bool m_autoSeek = false;
    bool m_looping = false;
    // Set while tracking selects a row, so that the selection does not seek
    // the player back to the line's start while it plays through it.
    bool m_selectingFromPlayer = false;
};
