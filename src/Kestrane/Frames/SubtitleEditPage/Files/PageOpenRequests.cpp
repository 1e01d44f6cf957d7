/*
 * Takes open requests from drops, presses on the path labels and the player, and passes the files
 * on by kind. Drops and the player's request end in openFile, which chooses between the video
 * collaborator, the text import and the subtitle loader. A label press instead runs an open
 * command of PageFileCommands or shows the open file's folder.
 */
#include "PageOpenRequests.h"

#include "Core/FileHelper.h"
#include "PageFileCommands.h"
#include "PageSubtitleFiles.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Widgets/DragDropProxy.h"
#include "ui_SubtitleEditPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace {

bool isMedia(const QString &path)
{
    return FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path);
}

// Text files are matched whatever their case, so NOTES.TXT counts too.
bool isSubtitleOrText(const QString &path)
{
    return FileHelper::isSubtitleFile(path) || path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

} // namespace

PageOpenRequests::PageOpenRequests(SubtitleEditPage *page, PageFileCommands *files)
    : QObject(page)
    , m_page(page)
    , m_files(files)
    , m_subtitleLabel(page->form()->label_subtitle_path)
    , m_videoLabel(page->form()->label_video_path)
{
    setObjectName(QStringLiteral("openRequests"));
    // The labels have no click handling of their own here; their presses arrive in eventFilter.
    m_subtitleLabel->installEventFilter(this);
    m_videoLabel->installEventFilter(this);

    auto *drops = new DragDropProxy(this);
    drops->setProxy(page);
    connect(drops, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        if (event->mimeData() && event->mimeData()->hasUrls())
            openDropped(event->mimeData()->urls());
    });
    connect(page->player(), &RoruRidero::openFile, this, &PageOpenRequests::askAndOpenFile);
}

// Dropping b.srt, a.mp4 and c.srt gives a.mp4 as media and b.srt as subtitle; c.srt is ignored, as
// the subtitle is already set. Both outputs are cleared first, since the loop takes an empty
// string to mean not found yet.
void PageOpenRequests::chooseDropped(const QStringList &paths, QString *media, QString *subtitle)
{
    media->clear();
    subtitle->clear();
    for (const QString &path : paths) {
        if (media->isEmpty() && isMedia(path))
            *media = path;
        if (subtitle->isEmpty() && isSubtitleOrText(path))
            *subtitle = path;
    }
}

// The order of the tests decides: media comes first, and a .txt file goes to the text import
// before the subtitle test can see it. The empty path's early false lets callers pass on a
// cancelled dialog or a missing kind unchecked.
bool PageOpenRequests::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (isMedia(path))
        return m_files->video()->openVideo(path);
    if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return m_files->files()->openText(path);
    if (FileHelper::isSubtitleFile(path))
        return m_files->files()->openSubtitle(path);
    return false;
}

void PageOpenRequests::openDropped(const QList<QUrl> &urls)
{
    QStringList paths;
    // Web links and other URLs without a local path are left out.
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    QString media;
    QString subtitle;
    chooseDropped(paths, &media, &subtitle);
    openFile(media);
    if (m_page->onlineTaskId() == -1)
        openFile(subtitle);
}

void PageOpenRequests::askAndOpenFile()
{
    openFile(QFileDialog::getOpenFileName(
        m_page, QCoreApplication::translate("SubtitleEditPage", "video or subtitle file"), QString(), QString()));
}

// Opens the folder that holds the file, not the file itself: D:/films/a.srt leads to D:/films. The
// command comes as a member pointer so that both labels can share this method.
void PageOpenRequests::onPathLabelPressed(const QString &openFile, void (PageFileCommands::*openCommand)())
{
    if (openFile.isEmpty()) {
        (m_files->*openCommand)();
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(openFile).absolutePath()));
}

bool PageOpenRequests::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_subtitleLabel)
            onPathLabelPressed(m_page->currentSubtitleFile(), &PageFileCommands::onOpenSubtitleClicked);
        else if (watched == m_videoLabel)
            onPathLabelPressed(m_page->currentVideoFile(), &PageFileCommands::onOpenVideoClicked);
    }
    // The press is only observed and goes on to the label as usual.
    return QObject::eventFilter(watched, event);
}
