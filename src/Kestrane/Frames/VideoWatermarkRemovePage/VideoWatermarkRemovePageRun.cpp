// The working end of the logo-removal window: the output name, the path
// checks, the ffmpeg run with its log column and the ffplay preview.
#include "VideoWatermarkRemovePage.h"
#include "ui_VideoWatermarkRemovePage.h"

#include "VideoWatermarkMaskEditWidget.h"

#include "Core/ProgramLocator.h"
#include "Media/WatermarkRemoveCommand.h"
#include "Media/OutputGuard.h"
#include "Media/WatermarkRemoveTask.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/ReplaceFilesQuestion.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

const QSize ToastSize(200, 80);
constexpr int ToastMs = 3000;
const QColor NormalColor(QStringLiteral("#989898"));

} // namespace

void VideoWatermarkRemovePage::on_browseOutputButton_clicked()
{
    if (m_running && m_removeTask && m_removeTask->isRunning()) {
        showToastMessage(this, tr("Is Running"), ToastSize, ToastMs);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("output file"), ui->outputPathEdit->text(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputPathEdit->setText(path);
}

bool VideoWatermarkRemovePage::checkFilePath(const QString &path, const QString &label)
{
    QString problem;
    const QFileInfo info(path);
    if (path.isEmpty())
        problem = tr(" input file_path cann't be empty.");
    else if (label != tr("output") && !info.exists())
        problem = tr(" input file_path does not exist.");
    // An output is written into a folder that exists, empty or not.
    else if (label == tr("output") && !info.exists() && !info.dir().exists())
        problem = tr(" input file_path is invalid.");
    if (problem.isEmpty())
        return true;
    showToastMessage(this, label + problem, ToastSize, ToastMs);
    emit pathRefused(label + problem);
    return false;
}

QString VideoWatermarkRemovePage::inputPath() const
{
    return WatermarkRemoveCommand::resolvedPath(ui->videoPathEdit->text(), QString());
}

QString VideoWatermarkRemovePage::filterChain() const
{
    const WatermarkMaskEditManager *manager = m_maskEdit->getWatermarkMaskMaskEditManager();
    return WatermarkRemoveCommand::filterChain(manager->edits(), manager->isPicture(), m_videoWidth, m_videoHeight);
}

void VideoWatermarkRemovePage::on_startRemoveWatermark_clicked()
{
    // The checked absolute paths go to ffmpeg: it runs in the data folder,
    // and a name beginning with "-" would be read as an option. A relative
    // output goes beside the video.
    const QString input = inputPath();
    if (!checkFilePath(input, tr("video")))
        return;
    const QString output = WatermarkRemoveCommand::resolvedPath(ui->outputPathEdit->text(), input);
    if (!checkFilePath(output, tr("output")))
        return;
    const QStringList arguments = WatermarkRemoveCommand::removalArguments(input, filterChain(), output);
    askToReplaceOutputs(this, OutputGuard::existingOutputs(arguments), [this, arguments](const QStringList &confirmed) {
        if (!m_running || !m_removeTask || !m_removeTask->isRunning())
            startRemoval(arguments, confirmed);
    });
}

void VideoWatermarkRemovePage::startRemoval(const QStringList &arguments, const QStringList &confirmed)
{
    ui->makingInfoOutput->clear();
    // The task checks that the output is no input's file, whatever its
    // spelling, and writes it under a hidden name renamed on a clean end.
    m_removeTask = new WatermarkRemoveTask(this, ProgramLocator::find(QStringLiteral("ffmpeg")), {arguments});
    m_removeTask->setConfirmedOutputs(confirmed);
    ui->startRemoveWatermark->setEnabled(false);
    infoMessage(tr("Start Remove Watermark."));
    connect(m_removeTask, &LoggedProcessTask::notify, this, &VideoWatermarkRemovePage::onTaskNotify);
    connect(m_removeTask, &LoggedProcessTask::exit, this, [this](int code) {
        onFinished(code);
        ui->startRemoveWatermark->setEnabled(true);
        emit runFinished(code);
    });
    m_removeTask->start();
    m_running = true;
    if (ui->makingInfoOutput->isHidden()) {
        ui->makingInfoOutput->show();
        resize(width() + ui->makingInfoOutput->minimumWidth(), height());
    }
}

void VideoWatermarkRemovePage::onTaskNotify(int type, const QString &info)
{
    switch (type) {
    case LoggedProcessTask::CommandLine:
    case LoggedProcessTask::StandardOutput:
        infoMessage(info);
        break;
    case LoggedProcessTask::StandardError:
        onReadyReadStdErr(info);
        break;
    case LoggedProcessTask::Failure:
        qDebug().noquote() << "error occured:" << info;
        // Stop kills ffmpeg and the end line says "cancel.": the killed
        // process's end is no crash to report.
        if (!m_running)
            break;
        errorMessage(QStringLiteral("\n\n") + info);
        break;
    default:
        break;
    }
}

void VideoWatermarkRemovePage::on_stopRemoveWatermarkButton_clicked()
{
    if (m_removeTask) {
        m_removeTask->stop();
        m_running = false;
    }
}

void VideoWatermarkRemovePage::on_startPreviewRemoveWatermark_clicked()
{
    const QString input = inputPath();
    if (!checkFilePath(input, tr("video")))
        return;
    const WatermarkMaskEditManager *manager = m_maskEdit->getWatermarkMaskMaskEditManager();
    const auto span = WatermarkRemoveCommand::previewSpan(manager->edits(), manager->isPicture(), m_duration);
    const QStringList arguments = WatermarkRemoveCommand::previewArguments(input, span, filterChain());
    // Each click opens one more ffplay window beside the earlier ones; the
    // log column and the buttons belong to the removal run alone.
    m_previewTask = new WatermarkRemoveTask(this, ProgramLocator::find(QStringLiteral("ffplay")), {arguments});
    m_previewTask->start();
    emit previewStarted(arguments);
}

void VideoWatermarkRemovePage::appendLog(const QString &text, const QColor &color, bool paragraph)
{
    QTextEdit *log = ui->makingInfoOutput;
    log->moveCursor(QTextCursor::End);
    // A notice starts a paragraph of its own, unless the last one ended its
    // line already: "Start" and the command line are two lines.
    if (!paragraph && !log->textCursor().atBlockStart()) {
        log->textCursor().insertBlock();
        log->moveCursor(QTextCursor::End);
    }
    log->setTextColor(color);
    if (paragraph)
        log->append(text);
    else
        log->insertPlainText(text);
    log->moveCursor(QTextCursor::End);
    log->setTextColor(NormalColor);
}

void VideoWatermarkRemovePage::infoMessage(const QString &info)
{
    appendLog(info, NormalColor, false);
}

void VideoWatermarkRemovePage::errorMessage(const QString &error)
{
    appendLog(error, Qt::red, false);
}

void VideoWatermarkRemovePage::onReadyReadStdErr(const QString &info)
{
    static const QRegularExpression durationPattern(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+).(\\d+), start:"));
    static const QRegularExpression progressPattern(
        QStringLiteral("frame=.* fps=(.*) q=.+ size=.+ time=(.*) bitrate=.* speed=(.*)"));
    // A notice may carry several lines; ffmpeg ends its progress lines with a
    // carriage return.
    const QStringList lines = info.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QRegularExpressionMatch duration = durationPattern.match(line);
        if (duration.hasMatch()) {
            m_duration = duration.captured(1).toInt() * 3600000 + duration.captured(2).toInt() * 60000
                         + duration.captured(3).toInt() * 1000 + duration.captured(4).toInt() * 10;
        }
        const QRegularExpressionMatch progress = progressPattern.match(line);
        if (progress.hasMatch()) {
            QTime time = QTime::fromString(progress.captured(2).trimmed(), QStringLiteral("hh:mm:ss.z"));
            if (!time.isValid())
                time = QTime(0, 0);
            appendLog(tr("Current Time=%1").arg(time.toString(QStringLiteral("hh:mm:ss.zzz"))) + QStringLiteral(" FPS=")
                          + progress.captured(1) + QLatin1Char(' ') + tr("Speed=") + progress.captured(3).trimmed()
                          + QLatin1Char(' '),
                      NormalColor, true);
        }
    }
}

void VideoWatermarkRemovePage::onFinished(int exitCode)
{
    m_running = false;
    ui->startRemoveWatermark->setEnabled(true);
    const QString text = tr("\nProcess finished exitcode=%1.").arg(exitCode);
    // A program that never started (-1) failed as surely as one that ended with 1.
    if (exitCode == 0)
        appendLog(text + tr("success."), Qt::green, true);
    else if (exitCode == 1 || exitCode < 0)
        appendLog(text + tr("failed."), Qt::red, true);
    else
        appendLog(text + tr("cancel."), Qt::red, true);
}
