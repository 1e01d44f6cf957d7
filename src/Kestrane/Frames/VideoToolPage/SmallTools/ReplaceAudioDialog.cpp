/*
 * Joins the picture of one file with the sound of another by running ffmpeg. Start builds the
 * arguments from the three fields and asks about existing outputs; startReplace() then passes them
 * to an OutputGuard and runs the arguments the guard gives back. The runner's signals bring
 * ffmpeg's messages and its end, where onFinished() commits the guard after a success and releases
 * it in either case. m_guard thus belongs to a single run, and m_started tells a failed start from
 * a failed run.
 */
#include "ReplaceAudioDialog.h"
#include "ui_ReplaceAudioDialog.h"

#include "Core/FileHelper.h"
#include "Core/ProgramLocator.h"
#include "Media/OutputGuard.h"
#include "Widgets/ReplaceFilesQuestion.h"
#include "Media/ProcessRunner.h"
#include "Media/ToolPathCheck.h"
#include "VideoToolPage/VideoToolWindow.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

ReplaceAudioDialog::ReplaceAudioDialog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ReplaceAudioDialog)
    , m_runner(new ProcessRunner(this))
{
    ui->setupUi(this);
    // Start and Stop are enabled in turn: startReplace() swaps them and onFinished() swaps them
    // back.
    ui->stopButton->setEnabled(false);
    // The whole window takes a drop: an edit would take a dropped file as text.
    for (QLineEdit *edit : {ui->videoEdit, ui->audioEdit, ui->outputEdit})
        edit->setAcceptDrops(false);
    VideoToolWindow::setUp(this, windowTitle(), [this](const QString &path) {
        // The video test comes first: a suffix both lists hold fills the video.
        if (FileHelper::isVideoFile(path))
            setVideo(path);
        else if (FileHelper::isAudioFile(path))
            ui->audioEdit->setText(QDir::toNativeSeparators(path));
    });
    connect(m_runner, &ProcessRunner::started, this, [this] { m_started = true; });
    connect(m_runner, &ProcessRunner::errorLinesRead, this, &ReplaceAudioDialog::onErrorLines);
    connect(m_runner, &ProcessRunner::finished, this, &ReplaceAudioDialog::onFinished);
}

ReplaceAudioDialog::~ReplaceAudioDialog() = default;

void ReplaceAudioDialog::paintEvent(QPaintEvent *event)
{
    VideoToolWindow::paintBackground(this);
    QWidget::paintEvent(event);
}

bool ReplaceAudioDialog::isRunning() const
{
    return m_runner->isRunning();
}

QString ReplaceAudioDialog::outputPathFor(const QString &video)
{
    // The video's own suffix is kept, so the output has the same container type: "clip.v1.mkv"
    // gives "clip.v1_muxed.mkv".
    const QFileInfo info(QDir::fromNativeSeparators(video));
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                                    QLatin1String("_muxed.") + info.suffix());
}

QStringList ReplaceAudioDialog::replaceArguments(const QString &video, const QString &audio, const QString &output)
{
    // Made absolute first, because it is also the base against which a relative output is
    // resolved: "out.mp4" lands in the video's folder. No codec is named, so ffmpeg uses its
    // default encoders for the output's format.
    const QString videoPath = QFileInfo(QDir::fromNativeSeparators(video)).absoluteFilePath();
    // "0:v:0" and "1:a:0" rather than each file's stream 0: a video whose
    // first stream is sound, or a sound taken from another video, still
    // gives one picture and one sound.
    return {QStringLiteral("-i"),
            videoPath,
            QStringLiteral("-i"),
            QFileInfo(QDir::fromNativeSeparators(audio)).absoluteFilePath(),
            QStringLiteral("-map"),
            QStringLiteral("0:v:0"),
            QStringLiteral("-map"),
            QStringLiteral("1:a:0"),
            QStringLiteral("-y"),
            ToolPathCheck::resolved(QDir::fromNativeSeparators(output), videoPath)};
}

void ReplaceAudioDialog::setVideo(const QString &path)
{
    // Browse and drop both come through here, so choosing a video also replaces an output entered
    // earlier.
    ui->videoEdit->setText(QDir::toNativeSeparators(path));
    autoFillOutputFile();
}

void ReplaceAudioDialog::autoFillOutputFile()
{
    ui->outputEdit->setText(outputPathFor(ui->videoEdit->text()));
}

void ReplaceAudioDialog::on_browseVideoButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        setVideo(path);
}

void ReplaceAudioDialog::on_browseAudioButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                                      QCoreApplication::translate("Application", "AudioFileFilter"));
    if (!path.isEmpty())
        ui->audioEdit->setText(QDir::toNativeSeparators(path));
}

void ReplaceAudioDialog::on_browseOutputButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save"), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputEdit->setText(QDir::toNativeSeparators(path));
}

void ReplaceAudioDialog::on_startButton_clicked()
{
    const QString video = ui->videoEdit->text();
    const QString audio = ui->audioEdit->text();
    const QString output = ui->outputEdit->text();
    if (video.isEmpty() || audio.isEmpty() || output.isEmpty()) {
        ToolQuestions::tell(this, tr("Please input file path!"));
        return;
    }
    if (m_runner->isRunning())
        return;
    const QStringList arguments = replaceArguments(video, audio, output);
    askToReplaceOutputs(this, OutputGuard::existingOutputs(arguments), [this, arguments](const QStringList &confirmed) {
        // The question may be answered after another run began. Going on then would replace the
        // m_guard that the running process still depends on.
        if (!m_runner->isRunning())
            startReplace(arguments, confirmed);
    });
}

void ReplaceAudioDialog::startReplace(const QStringList &arguments, const QStringList &confirmed)
{
    // A local guard is prepared first, so that a refusal leaves m_guard, the log and the buttons
    // as they were.
    auto guard = std::make_unique<OutputGuard>();
    QString refusal;
    if (!guard->prepare(arguments, &refusal, confirmed)) {
        ToolQuestions::tell(this, refusal);
        return;
    }
    m_guard = std::move(guard);
    ui->processOutputEdit->clear();
    ui->startButton->setEnabled(false);
    ui->stopButton->setEnabled(true);
    // Reset before start(); otherwise the value left by an earlier run would hide a failed start
    // from onFinished().
    m_started = false;
    // The guard's arguments are run, not the ones passed in. m_guard has to be in place by now,
    // since onFinished() uses it.
    m_runner->start(ProgramLocator::find(QStringLiteral("ffmpeg")), m_guard->arguments());
}

void ReplaceAudioDialog::on_stopButton_clicked()
{
    // The buttons are not touched here; onFinished() resets them once the process has ended.
    if (m_runner->isRunning())
        m_runner->stop();
}

void ReplaceAudioDialog::onErrorLines(const QString &lines)
{
    // Chunks holding only white space would add empty lines to the log.
    const QString text = lines.trimmed();
    if (!text.isEmpty())
        ui->processOutputEdit->appendPlainText(text);
}

void ReplaceAudioDialog::onFinished(int exitCode, QProcess::ExitStatus exitStatus, const QString &errorText)
{
    ui->startButton->setEnabled(true);
    ui->stopButton->setEnabled(false);
    ui->progressLabel->clear();
    bool success = exitCode == 0 && exitStatus == QProcess::NormalExit;
    // The started signal never came, so there is no ffmpeg message to explain the failure and the
    // runner's own text is shown.
    if (!m_started)
        ui->processOutputEdit->appendPlainText(tr("ffmpeg could not be started: %1").arg(errorText));
    QString reason;
    // Commit is tried only after a clean end, and a commit that fails turns the run into a failed
    // one: exit code 0 alone does not give "Replace completed.".
    if (success && !m_guard->commit(&reason)) {
        success = false;
        ui->processOutputEdit->appendPlainText(reason);
    }
    // A run that did not end cleanly leaves no file of its own behind.
    m_guard.reset();
    ui->processOutputEdit->appendPlainText(success ? tr("Replace completed.") : tr("Replace error."));
    // Emitted last, when the guard is released, the buttons are restored and the log is complete.
    emit runFinished(success);
}
