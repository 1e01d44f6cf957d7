/*
 * Runs modal dialogs for cloud work and turns their results into signals: upload and download
 * requests, tab switches and page addresses to open. What it knows of the page comes through the
 * context's functions, called when a command runs, so the file names are current and no copy of
 * them is kept here. The static builders hold the rules for requests and addresses apart from the
 * dialogs.
 */
#include "PageCloudCommands.h"

#include "Base/Language.h"
#include "CloudTaskDialogs/CreateTasksBatchDialog.h"
#include "CloudTaskDialogs/TaskCloudFileDialog.h"
#include "CloudTaskDialogs/UploadCloudDialog.h"
#include "Core/Common.h"
#include "Core/GlobalSettings.h"

#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

bool chineseOrUnset(int language)
{
    return language == Common::Chinese || language == Common::NoLanguage;
}

QString encoded(const QString &text)
{
    // Percent encoding yields plain ASCII bytes, so the Latin-1 conversion loses nothing: "a b"
    // becomes "a%20b".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

PageCloudCommands::PageCloudCommands(const Context &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

LocalStorage::UploadTaskItem PageCloudCommands::uploadRequest(int taskId, const QString &taskName,
                                                              const QString &file)
{
    LocalStorage::UploadTaskItem item;
    item.task_id = taskId;
    item.task_name = taskName;
    item.original_file = file;
    item.is_only_audio = false;
    item.is_trial = false;
    item.need_ai_translate = false;
    return item;
}

LocalStorage::DownloadTaskItem PageCloudCommands::downloadRequest(const QString &url, const QString &localFile,
                                                                  int taskId)
{
    LocalStorage::DownloadTaskItem item;
    item.task_id = taskId;
    item.local_file = localFile;
    item.url = url;
    return item;
}

QString PageCloudCommands::taskCreateUrl(const QString &base, const QString &subtitleFile, const QString &videoFile,
                                         const QString &subtitleMd5)
{
    // The video names the task when there is one, otherwise the subtitle does. completeBaseName
    // cuts only the last suffix, so talk.en.mp4 gives talk.en.
    const QString named = videoFile.isEmpty() ? subtitleFile : videoFile;
    QList<QPair<QString, QString>> queries{{QStringLiteral("taskName"), encoded(QFileInfo(named).completeBaseName())}};
    // Without a checksum the address carries the task name alone. srtName keeps the suffix, and
    // srtSize is the size in bytes of the file on disk at this moment.
    if (!subtitleMd5.isEmpty()) {
        const QFileInfo subtitle(subtitleFile);
        queries.append({QStringLiteral("srtMd5"), subtitleMd5});
        queries.append({QStringLiteral("srtName"), encoded(subtitle.fileName())});
        queries.append({QStringLiteral("srtSize"), QString::number(subtitle.size())});
    }
    return Common::generateUrlWithQueries(base, queries);
}

bool PageCloudCommands::languagePairAllowed(const SubCtx::SubtitleTranslation &pair)
{
    // English to Chinese passes by its second side, and French with an unset side passes too; two
    // set languages that are both other than Chinese fail.
    return chineseOrUnset(pair.originalLanguage) || chineseOrUnset(pair.translationLanguage);
}

void PageCloudCommands::onCreateTasksClicked()
{
    if (!m_context.checkLogin())
        return;
    CreateTasksBatchDialog dialog(m_context.page);
    // The dialog's requests are passed on while exec is still running, not after the window
    // closes. The connection ends with the dialog, which lives on this stack.
    connect(&dialog, &CreateTasksBatchDialog::compressVideoRequested, this,
            [this](const QString &taskName, const QString &videoFile, int taskId) {
                emit addNewUploadTask(uploadRequest(taskId, taskName, videoFile));
            });
    dialog.exec();
}

void PageCloudCommands::onCloudFileClicked()
{
    const int taskId = m_context.openTaskId();
    if (taskId == -1)
        return;
    TaskCloudFileDialog dialog(taskId, m_context.page);
    connect(&dialog, &TaskCloudFileDialog::downloadVideo, this, &PageCloudCommands::onDownloadVideoFromCloudFile);
    connect(&dialog, &TaskCloudFileDialog::uploadVideo, this, &PageCloudCommands::uploadVideoRequested);
    dialog.exec();
}

void PageCloudCommands::onDownloadVideoFromCloudFile(const QString &url, const QString &localFile, int taskId)
{
    // The request goes out first, so the download is announced before the tabs switch to the list
    // meant to show it.
    emit addNewDownloadTask(downloadRequest(url, localFile, taskId));
    emit switchTab(TransferTabIndex);
    emit switchFileTransferTab(DownloadingList);
}

void PageCloudCommands::uploadToCloud()
{
    if (!languagePairAllowed(GlobalSettings::instance()->translation)) {
        QMessageBox::information(m_context.page, QString(), tr("Foreign language to foreign language is not allowed!"));
        return;
    }
    const QString subtitleFile = m_context.subtitleFile();
    const QString videoFile = m_context.videoFile();
    UploadCloudDialog dialog(subtitleFile, videoFile, m_context.page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.operationMode() == UploadCloudDialog::AttachExistedTask) {
        // Attaching sends only the video and opens no page. The name keeps its suffix here, unlike
        // the taskName that taskCreateUrl builds.
        emit addNewUploadTask(uploadRequest(dialog.attachedTaskId(), QFileInfo(videoFile).fileName(), videoFile));
        return;
    }
    const QString base = GlobalSettings::instance()->setting(GlobalSettings::TaskCreateUrl);
    emit navigate(taskCreateUrl(base, subtitleFile, videoFile, dialog.subtitleFileMd5()));
    emit switchTab(1);
}
