#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QEvent;
class QWidget;
class RoruRidero;

// The page's watch over its editors and the volume button. Leaving a line
// editor or a time edit commits what was typed; a press in a line editor
// while the video plays pauses it when the setting PressEditToPause is "1";
// the wheel over the volume button turns the volume while its pop-up is
// open. No event is eaten. Owns nothing it is given.
class PageEditorEvents : public QObject
{
    Q_OBJECT

public:
    struct Watched
    {
        QAbstractScrollArea *upEdit = nullptr;
        QAbstractScrollArea *downEdit = nullptr;
        QWidget *fromEdit = nullptr;
        QWidget *toEdit = nullptr;
        QWidget *volumeButton = nullptr;
        QWidget *volumePopup = nullptr;
    };

    PageEditorEvents(RoruRidero *player, const Watched &watched, QObject *parent = nullptr);

signals:
    // Focus left an editor: its text belongs into the line.
    void commitRequested();
    // The user pressed into a line editor while the video played.
    void pauseRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<RoruRidero> m_player;
    Watched m_watched;
    QPointer<QWidget> m_upViewport;
    QPointer<QWidget> m_downViewport;
};
