// The run side of the video making tab: the job record, the checks before
// a start, and the log of the engine's output.
#include "VideoMakingPage.h"
#include "ui_VideoMakingPage.h"

#include "Core/FileHelper.h"
#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"
#include "Media/OutputGuard.h"
#include "Media/ToolPathCheck.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/ReplaceFilesQuestion.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextCursor>

namespace {

const QColor kCommandColor(QStringLiteral("#eeee88"));
const QColor kSuccessColor(QStringLiteral("#88ff88"));
const QColor kFailureColor(QStringLiteral("#ff8888"));
const QColor kPlainColor(QStringLiteral("#989898"));

} // namespace

QString VideoMakingPage::absoluteVideoPath() const
{
    const QString path = ui->videoPathEdit->text();
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

QString VideoMakingPage::absoluteSubtitlePath() const
{
    const QString path = ui->subtitlePathEdit->text();
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

QString VideoMakingPage::absoluteOutputPath() const
{
    // The engine works in the data folder: a relative output is taken from
    // the video's folder, as in the toolbox windows, which also keeps a name
    // starting with "-" from reading as an option.
    const QString path = ui->outputEdit->text();
    return path.isEmpty() ? path : QFileInfo(ToolPathCheck::resolved(path, absoluteVideoPath())).absoluteFilePath();
}

FFmpegContext::Params VideoMakingPage::UiToParams() const
{
    FFmpegContext::Params params;
    params.inputs = {{absoluteVideoPath(), absoluteSubtitlePath()}};
    params.outputFile = absoluteOutputPath();
    const QAbstractButton *mode = ui->encodeModeButtonGroup->checkedButton();
    params.encodeMode = mode == ui->hwaccelRadioButton   ? FFmpegContext::Gpu
                        : mode == ui->crfCheck           ? FFmpegContext::Crf
                        : mode == ui->twoPassRadioButton ? FFmpegContext::TwoPass
                                                         : FFmpegContext::Abr;
    params.crf = ui->crfSpin->value();
    params.preset = ui->presetComboBox->currentData().toString();
    params.videoCodec = ui->videoCodecCombo->currentData().toInt();
    params.audioCodec = ui->audioCodecCombo->currentData().toInt();
    params.videoBitRate = ui->videoBitRateEdit->text().toInt() * 1000;
    params.audioBitRate = ui->audioBitRateEdit->text().toInt() * 1000;
    params.videoWidth = ui->videoWidthEdit->text().toInt();
    params.videoHeight = ui->videoHeightEdit->text().toInt();
    if (!ui->videoTimeRadioButton->isChecked())
        params.timeRanges = {{ui->startTimeEdit->value(), ui->endTimeEdit->value()}};
    if (ui->audioNormalizeCheck->isChecked())
        params.volumePercent = ui->audioNormalizeSpin->value();
    if (ui->rotateCheckBox->isChecked())
        params.rotation = ui->rotateComboBox->currentData().toInt();
    if (ui->watermarkCheckBox->isChecked())
        params.watermarks = {watermarkDialog()->watermark()};
    params.extraArguments = advSettingDialog()->params();
    // The page has read the video already: the job need not run ffprobe on
    // it again before ffmpeg starts.
    if (!m_videoPending && m_videoMediaInfo.value(MediaTool::HasVideo).toBool()) {
        params.prepared.inputMediaInfos = {m_videoMediaInfo};
        params.prepared.mediaProbed = true;
    }
    return params;
}

void VideoMakingPage::toast(const QString &text)
{
    showToastMessage(this, text, QSize(200, 80), 3000);
}

void VideoMakingPage::checkParams(const std::function<void(const QStringList &confirmed)> &onPassed)
{
    const QString video = absoluteVideoPath();
    const QString subtitle = absoluteSubtitlePath();
    const QString output = absoluteOutputPath();
    if (video.isEmpty())
        return toast(tr("Input video should not be empty!"));
    if (!QFileInfo::exists(video))
        return toast(tr("Input video file not found!"));
    // The size, bit rates and time range are those of the file being read:
    // a start now would encode with the last file's.
    if (isProbing())
        return toast(tr("The video or subtitle is still being read; start again in a moment."));
    // A folder, a pipe or a device is never handed to ffprobe.
    if (!QFileInfo(video).isFile())
        return toast(tr("\"%1\" cannot be read as a video: it is not a regular file (a folder, a pipe or a device).")
                         .arg(QDir::toNativeSeparators(video)));
    // ffprobe finds no stream in a file that is not media (an AviSynth
    // script is read by the encoder alone).
    const bool readable = FileHelper::isAvsFile(video) || m_videoMediaInfo.value(MediaTool::HasVideo).toBool()
                          || m_videoMediaInfo.value(MediaTool::HasAudio).toBool();
    if (!readable)
        return toast(tr("\"%1\" cannot be read as a video: ffprobe finds no stream in it.")
                         .arg(QDir::toNativeSeparators(video)));
    if (!subtitle.isEmpty() && !QFileInfo(subtitle).isFile())
        return toast(tr("Subtitle file not found!"));
    if (output.isEmpty())
        return toast(tr("Output file should not be empty!"));
    // However it is spelt, a source is never written over: ffmpeg itself
    // refuses only the very same spelling.
    if (OutputGuard::isSameFile(output, video) || (!subtitle.isEmpty() && OutputGuard::isSameFile(output, subtitle)))
        return toast(tr("The output file is one of the input files!"));
    // Before the question, so that a Yes is never followed by a refusal.
    if (ui->startTimeEdit->value() == 0 && ui->endTimeEdit->value() == 0)
        return toast(tr("Please set time range!"));
    askToReplaceOutputs(this, OutputGuard::existingFiles({output}), onPassed);
}

void VideoMakingPage::on_startMakingButton_clicked()
{
    if (m_ffmpegWork->isRunning())
        return;
    checkParams([this](const QStringList &confirmed) {
        // The question may have been open while another start went ahead.
        if (m_ffmpegWork->isRunning())
            return;
        ui->makingInfoOutput->clear();
        m_lastEngineText.clear();
        appendOutputMessage(tr("Start making..."));
        m_ffmpegWork->setParams(UiToParams());
        m_ffmpegWork->setConfirmedOutputs(confirmed);
        m_ffmpegWork->start();
    });
}

void VideoMakingPage::on_stopMakingButton_clicked()
{
    if (!m_ffmpegWork->isRunning())
        return;
    m_stopRequested = true;
    m_ffmpegWork->stop();
}

void VideoMakingPage::onFFWorkStarted() {}

void VideoMakingPage::onFFWorkOutputed(FFmpegWork::OutputType type, const QString &text)
{
    m_lastEngineText = text;
    appendOutputMessage(text, type == FFmpegWork::CommandLine ? kCommandColor : QColor());
    const QString timeFormat = QStringLiteral("hh:mm:ss");
    QString line = tr("Percent: %1%, cost: %2, remain: %3")
                       .arg(int(m_ffmpegWork->progress() * 100))
                       .arg(m_ffmpegWork->elapsed().time().toString(timeFormat),
                            m_ffmpegWork->leftTime().time().toString(timeFormat));
    const FFmpegContext::Params params = m_ffmpegWork->params();
    if (params.encodeMode == FFmpegContext::TwoPass)
        line = (params.pass == 0 ? tr("Pass one") : tr("Pass two")) + QLatin1Char(' ') + line;
    ui->progressLabel->setText(line);
}

void VideoMakingPage::onFFWorkFinished(int exitCode, QProcess::ExitStatus status)
{
    if (exitCode != 0 || status != QProcess::NormalExit) {
        // A program that could not start says so only here.
        const QString reason = m_ffmpegWork->failureReason();
        if (!reason.isEmpty() && reason != m_lastEngineText)
            appendOutputMessage(reason, kFailureColor);
        appendOutputMessage(QLatin1Char('\n') + (m_stopRequested ? tr("Video make Stopped.") : tr("Video make failed.")),
                            kFailureColor);
    } else {
        appendOutputMessage(QLatin1Char('\n') + tr("Video make successfully."), kSuccessColor);
    }
    m_stopRequested = false;
    ui->progressLabel->clear();
}

void VideoMakingPage::appendOutputMessage(const QString &text, const QColor &color)
{
    if (color.isValid())
        ui->makingInfoOutput->setTextColor(color);
    ui->makingInfoOutput->append(text);
    if (ui->autoScrollCheck->isChecked())
        ui->makingInfoOutput->moveCursor(QTextCursor::End);
    ui->makingInfoOutput->setTextColor(kPlainColor);
}
