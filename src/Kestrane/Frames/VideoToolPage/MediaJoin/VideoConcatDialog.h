#pragma once

#include "Media/FFmpegContext.h"
#include "Media/FFmpegWork.h"

#include <QDialog>
#include <QProcess>

#include <memory>

class QTableWidgetItem;

namespace Ui {
class VideoConcatDialog;
}

// The "Video concat" queue: tasks that each join several videos, their
// subtitles burnt in, into one file, encoded one after another by the
// window's own engine. A task's result goes to the task that ran, found by
// its identity, so the table may change meanwhile; the running task itself
// cannot be removed or cleared. A task whose ffmpeg cannot start ends as an
// error and the next Ready task runs. Built once without a parent and kept
// hidden; closing it only hides it, and the queue goes on.
class VideoConcatDialog : public QDialog
{
    Q_OBJECT

public:
    // Item data of a row's state cell.
    enum TaskRole { StateRole = 5000, ParamsRole = 5001, TaskIdRole = 5002 };
    enum State { Ready = 0, Compressing = 1, Completed = 2, Failed = 3 };

    explicit VideoConcatDialog(QWidget *parent = nullptr);
    ~VideoConcatDialog() override;

    // Appends a Ready task (what Add task does with the task dialog's answer).
    void addTask(const FFmpegContext::Params &params);
    // Rewrites a row's task and sets it Ready (Modify task's answer).
    void modifyTask(int row, const FFmpegContext::Params &params);
    bool isRunning() const { return m_work->isRunning(); }

private slots:
    void on_addTaskButton_clicked();
    void on_modifyTaskButton_clicked();
    void on_taskTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_removeTasksButton_clicked();
    void on_clearTasksButton_clicked();
    void on_startButton_clicked();
    void on_stopButton_clicked();

    void onFFmpegWorkStarted();
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString &text);

private:
    void init();
    void startNextTask();
    // The first Ready row from the top, or -1.
    int findNextReadyRow() const;
    int rowOfTask(quint64 id) const;
    void setState(int row, State state);
    void writeTask(int row, const FFmpegContext::Params &params);
    // Removes the rows, never the running task's; says so when it was asked for.
    void removeRows(QList<int> rows);
    void appendLog(const QString &text);

    std::unique_ptr<Ui::VideoConcatDialog> ui;
    FFmpegWork *m_work = nullptr;
    QStringList m_confirmedOutputs; // what the user let this run replace
    quint64 m_nextTaskId = 1;
    quint64 m_runningTaskId = 0; // the task handed to the engine; 0 while idle
    bool m_stopRequested = false;
};
