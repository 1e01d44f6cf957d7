/*
 * Offers two sources for a task's video, a download or a local file, and records the answer when
 * OK is clicked. init() fills the combo from the stored history and queries the service;
 * showCloudVideo() then shows the reply, proposes a download path and looks for a local file that
 * fits. A file found this way, or the lack of a cloud video, moves the choice to the local side.
 * The store may be absent, in which case no local file is proposed.
 */
#include "VideoDownloadOptionDialog.h"
#include "ui_VideoDownloadOptionDialog.h"

#include "Cloud/TaskVideoSource.h"
#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "Network/AttachmentName.h"
#include "Network/ServerRequest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QListView>
#include <QPointer>

namespace {

QString videoFileFilter()
{
    return QCoreApplication::translate("Application", "VideoFileFilter");
}

} // namespace

VideoDownloadOptionDialog::VideoDownloadOptionDialog(int taskId, QWidget *parent, LocalStorage *storage)
    : QDialog(parent), ui(std::make_unique<Ui::VideoDownloadOptionDialog>()), m_taskId(taskId), m_storage(storage)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_download_option.qss")));
    init();
}

VideoDownloadOptionDialog::~VideoDownloadOptionDialog() = default;

// A store given to the constructor wins over the program's one. The result can be null, so callers
// test it before use.
LocalStorage *VideoDownloadOptionDialog::storage() const
{
    return m_storage ? m_storage : GlobalSettings::instance()->storage();
}

void VideoDownloadOptionDialog::init()
{
    ui->noVideoLabel->hide();
    ui->downloadRadio->setChecked(true);
    // The two slots are called by hand because checking a radio that is already checked emits
    // nothing, and the fields must match the radios from the start.
    on_downloadRadio_toggled(true);
    on_selectedVideoRadio_toggled(false);
    auto *view = new QListView(ui->selectedVideoCombo);
    // Cutting long paths in the middle keeps both the drive or folder and the file name readable.
    view->setTextElideMode(Qt::ElideMiddle);
    ui->selectedVideoCombo->setView(view);
    m_action = DownloadCloudVideo;

    if (LocalStorage *store = storage())
        ui->selectedVideoCombo->addItems(TaskVideoSource::historyFiles(*store));
    // The history is offered, not chosen.
    ui->selectedVideoCombo->setEditText(QString());

    QPointer<VideoDownloadOptionDialog> self(this);
    ServerRequest::querySubtitleAndVideo(
        m_taskId,
        [self](const QJsonDocument &reply) {
            qDebug() << "ServerRequest::querySubtitleAndVideo ok";
            if (self)
                self->showCloudVideo(reply.object().value(QStringLiteral("data")).toObject());
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::querySubtitleAndVideo error" << code << message;
        });
}

// Runs once the service has answered. The order of the proposals matters: a local copy of this
// very video comes first, and the file remembered for the task is tried just when the combo is
// still empty.
void VideoDownloadOptionDialog::showCloudVideo(const QJsonObject &info)
{
    m_cloudVideoUrl = info.value(QStringLiteral("video")).toString();
    const QString name = info.value(QStringLiteral("videoName")).toString();
    ui->cloudVideoNameLabel->setText(name);
    m_cloudFileName = AttachmentName::safeFileName(name);

    const auto size = qint64(info.value(QStringLiteral("videoSize")).toDouble());
    // A size of -1 is kept as 0 for the caller, while the tests below use the raw value and treat
    // 0 and -1 alike.
    m_cloudVideoSize = std::max<qint64>(size, 0);
    if (size > 0)
        ui->cloudVideoSizeLabel->setText(Common::getPrettySize(size));
    const auto uploadedMs = qint64(info.value(QStringLiteral("videoUploadTime")).toDouble());
    // Without this test a missing time, read as 0, would be shown as a date at the start of 1970.
    if (uploadedMs != 0)
        ui->cloudVideoTimeLabel->setText(
            QDateTime::fromMSecsSinceEpoch(uploadedMs).toString(QStringLiteral("yyyy-M-d HH:mm:ss")));

    const QString proposed = TaskVideoSource::proposedDownloadPath(
        GlobalSettings::instance()->setting(GlobalSettings::UserDataPath), name);
    if (!proposed.isEmpty())
        ui->downloadVideoEdit->setText(QDir::toNativeSeparators(proposed));

    LocalStorage *store = storage();
    // The copy is looked up by a key taken from the video's address, so the lookup does not depend
    // on the file's name.
    if (store)
        offerCandidate(TaskVideoSource::localCopy(*store, TaskVideoSource::md5OfCloudVideo(m_cloudVideoUrl)));

    // No size: nothing to download yet (not uploaded, or still processed).
    // A negative size is no more a video than none.
    if (size <= 0) {
        // A download cannot remain the choice without a video, so its radio is disabled and the
        // local file selected, even if no file is known yet.
        ui->noVideoLabel->show();
        ui->downloadRadio->setEnabled(false);
        ui->selectedVideoRadio->setChecked(true);
    }
    if (ui->selectedVideoCombo->currentText().isEmpty() && store)
        offerCandidate(TaskVideoSource::rememberedVideo(*store, m_taskId));
    // A file already at hand is preferred over a download; the user can still switch back if the
    // cloud has the video.
    if (!ui->selectedVideoCombo->currentText().isEmpty())
        ui->selectedVideoRadio->setChecked(true);
}

// Puts a file into the combo as its current text. An empty name changes nothing, so lookup results
// can be passed in unchecked. The exact, case-sensitive search avoids a second entry for a path
// already in the history.
void VideoDownloadOptionDialog::offerCandidate(const QString &file)
{
    if (file.isEmpty())
        return;
    QComboBox *combo = ui->selectedVideoCombo;
    if (combo->findText(file, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(file);
    combo->setCurrentText(file);
}

// Each radio governs its own field and browse button, so switching the choice enables one pair and
// disables the other.
void VideoDownloadOptionDialog::on_downloadRadio_toggled(bool checked)
{
    ui->downloadVideoEdit->setEnabled(checked);
    ui->browseDownloadButton->setEnabled(checked);
}

void VideoDownloadOptionDialog::on_selectedVideoRadio_toggled(bool checked)
{
    ui->selectedVideoCombo->setEnabled(checked);
    ui->browseSelectedButton->setEnabled(checked);
}

void VideoDownloadOptionDialog::on_browseDownloadButton_clicked()
{
    // The bare file name: the folder is the user's to choose.
    const QString path = QFileDialog::getSaveFileName(this, tr("Save"), m_cloudFileName, videoFileFilter());
    if (!path.isEmpty())
        ui->downloadVideoEdit->setText(QDir::toNativeSeparators(path));
}

void VideoDownloadOptionDialog::on_browseSelectedButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(), videoFileFilter());
    if (!path.isEmpty())
        ui->selectedVideoCombo->setCurrentText(QDir::toNativeSeparators(path));
}

// Just the path of the chosen source is taken over, so the caller should look at action() before
// reading a path. Empty text is passed on as it is. A local file is also stored for the task, so
// that it can be offered the next time.
void VideoDownloadOptionDialog::on_okButton_clicked()
{
    if (ui->downloadRadio->isChecked()) {
        m_action = DownloadCloudVideo;
        m_downloadVideoFilePath = ui->downloadVideoEdit->text();
    } else if (ui->selectedVideoRadio->isChecked()) {
        m_action = UseSelectedFile;
        m_selectedVideoFilePath = ui->selectedVideoCombo->currentText();
        if (!m_selectedVideoFilePath.isEmpty() && storage())
            storage()->attachTaskVideo(m_taskId, m_selectedVideoFilePath);
    }
    accept();
}

void VideoDownloadOptionDialog::on_closeButton_clicked()
{
    reject();
}
