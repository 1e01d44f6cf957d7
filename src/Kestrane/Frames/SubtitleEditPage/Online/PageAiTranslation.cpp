/*
 * Turns the open video into a cloud AI task, then waits for that task's result. The button's
 * checks lead to closeThenPrepare, which closes the open subtitle, asks for the settings and runs
 * two service requests in a row: the allowance check, then the creation. m_preparing spans both
 * requests, while the page's monitor task id marks the later wait for the AI status. The handlers
 * of the answers hold a QPointer, because this object may be gone by the time they run.
 */
#include "PageAiTranslation.h"

#include "PrepareAITransDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include "Widgets/ServiceTextBox.h"
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

PageAiTranslation::PageAiTranslation(SubtitleEditPage *page) : m_page(page)
{
}

PageAiTranslation::~PageAiTranslation() = default;

void PageAiTranslation::checkAllowance(int durationSeconds, qint64 videoSize, std::function<void(bool, bool)> done)
{
    QPointer<SubtitleEditPage> page(m_page);
    ServerRequest::checkAIEnabled(
        durationSeconds, videoSize,
        [done](const QJsonDocument &) {
            qDebug() << "ServerRequest::checkAIEnabled ok";
            done(true, false);
        },
        [page, done](int code, const QString &message) {
            qDebug() << "ServerRequest::checkAIEnabled error" << code << message;
            if (code == 412) {
                // The service offers a trial of the video's beginning.
                done(ServiceTextBox::question(page, message), true);
                return;
            }
            // Code 413 ends the attempt without a message; other refusals show the service's text
            // before done hears the no.
            if (code != 413)
                ServiceTextBox::informationAndWait(page, message);
            done(false, false);
        });
}

void PageAiTranslation::on_aiTransButton_clicked()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        QMessageBox::information(m_page, QString(), tr("Please login!"));
        return;
    }
    if (m_page->currentVideoFile().isEmpty()) {
        QMessageBox::information(m_page, QString(), tr("Please load a video file!"));
        return;
    }
    // One AI task at a time: the answers of the one under way are awaited.
    if (m_preparing)
        return;
    if (!m_page->currentSubtitleFile().isEmpty()
        && QMessageBox::question(m_page, QString(), tr("A subtitle has been loaded, are you sure to close?"),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    closeThenPrepare();
}

void PageAiTranslation::closeThenPrepare()
{
    // A cloud task's part closes after its last pushes; this goes on then.
    QPointer<PageAiTranslation> self(this);
    if (!m_page->currentSubtitleFile().isEmpty() && m_closeSubtitle && !m_closeSubtitle([self]() {
            if (self && !self->m_preparing)
                self->closeThenPrepare();
        }))
        return;
    // The video is read again here instead of being passed in, because it may have changed while
    // the closing of the subtitle was awaited.
    const QString video = m_page->currentVideoFile();
    if (video.isEmpty())
        return;
    PrepareAITransDialog dialog(video, m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LocalStorage::UploadTaskItem item;
    item.task_name = dialog.taskName();
    item.accent_key = dialog.accentKey();
    item.is_only_audio = dialog.isOnlyAudio();
    item.original_file = video;
    item.need_ai_translate = true;
    const PrepareAITransDialog::Creation creation = dialog.creation();
    const int durationMs = m_page->videoMediaInfo().value(MediaTool::Duration).toInt();
    const qint64 size = QFileInfo(video).size();
    m_preparing = true;
    // The length goes out in whole seconds, so 90500 ms counts as 90. A refusal clears m_preparing
    // at once, a permission only after createTask has answered, so a second click has no effect in
    // between.
    checkAllowance(durationMs / 1000, size, [self, item, creation](bool allowed, bool trial) mutable {
        if (!self)
            return;
        if (!allowed) {
            self->m_preparing = false;
            return;
        }
        item.is_trial = trial;
        PrepareAITransDialog::createTask(creation, self->m_page, [self, item](int taskId) mutable {
            if (!self)
                return;
            self->m_preparing = false;
            if (taskId <= 0)
                return;
            // An id of 0 or less has already returned, so nothing is uploaded or locked without a
            // task. The item needs its id before the signal, since the upload belongs to that
            // task.
            item.task_id = taskId;
            emit self->addNewUploadTask(item);
            self->m_page->setAiMonitorTaskId(item.task_id);
            self->m_page->table()->lock();
            self->m_page->table()->setLockText(tr("AI translating..."));
        });
    });
}

void PageAiTranslation::endMonitor()
{
    m_page->table()->unlock();
    m_page->setAiMonitorTaskId(-1);
}

void PageAiTranslation::onTaskAIGenerateStatusResponsed(int taskId, int code)
{
    const int awaited = m_page->aiMonitorTaskId();
    // Reports for other tasks are passed over, and the -1 test keeps any report from matching
    // while nothing is awaited.
    if (awaited == -1 || taskId != awaited)
        return;
    // -3 is a failure too, as the transfer page reads it.
    if (code == 3 || code == -3) {
        endMonitor();
        return;
    }
    if (code != 2)
        return;
    QString videoFile = m_page->currentVideoFile();
    LocalStorage::OnlineProject project;
    const LocalStorage *storage = GlobalSettings::instance()->storage();
    if (storage && storage->queryOnlineProjectIdByTaskId(taskId, project))
        videoFile = project.video_file;
    // The monitor ends before the signal, so the opening starts without the old wait, and a
    // repeated report for the same id is dropped by the test above.
    endMonitor();
    emit finishedTaskOpenRequested(taskId, videoFile);
}
