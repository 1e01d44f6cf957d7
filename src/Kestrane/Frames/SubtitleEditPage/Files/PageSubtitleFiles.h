#pragma once

#include "SubtitleEditPage/Editing/PageCommandBase.h"
#include "PageFileQuestions.h"
#include "Subtitle/SubtitleFileIO.h"
#include "Subtitle/SubtitleSafetyFiles.h"

#include <QDateTime>

#include <functional>
#include <memory>

class LocalStorage;

// The life of the editing page's subtitle file: opening (with the preview,
// the read-only and backup questions), appending, importing text, saving
// with its recovery, closing, local projects, and the jobs that protect the
// work (backup copy, render copy, change monitor, archives, resume
// position). The page owns it, drives its timer slots and shows what it
// signals; the questions go through PageFileQuestions.
//
// "Modified" follows the undo stack's clean state: undoing back to the saved
// state is unmodified again. A restored backup counts as modified until it
// is saved.
class PageSubtitleFiles : public PageCommandBase
{
    Q_OBJECT

public:
    // questions is not owned and must outlive this object; storage may be
    // null (GlobalSettings' store is used then).
    PageSubtitleFiles(SubtitleTableView *table, QUndoStack *undoStack, PageFileQuestions *questions,
                      QObject *parent = nullptr);

    void setStorage(LocalStorage *storage) { m_storage = storage; }
    // A cloud task's document is neither asked about at close nor recorded.
    void setCloudProject(bool cloud) { m_cloudProject = cloud; }
    void setCurrentVideoFile(const QString &path) { m_videoFile = path; }
    // A cloud task's part on screen is saved to its part file.
    void setCloudPartFile(const QString &path) { setCurrentFile(path); }
    // Asked before a project closes; false keeps it open for now. A cloud
    // task pushes its unpushed lines here, and while it waits for them it
    // runs the closing's resume (given to the guard) once they are taken.
    void setCloseGuard(std::function<bool(std::function<void()>)> guard) { m_closeGuard = std::move(guard); }
    // For a cloud task the render copy holds more than the table (every
    // part of the version): the composer makes it from the table's document.
    void setRenderComposer(std::function<SubCtx::SubtitleData(const SubCtx::SubtitleData &)> composer)
    {
        m_renderComposer = std::move(composer);
    }
    // Rewrites the render copy from `document` as it stands (in the background).
    void writeRenderedSubtitle(const SubCtx::SubtitleData &document) { writeRenderCopyAsIs(document); }

    QString currentSubtitleFile() const { return m_currentFile; }
    QString importedTextFile() const { return m_importedTextFile; }
    int currentProjectId() const { return m_projectId; }
    bool isModified() const;
    bool isBackupPending() const { return m_backupPending; }
    // The render copy and backup are rewritten at the next buffer tick.
    void markBackupPending() { m_backupPending = true; }
    SubtitleSafetyFiles *safetyFiles() const { return m_safety; }
    // A word count of the loaded document is still running.
    bool isCountingWords() const { return m_wordCountsPending > 0; }

    // Open, append and import; false when nothing changed (a refused or
    // cancelled step, or a file that could not be read, which is told).
    bool openSubtitle(const QString &path);
    bool loadSubtitleFromFile(const QString &path, const QString &codecName,
                              QList<SubCtx::ParseError> *errors, QString *error = nullptr);
    void loadSubtitleData(const SubCtx::SubtitleData &data, int startIndex);
    bool appendSubtitle(const QString &path);
    bool openText(const QString &path);
    // Asks to save unsaved changes (Yes, No, Cancel); false when the user
    // cancelled or the save failed, and the document then stays as it is.
    // The table of a cloud task holds one of its parts: emptying it closes
    // the task (its unpushed lines are pushed first) and keeps the video.
    // While a task waits for its last pushes this is false and `resume`
    // runs once they are taken (by default, this closing again).
    bool closeSubtitleFile(std::function<void()> resume = {});

    // Records a local project when none is open, then writes unsaved changes.
    // False when something that had to be written was not.
    bool saveProject();
    bool saveSubtitleToLocal();
    bool saveSubtitleToFile(const QString &path, QString *error = nullptr);

    // The window is closing: asks to save unsaved changes (Yes, No, Cancel).
    // True when the close may go on: Yes saved them, No dropped the backup
    // and render copies. False on Cancel or when the save did not succeed.
    bool answerCloseRequest();

    bool openProject(int id);
    // As closeSubtitleFile, for the whole project and its video.
    bool closeProject(std::function<void()> resume = {});
    // Deletes the open project's record and resume position after asking.
    bool removeProject();

    // Timer jobs.
    void onBufferSubTimeout();
    void onSubFileModifiedMonitorTimeout();
    // Our own writes to files (an export over the open subtitle among them)
    // are not another program's change: the monitor takes the open file's
    // time after them. While paused (a write of ours under way off the GUI
    // thread) the monitor does not look.
    void noteOwnWrites(const QStringList &paths);
    void setChangeMonitorPaused(bool paused) { m_monitorPaused = paused; }
    void archiveCurrentSubtitle();
    void recordProjectProgress(qint64 playTimeMs, int row);
    bool restoreProjectProgress(int projectId, qint64 &playTimeMs, int &row) const;

    // "Original: %1 | Translation: %2 | ..." for the status bar.
    static QString statusText(const SubCtx::SubtitleTranslation &translation);

signals:
    void currentSubtitleFileChanged(const QString &path);
    void modifiedChanged(bool modified);
    // The render copy was (re)written, or removed: hand the path to the player.
    void renderCopyReady(const QString &path);
    // Before a save or a backup: the page commits its line editors.
    void commitRequested();
    void statusMessage(const QString &text);
    // A toast for a failure the user must know about without a box.
    void problem(const QString &text);
    // A toast for a short report ("Project has deleted.").
    void notice(const QString &text);
    void subtitleLoaded();
    // The word counts of the document just loaded or backed up, counted in
    // the background; 0 and 0 once the file is closed.
    void wordsCounted(qint64 originals, qint64 translations);
    void subtitleFileUnloaded();
    void projectOpened(int id, const QString &name, const QString &videoFile);
    void projectClosed();
    // A stored cloud-task project was chosen: it opens through its task.
    void cloudTaskOpenRequested(int taskId);
    void videoCloseRequested();
    // A cloud task's part was saved to its file (or had nothing to save):
    // its lines may go to the service.
    void cloudPartSaved();
    // The buffer tick found the table changed: its lines are the document now.
    void documentBuffered();

private:
    LocalStorage *storage() const;
    bool clearSubtitle();
    // Tells why a file cannot be opened (too large, not a file, unreadable,
    // binary); false when it can.
    bool refuseUnopenable(const QString &path);
    SubCtx::SubtitleData tableDocument() const;
    void setCurrentFile(const QString &path);
    void setForcedModified(bool modified);
    void writeRenderCopy(const SubCtx::SubtitleData &document);
    void writeRenderCopyAsIs(const SubCtx::SubtitleData &document);
    void countWords(const SubCtx::SubtitleData &document);
    void applyRead(const SubtitleFileIO::ReadResult &read, const QString &path);
    // A subtitle read and asked about, waiting for the old one to close.
    struct OpenedFile
    {
        SubCtx::SubtitleTranslation translation;
        SubtitleFileIO::ReadResult read;
        QString displayPath;
        QString srtPath;
        bool convert = false;
        bool backupUsed = false;
    };
    bool closeThenApply(const std::shared_ptr<OpenedFile> &opened);
    // The cloud task's guard; an empty `resume` repeats `again` on this.
    bool passCloseGuard(std::function<void()> resume, bool (PageSubtitleFiles::*again)(std::function<void()>));
    QString untitledPath() const;
    // Gives a document that has no file yet its file: a name proposed from
    // the video or the imported text, asked for, "untitled" when none is
    // given. An open project records it as its subtitle.
    void nameUnnamedDocument();
    // After the first change of a document without a file.
    void onFirstChangeOfUnnamed();
    bool askForOtherFile(const QString &reason);

    PageFileQuestions *m_questions;
    SubtitleSafetyFiles *m_safety;
    LocalStorage *m_storage = nullptr;
    QString m_currentFile;
    QString m_importedTextFile;
    QString m_videoFile;
    QDateTime m_fileModifiedTime;
    int m_projectId = -1;
    bool m_cloudProject = false;
    bool m_forcedModified = false;
    bool m_backupPending = false;
    bool m_monitorAsking = false;
    bool m_monitorPaused = false;
    bool m_namingQueued = false;
    bool m_fillingEmptyTable = false;
    // Counts of an earlier document that arrive late are dropped.
    int m_wordCountGeneration = 0;
    int m_wordCountsPending = 0;
    std::function<bool(std::function<void()>)> m_closeGuard;
    std::function<SubCtx::SubtitleData(const SubCtx::SubtitleData &)> m_renderComposer;
};
