/*
 * Asks the service for one task's subtitle and video as soon as it is built, and shows their
 * names, upload times and sizes when the reply comes. The reply also leaves the names and the
 * video address in members, which the button slots use later, so displayInfo() has to run before a
 * click makes sense. A subtitle download sends a second request and writes the result to a chosen
 * file, while the video buttons just emit signals.
 */
#include "TaskCloudFileDialog.h"
#include "ui_TaskCloudFileDialog.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"
#include "Transfer/CloudTaskFiles.h"

#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>

TaskCloudFileDialog::TaskCloudFileDialog(int taskId, QWidget *parent)
    : QDialog(parent), ui(new Ui::TaskCloudFileDialog), m_taskId(taskId)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // The chooser is a replaceable function, so a save can run without a window. Whatever stands
    // in for it must return an empty path to mean "do not save".
    m_savePathChooser = [](QWidget *owner, const QString &suggestedName) {
        return QFileDialog::getSaveFileName(owner, tr("subtitle file"), suggestedName,
                                            tr("Srt subtitle (*.srt);;all files (*.*)"));
    };
    asyncQuery();
}

TaskCloudFileDialog::~TaskCloudFileDialog() = default;

void TaskCloudFileDialog::asyncQuery()
{
    // Blank labels and disabled buttons keep the user from acting on names and an address that
    // have not arrived yet. If the query fails, the dialog stays in this state.
    for (QLabel *label : {ui->subtitleLabel, ui->subtitleUploadTimeLabel, ui->subtitleSizeLabel, ui->videoLabel,
                          ui->videoUploadTimeLabel, ui->videoSizeLabel})
        label->clear();
    for (QPushButton *button :
         {ui->subtitleUploadButton, ui->subtitleDownloadButton, ui->videoUploadButton, ui->videoDownloadButton})
        button->setEnabled(false);
    // The reply can come after the dialog is destroyed. The QPointer is null by then, and the
    // reply is dropped.
    QPointer<TaskCloudFileDialog> self(this);
    ServerRequest::querySubtitleAndVideo(
        m_taskId,
        [self](const QJsonDocument &reply) {
            qDebug() << "ServerRequest::querySubtitleAndVideo ok";
            if (self)
                self->displayInfo(reply);
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::querySubtitleAndVideo error" << code << message;
        });
}

void TaskCloudFileDialog::displayInfo(const QJsonDocument &reply)
{
    ui->subtitleDownloadButton->setEnabled(true);
    ui->videoUploadButton->setEnabled(true);
    ui->videoDownloadButton->setEnabled(true);
    // Missing keys or wrong types read as empty objects and strings here, so an incomplete reply
    // ends in "<empty>" rows, not in an error.
    const QJsonObject info = reply.object().value(QStringLiteral("data")).toObject();
    m_srtName = info.value(QStringLiteral("srtName")).toString();
    m_videoName = info.value(QStringLiteral("videoName")).toString();
    m_videoUrl = info.value(QStringLiteral("video")).toString();

    auto showRow = [this, &info](const QString &name, const char *timeKey, const char *sizeKey, QLabel *nameLabel,
                                 QLabel *timeLabel, QLabel *sizeLabel) {
        // The name alone decides whether a file exists. Without one, the time and size labels stay
        // blank as asyncQuery() left them.
        if (name.isEmpty()) {
            nameLabel->setText(tr("<empty>"));
            return;
        }
        nameLabel->setText(name);
        // Read as a double because milliseconds since 1970 do not fit an int: 2147483647 ms is
        // less than 25 days.
        const auto ms = qint64(info.value(QLatin1String(timeKey)).toDouble());
        timeLabel->setText(
            tr("%1 upload").arg(QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        sizeLabel->setText(Common::getPrettySize(qint64(info.value(QLatin1String(sizeKey)).toDouble())));
    };
    showRow(m_srtName, "srtUploadTime", "srtSize", ui->subtitleLabel, ui->subtitleUploadTimeLabel,
            ui->subtitleSizeLabel);
    showRow(m_videoName, "videoUploadTime", "videoSize", ui->videoLabel, ui->videoUploadTimeLabel,
            ui->videoSizeLabel);
}

void TaskCloudFileDialog::on_subtitleDownloadButton_clicked()
{
    QPointer<TaskCloudFileDialog> self(this);
    ServerRequest::queryOriginSubtitle(
        m_taskId,
        [self](const QJsonDocument &reply) {
            qDebug() << "ServerRequest::queryOriginSubtitle ok";
            if (self)
                self->saveSubtitle(reply);
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::queryOriginSubtitle error" << code << message;
        });
}

void TaskCloudFileDialog::saveSubtitle(const QJsonDocument &reply)
{
    // The path is asked for after the lines have arrived. A cancel ends here, with no file written
    // and no subtitleSaved signal.
    const QString path = m_savePathChooser(this, m_srtName);
    if (path.isEmpty())
        return;
    const QByteArray bytes =
        CloudTaskFiles::subtitleFileBytes(reply.object().value(QStringLiteral("data")).toArray());
    // A failed write keeps the old file; the user must know the save did not happen.
    const bool ok = FileHelper::writeToFile(path, bytes);
    if (!ok)
        QMessageBox::warning(this, QString(), tr("The subtitle could not be saved to %1.").arg(path));
    emit subtitleSaved(path, ok);
}

void TaskCloudFileDialog::on_videoUploadButton_clicked()
{
    emit uploadVideo(m_taskId, -1);
}

void TaskCloudFileDialog::on_videoDownloadButton_clicked()
{
    if (m_videoUrl.isEmpty())
        return;
    const QString folder = GlobalSettings::instance()->setting(GlobalSettings::UserDataPath);
    const QString localFile = CloudTaskFiles::localVideoPath(folder, m_videoName);
    // No usable local path could be built from the service's name, so no download is requested.
    if (localFile.isEmpty()) {
        qWarning() << "cloud video without a usable name" << m_videoName;
        return;
    }
    emit downloadVideo(m_videoUrl, localFile, m_taskId);
}
