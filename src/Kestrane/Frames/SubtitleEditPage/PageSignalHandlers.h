#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class PlayerControlDialog;
class PageVideoFile;
class QDropEvent;
class SubtitleEditPage;

// The page's reactions to signals of its player, its player options dialog
// and its own video and drop events that no command collaborator owns:
// the player's open-file request, the audio-track list of a loaded video,
// and files dropped on the page. Lives as long as the page.
class PageSignalHandlers : public QObject
{
    Q_OBJECT

public:
    // `openFile` opens a subtitle or text file into the table or a media
    // file as the video, and ignores an empty path.
    PageSignalHandlers(SubtitleEditPage *page, PlayerControlDialog *playerControl, PageVideoFile *video,
                       std::function<void(const QString &)> openFile);

    // The entries "Audio track N: codec" with their numbers N (1, 2, ... over
    // the audio streams in stream order) of an ffprobe JSON answer; false,
    // and no entries, when it has no stream list to read.
    static bool audioTracksFromProbe(const QString &probeJson, QList<QPair<QString, int>> *tracks);
    // Of dropped files the first media file and the first subtitle or ".txt"
    // file; either is empty when none was dropped.
    static QPair<QString, QString> droppedFiles(const QList<QUrl> &urls);

    void onVideoLoaded();
    void onFilesDropped(QDropEvent *event);

private:
    SubtitleEditPage *m_page;
    QPointer<PlayerControlDialog> m_playerControl;
    QPointer<PageVideoFile> m_video;
    std::function<void(const QString &)> m_openFile;
};
