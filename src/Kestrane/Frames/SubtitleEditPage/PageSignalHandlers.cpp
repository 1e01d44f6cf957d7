/*
 * Turns events around the page into calls on its collaborators. The player's open request and
 * dropped files both end in the m_openFile callback, while a loaded video's probe answer becomes
 * the audio track list of the player options dialog, which is cleared again when the video is
 * unloaded. The two static helpers do the sorting and parsing and use no page state.
 */
#include "PageSignalHandlers.h"

#include "Core/FileHelper.h"
#include "Dialogs/PlayerControlDialog.h"
#include "PageVideoFile.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage.h"
#include "Widgets/DragDropProxy.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

PageSignalHandlers::PageSignalHandlers(SubtitleEditPage *page, PlayerControlDialog *playerControl,
                                       PageVideoFile *video, std::function<void(const QString &)> openFile)
    : QObject(page)
    , m_page(page)
    , m_playerControl(playerControl)
    , m_video(video)
    , m_openFile(std::move(openFile))
{
    setObjectName(QStringLiteral("signalHandlers"));
    RoruRidero *player = page->player();
    // The direct connection runs the file dialog inside the player's emit, so a chosen file has
    // been handed to m_openFile before the emit returns.
    connect(player, &RoruRidero::openFile, player, [this] {
        const QString path = QFileDialog::getOpenFileName(
            m_page, QCoreApplication::translate("SubtitleEditPage", "video or subtitle file"));
        if (!path.isEmpty() && m_openFile)
            m_openFile(path);
    }, Qt::DirectConnection);
    connect(page, &SubtitleEditPage::videoLoaded, this, &PageSignalHandlers::onVideoLoaded);
    connect(page, &SubtitleEditPage::videoFileUnloaded, this, [this] {
        if (m_playerControl)
            m_playerControl->clearAudioTracks();
    });

    auto *drops = new DragDropProxy(this);
    drops->setProxy(page);
    connect(drops, &DragDropProxy::dropTriggered, this, &PageSignalHandlers::onFilesDropped);
}

bool PageSignalHandlers::audioTracksFromProbe(const QString &probeJson, QList<QPair<QString, int>> *tracks)
{
    tracks->clear();
    const QJsonArray streams =
        QJsonDocument::fromJson(probeJson.toUtf8()).object().value(QStringLiteral("streams")).toArray();
    // Text that is not JSON ends here too: fromJson() then gives a null document, whose object and
    // array are empty.
    if (streams.isEmpty())
        return false;
    int count = 0;
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QStringLiteral("codec_type")).toString() != QLatin1String("audio"))
            continue;
        // Only audio streams are counted. For video, aac, subtitle, ac3 the entries get the
        // numbers 1 and 2, not the stream positions 1 and 3.
        ++count;
        tracks->append({QCoreApplication::translate("SubtitleEditPage", "Audio track %1: %2")
                            .arg(count)
                            .arg(stream.value(QStringLiteral("codec_name")).toString()),
                        count});
    }
    // Also true when the streams include no audio; onVideoLoaded() then loads an empty list in
    // place of the previous video's tracks.
    return true;
}

QPair<QString, QString> PageSignalHandlers::droppedFiles(const QList<QUrl> &urls)
{
    QString media;
    QString subtitle;
    for (const QUrl &url : urls) {
        // Empty for a URL that is not a local file, such as a web link.
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        // The first match of each kind wins. Two videos followed by a.txt and b.TXT give the first
        // video and a.txt.
        if (media.isEmpty() && (FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path)))
            media = path;
        else if (subtitle.isEmpty()
                 && (FileHelper::isSubtitleFile(path) || path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)))
            subtitle = path;
    }
    return {media, subtitle};
}

void PageSignalHandlers::onVideoLoaded()
{
    if (!m_video || !m_playerControl)
        return;
    QList<QPair<QString, int>> tracks;
    // A video without usable media facts keeps the list as it was.
    if (audioTracksFromProbe(m_video->videoMediaInfo().value(MediaTool::ProbeOutput).toString(), &tracks))
        m_playerControl->loadAudioTracks(tracks);
}

void PageSignalHandlers::onFilesDropped(QDropEvent *event)
{
    if (!event->mimeData() || !event->mimeData()->hasUrls() || !m_openFile)
        return;
    const QPair<QString, QString> files = droppedFiles(event->mimeData()->urls());
    // The media file is opened before the subtitle, and also while a cloud task is open.
    if (!files.first.isEmpty())
        m_openFile(files.first);
    // A cloud task's lines come from the service; a dropped file must not
    // replace them.
    if (!files.second.isEmpty() && m_page->onlineTaskId() == -1)
        m_openFile(files.second);
}
