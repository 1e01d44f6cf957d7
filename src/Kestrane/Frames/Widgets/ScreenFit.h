#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;
class QWindow;

// Keeps every window within the free area of its screen (the screen less
// its panels): a window or dialog designed larger than a small screen
// (1366 x 768) is shown at the size that fits, so its edges and its buttons
// stay on the screen. Pop-ups, tool tips and the splash screen are left
// alone. GUI thread only.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application from now on; the watcher is a
    // child of the application object.
    static void install();

    // The contents' geometry for a window whose contents would be at
    // `geometry` with `frame` around them: unchanged where the frame fits in
    // `available`; else no larger than the area allows (nor smaller than
    // `minimum`), about the same centre, moved into the area.
    static QRect fitted(const QRect &geometry, const QSize &minimum, const QRect &available,
                        const QMargins &frame);

    // Fits one window now, whether or not it is shown.
    static void fit(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScreenFit(QObject *parent);

    // Fits a window the window system has just framed and placed, only when
    // it then stands past the edge of the free area.
    static void fitFramed(QWidget *window);
    void forget(const QWidget *window);

    // Windows shown but not yet exposed: until then their place and frame
    // are the window manager's work in progress.
    struct Unframed
    {
        QPointer<QWindow> handle;
        QPointer<QWidget> window;
    };
    QVector<Unframed> m_unframed;
};
