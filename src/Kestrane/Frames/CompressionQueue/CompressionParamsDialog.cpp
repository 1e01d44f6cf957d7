/*
 * Edits the files and cut ranges of one compression task. preset() keeps a copy of the given
 * parameters in taskParams and shows part of it; OK writes the fields back into that copy, so
 * whatever the dialog does not show passes through unchanged. Videos and subtitles can be browsed
 * for or dropped on the window, and a newly picked video also renews the proposed output file.
 */
#include "CompressionQueue/CompressionParamsDialog.h"
#include "ui_CompressionParamsDialog.h"

#include "Core/FileHelper.h"
#include "Media/CompressionIntake.h"
#include "Media/CompressionJobs.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

CompressionParamsDialog::CompressionParamsDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CompressionParamsDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
}

CompressionParamsDialog::~CompressionParamsDialog() = default;

void CompressionParamsDialog::preset(const FFmpegContext::Params &params)
{
    taskParams = params;
    paramsToUi(taskParams);
}

void CompressionParamsDialog::paramsToUi(const FFmpegContext::Params &params)
{
    // value(0) gives a pair of empty strings when there are no inputs, so the fields are blank.
    // Further inputs are not shown, and OK replaces the whole list with one pair.
    const QPair<QString, QString> input = params.inputs.value(0);
    ui->videoFileEdit->setText(input.first);
    ui->subFileEdit->setText(input.second);
    ui->outputFileEdit->setText(params.outputFile);
    ui->cutTimeRangeEdit->setText(FFmpegContext::timeRangesToString(params.timeRanges));
}

// Replaces whatever the output field holds, a typed name included, so it is called just when a
// video is picked or dropped, after the video field is set.
void CompressionParamsDialog::fillOutputFile()
{
    ui->outputFileEdit->setText(CompressionIntake::outputFileFor(ui->videoFileEdit->text()));
}

// Tells whether a subtitle may go into the field: it is still empty, or the file is an ".ass" in
// upper or lower case. Dropping a.srt, b.ass and c.srt together into an empty field sets a.srt,
// replaces it with b.ass and skips c.srt.
bool CompressionParamsDialog::isSetSubtitleEditText(const QString &path) const
{
    return ui->subFileEdit->text().isEmpty() || QFileInfo(path).suffix().compare(QLatin1String("ass"), Qt::CaseInsensitive) == 0;
}

void CompressionParamsDialog::on_videoFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("video file"), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (path.isEmpty())
        return;
    ui->videoFileEdit->setText(QDir::toNativeSeparators(path));
    fillOutputFile();
}

void CompressionParamsDialog::on_subFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("subtitle file"), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!path.isEmpty())
        ui->subFileEdit->setText(QDir::toNativeSeparators(path));
}

void CompressionParamsDialog::on_outputFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("output file"), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputFileEdit->setText(path);
}

void CompressionParamsDialog::on_okButton_clicked()
{
    // Typed relative names mean the program's folder, where the queue checks
    // them; ffmpeg runs elsewhere, so the task keeps them absolute.
    const auto absolute = [](const QString &typed) {
        // An empty field stays empty, so a task without a subtitle does not gain a path.
        return typed.isEmpty() ? typed : QDir::toNativeSeparators(QFileInfo(typed).absoluteFilePath());
    };
    const QString video = absolute(ui->videoFileEdit->text());
    taskParams.inputs = {qMakePair(video, absolute(ui->subFileEdit->text()))};
    // The output is resolved against the video, which therefore has to be made absolute first.
    taskParams.outputFile = CompressionJobs::resolvedOutput(ui->outputFileEdit->text(), video);
    // Cleared first so that ranges from preset() do not stay beside the typed ones.
    taskParams.timeRanges.clear();
    FFmpegContext::parseTimeRanges(ui->cutTimeRangeEdit->text(), taskParams.timeRanges);
    accept();
}

void CompressionParamsDialog::on_cancelButton_clicked()
{
    reject();
}

// Looks just for URLs; whether they are videos or subtitles is decided at the drop.
void CompressionParamsDialog::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CompressionParamsDialog::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    const QList<QUrl> urls = event->mimeData()->urls();
    // The files are taken in the order given, so the last of several videos stays in the field and
    // the output name follows it. Files of other kinds are skipped.
    for (const QUrl &url : urls) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        if (FileHelper::isVideoFile(path)) {
            ui->videoFileEdit->setText(path);
            fillOutputFile();
        } else if (FileHelper::isSubtitleFile(path)) {
            // Of several subtitles an ".ass" one wins; a single one always goes in.
            if (urls.size() == 1 || isSetSubtitleEditText(path))
                ui->subFileEdit->setText(path);
        }
    }
    event->acceptProposedAction();
}
