/*
 * Joins a subtitle table and a video player through the three signals connected in the
 * constructor. Player time runs through trackedRow to a row selection, a change of the current row
 * runs the other way to a seek and a pause, and a selection change runs through loopRange to the
 * player's repeat range. m_selectingFromPlayer cuts the feedback between these directions. Table
 * and player are held in QPointers and tested before use, since either may be destroyed first.
 */
#include "PlayerSync.h"

#include "Base/SubCtxAssText.h"
#include "Core/GlobalSettings.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

PlayerSync::PlayerSync(SubtitleTableView *table, RoruRidero *player, QObject *parent)
    : QObject(parent), m_table(table), m_player(player)
{
    connect(player, &RoruRidero::timeChanged, this, &PlayerSync::trackCurrentDialog);
    connect(table, &SubtitleTableView::curDialogChanged, this, &PlayerSync::onCurrentRowChanged);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PlayerSync::onSelectionChanged);
}

bool PlayerSync::hasInlineOverride(const QString &text)
{
    // Works on the parsed form of the text: a single tag key other than "r" in one element is
    // enough for true.
    const QJsonArray parsed = SubCtx::parseAssText(text).value(QStringLiteral("parsed")).toArray();
    for (const QJsonValue &element : parsed) {
        const QJsonArray tags = element.toObject().value(QStringLiteral("tags")).toArray();
        for (const QJsonValue &tag : tags) {
            const QStringList keys = tag.toObject().keys();
            for (const QString &key : keys) {
                if (key != QLatin1String("r"))
                    return true;
            }
        }
    }
    return false;
}

int PlayerSync::trackedRow(const SubtitleTableModel *model, int ms, int mode, bool ignoreAssInline)
{
    const QList<int> candidates = model->listPerformingRowsByTime(ms);
    int chosen = -1;
    int best = 0;
    for (int row : candidates) {
        const SubCtx::SubtitleDialog &line = model->dialogRef(row);
        if (ignoreAssInline && hasInlineOverride(SubCtx::joinSubtitleText(line.text, true)))
            continue;
        const int duration = line.end - line.start;
        if (chosen < 0) {
            chosen = row;
            best = duration;
            continue;
        }
        // Strict comparisons keep the earlier row on a tie: durations 2000, 1500, 1500 under
        // TrackShortest choose the second row. A mode that is neither value keeps the first row
        // not left out.
        if ((mode == TrackShortest && duration < best) || (mode == TrackLongest && duration > best)) {
            chosen = row;
            best = duration;
        }
    }
    return chosen;
}

bool PlayerSync::loopRange(const SubtitleTableModel *model, const QList<int> &rows, int *fromMs, int *toMs)
{
    bool any = false;
    for (int row : rows) {
        if (row < 0 || row >= model->rowCount())
            continue;
        const SubCtx::SubtitleDialog &line = model->dialogRef(row);
        // A line with its times reversed still gives a forward range: start 5000 and end 3000
        // become 3000 to 5000. Negative times are raised to 0.
        const int low = qMax(0, qMin(line.start, line.end));
        const int high = qMax(low, qMax(line.start, line.end));
        *fromMs = any ? qMin(*fromMs, low) : low;
        *toMs = any ? qMax(*toMs, high) : high;
        any = true;
    }
    return any;
}

void PlayerSync::setTracking(bool on)
{
    m_tracking = on;
}

void PlayerSync::setAutoSeek(bool on)
{
    m_autoSeek = on;
}

void PlayerSync::trackCurrentDialog()
{
    if (!m_tracking || !m_table || !m_player)
        return;
    GlobalSettings *settings = GlobalSettings::instance();
    const int mode = settings->setting(GlobalSettings::TrackDialogMode).toInt();
    const bool ignoreAss = settings->setting(GlobalSettings::IgnoreTrackAssInlineDialog) == QLatin1String("1");
    const int row = trackedRow(m_table->subtitleModel(), int(m_player->currentTime()), mode, ignoreAss);
    // Time updates within the same line stop here, so they do not select the row again and again.
    if (row < 0 || row == m_table->currentRow())
        return;
    // Both table slots run inside selectSingleRow through direct connections, so the flag must be
    // set before the call and cleared only after it.
    m_selectingFromPlayer = true;
    m_table->selectSingleRow(row);
    m_selectingFromPlayer = false;
}

void PlayerSync::onCurrentRowChanged(int row)
{
    if (!m_autoSeek || m_selectingFromPlayer || !m_table || !m_player || !m_player->isOpen())
        return;
    if (row < 0 || row >= m_table->subtitleModel()->rowCount())
        return;
    m_player->seek(qMax(0, m_table->subtitleModel()->dialogRef(row).start));
    m_player->pause();
}

bool PlayerSync::playSubtitleTime()
{
    if (!m_table || !m_player)
        return false;
    int from = 0;
    int to = 0;
    if (!loopRange(m_table->subtitleModel(), m_table->selectedRows(), &from, &to))
        return false;
    m_player->setRepeatTimeRange(from, to);
    m_player->play();
    return true;
}

void PlayerSync::setLooping(bool on)
{
    // The flag stays set even when nothing is selected yet; the next selection change then starts
    // the loop through onSelectionChanged.
    m_looping = on;
    if (on) {
        playSubtitleTime();
    } else if (m_player) {
        m_player->stopRepeatTime();
        m_player->pause();
    }
}

void PlayerSync::onSelectionChanged()
{
    if (m_looping && !m_selectingFromPlayer)
        playSubtitleTime();
}
