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
    // false when it stays open for now (a cloud task still pushing runs the
    // resume it is given once it may close). The page's file commands provide it.
    void setSubtitleCloser(std::function<bool(std::function<void()>)> closer) { m_closeSubtitle = std::move(closer); }
    // The allowance check or the creation of a task is under way; the page
    // stays usable meanwhile.
    bool isPreparing() const { return m_preparing; }

public slots:
    void on_aiTransButton_clicked();
    void onTaskAIGenerateStatusResponsed(int taskId, int code);

signals:
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    // The awaited task is finished: it should open as a cloud task, with
    // `videoFile` (when not empty) loaded beside it.
    void finishedTaskOpenRequested(int taskId, const QString &videoFile);

private:
    // The settings asked, then the allowance and the task asked of the service.
    void closeThenPrepare();
    // The allowance check; `done` gets whether to go on and whether as the
    // trial the service offered.
    void checkAllowance(int durationSeconds, qint64 videoSize, std::function<void(bool, bool)> done);
    void endMonitor();

    SubtitleEditPage *m_page;
    std::function<bool(std::function<void()>)> m_closeSubtitle;
    bool m_preparing = false;
};
