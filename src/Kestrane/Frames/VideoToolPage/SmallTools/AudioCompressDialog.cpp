/*
 * Runs ffmpeg with a generated one-colour picture as the first input and a sound file as the
 * second. Start copies the fields into a Run, and that value travels through the replace question,
 * probeAndRun() and onAudioProbed(), so later edits in the window do not reach the run. m_probing
 * covers the time before the engine starts, and m_probeSerial marks the one probe whose answer
 * counts. An odd size, a failed subtitle copy, a stopped probe and the engine's own end all go
 * through endRun(), which writes the closing line and emits runFinished().
 */
#include "AudioCompressDialog.h"
#include "ui_AudioCompressDialog.h"

#include "Core/FileHelper.h"
#include "Core/MediaTool.h"
#include "Media/OutputGuard.h"
#include "Widgets/ReplaceFilesQuestion.h"
#include "Media/ToolPathCheck.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "VideoToolPage/VideoToolWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

AudioCompressDialog::AudioCompressDialog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AudioCompressDialog)
    , m_ffmpegWork(new FFmpegWork(this))
{
    ui->setupUi(this);
    ui->videoBgColorButton->setColor(QColor(QStringLiteral("#000")));
    // The whole window takes a drop: an edit would take a dropped file as text.
    for (QLineEdit *edit : {ui->audioFileEdit, ui->subtitleFileEdit, ui->outputFileEdit})
        edit->setAcceptDrops(false);
    // The sound test comes first, and a file of neither kind is ignored. Filling audioFileEdit
    // also proposes an output, through its textChanged slot.
    VideoToolWindow::setUp(this, windowTitle(), [this](const QString &path) {
        if (FileHelper::isAudioFile(path))
            ui->audioFileEdit->setText(QDir::toNativeSeparators(path));
        else if (FileHelper::isSubtitleFile(path))
            ui->subtitleFileEdit->setText(QDir::toNativeSeparators(path));
    });
    connect(m_ffmpegWork, &FFmpegWork::outputed, this, &AudioCompressDialog::onFFmpegWorkOutputed);
    connect(m_ffmpegWork, &FFmpegWork::finished, this, &AudioCompressDialog::onFFmpegWorkFinished);
}

AudioCompressDialog::~AudioCompressDialog() = default;

QString AudioCompressDialog::outputPathFor(const QString &audio)
{
    // Only the last suffix is dropped: "talk.v2.mp3" gives "talk.v2" plus the translated
    // "_BlankVideo" and ".mp4". The middle part therefore changes with the program's language.
    const QFileInfo info(QDir::fromNativeSeparators(audio));
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                                    tr("_BlankVideo") + QLatin1String(".mp4"));
}

QString AudioCompressDialog::colorSource(const QColor &color, int width, int height, int durationMs)
{
    // Black at 1280 x 720 for 2500 ms gives "color=c=#000000:s=1280x720:d=2.500". QString::arg()
    // formats a plain %1 in the C locale, so the decimal sign is a dot in every language.
    QString source =
        QStringLiteral("color=c=%1:s=%2x%3").arg(color.name(QColor::HexRgb).toLower()).arg(width).arg(height);
    // A length of 0, as after a failed probe, leaves the source endless, and "-shortest" alone
    // then ends the output.
    if (durationMs > 0)
        source += QStringLiteral(":d=%1").arg(durationMs / 1000.0, 0, 'f', 3);
    return source;
}

// The order of the inputs matters: the colour is input 0 and the sound input 1, and the two "-map"
// values refer to them by these numbers. The bit rate is divided as an integer, so 128500 becomes
// "128k".
QStringList AudioCompressDialog::compressArguments(const QString &colorSource, const QString &audio,
                                                   const QString &subtitleCopy, int audioBitRate,
                                                   const QString &output)
{
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), colorSource,
                          QStringLiteral("-i"), audio,
                          // The picture is the colour alone: a cover or a video stream in
                          // the sound's file is not carried over.
                          QStringLiteral("-map"), QStringLiteral("0:v:0"), QStringLiteral("-map"),
                          QStringLiteral("1:a:0")};
    // The quotes enclose the path and the charenc option together, to hold them as one value while
    // the filter graph is parsed. Once they are taken off, the colon before charenc separates the
    // two options. A colon or quote in the path itself is left to escapeFilterPath().
    if (!subtitleCopy.isEmpty())
        arguments << QStringLiteral("-vf")
                  << QStringLiteral("subtitles='") + FFmpegContext::escapeFilterPath(subtitleCopy) +
                         QStringLiteral(":charenc=UTF-8'");
    // The colour source never ends: the sound's end ends the output.
    arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-c:a") << QStringLiteral("aac")
              << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-shortest")
              << QStringLiteral("-ab") << QStringLiteral("%1k").arg(audioBitRate / 1000) << QStringLiteral("-y")
              << output;
    return arguments;
}

void AudioCompressDialog::paintEvent(QPaintEvent *event)
{
    // The background has to be painted before the base class's turn, or it would cover what that
    // draws.
    VideoToolWindow::paintBackground(this);
    QWidget::paintEvent(event);
}

void AudioCompressDialog::on_audioFileEdit_textChanged(const QString &text)
{
    // This runs on every keystroke as well as after a drop or Browse. A half-typed path names no
    // file and leaves the output alone; a path that does name one replaces whatever output was
    // entered.
    if (QFileInfo(QDir::fromNativeSeparators(text)).isFile())
        ui->outputFileEdit->setText(outputPathFor(text));
}

void AudioCompressDialog::on_audioBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "AudioFileFilter"));
    if (!path.isEmpty())
        ui->audioFileEdit->setText(QDir::toNativeSeparators(path));
}

void AudioCompressDialog::on_subtitleBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!path.isEmpty())
        ui->subtitleFileEdit->setText(QDir::toNativeSeparators(path));
}

void AudioCompressDialog::on_outputFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputFileEdit->setText(QDir::toNativeSeparators(path));
}

void AudioCompressDialog::on_startCompressButton_clicked()
{
    // isRunning() includes the probe, so a second press while ffprobe works does nothing.
    if (isRunning())
        return;
    const QString audio = QDir::fromNativeSeparators(ui->audioFileEdit->text().trimmed());
    if (audio.isEmpty()) {
        VideoToolWindow::toast(this, tr("Please input a audio file!"));
        return;
    }
    const QString output = QDir::fromNativeSeparators(ui->outputFileEdit->text().trimmed());
    if (output.isEmpty()) {
        VideoToolWindow::toast(this, tr("Please input a output file!"));
        return;
    }
    ui->outputInfoEdit->clear();
    // onFFmpegWorkFinished() compares with this text, so a message of the last run must not linger
    // here.
    m_lastOutput.clear();
    Run run;
    // A typed relative path means the audio's folder, not the program's.
    run.audio = QFileInfo(audio).absoluteFilePath();
    run.output = ToolPathCheck::resolved(output, run.audio);
    const QString subtitle = QDir::fromNativeSeparators(ui->subtitleFileEdit->text().trimmed());
    if (!subtitle.isEmpty())
        run.subtitle = QFileInfo(subtitle).absoluteFilePath();
    run.color = ui->videoBgColorButton->color();
    run.width = ui->videoWidthSpin->value();
    run.height = ui->videoHeightSpin->value();
    // This ffmpeg quietly trims an odd side for 4:2:0 pictures, so the
    // output would not have the size asked for.
    if (run.width % 2 != 0 || run.height % 2 != 0) {
        // One odd side is enough: 1281 x 720 is refused just as 1281 x 721 is. The log was cleared
        // above, so this message and the closing line are all it holds.
        appendLog(tr("The picture size %1 x %2 is odd, and an H.264 picture in 4:2:0 needs an even width and height; "
                     "nothing was run.")
                      .arg(run.width)
                      .arg(run.height));
        endRun(false);
        return;
    }
    // ffmpeg reads only the subtitle's copy, so the output rules cannot see
    // that the output would overwrite the user's file.
    if (!run.subtitle.isEmpty() && OutputGuard::isSameFile(run.output, run.subtitle)) {
        appendLog(tr("The output \"%1\" is the subtitle \"%2\"; nothing was run.")
                      .arg(QDir::toNativeSeparators(run.output), QDir::toNativeSeparators(run.subtitle)));
        endRun(false);
        return;
    }
    askToReplaceOutputs(this, OutputGuard::existingFiles({run.output}, {run.audio}), [this, run](const QStringList &confirmed) {
        // Another run may have begun while the question was open.
        if (isRunning())
            return;
        // A captured copy is const inside the lambda, so the confirmed list goes into a second
        // one.
        Run confirmedRun = run;
        confirmedRun.confirmed = confirmed;
        probeAndRun(confirmedRun);
    });
}

void AudioCompressDialog::probeAndRun(const Run &run)
{
    // ffprobe may take seconds on a network share: never on this thread.
    m_probing = true;
    // Raised for each probe and once more by Stop. If a probe carries 3 and Stop makes the member
    // 4, the answer arriving later no longer matches.
    const int serial = ++m_probeSerial;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    // Connected before setFuture(), so that a quick end is not missed. The Run is captured by
    // value because the caller's object is gone by the time the answer comes.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, run]() {
        watcher->deleteLater();
        if (serial != m_probeSerial)
            return;
        // Cleared only after the serial test: an outdated answer must not end the probing state of
        // a newer run.
        m_probing = false;
        // A probe that failed, or a stream stating no usable rate, gives 160k.
        const QMap<MediaTool::KnownAttribute, QVariant> info = watcher->result();
        const int rate = info.value(MediaTool::AudioBitRate).toInt();
        // The limit is 1000 because compressArguments() divides by 1000: a rate of 999 would
        // become "0k". A missing value converts to 0 and so takes the fallback too; a missing
        // duration gives 0, which colorSource() treats as unknown.
        onAudioProbed(run, rate >= 1000 ? rate : 160000, info.value(MediaTool::Duration).toInt());
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, run.audio));
}

void AudioCompressDialog::onAudioProbed(const Run &run, int audioBitRate, int durationMs)
{
    QString copy;
    if (!run.subtitle.isEmpty()) {
        QString error;
        // An empty path back means the copy failed. The run ends here with the reason in the log,
        // before the engine is touched.
        copy = FFmpegContext::relocateSubtitle(run.subtitle, 0, &error);
        if (copy.isEmpty()) {
            appendLog(error);
            endRun(false);
            return;
        }
    }
    // Arguments and confirmed outputs are both handed over before start(), as they belong to this
    // run; the last run's values are replaced.
    m_ffmpegWork->setCustomArguments(compressArguments(colorSource(run.color, run.width, run.height, durationMs),
                                                       run.audio, copy, audioBitRate, run.output));
    m_ffmpegWork->setConfirmedOutputs(run.confirmed);
    m_ffmpegWork->start();
}

void AudioCompressDialog::on_stopCompressButton_clicked()
{
    // While the probe runs the engine has not started, so no finished signal will come from it and
    // the run has to be closed here. The probe itself is not interrupted; it ends in its pool
    // thread unheard.
    if (m_probing) {
        // The probe's answer is dropped by its serial.
        ++m_probeSerial;
        m_probing = false;
        endRun(false);
        return;
    }
    // No endRun() here: the closing line is written by onFFmpegWorkFinished() when the engine
    // reports its end.
    if (m_ffmpegWork->isRunning())
        m_ffmpegWork->stop();
}

void AudioCompressDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString &content)
{
    appendLog(content);
}

void AudioCompressDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // A refusal of the engine is in the log already; a failed start is not.
    const QString reason = m_ffmpegWork->failureReason();
    // The comparison is with the last logged text only, which tells whether the reason was just
    // written; this avoids showing it twice.
    if (!reason.isEmpty() && reason != m_lastOutput)
        appendLog(reason);
    endRun(exitCode == 0 && exitStatus == QProcess::NormalExit);
}

void AudioCompressDialog::appendLog(const QString &text)
{
    // Kept trimmed, in the same form as it is shown, for the comparison in onFFmpegWorkFinished().
    m_lastOutput = text.trimmed();
    ui->outputInfoEdit->appendPlainText(m_lastOutput);
    ui->outputInfoEdit->moveCursor(QTextCursor::End);
}

void AudioCompressDialog::endRun(bool success)
{
    // The closing line goes in before the signal, so that a receiver of runFinished() finds the
    // log complete.
    appendLog(success ? tr("Compress completed.") : tr("Compress error."));
    emit runFinished(success);
}
