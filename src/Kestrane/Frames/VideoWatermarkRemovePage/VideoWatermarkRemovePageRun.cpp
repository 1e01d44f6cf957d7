// The working end of the logo-removal window: the output name, the path
// checks, the ffmpeg run with its log column and the ffplay preview.
#include "VideoWatermarkRemovePage.h"
#include "ui_VideoWatermarkRemovePage.h"

#include "Widgets/MessageWidget.h"

#include <QFileDialog>

namespace {

const QSize ToastSize(200, 80);
constexpr int ToastMs = 3000;

} // namespace

void VideoWatermarkRemovePage::on_browseOutputButton_clicked()
{
    if (m_running) {
        showToastMessage(this, tr("Is Running"), ToastSize, ToastMs);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("output file"), ui->outputPathEdit->text(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputPathEdit->setText(path);
}
