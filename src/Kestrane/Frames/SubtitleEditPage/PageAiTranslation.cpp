/*
 * Turns the open video into a cloud AI task and holds the table locked until its result is
 * reported. The button handler asks for the settings, waits for the permission check, creates the
 * task, hands over the upload and stores the task id on the page. Status reports are then compared
 * with that id; an end state unlocks the table, and success also asks for the task to be opened.
 */
#include "PageAiTranslation.h"

#include "Dialogs/PrepareAITransDialog.h"
#include "SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include "Widgets/ServiceTextBox.h"
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// A permission check that never answers must not hold the command for good.
constexpr int kReplyWaitMs = 60000;

} // namespace

PageAiTranslation::PageAiTranslation(SubtitleEditPage *page) : m_page(page)
{
}

PageAiTranslation::~PageAiTranslation() = default;

int PageAiTranslation::checkAllowance(int durationSeconds, qint64 videoSize, bool *trial)
{
    // The local event loop turns the reply callbacks into a return value: the caller waits here
    // while the interface stays alive.
    QEventLoop loop;
    // A reply may come after the time limit, when the loop is gone. The guarded pointer turns such
    // a reply into a no-op and keeps it from writing to `trial`, whose variable may be gone too.
    QPointer<QEventLoop> guard(&loop);
    QPointer<SubtitleEditPage> page(m_page);
    QTimer::singleShot(kReplyWaitMs, &loop, [&loop] { loop.exit(1); });
    ServerRequest::checkAIEnabled(
        durationSeconds, videoSize,
        [guard](const QJsonDocument &) {
            qDebug() << "ServerRequest::checkAIEnabled ok";
            if (guard)
                guard->exit(0);
        },
        [guard, page, trial](int code, const QString &message) {
            qDebug() << "ServerRequest::checkAIEnabled error" << code << message;
            if (!guard)
                return;
            int result = 1;
            if (code == 412) {
                // The service offers a trial of the video's beginning.
                if (ServiceTextBox::question(page, message)) {
                    *trial = true;
                    // Taking the trial is the one error path that goes on. Code 413 stops without
                    // a message, and other codes show theirs first.
                    result = 0;
                }
            } else if (code != 413) {
                ServiceTextBox::informationAndWait(page, message);
            }
            if (guard)
                guard->exit(result);
        });
    return loop.exec();
}

void PageAiTranslation::on_aiTransButton_clicked()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        QMessageBox::information(m_page, QString(), tr("Please login!"));
        return;
    }
    const QString video = m_page->currentVideoFile();
    if (video.isEmpty()) {
        QMessageBox::information(m_page, QString(), tr("Please load a video file!"));
        return;
    }
    if (!m_page->currentSubtitleFile().isEmpty()) {
        if (QMessageBox::question(m_page, QString(), tr("A subtitle has been loaded, are you sure to close?"),
                                  QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // The closer can still refuse, which ends the command before any task exists.
        if (m_closeSubtitle && !m_closeSubtitle())
            return;
    }
    PrepareAITransDialog dialog(video, m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LocalStorage::UploadTaskItem item;
    item.task_name = dialog.taskName();
    item.accent_key = dialog.accentKey();
    item.is_only_audio = dialog.isOnlyAudio();
    item.original_file = video;
    item.need_ai_translate = true;
    const int durationMs = m_page->videoMediaInfo().value(MediaTool::Duration).toInt();
    const qint64 size = QFileInfo(video).size();
    bool trial = false;
    // Whole seconds are sent, rounded down: 90500 ms becomes 90.
    if (checkAllowance(durationMs / 1000, size, &trial) != 0)
        return;
    item.is_trial = trial;
    if (!dialog.syncCreateTask())
        return;
    item.task_id = dialog.taskId();
    emit addNewUploadTask(item);
    // From here on reports for this task are accepted; until the id is set they are ignored.
    m_page->setAiMonitorTaskId(item.task_id);
    m_page->table()->lock();
    m_page->table()->setLockText(tr("AI translating..."));
}

void PageAiTranslation::endMonitor()
{
    m_page->table()->unlock();
    m_page->setAiMonitorTaskId(-1);
}

void PageAiTranslation::onTaskAIGenerateStatusResponsed(int taskId, int code)
{
    const int awaited = m_page->aiMonitorTaskId();
    // An id of -1 means nothing is awaited, so late or repeated reports are dropped.
    if (awaited == -1 || taskId != awaited)
        return;
    // -3 is a failure too, as the transfer page reads it.
    if (code == 3 || code == -3) {
        endMonitor();
        return;
    }
    // Other codes leave the table locked and the wait running.
    if (code != 2)
        return;
    QString videoFile = m_page->currentVideoFile();
    LocalStorage::OnlineProject project;
    const LocalStorage *storage = GlobalSettings::instance()->storage();
    // The video stored with the task wins over the page's current one, which may have changed
    // during the wait.
    if (storage && storage->queryOnlineProjectIdByTaskId(taskId, project))
        videoFile = project.video_file;
    // The wait ends before the signal, so whoever opens the task finds the table unlocked.
    endMonitor();
    emit finishedTaskOpenRequested(taskId, videoFile);
}
