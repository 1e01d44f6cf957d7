/*
 * Loads a video in two stages: the frame index, the player and the path are dealt with at once,
 * and the media facts follow from a worker thread. currentVideoFileChanged marks the end of the
 * first stage and videoLoaded that of the second, so videoMediaInfo() is empty in between. A
 * serial number ties each background result to the load that asked for it, and both ways of
 * closing end in forget(), which makes a pending result stale.
 */
#include "PageVideoFile.h"
#include "LoadFrameInfoProgressDialog.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "RoruRidero/RoruRidero.h"
#include "Media/VideoFrameInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

PageVideoFile::PageVideoFile(RoruRidero *player, PageSubtitleFiles *files, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_player(player), m_files(files), m_dialogParent(dialogParent)
{
}

bool PageVideoFile::openVideo(const QString &path)
{
    // Paths are stored in native form, so converting here lets the check for the video already
    // loaded match whichever separators the caller used.
    if (!loadVideoFromFile(QDir::toNativeSeparators(path)))
        return false;
    GlobalSettings *settings = GlobalSettings::instance();
    if (m_files->currentProjectId() != -1 && settings->storage())
        settings->storage()->modifyProjectVideo(m_files->currentProjectId(), m_videoFile);
    settings->setSetting(GlobalSettings::LastVisitedPath, QFileInfo(m_videoFile).absolutePath());
    if (m_files->currentSubtitleFile().isEmpty()) {
        const QFileInfo video(m_videoFile);
        // The order is the priority: beside "film.part1.mkv", "film.part1.ass" is taken even if
        // "film.part1.srt" exists too.
        for (const char *suffix : {".ass", ".ssa", ".srt"}) {
            const QString candidate = video.absolutePath() + QLatin1Char('/') + video.completeBaseName() + suffix;
            if (QFileInfo(candidate).isFile()) {
                m_files->openSubtitle(candidate);
                break;
            }
        }
    }
    return true;
}

bool PageVideoFile::loadVideoFromFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || path == m_videoFile)
        return false;
    VideoFrameInfo *frames = m_player->getVideoFrameInfo();
    frames->setFileName(QDir::toNativeSeparators(path));
    {
        LoadFrameInfoProgressDialog dialog(frames, m_dialogParent);
        dialog.exec();
        m_player->setLastMsecsTime(0);
        if (dialog.frameInfoLoaded) {
            emit frameCounterChanged(frames->getCurrentFrameText(), true);
        } else {
            // A failed or cancelled index does not stop the load; the video opens without a frame
            // counter.
            frames->clear();
            emit frameCounterChanged(QString(), false);
            if (!dialog.errorText().isEmpty())
                emit problem(tr("Frame by frame stepping is not available: %1").arg(dialog.errorText()));
        }
    }
    m_player->open(path);
    m_player->setCurrentIndex(1);
    m_videoFile = path;
    m_files->setCurrentVideoFile(path);
    // Cleared at once, so nobody reads the previous video's facts while the new ones are on their
    // way.
    m_mediaInfo.clear();
    emit currentVideoFileChanged(path);

    // ffprobe may take seconds on a network share; the facts come later.
    const int serial = ++m_loadSerial;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    // Connected before setFuture(), so that a quick result cannot finish unnoticed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path]() {
        watcher->deleteLater();
        // If video A loads with serial 1 and B with serial 2, A's late result finds 1 != 2 and is
        // dropped.
        if (serial != m_loadSerial)
            return;
        m_mediaInfo = watcher->result();
        emit videoLoaded(path);
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, path));
    return true;
}

void PageVideoFile::onCloseVideoClicked()
{
    m_player->close();
    forget();
}

void PageVideoFile::closeVideoFile()
{
    m_player->forceClose();
    forget();
}

void PageVideoFile::forget()
{
    // The state is cleared before the signals go out, so their receivers already find no current
    // video.
    ++m_loadSerial;
    m_videoFile.clear();
    m_files->setCurrentVideoFile(QString());
    m_mediaInfo.clear();
    emit frameCounterChanged(QString(), false);
    emit currentVideoFileChanged(QString());
    emit videoFileUnloaded();
}
