#pragma once

#include "SubtitleEditPage/Editing/PageCommandBase.h"

class AxisContainer;
class QAbstractButton;
class QWidget;
class RoruRidero;

// The commands under the timeline that work on its selection area (the span
// marked on the waveform): play parts of it, widen it, make it a new line or
// the current line's times, and switch the picture between waveform and
// spectrogram. Times never go below 0: a bound that would is put at 0.
class PageTimelineCommands : public PageCommandBase
{
    Q_OBJECT

public:
    // How far the play-before/after commands play and the advance and
    // delay commands move a bar.
    static constexpr int RangeOffsetMs = 500;

    // `toastParent` shows the "select a range" notice.
    PageTimelineCommands(SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player,
                         AxisContainer *axis, QAbstractButton *switchButton, QWidget *toastParent,
                         QObject *parent = nullptr);

    // True when both bounds are 0 or more; otherwise tells the user.
    bool makeSureWavesRangeSelected();

public slots:
    void playRange();
    void on_playRangeButton_clicked();
    void on_stopPlayRangeButton_clicked();
    void on_playBeforeLeftBarButton_clicked();
    void on_playAfterLeftBarButton_clicked();
    void on_playBeforeRightBarButton_clicked();
    void on_playAfterRightBarButton_clicked();
    void on_playFromLeftBarToEndButton_clicked();
    void on_advanceLeftBarButton_clicked();
    void on_delayRightBarButton_clicked();
    void on_locateAxisFlagButton_clicked();
    void on_submitCurDlgBlockButton_clicked();
    void on_addDialogForSelectedWaves_clicked();
    void on_axisPrevDialogButton_clicked();
    void on_axisNextDialogButton_clicked();
    void on_switchWavesOrSpectrumButton_clicked();

signals:
    // The timeline's own previous- and next-line buttons: the page's line
    // commands do the move (and commit the editors first).
    void previousLineRequested();
    void nextLineRequested();

private:
    // Plays from..to of the player's file, `to` -1 meaning to its end.
    void play(int from, int to);
    int from() const;
    int to() const;

    QPointer<RoruRidero> m_player;
    QPointer<AxisContainer> m_axis;
    QPointer<QAbstractButton> m_switchButton;
    QPointer<QWidget> m_toastParent;
};
