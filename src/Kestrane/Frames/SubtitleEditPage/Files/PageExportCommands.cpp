/*
 * Runs the two export dialogs for the page and deals with what they leave behind. Each command
 * opens its dialog modally, tells the page's file handling which files were written, and shows the
 * result in the file manager only if the dialog was accepted. The multi-language command also
 * works out a starting folder and base name and holds the change monitor while its dialog is open.
 */
#include "PageExportCommands.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "ExportMultiLangsDialog.h"
#include "PageSubtitleFiles.h"
#include "SubtitleExportDialog.h"
#include "Network/AttachmentName.h"
#include "Network/OnlineProjectData.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "Widgets/MessageWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

PageExportCommands::PageExportCommands(SubtitleEditPage *page, PageSubtitleFiles *files)
    : QObject(page), m_page(page), m_files(files)
{
    setObjectName(QStringLiteral("pageExportCommands"));
}

void PageExportCommands::suggestedPath(const QString &videoPath, const QString &subtitlePath,
                                       const QString &cloudTaskName, const QString &userDataPath, QString &folder,
                                       QString &baseName)
{
    // The video wins over the subtitle file. "/v/show.ep1.mkv" gives folder "/v" and name
    // "show.ep1", since completeBaseName cuts only the last suffix. Without a video, a usable task
    // name replaces the subtitle's name but the folder is still the subtitle's.
    const QString source = videoPath.isEmpty() ? subtitlePath : videoPath;
    folder = source.isEmpty() ? QString() : QFileInfo(source).absolutePath();
    // The task's name comes from the service: only a safe file name of it is
    // joined to the folder, so a name such as "../x" cannot leave it.
    const QString taskBaseName = videoPath.isEmpty() ? AttachmentName::safeFileName(cloudTaskName) : QString();
    if (!taskBaseName.isEmpty())
        baseName = taskBaseName;
    else
        baseName = source.isEmpty() ? QString() : QFileInfo(source).completeBaseName();
    // The fallbacks come last and apply separately: with neither file nor task name the result is
    // the user data folder and "untitled".
    if (folder.isEmpty())
        folder = userDataPath;
    if (baseName.isEmpty())
        baseName = QStringLiteral("untitled");
    folder = QDir::toNativeSeparators(folder);
}

void PageExportCommands::onExportSrtClicked()
{
    SubtitleExportDialog dialog(m_page->table()->subtitleModel(), m_page->currentVideoFile(),
                                m_page->currentSubtitleFile(), m_page);
    const int answer = dialog.exec();
    // Noted before the answer is looked at, because files may have been written even when the
    // dialog was not accepted.
    m_files->noteOwnWrites(dialog.writtenFiles());
    if (answer != QDialog::Accepted)
        return;
    showToastMessage(m_page, tr("Export completed."), QSize(200, 80), 3000);
    FileHelper::showInExplorer(dialog.exportedFile());
}

void PageExportCommands::onExportMultiSubtitle()
{
    ExportMultiLangsDialog dialog(m_page->table()->subtitleModel(), m_page);
    QString folder;
    QString baseName;
    const OnlineProjectData &cloud = m_page->onlineProject();
    // A task id of -1 means no online task, so its name is not passed on.
    suggestedPath(m_page->currentVideoFile(), m_page->currentSubtitleFile(),
                  cloud.taskId == -1 ? QString() : cloud.name,
                  GlobalSettings::instance()->setting(GlobalSettings::UserDataPath), folder, baseName);
    dialog.setSuggestedPath(folder, baseName);
    // The versions are written off the GUI thread while the dialog is open:
    // the change monitor waits until their times are taken as ours.
    QStringList written;
    connect(&dialog, &ExportMultiLangsDialog::filesWritten, this,
            [&written](const QStringList &paths) { written += paths; });
    m_files->setChangeMonitorPaused(true);
    // The guard resumes the monitor on every way out. It fires at the end of the method, after
    // noteOwnWrites has taken the new files into account; resuming earlier would let them pass for
    // outside changes.
    const auto resume = qScopeGuard([this] { m_files->setChangeMonitorPaused(false); });
    const int answer = dialog.exec();
    m_files->noteOwnWrites(written);
    if (answer == QDialog::Accepted)
        FileHelper::showInExplorer(dialog.exportedPath());
}
