#include "PageVideoChoice.h"

#include "CloudTaskDialogs/VideoDownloadOptionDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>

namespace PageVideoChoice {

namespace {

// The texts are marked for the catalogue where they stand.
QString text(const char *source)
{
    return QCoreApplication::translate("PageVideoChoice", source);
}

} // namespace

PageCloudTask::VideoChoice choose(int taskId, QWidget *parent)
{
    using Choice = PageCloudTask::VideoChoice;
    Choice choice;
    VideoDownloadOptionDialog dialog(taskId, parent);
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    if (dialog.action() == VideoDownloadOptionDialog::DownloadCloudVideo) {
        if (dialog.cloudVideoUrl().isEmpty()) {
            qWarning() << "task video: no address to download from" << taskId;
            QMessageBox::information(parent, QString(),
                                     text(QT_TRANSLATE_NOOP("PageVideoChoice", "The service gave no address for the task's video, so "
                                                            "nothing is downloaded. Open the task again later.")));
            return choice;
        }
        if (dialog.downloadVideoFilePath().trimmed().isEmpty()) {
            QMessageBox::information(parent, QString(),
                                     text(QT_TRANSLATE_NOOP("PageVideoChoice", "No file was given to download the task's video into, "
                                                            "so nothing is downloaded.")));
            return choice;
        }
        choice.action = Choice::DownloadCloudVideo;
        choice.cloudVideoUrl = dialog.cloudVideoUrl();
        choice.downloadFile = dialog.downloadVideoFilePath();
        choice.cloudVideoSize = dialog.cloudVideoSize();
        return choice;
    }
    if (dialog.action() == VideoDownloadOptionDialog::UseSelectedFile) {
        const QString file = dialog.selectedVideoFilePath();
        // No file named: the user chose to go on without a video.
        if (file.isEmpty())
            return choice;
        if (!QFileInfo(file).isFile()) {
            QMessageBox::information(parent, QString(), text(QT_TRANSLATE_NOOP("PageVideoChoice", "The video file %1 does not exist.")).arg(file));
            return choice;
        }
        choice.action = Choice::UseLocalVideo;
        choice.localVideoFile = file;
    }
    return choice;
}

} // namespace PageVideoChoice
