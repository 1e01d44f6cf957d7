#pragma once

#include "Media/CompressionJobs.h"
#include "Media/FFmpegWork.h"

#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

class AdSettingDialog;
class QAbstractButton;
class QMessageBox;
class QTableWidgetItem;

namespace Ui {
class CompressionQueueDialog;
}

// The toolbox window "Compression queue": a table of tasks (one video, an
// optional subtitle, kept ranges, an output) compressed one after another by
// one FFmpegWork with the queue-wide options of the window. Tasks come from
// the task dialog, a folder or a drop, each video paired with a similar
// subtitle. Each job is prepared (probed, subtitles copied) in the thread
// pool, the next one while the current one encodes. The running task cannot
// be removed; every report of the runner lands on the task that ran, found
// by its id. Closing only hides the window; the options are stored at
// destruction.
class CompressionQueueDialog : public QDialog
{
    Q_OBJECT

public:
    using Task = CompressionTask;

    // The translated text of a task state.
    static QString stateText(int state);

    explicit CompressionQueueDialog(QWidget *parent = nullptr);
    ~CompressionQueueDialog() override;

    QList<Task> taskList() const { return tasks; }
    // A job is being prepared or encoded.
    bool isRunning() const { return m_runningId != 0; }
    // What a drop of these local files does.
    void addDroppedFiles(const QStringList &paths);
    // The folder scan of "Add dir", without asking.
    void addFolder(const QString &folder, bool matchSubtitles);

signals:
    // A task ended with this state (Completed, Error or Stopped).
    void taskFinished(quint64 id, int state);
    // The run is over: every task handled, or a stop.
    void runEnded();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void on_addTaskButton_clicked();
    void on_addDirButton_clicked();
    void on_modifyTaskButton_clicked();
    void on_taskTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_removeTaskButton_clicked();
    void on_clearTasksButton_clicked();
    void on_startCompressButton_clicked();
    void on_stopCompressButton_clicked();
    void on_modeButtonGroup_buttonToggled(QAbstractButton *button, bool checked);
    void on_keepBitrateCheck_toggled(bool on);
    void on_keepResolutionCheck_toggled(bool on);
    void on_watermarkCheck_toggled(bool on);
    void on_watermarkButton_clicked();
    void on_extraArgsButton_clicked();
    void on_useAvsCheck_toggled(bool on);
    void on_adCheck_toggled(bool on);
    void on_adButton_clicked();
    void onFFmpegWorkStarted();
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString &text);

private:
    void init();
    // A task that joins a running queue waits in m_joining until
    // admitJoining() has checked it and asked about its output.
    void addTask(Task task);
    void insertTask(Task task);
    void admitJoining();
    // One replace question of joining tasks is over, whatever its answer.
    void questionClosed();
    // Goes on with a run held by a question once none holds it any longer.
    void resumeHeldRun();
    void answerStop(bool stop);
    void showClashes(const QStringList &clashes);
    // Runs the queue from firstRow; the rows before it keep their states.
    void beginRun(const QStringList &confirmed, int firstRow = 0);
    void updateItemsForTask(int row);
    void updateTaskState(int row);
    void removeRows(QList<int> rows);
    int rowOf(quint64 id) const;
    bool readQueueOptions();
    // A task's job prepared in the thread pool (media probe, cache copies),
    // for the task about to run or the one after it.
    struct Preparation
    {
        quint64 id = 0;
        FFmpegContext::Params taskParams; // what it was made from
        FFmpegContext::Params queueParams;
        bool ready = false;
        bool awaited = false; // the run waits for it
        FFmpegContext::Params job;
        QString fault;

        bool matches(const Task &task, const FFmpegContext::Params &queue) const;
    };

    void startNextTask(int row);
    void beginPreparation(const Task &task);
    void dropPreparation();
    void launchPrepared();
    void launchTask(quint64 id, const FFmpegContext::Params &prepared, const QString &fault);
    void finishTask(int state, const QString &message);
    void endRun(bool completed);
    void appendOutput(const QString &text, bool error);
    void saveSettings();
    void restoreSettings();

    // Intake and pairing.
    bool addVideoFile(const QString &video, Task &task);
    bool addSutitleFile(const QString &subtitle, Task &task);
    bool isVideoFileInTasks(const QString &path) const;
    bool isSubtitleFileInTasks(const QString &path) const;
    QString findMatchedSubtitleFile(const QString &video);
    QString findMatchedVideoFile(const QString &subtitle);
    QList<QFileInfo> candidatesOf(const QString &folder, bool subtitles);
    Task taskForVideo(const QString &video) const;
    void showText(const QString &file, const QString &text);

    std::unique_ptr<Ui::CompressionQueueDialog> ui;
    QList<Task> tasks;
    FFmpegWork *work = nullptr;
    int currentRow = -1; // row of the running task when the run began it
    bool stopRequested = false;
    FFmpegContext::Params queueParams;
    QList<QFileInfo> subtitleCandidates;
    QList<QFileInfo> videoCandidates;
    QString fileExistsText;
    AdSettingDialog *adSettingDialog = nullptr; // child of the window
    quint64 m_nextId = 1;
    quint64 m_runningId = 0; // 0: no task runs
    int m_prepareSerial = 0;
    Preparation m_preparation;
    // Within one drop every video of a folder is paired from one walk of it.
    QHash<QString, QList<QFileInfo>> m_walkedFolders;
    bool m_batch = false;
    QList<Task> m_joining;
    // The existing outputs the user let this run replace.
    QStringList m_confirmedOutputs;
    // Replace questions of joining tasks still open.
    int m_waitingQuestions = 0;
    // The open "Want to stop?" box, if any.
    QPointer<QMessageBox> m_stopQuestion;
    // The run waits, after the task of m_runningId, for a question's answer.
    bool m_held = false;
};
