/*
 * Turns raw widget events into requests for the page. The constructor puts one filter on the
 * editors, the button and the line editors' viewports; eventFilter then compares the receiving
 * object with those stored pointers, so an event counts only when it hits the right widget.
 * Committing and pausing are left to whoever connects to the signals.
 */
#include "PageEditorEvents.h"

#include "Core/GlobalSettings.h"
#include "RoruRidero/RoruRidero.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QSlider>
#include <QWheelEvent>

PageEditorEvents::PageEditorEvents(RoruRidero *player, const Watched &watched, QObject *parent)
    : QObject(parent), m_player(player), m_watched(watched)
{
    setObjectName(QStringLiteral("editorEvents"));
    // Any member of `watched` may be null; such a widget is simply not watched.
    for (QWidget *widget : {static_cast<QWidget *>(watched.upEdit), static_cast<QWidget *>(watched.downEdit),
                            watched.fromEdit, watched.toEdit, watched.volumeButton}) {
        if (widget)
            widget->installEventFilter(this);
    }
    // A press lands on the scroll area's viewport, not on the editor itself.
    if (watched.upEdit) {
        m_upViewport = watched.upEdit->viewport();
        m_upViewport->installEventFilter(this);
    }
    if (watched.downEdit) {
        m_downViewport = watched.downEdit->viewport();
        m_downViewport->installEventFilter(this);
    }
}

bool PageEditorEvents::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (watched == m_watched.upEdit || watched == m_watched.downEdit || watched == m_watched.fromEdit
            || watched == m_watched.toEdit)
            emit commitRequested();
        break;
    case QEvent::MouseButtonPress:
        // The guarded pointers turn null when their object is destroyed, so a press after the
        // player is gone does nothing here.
        if ((watched == m_upViewport || watched == m_downViewport) && m_player && m_player->isPlaying()
            && GlobalSettings::instance()->setting(GlobalSettings::PressEditToPause) == QLatin1String("1"))
            emit pauseRequested();
        break;
    case QEvent::Wheel:
        if (watched == m_watched.volumeButton && m_watched.volumePopup && m_watched.volumePopup->isVisible()) {
            if (auto *slider = m_watched.volumePopup->findChild<QSlider *>()) {
                // Sent, not posted: the slider takes it as a wheel of its own.
                const auto *wheel = static_cast<QWheelEvent *>(event);
                // The position is the slider's own centre, since the original one belongs to the
                // button; the deltas, buttons and modifiers are carried over unchanged.
                QWheelEvent copy(slider->rect().center(), slider->mapToGlobal(slider->rect().center()),
                                 wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                                 wheel->phase(), wheel->inverted(), Qt::MouseEventSynthesizedByApplication);
                QCoreApplication::sendEvent(slider, &copy);
            }
        }
        break;
    default:
        break;
    }
    // The base filter returns false, so the watched widget still handles the event itself.
    return QObject::eventFilter(watched, event);
}
