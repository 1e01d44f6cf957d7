/*
 * Runs the timeline buttons against the selection area of the axis panel, which is read afresh
 * through from() and to() on each use and not cached here. Commands that need a range first pass
 * makeSureWavesRangeSelected(), then either play through play(), move a bound on the panel, or
 * write the bounds into a subtitle line. Line edits go out through the base class's push calls,
 * while moving to another line is only signalled.
 */
#include "PageTimelineCommands.h"

#include "AddNewLinesCommand.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleModelBase.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "Widgets/MessageWidget.h"

#include <QAbstractButton>
#include <QCoreApplication>

PageTimelineCommands::PageTimelineCommands(SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player,
                                           AxisContainer *axis, QAbstractButton *switchButton,
                                           QWidget *toastParent, QObject *parent)
    : PageCommandBase(table, undoStack, parent)
    , m_player(player)
    , m_axis(axis)
    , m_switchButton(switchButton)
    , m_toastParent(toastParent)
{
    setObjectName(QStringLiteral("timelineCommands"));
}

int PageTimelineCommands::from() const
{
    // A destroyed axis reads as -1, the same as no selection. Callers that got true from
    // makeSureWavesRangeSelected() can therefore use m_axis without a null test of their own.
    return m_axis ? m_axis->panel()->selectionAreaFrom() : -1;
}

int PageTimelineCommands::to() const
{
    return m_axis ? m_axis->panel()->selectionAreaTo() : -1;
}

bool PageTimelineCommands::makeSureWavesRangeSelected()
{
    if (from() >= 0 && to() >= 0)
        return true;
    // The text is looked up in the page's translation context, not in one named after this class.
    if (m_toastParent)
        showToastMessage(m_toastParent,
                         QCoreApplication::translate("SubtitleEditPage", "Please select a wave range"),
                         QSize(200, 80), 3000);
    return false;
}

void PageTimelineCommands::play(int fromMs, int toMs)
{
    // A negative start becomes 0 and a negative end becomes -1, which stands for the end of the
    // file. With the left bar at 200 ms, the play-before command asks for -300 to 200 and plays 0
    // to 200.
    if (m_player)
        m_player->playRange(qMax(0, fromMs), toMs < 0 ? -1 : qMax(0, toMs));
}

void PageTimelineCommands::playRange()
{
    if (makeSureWavesRangeSelected())
        play(from(), to());
}

void PageTimelineCommands::on_playRangeButton_clicked()
{
    playRange();
}

void PageTimelineCommands::on_stopPlayRangeButton_clicked()
{
    if (m_player)
        m_player->stopPlayRange();
}

void PageTimelineCommands::on_playBeforeLeftBarButton_clicked()
{
    if (makeSureWavesRangeSelected())
        play(from() - RangeOffsetMs, from());
}

void PageTimelineCommands::on_playAfterLeftBarButton_clicked()
{
    if (makeSureWavesRangeSelected())
        play(from(), from() + RangeOffsetMs);
}

void PageTimelineCommands::on_playBeforeRightBarButton_clicked()
{
    if (makeSureWavesRangeSelected())
        play(to() - RangeOffsetMs, to());
}

void PageTimelineCommands::on_playAfterRightBarButton_clicked()
{
    if (makeSureWavesRangeSelected())
        play(to(), to() + RangeOffsetMs);
}

void PageTimelineCommands::on_playFromLeftBarToEndButton_clicked()
{
    if (makeSureWavesRangeSelected())
        play(from(), -1);
}

void PageTimelineCommands::on_advanceLeftBarButton_clicked()
{
    // Only the left bound needs the limit at 0: from 1200 it moves to 700, from 300 it stops at 0.
    if (makeSureWavesRangeSelected())
        m_axis->panel()->setSelectionAreaTimeRange(qMax(0, from() - RangeOffsetMs), to());
}

void PageTimelineCommands::on_delayRightBarButton_clicked()
{
    if (makeSureWavesRangeSelected())
        m_axis->panel()->setSelectionAreaTimeRange(from(), to() + RangeOffsetMs);
}

void PageTimelineCommands::on_locateAxisFlagButton_clicked()
{
    if (!m_axis || !m_player)
        return;
    // One reading serves both calls, so the flag and the time scrolled into view agree even while
    // the video plays on.
    const int now = int(m_player->currentTime());
    m_axis->panel()->setFlagTime(now);
    m_axis->ensureTimeVisible(now);
}

void PageTimelineCommands::on_submitCurDlgBlockButton_clicked()
{
    const int row = currentRow();
    // The row is tested first, so without a current row the command ends silently instead of
    // asking for a range.
    if (row < 0 || !makeSureWavesRangeSelected())
        return;
    // Starting from the existing line keeps its other fields; only the two times are replaced.
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    // A range drawn right to left still gives a line that starts first.
    line.start = qMin(from(), to());
    line.end = qMax(from(), to());
    pushModify({row}, {line});
}

void PageTimelineCommands::on_addDialogForSelectedWaves_clicked()
{
    if (!makeSureWavesRangeSelected())
        return;
    SubCtx::SubtitleDialog line;
    line.start = qMin(from(), to());
    line.end = qMax(from(), to());
    // Taken before the push, the row count is the index just past the last line. With 10 lines the
    // command gets 10; once the line is in, the count is 11 and row 10 is selected.
    const int row = rowCount();
    push(new AddNewLinesCommand(table(), row, {line}));
    table()->selectRow(rowCount() - 1);
}

void PageTimelineCommands::on_axisPrevDialogButton_clicked()
{
    emit previousLineRequested();
}

void PageTimelineCommands::on_axisNextDialogButton_clicked()
{
    emit nextLineRequested();
}

void PageTimelineCommands::on_switchWavesOrSpectrumButton_clicked()
{
    if (!m_axis)
        return;
    // The panel is switched before its mode is read, so the icon and tool tip follow the new
    // state. Without a button the picture still switches.
    AxisPanel *panel = m_axis->panel();
    panel->switchWaves();
    if (!m_switchButton)
        return;
    // The button shows the picture a click switches to, as the page's style
    // sheet starts it (waveform shown, spectrogram icon).
    const bool waves = panel->isShowWaves();
    m_switchButton->setStyleSheet(waves ? QStringLiteral("QPushButton{image:url(:/icons/spectrum.png);}")
                                        : QStringLiteral("QPushButton{image:url(:/icons/waves.png);}"));
    // The macros mark both texts for the translation tools, which cannot pick up a text chosen at
    // run time from the translate() call.
    m_switchButton->setToolTip(QCoreApplication::translate(
        "SubtitleEditPage", waves ? QT_TRANSLATE_NOOP("SubtitleEditPage", "Spectrum mode")
                                  : QT_TRANSLATE_NOOP("SubtitleEditPage", "Waves mode")));
}
