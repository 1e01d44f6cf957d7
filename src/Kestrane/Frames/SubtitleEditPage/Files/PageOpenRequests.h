#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class PageFileCommands;
class QLabel;
class QUrl;
class SubtitleEditPage;

// The ways of opening a file on the editing page other than its ribbon:
// files dropped on the page, a press on one of the two path labels (which
// shows the open file in the file manager, or asks for one while none is
// open) and the empty player's request. Each ends in openFile, which tells
// the kind of the file by its name.
class PageOpenRequests : public QObject
{
    Q_OBJECT

public:
    // Installs itself on the page (drops) and the two path labels. Not
    // owned: the page and its file commands outlive this object.
    PageOpenRequests(SubtitleEditPage *page, PageFileCommands *files);

    // The media file and the subtitle or text file a drop of `paths` opens:
    // the first of each kind, in order; empty where there is none.
    static void chooseDropped(const QStringList &paths, QString *media, QString *subtitle);

public slots:
    // Nothing for an empty path; a video or audio file opens as the video,
    // a subtitle or ".txt" file into the table. False when nothing opened.
    bool openFile(const QString &path);
    // The dropped files: the media first, then the subtitle unless a cloud
    // task is open (its lines come from the task).
    void openDropped(const QList<QUrl> &urls);
    // The empty player's request: asks for any file and opens it.
    void askAndOpenFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The open file in the file manager, or the open command while none is.
    void onPathLabelPressed(const QString &openFile, void (PageFileCommands::*openCommand)());

    SubtitleEditPage *m_page;
    PageFileCommands *m_files;
    QPointer<QLabel> m_subtitleLabel;
    QPointer<QLabel> m_videoLabel;
};
