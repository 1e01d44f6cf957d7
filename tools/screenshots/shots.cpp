/*
 * Holds the helpers the picture functions share: waiting while events are still delivered, saving
 * a pixmap, and showing, grabbing and hiding a widget in one step.
 */
#include "shots.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace Shots {

void wait(int ms)
{
    // A nested loop keeps paints, timers and replies running, which a plain sleep would hold up.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool settle(int turns, const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The turns are run even if done() already holds. The timeout counts from the start, so it
    // includes them and limits only the extra waiting.
    for (int i = 0; i < turns || (done && !done() && clock.elapsed() < timeoutMs); ++i)
        wait(30);
    return !done || done();
}

bool save(const QPixmap &pixmap, const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!pixmap.save(path)) {
        qWarning("could not write %s", qPrintable(path));
        return false;
    }
    return true;
}

bool shoot(QWidget *widget, const QString &folder, const QString &name, const std::function<void()> &settleWidget)
{
    widget->show();
    if (settleWidget)
        settleWidget();
    else
        settle();
    // Grabbed before hiding, while the settled layout is still on screen.
    const bool saved = save(widget->grab(), folder, name);
    widget->hide();
    return saved;
}

SubCtx::SubtitleDialog line(int start, int end, const char *original, const char *translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.text.original = QString::fromUtf8(original);
    dialog.text.translation = QString::fromUtf8(translation);
    return dialog;
}

} // namespace Shots
