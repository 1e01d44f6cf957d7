/*
 * Gathers a video path and a subtitle path by typing, browsing or a file drop, and hands them back
 * as a pair. Browsing and dropping write native separators into the same two edits that
 * inputFiles() reads, so those edits hold the whole result. OK accepts the dialog once the video
 * edit has text, and the caller reads the pair after exec() returns.
 */
#include "VideoConcatInputDialog.h"
#include "ui_VideoConcatInputDialog.h"

#include "Core/FileHelper.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/ToolQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>

VideoConcatInputDialog::VideoConcatInputDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::VideoConcatInputDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setProxy(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &VideoConcatInputDialog::onDropped);
}

VideoConcatInputDialog::~VideoConcatInputDialog() = default;

void VideoConcatInputDialog::setInputFiles(const QPair<QString, QString> &videoAndSubtitle)
{
    ui->videoFileEdit->setText(QDir::toNativeSeparators(videoAndSubtitle.first));
    ui->subFileEdit->setText(QDir::toNativeSeparators(videoAndSubtitle.second));
}

QPair<QString, QString> VideoConcatInputDialog::inputFiles() const
{
    return {ui->videoFileEdit->text(), ui->subFileEdit->text()};
}

void VideoConcatInputDialog::on_videoFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    // A cancelled file dialog returns an empty path, which leaves the earlier text in place.
    if (!path.isEmpty())
        ui->videoFileEdit->setText(QDir::toNativeSeparators(path));
}

void VideoConcatInputDialog::on_subFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!path.isEmpty())
        ui->subFileEdit->setText(QDir::toNativeSeparators(path));
}

void VideoConcatInputDialog::on_okButton_clicked()
{
    // The subtitle edit is not tested: left empty, it stands for an input without one.
    if (ui->videoFileEdit->text().isEmpty()) {
        ToolQuestions::tell(this, tr("Please input video file!"));
        return;
    }
    accept();
}

void VideoConcatInputDialog::on_cancelButton_clicked()
{
    reject();
}

void VideoConcatInputDialog::onDropped(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Of several dropped files the first alone counts. A URL that names no local file gives an
    // empty path here.
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    // A plain text file is taken as a subtitle.
    if (FileHelper::isVideoFile(path))
        ui->videoFileEdit->setText(path);
    else if (FileHelper::isSubtitleFile(path) || FileHelper::isTextFile(path))
        ui->subFileEdit->setText(path);
}
