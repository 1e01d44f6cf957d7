#pragma once

#include "Core/MediaTool.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

class PageSubtitleFiles;
class RoruRidero;
class QWidget;

// The video of the editing page: loading it into the player behind its
// frame index, the media facts (read in the background, so the window never
// waits for ffprobe), the matching subtitle beside it, and the two ways of
// closing it. The page owns it and shows what it signals.
class PageVideoFile : public QObject
{
    Q_OBJECT

public:
    // Not owned; all three outlive this object. dialogParent is the window
    // the frame index dialog stands over.
    PageVideoFile(RoruRidero *player, PageSubtitleFiles *files, QWidget *dialogParent, QObject *parent = nullptr);

    QString currentVideoFile() const { return m_videoFile; }
    QMap<MediaTool::KnownAttribute, QVariant> videoMediaInfo() const { return m_mediaInfo; }

    // Loads, records the video in the open local project, remembers its
    // folder and opens the subtitle of the same name (".ass", ".ssa", ".srt")
    // when none is open.
    bool openVideo(const QString &path);
    // False for an empty or missing path and for the video already loaded.
    bool loadVideoFromFile(const QString &path);
    // The toolbar's close: the player lets the file go; the page forgets it
    // too, so the same video can be opened again at once.
    void onCloseVideoClicked();
    // Everything goes: player, path, media facts.
    void closeVideoFile();

signals:
    // The frame counter's text; hidden when the index is not complete.
    void frameCounterChanged(const QString &text, bool visible);
    void problem(const QString &text);
    void currentVideoFileChanged(const QString &path);
    // The media facts have arrived; the page fills its audio-track lists.
    void videoLoaded(const QString &path);
    void videoFileUnloaded();

private:
    void forget();

    RoruRidero *m_player;
    PageSubtitleFiles *m_files;
    QPointer<QWidget> m_dialogParent;
    QString m_videoFile;
    QMap<MediaTool::KnownAttribute, QVariant> m_mediaInfo;
    int m_loadSerial = 0; // media facts of a video since replaced are dropped
};
