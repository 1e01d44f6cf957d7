/*
 * Builds an ffmpeg command that muxes one video with lists of audio and subtitle files, and runs
 * it in the dialog's own FFmpegWork. The widgets are the model: the audio items carry path and
 * offset as item data, the subtitle items carry the path as their text, and muxArguments() reads
 * them all in list order. Start checks the edits, asks about existing outputs and then launches
 * the engine, whose signals fill the log.
 */
#include "VideoMuxDialog.h"
#include "ui_VideoMuxDialog.h"

#include "Core/FileHelper.h"
#include "Media/MuxArguments.h"
#include "Media/OutputGuard.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "UIHelper.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/ReplaceFilesQuestion.h"
#include "Widgets/ToolQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMimeData>
#include <QScrollBar>

#include <cstdlib>

VideoMuxDialog::VideoMuxDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::VideoMuxDialog>())
{
    ui->setupUi(this);
    init();
}

VideoMuxDialog::~VideoMuxDialog() = default;

void VideoMuxDialog::init()
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // A child of the dialog, connected here once and reused for each run.
    m_work = new FFmpegWork(this);
    connect(m_work, &FFmpegWork::started, this, &VideoMuxDialog::onFFmpegWorkStarted);
    connect(m_work, &FFmpegWork::finished, this, &VideoMuxDialog::onFFmpegWorkFinished);
    connect(m_work, &FFmpegWork::outputed, this, &VideoMuxDialog::onFFmpegWorkOutputed);
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setProxy(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &VideoMuxDialog::onDropped);
}

// Sets the video and derives the output beside it, replacing whatever the output edit held. With
// the MKV button checked and "_mux" untranslated, /v/clip.final.mp4 gives /v/clip.final_mux.mkv:
// completeBaseName() cuts only the last suffix.
void VideoMuxDialog::setInputVideoFile(const QString &path)
{
    // The format buttons pass the edit's text, which may still be empty; without this return they
    // would produce an output name with no video behind it.
    if (path.isEmpty())
        return;
    ui->videoEdit->setText(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    const QString suffix = ui->mkvRadio->isChecked() ? QStringLiteral(".mkv") : QStringLiteral(".mp4");
    ui->outputEdit->setText(QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                                     + tr("_mux") + suffix));
}

void VideoMuxDialog::addAudioFile(const QString &path)
{
    auto *item = new QListWidgetItem(QDir::toNativeSeparators(path), ui->audioList);
    // The path is kept apart from the visible text, which setAudioOffset() extends with a note.
    item->setData(AudioPathRole, path);
    item->setData(AudioOffsetRole, 0);
}

void VideoMuxDialog::addSubtitleFile(const QString &path)
{
    // No note is ever added to these items, so muxArguments() can take their text as the path.
    ui->subtitleList->addItem(QDir::toNativeSeparators(path));
}

// The label is rebuilt from the stored path each time, so repeated changes do not pile up notes.
// Untranslated, -250 appends ", advance 250 milliseconds", and 0 brings back the bare path.
void VideoMuxDialog::setAudioOffset(int row, int offsetMs)
{
    QListWidgetItem *item = ui->audioList->item(row);
    if (!item)
        return;
    item->setData(AudioOffsetRole, offsetMs);
    QString text = QDir::toNativeSeparators(item->data(AudioPathRole).toString());
    if (offsetMs != 0)
        text += tr(", %1 %2 milliseconds").arg(offsetMs > 0 ? tr("delay") : tr("advance")).arg(std::abs(offsetMs));
    item->setText(text);
}

QStringList VideoMuxDialog::muxArguments() const
{
    // The offset goes in with its sign, positive for delay; only the label uses the absolute
    // value.
    QList<MuxArguments::AudioTrack> audio;
    for (int i = 0; i < ui->audioList->count(); ++i) {
        const QListWidgetItem *item = ui->audioList->item(i);
        audio.append({item->data(AudioPathRole).toString(), item->data(AudioOffsetRole).toInt()});
    }
    QStringList subtitles;
    for (int i = 0; i < ui->subtitleList->count(); ++i)
        subtitles << ui->subtitleList->item(i)->text();
    const QString video = ui->videoEdit->text();
    return MuxArguments::build(video, audio, subtitles, MuxArguments::resolveOutput(ui->outputEdit->text(), video));
}

void VideoMuxDialog::on_mkvRadio_toggled(bool checked)
{
    // Switching format toggles both buttons, and only the one now checked acts. Calling the setter
    // again renews the output's suffix, which also replaces a name chosen by hand.
    if (checked)
        setInputVideoFile(ui->videoEdit->text());
}

void VideoMuxDialog::on_mp4Radio_toggled(bool checked)
{
    // The subtitles stay: they go into MP4 as timed text.
    if (checked)
        setInputVideoFile(ui->videoEdit->text());
}

void VideoMuxDialog::on_browseVideoButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "VideoFileFilterAllFilesFirst"));
    if (!path.isEmpty())
        setInputVideoFile(path);
}

void VideoMuxDialog::on_addAudioButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "AudioFileFilterAllFilesFirst"));
    if (!path.isEmpty())
        addAudioFile(path);
}

void VideoMuxDialog::on_setAudioOffsetButton_clicked()
{
    QListWidgetItem *item = ui->audioList->currentItem();
    if (!item)
        return;
    bool accepted = false;
    // Starts from the present offset and allows a minute either way. The accepted flag is needed
    // because 0 is a valid answer.
    const int value = QInputDialog::getInt(this, tr("Set offset time"),
                                           tr("Offset milliseconds, positive for delay, negative for advance:"),
                                           item->data(AudioOffsetRole).toInt(), -60000, 60000, 1, &accepted,
                                           Qt::Dialog | Qt::WindowCloseButtonHint);
    if (accepted)
        setAudioOffset(ui->audioList->row(item), value);
}

void VideoMuxDialog::on_removeAudioButton_clicked()
{
    UIHelper::removeSelectedItemsForListWidget(ui->audioList);
}

void VideoMuxDialog::on_clearAudioButton_clicked()
{
    ui->audioList->clear();
}

void VideoMuxDialog::on_addSubtitleButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!path.isEmpty())
        addSubtitleFile(path);
}

void VideoMuxDialog::on_removeSubtitleButton_clicked()
{
    UIHelper::removeSelectedItemsForListWidget(ui->subtitleList);
}

void VideoMuxDialog::on_clearSubtitleButton_clicked()
{
    ui->subtitleList->clear();
}

void VideoMuxDialog::on_browseOutputButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputEdit->setText(QDir::toNativeSeparators(path));
}

void VideoMuxDialog::on_startMuxButton_clicked()
{
    // One engine serves the dialog, so a second start is ignored while a run is under way.
    if (m_work->isRunning())
        return;
    if (ui->videoEdit->text().isEmpty()) {
        ToolQuestions::tell(this, tr("Please input a video."));
        return;
    }
    if (ui->outputEdit->text().isEmpty()) {
        ToolQuestions::tell(this, tr("Please input the output file."));
        return;
    }
    // Built once and captured by value: the list checked for existing outputs is the very list
    // that runs, even if the widgets change before the question is answered.
    const QStringList arguments = muxArguments();
    askToReplaceOutputs(this, OutputGuard::existingOutputs(arguments), [this, arguments](const QStringList &confirmed) {
        // Tested again because the answer may come after another run has begun.
        if (m_work->isRunning())
            return;
        ui->outputInfoEdit->clear();
        m_work->setCustomArguments(arguments);
        // Arguments and confirmed outputs both have to be in place before start().
        m_work->setConfirmedOutputs(confirmed);
        m_work->start();
    });
}

void VideoMuxDialog::on_stopButton_clicked()
{
    m_work->stop();
}

void VideoMuxDialog::onFFmpegWorkStarted() {}

void VideoMuxDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString &content)
{
    Q_UNUSED(type)
    appendLog(content.trimmed());
}

// Both conditions are needed, as QProcess gives a meaningful exit code only after a normal exit.
void VideoMuxDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The engine ends a refused output and a program that cannot start
    // here too, so every failure ends the log with the same line.
    appendLog(exitCode == 0 && exitStatus == QProcess::NormalExit ? tr("Mux completed.") : tr("Mux error."));
}

void VideoMuxDialog::appendLog(const QString &text)
{
    // Each text becomes a paragraph of its own, and moving the cursor to the end keeps the newest
    // one in view.
    ui->outputInfoEdit->appendPlainText(text);
    ui->outputInfoEdit->moveCursor(QTextCursor::End);
}

void VideoMuxDialog::onDropped(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Left with Qt's separators, since the methods called below convert it for display themselves.
    const QString path = urls.first().toLocalFile();
    // ".asf" is a video and an audio suffix: video wins.
    if (FileHelper::isVideoFile(path))
        setInputVideoFile(path);
    else if (FileHelper::isAudioFile(path))
        addAudioFile(path);
    else if (FileHelper::isSubtitleFile(path))
        addSubtitleFile(path);
}
