#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class RoruRidero;
class SubtitleTableView;
class VolumeWidget;

// The page's player commands that need nothing but the player, the current
// row and the volume pop-up: stop, relative seeks, seeks to the current
// row's times, the end of the A-B loop, speeds and volume steps.
class PagePlayerKeys : public QObject
{
    Q_OBJECT

public:
    PagePlayerKeys(RoruRidero *player, SubtitleTableView *table, VolumeWidget *volume,
                   QAbstractButton *abLoopButton, QObject *parent = nullptr);

public slots:
    void stopVideo();
    void forwardOneSecond();
    void backwardOneSecond();
    void forwardThreeSeconds();
    void backwardThreeSeconds();
    // Nothing without a current row.
    void gotoSubtitleStartTime();
    void gotoSubtitleEndTime();
    // Unchecks the A-B loop button, ends the loop and pauses.
    void stopSubtitleTime();
    void incSpeed10();
    void decSpeed10();
    void doubleSpeed();
    void halveSpeed();
    void normalSpeed();
    void volumeUp();
    void volumeDown();

private:
    QPointer<RoruRidero> m_player;
    QPointer<SubtitleTableView> m_table;
    QPointer<VolumeWidget> m_volume;
    QPointer<QAbstractButton> m_abLoopButton;
};
