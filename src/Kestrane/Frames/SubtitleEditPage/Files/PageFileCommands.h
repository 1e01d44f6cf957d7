#pragma once

#include <QObject>
#include <QPointer>

class PageClipboard;
class PageFileQuestions;
class PageSubtitleFiles;
class PageVideoFile;
class SubtitleEditPage;

// The page's file commands over the file collaborators, as the handlers
// its action table and ribbon find by name and the slots its timers and
// menus are connected to; it keeps the page's path labels, project id,
// modified flag and player in step with them.
class PageFileCommands : public QObject
{
    Q_OBJECT

public:
    explicit PageFileCommands(SubtitleEditPage *page);
    ~PageFileCommands() override;

    PageSubtitleFiles *files() const { return m_files; }
    PageVideoFile *video() const { return m_video; }
    // Whether a project's position still waits for the video to play.
    bool restorePending() const { return !m_pendingRestore.isNull(); }

public slots:
    void onOpenSubtitleClicked();
    void onAppendSubtitleClicked();
    void onOpenTextClicked();
    void onOpenVideoClicked();
    void onCloseVideoClicked();
    void onSaveProjectClicked();
    void saveProject();
    void onNewProjectClicked();
    void onRemoveProjectClicked();
    void queryCloseProject();
    void on_unloadSubtitleFileButton_clicked();
    void on_unloadVideoFileButton_clicked();
    void onBufferSubTimeout();
    void onSubFileModifiedMonitorTimeout();
    void archiveCurrentSubtitle();
    void recordProjectProgress();
    void copyDialogs();
    void pasteDialogs();
    void updateStatusBar();

private:
    void dropPendingRestore();

    void renderSubtitleIfNeeded(const QString &path);

    SubtitleEditPage *m_page;
    PageFileQuestions *m_questions;
    PageSubtitleFiles *m_files;
    PageVideoFile *m_video;
    PageClipboard *m_clipboard;
    QPointer<QObject> m_pendingRestore;
};
