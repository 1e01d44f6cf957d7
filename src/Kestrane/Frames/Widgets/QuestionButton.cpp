#include "QuestionButton.h"

#include "CustomBalloonTip.h"

#include <QCoreApplication>
#include <QCursor>
#include <QSystemTrayIcon>

namespace {

// The balloon wants a notifier; nothing listens to it. One hidden icon
// serves every click of every help button for the whole run.
QSystemTrayIcon *sharedNotifier()
{
    static QSystemTrayIcon *icon = [] {
        auto *created = new QSystemTrayIcon(QCoreApplication::instance());
        return created;
    }();
    return icon;
}

} // namespace

QuestionButton::QuestionButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &QuestionButton::showDescription);
}

void QuestionButton::setDescription(const QString &description)
{
    m_description = description;
}

void QuestionButton::setTimeout(int msecs)
{
    m_timeoutMs = msecs;
}

void QuestionButton::showDescription()
{
    CustomBalloonTip::showBalloon(QIcon(), QString(), m_description, sharedNotifier(),
                                  QCursor::pos(), m_timeoutMs, true);
}
