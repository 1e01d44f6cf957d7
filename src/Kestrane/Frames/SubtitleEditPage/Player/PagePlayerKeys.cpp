/*
 * Turns the page's argument-free player commands into direct calls on the player, the table, the
 * volume pop-up and the loop button. The four targets are held as QPointers, so a command whose
 * target was null or has since been destroyed does nothing. The two row seeks look up the table's
 * current row at the moment they run, so no copy of the row or of its times is kept here.
 */
#include "PagePlayerKeys.h"

#include "RoruRidero/RoruRidero.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "Widgets/VolumeWidget.h"

#include <QAbstractButton>

PagePlayerKeys::PagePlayerKeys(RoruRidero *player, SubtitleTableView *table, VolumeWidget *volume,
                               QAbstractButton *abLoopButton, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_table(table)
    , m_volume(volume)
    , m_abLoopButton(abLoopButton)
{
    setObjectName(QStringLiteral("playerKeys"));
}

void PagePlayerKeys::stopVideo()
{
    if (m_player)
        m_player->stopUnload();
}

void PagePlayerKeys::forwardOneSecond()
{
    if (m_player)
        m_player->seekRelativeTime(1);
}

void PagePlayerKeys::backwardOneSecond()
{
    if (m_player)
        m_player->seekRelativeTime(-1);
}

void PagePlayerKeys::forwardThreeSeconds()
{
    if (m_player)
        m_player->seekRelativeTime(3);
}

void PagePlayerKeys::backwardThreeSeconds()
{
    if (m_player)
        m_player->seekRelativeTime(-3);
}

void PagePlayerKeys::gotoSubtitleStartTime()
{
    // The order of the tests matters: the table is checked before it is asked for its row, and the
    // row before dialogData() gets it as an index.
    if (!m_player || !m_table || m_table->currentRow() < 0)
        return;
    m_player->seek(m_table->subtitleModel()->dialogData(m_table->currentRow()).start);
}

void PagePlayerKeys::gotoSubtitleEndTime()
{
    if (!m_player || !m_table || m_table->currentRow() < 0)
        return;
    m_player->seek(m_table->subtitleModel()->dialogData(m_table->currentRow()).end);
}

void PagePlayerKeys::stopSubtitleTime()
{
    // The button is reset before the player is tested, so it does not stay checked when the player
    // is gone.
    if (m_abLoopButton)
        m_abLoopButton->setChecked(false);
    if (!m_player)
        return;
    m_player->stopRepeatTime();
    m_player->pause();
}

void PagePlayerKeys::incSpeed10()
{
    if (m_player)
        m_player->incSpeed10();
}

void PagePlayerKeys::decSpeed10()
{
    if (m_player)
        m_player->decSpeed10();
}

void PagePlayerKeys::doubleSpeed()
{
    if (m_player)
        m_player->doubleSpeed();
}

void PagePlayerKeys::halveSpeed()
{
    if (m_player)
        m_player->halveSpeed();
}

void PagePlayerKeys::normalSpeed()
{
    if (m_player)
        m_player->normalSpeed();
}

void PagePlayerKeys::volumeUp()
{
    if (m_volume)
        m_volume->incVolume();
}

void PagePlayerKeys::volumeDown()
{
    if (m_volume)
        m_volume->decVolume();
}
