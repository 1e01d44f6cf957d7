#pragma once

#include <QPoint>
#include <QSlider>

// The horizontal time slider of the players: a left click on the groove jumps
// straight to the clicked value, and mouse moves report the value under the
// mouse so that the owner can show a time tip.
class TrackSlider : public QSlider
{
    Q_OBJECT

public:
    explicit TrackSlider(QWidget *parent = nullptr);

signals:
    void onEnter();
    void onLeave();
    // x and pos are local; tipPos is a global point 25 px left of the mouse and
    // 40 px above the slider's top edge.
    void onHover(int x, int value, const QPoint &tipPos, const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int valueAt(int x) const;

    QPoint m_lastMousePos;
};
