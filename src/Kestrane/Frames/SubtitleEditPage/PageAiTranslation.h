#pragma once

#include "Core/LocalStorage.h"

#include <QObject>

#include <functional>

class SubtitleEditPage;

// The page's "AI translate" command: the open video becomes a cloud AI task
// (settings asked in the AI task dialog, the allowance checked, the task
// created), its upload is handed to the transfer page, and the table waits,
// locked, until the push socket reports the task's AI status: finished
// opens the task, failed (3 or -3) ends the wait.
class PageAiTranslation : public QObject
{
    Q_OBJECT

public:
    // Owned by the page; no QObject parent.
    explicit PageAiTranslation(SubtitleEditPage *page);
    ~PageAiTranslation() override;

    // Closes the open subtitle (asking first to save it when modified);
    // false when it stays open. The page's file commands provide it.
    void setSubtitleCloser(std::function<bool()> closer) { m_closeSubtitle = std::move(closer); }

public slots:
    void on_aiTransButton_clicked();
    void onTaskAIGenerateStatusResponsed(int taskId, int code);

signals:
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    // The awaited task is finished: it should open as a cloud task, with
    // `videoFile` (when not empty) loaded beside it.
    void finishedTaskOpenRequested(int taskId, const QString &videoFile);

private:
    // The allowance check: 0 to go on (trial set when the user took the
    // offer of a trial), 1 to stop.
    int checkAllowance(int durationSeconds, qint64 videoSize, bool *trial);
    void endMonitor();

    SubtitleEditPage *m_page;
    std::function<bool()> m_closeSubtitle;
};
