#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

class QSystemTrayIcon;

// A yellow speech balloon pointing at a screen position that closes by itself
// after its time. There is never more than one on screen: showing a new one
// destroys the old. The notifier's destruction closes the balloon, and a left
// click on the balloon emits the notifier's messageClicked.
class CustomBalloonTip : public QWidget
{
    Q_OBJECT

public:
    // msecs < 0 means 10000; 0 keeps the balloon until it is clicked or
    // dismissed. Nothing is shown when title and message are both empty.
    static void showBalloon(const QIcon &icon, const QString &title, const QString &message,
                            QSystemTrayIcon *notifier, const QPoint &pos, int msecs,
                            bool showArrow = true);
    static void hideBalloon();
    // The balloon on screen, or null.
    static CustomBalloonTip *current() { return s_balloon; }

    ~CustomBalloonTip() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    CustomBalloonTip(const QIcon &icon, const QString &title, const QString &message,
                     QSystemTrayIcon *notifier);
    void balloon(const QPoint &pos, int msecs, bool showArrow);

    static CustomBalloonTip *s_balloon;

    QSystemTrayIcon *m_notifier;
    QPixmap m_picture;
    int m_timerId = -1;
    bool m_showArrow = true;
};
