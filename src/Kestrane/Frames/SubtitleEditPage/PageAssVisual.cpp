#include "PageAssVisual.h"

#include "PageAssTools.h"
#include "SubtitleEditPage.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "RoruRidero/RoruRidero.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace {

const char *const ShotName = "screenshot";
const char *const ShotFileName = "screenshot.jpg";
// How long a shot may take to appear. libmpv writes it before its command
// returns; the wait covers a player that does it in the background.
constexpr qint64 ShotWaitMs = 3000;
constexpr int ShotPollMs = 20;

} // namespace

PageAssVisual::PageAssVisual(SubtitleEditPage *page, PageAssTools *assTools)
    : QObject(page)
    , m_page(page)
    , m_assTools(assTools)
    , m_shotPoll(new QTimer(this))
{
    setObjectName(QStringLiteral("pageAssVisual"));
    m_shotPoll->setSingleShot(true);
    connect(m_shotPoll, &QTimer::timeout, this, &PageAssVisual::pollShot);
}

PageAssVisual::~PageAssVisual() = default;

QString PageAssVisual::screenshotFolder()
{
    return QDir(Common::appDataPath()).filePath(QLatin1String(ShotName));
}

QString PageAssVisual::screenshotPath()
{
    return QDir(screenshotFolder()).filePath(QLatin1String(ShotFileName));
}

void PageAssVisual::screenShotForAss(QObject *context, ShotCallback done)
{
    m_shotWaiters.append({context, std::move(done)});
    RoruRidero *player = m_page->player();
    // The player never writes over a file, so our last shot has to go first;
    // when it cannot (the folder is a link or not ours), nothing is shot, so
    // that a picture found there is never mistaken for the current frame.
    if (!player->isOpen() || !FileHelper::removeScreenshotFile(QLatin1String(ShotFileName))) {
        if (player->isOpen())
            qWarning().noquote() << "Screenshot folder refused:" << QDir::toNativeSeparators(screenshotFolder());
        m_shotPoll->stop();
        QTimer::singleShot(0, this, [this] { deliverShot(QImage(), QString()); });
        return;
    }
    const QString folder = screenshotFolder();
    QDir().mkpath(folder);
    player->setScreenShotPath(folder);
    player->setScreenShotName(QLatin1String(ShotName));
    player->screenShot(false);
    m_shotDeadline = QDateTime::currentMSecsSinceEpoch() + ShotWaitMs;
    // Answered from the event loop even when the file is there at once, so
    // that every caller sees the same order.
    m_shotPoll->start(0);
}

void PageAssVisual::pollShot()
{
    const QString path = screenshotPath();
    QImage picture;
    if (QFileInfo(path).isFile())
        picture.load(path);
    if (picture.isNull() && QDateTime::currentMSecsSinceEpoch() < m_shotDeadline) {
        m_shotPoll->start(ShotPollMs);
        return;
    }
    if (picture.isNull())
        qWarning().noquote() << "No screenshot written to" << QDir::toNativeSeparators(path);
    deliverShot(picture, picture.isNull() ? QString() : path);
}

void PageAssVisual::deliverShot(const QImage &picture, const QString &path)
{
    // A shot started meanwhile answers everybody itself.
    if (m_shotPoll->isActive())
        return;
    if (!picture.isNull())
        m_screenshotFile = path;
    const QList<Waiter> waiters = std::exchange(m_shotWaiters, {});
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(picture, path);
    }
}
