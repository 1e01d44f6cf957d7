#include "PageTransferResults.h"

#include "Core/FileHelper.h"
#include "MessageDialog/MessageDialog.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/PageTimers.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

PageTransferResults::PageTransferResults(SubtitleEditPage *page, PageFileCommands *files)
    : m_page(page)
    , m_files(files)
{
}

void PageTransferResults::inform(const QString &text)
{
    QMessageBox::information(m_page, QString(), text, QMessageBox::Ok);
}

MessageDialog *PageTransferResults::showNotice(const QString &title, const QString &content, int list)
{
    auto *notice = new MessageDialog(title, content, m_page);
    connect(notice, &MessageDialog::viewRequested, this, [this, list] { emit switchFileTransferTab(list); });
    notice->show();
    return notice;
}

void PageTransferResults::onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem &task, bool ok)
{
    if (ok)
        return;
    if (task.task_id != -1 && task.task_id == m_page->aiMonitorTaskId()) {
        m_page->table()->unlock();
        if (QTimer *timer = m_page->timers()->timer(QStringLiteral("aiMonitorTimer")))
            timer->stop();
        m_page->setAiMonitorTaskId(-1);
    }
    inform(tr("Your task \"%1\" has failed for AI generating, compress error.").arg(task.task_name));
}

void PageTransferResults::onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem &task)
{
    if (task.need_ai_translate)
        inform(tr("Your task \"%1\" has failed for AI generating, upload error.").arg(task.task_name));
    else
        inform(tr("Your task \"%1\" could not be uploaded.").arg(task.task_name));
}

void PageTransferResults::onUploadTaskUploadCompleted(const LocalStorage::UploadTaskItem &task)
{
    QApplication::alert(m_page);
    emit updateTaskDetailForBrowsers(task.task_id);
    showNotice(tr("Upload finished"), task.task_name + QLatin1Char('\n') + tr("Upload finished"), UploadFinishedList);
}

void PageTransferResults::onUploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem &task)
{
    QApplication::alert(m_page);
    emit updateTaskDetailForBrowsers(task.task_id);
    MessageDialog *notice = showNotice(tr("AI generate finished"),
                                       task.task_name + QLatin1Char('\n') + tr("AI generate finished"),
                                       UploadFinishedList);
    notice->setTaskId(task.task_id);
    notice->setClickViewButtonVisible(false);
    notice->setOpenTaskButtonVisible(true);
    connect(notice, &MessageDialog::taskOpenRequested, this, &PageTransferResults::taskOpenRequested);
    if (task.task_state == LocalStorage::AiSubtitleFailed)
        inform(tr("Your task \"%1\" has failed for AI generating.").arg(task.task_name));
}

void PageTransferResults::onDownloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem &task)
{
    QApplication::alert(m_page);
    if (task.task_id != -1 && task.task_id == m_page->onlineTaskId() && FileHelper::isVideoFile(task.local_file))
        m_files->video()->loadVideoFromFile(task.local_file);
    showNotice(tr("Download finished"), task.local_file + QLatin1Char('\n') + tr("Download finished"),
               DownloadFinishedList);
}

void PageTransferResults::onOpenDownloadedFile(const QString &path)
{
    emit switchTab(0);
    if (!QFileInfo::exists(path))
        return;
    if (FileHelper::isVideoFile(path)) {
        m_files->video()->closeVideoFile();
        m_files->video()->openVideo(path);
    } else if (FileHelper::isSubtitleFile(path)) {
        // Opening closes a cloud task's part first, after its last pushes.
        m_files->files()->openSubtitle(path);
    }
}
