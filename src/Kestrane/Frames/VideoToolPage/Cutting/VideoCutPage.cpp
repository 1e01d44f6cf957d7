/*
 * Cuts time ranges out of one video with ffmpeg, beside a player that shows it. Opening a video
 * starts a probe in the thread pool, whose duration and bit rates serve the even division, the
 * past-end check and re-encoding. The parts are kept in the list items, and a start turns them
 * into one argument list each, asks about existing outputs and hands all to a CutTask. The task's
 * notices feed the log panel, and its exit re-enables the start button. The figures belong to
 * m_videoPath, which can differ from the path edit, so a start compares the two before relying on
 * them.
 */
#include "VideoCutPage.h"
#include "ui_VideoCutPage.h"

#include "Base/SubCtx.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/MediaTool.h"
#include "Core/ProgramLocator.h"
#include "Media/CutPlan.h"
#include "Media/CutTask.h"
#include "Media/OutputGuard.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/ReplaceFilesQuestion.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QUrl>
#include <QtConcurrent>

namespace {

const QColor Grey(QStringLiteral("#989898"));
// Reads the time edits and writes the list texts alike. A text that does not match it gives an
// invalid QTime, which readTimes() refuses.
const QString TimePattern = QStringLiteral("hh:mm:ss,zzz");

// Milliseconds since midnight: 00:01:02,500 gives 62500. An invalid time counts as 0.
int msecsOf(const QTime &time)
{
    return time.isValid() ? QTime(0, 0).msecsTo(time) : 0;
}

} // namespace

VideoCutPage::VideoCutPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoCutPage>())
{
    // Must come first, as everything below uses the form's widgets. It also connects the
    // on_<object>_<signal> slots by name: renaming such a slot or its widget breaks the link
    // without a compile error.
    ui->setupUi(this);
    setAcceptDrops(true);
    // Qt::Dialog makes the page a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("VideoCutPage"));
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_cut.qss"), QString()));
    // The player draws through OpenGL; as a native window of its own it
    // keeps that to itself, and the list, the fields and the panel are
    // flushed as drawn while a video plays.
    ui->videoPlayer->setAttribute(Qt::WA_NativeWindow);
    ui->splitter_2->setSizes({775, 350});
    ui->splitter->setSizes({420, 280});

    m_playerBar = new PlayerBar(PlayerBar::formWidgets(ui.get()), this);
    connect(ui->videoPlayer, &RoruRidero::openFile, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("video file"));
        if (!file.isEmpty())
            setVideoPath(file);
    });
    ui->videoTotalTimeEdit->setText(CutPlan::clockText(0));

    // Only the first of several dropped files is opened. A link that is not a local file gives an
    // empty path, which setVideoPath() ignores.
    auto *drops = new DragDropProxy(this);
    drops->setProxy(this);
    connect(drops, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            setVideoPath(urls.first().toLocalFile());
    });
    clearMessage();
}

VideoCutPage::~VideoCutPage() = default;

void VideoCutPage::updateShortcuts()
{
    m_playerBar->updateShortcuts();
}

// A task object outlives its run until the next startCut(), so a non-null pointer alone does not
// mean that a cut is going on.
bool VideoCutPage::isCutRunning() const
{
    return m_cutTask && m_cutTask->isRunning();
}

// The browse button, the player's open request and a drop all come through here. The output folder
// is reset to the video's own on each call, while the part list stays, so its parts may come from
// another video.
void VideoCutPage::setVideoPath(const QString &path)
{
    // A dropped link that is no local file names nothing to open.
    if (path.isEmpty())
        return;
    ui->videoPlayer->setAspectRatioMode(1);
    ui->videoPlayer->open(QDir::toNativeSeparators(path));
    ui->videoPlayer->setCurrentIndex(1);
    ui->videoPathEdit->setText(QDir::toNativeSeparators(path));
    ui->outputPathEdit->setText(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    probe(path);
}

// Returns at once; the answer arrives later in this object's thread, through the watcher, and ends
// in applyProbe().
void VideoCutPage::probe(const QString &path)
{
    // Until this video's answer the figures are unknown: the last video's
    // duration or bit rates must not divide or re-encode this one.
    m_videoPath = QFileInfo(path).absoluteFilePath();
    m_formatInfo.clear();
    m_durationMs = 0;
    m_videoBitRate.clear();
    m_audioBitRate.clear();
    m_probing = true;
    showDuration();
    // Tells the latest request from older ones: with A opened as 1 and B as 2, A's late answer
    // finds 1 != 2 and is dropped, and m_probing stays true until B's comes.
    const int serial = ++m_probeSerial;
    const QString file = m_videoPath;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    // Connected before setFuture(), so that a quick finish is not missed. The deleteLater() stands
    // ahead of the serial test so that a dropped answer frees its watcher too; result() still
    // works, since the deletion waits for the event loop.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, file] {
        watcher->deleteLater();
        if (serial != m_probeSerial)
            return; // another video was opened meanwhile
        applyProbe(file, watcher->result().value(MediaTool::ProbeOutput).toString());
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, file));
}

void VideoCutPage::applyProbe(const QString &path, const QString &json)
{
    // Cleared on both outcomes, or a failed probe would block every start of this video. On
    // failure the figures stay as probe() emptied them, which leaves re-encoding refused.
    m_probing = false;
    const CutPlan::ProbeFigures figures = CutPlan::readProbe(json);
    if (!figures.valid) {
        errorMessage(tr("ffprobe could not read \"%1\": its duration and bit rates are unknown, so it can be "
                        "cut by copying only.")
                         .arg(QDir::toNativeSeparators(path))
                     + QLatin1Char('\n'));
        emit videoProbed(path, false);
        return;
    }
    m_formatInfo = figures.format;
    m_videoBitRate = figures.videoBitRate;
    m_audioBitRate = figures.audioBitRate;
    m_durationMs = figures.durationMs;
    showDuration();
    // Emitted last, so that a listener finds the new figures already in place.
    emit videoProbed(path, true);
}

void VideoCutPage::showDuration()
{
    ui->videoTotalTimeEdit->setText(CutPlan::clockText(m_durationMs));
}

void VideoCutPage::on_browseVideoButton_clicked()
{
    const QString folder = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString file = QFileDialog::getOpenFileName(this, tr("video file"), folder,
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!file.isEmpty())
        setVideoPath(file);
}

void VideoCutPage::on_browseOutputButton_clicked()
{
    const QFileInfo video(ui->videoPathEdit->text());
    // Begins at the video's folder if that file exists, otherwise at the user data folder.
    const QString start = video.exists() ? video.absolutePath()
                                         : GlobalSettings::instance()->setting(GlobalSettings::UserDataPath);
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Directory"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        ui->outputPathEdit->setText(QDir::toNativeSeparators(folder));
}

void VideoCutPage::on_seekToStartButton_clicked()
{
    ui->videoPlayer->seek(SubCtx::timeStringToMSecs(ui->startTimeLineEdit->text()));
}

void VideoCutPage::on_seekToEndButton_clicked()
{
    ui->videoPlayer->seek(SubCtx::timeStringToMSecs(ui->endTimeLineEdit->text()));
}

void VideoCutPage::on_curTimeToStartButton_clicked()
{
    ui->startTimeLineEdit->setValue(int(ui->videoPlayer->currentTime()));
}

void VideoCutPage::on_curTimeToEndButton_clicked()
{
    ui->endTimeLineEdit->setValue(int(ui->videoPlayer->currentTime()));
}

// Both times are written even when the answer is false, so callers use them only on true. Equal
// times are refused as well, since a part needs a length above 0; a text that cannot be read gets
// the same toast.
bool VideoCutPage::readTimes(QTime *start, QTime *end)
{
    *start = QTime::fromString(ui->startTimeLineEdit->text(), TimePattern);
    *end = QTime::fromString(ui->endTimeLineEdit->text(), TimePattern);
    if (start->isValid() && end->isValid() && start->msecsTo(*end) > 0)
        return true;
    toast(tr("end time must greater than start time"));
    return false;
}

void VideoCutPage::on_timeAppendButton_clicked()
{
    QTime start;
    QTime end;
    if (readTimes(&start, &end))
        addRangeItem(start, end);
}

void VideoCutPage::on_timeModifyButton_clicked()
{
    const QList<QListWidgetItem *> selected = ui->partTimeList->selectedItems();
    if (selected.isEmpty())
        return;
    QTime start;
    QTime end;
    if (!readTimes(&start, &end))
        return;
    // Only the first selected part changes. The text and both roles must be set together: the list
    // shows the text, but the cut reads the roles.
    QListWidgetItem *item = selected.first();
    item->setText(partText(start, end));
    item->setData(StartRole, start);
    item->setData(EndRole, end);
}

void VideoCutPage::on_timeRemoveButton_clicked()
{
    // A copy of the selection, so removing items does not disturb the loop. The row is looked up
    // anew each time because earlier removals shift it, and takeItem() hands over the item, which
    // must then be deleted.
    const QList<QListWidgetItem *> selected = ui->partTimeList->selectedItems();
    for (QListWidgetItem *item : selected)
        delete ui->partTimeList->takeItem(ui->partTimeList->row(item));
}

void VideoCutPage::on_timeClearButton_clicked()
{
    ui->partTimeList->clear();
}

void VideoCutPage::on_divideButton_clicked()
{
    // Zero means that the length is not known; the parts already listed are then kept.
    if (m_durationMs == 0)
        return;
    ui->partTimeList->clear();
    const QList<CutPlan::Part> parts = CutPlan::evenParts(m_durationMs, ui->sliceSpinBox->value());
    // Positions are held as clock times counted from midnight: 90000 ms becomes 00:01:30,000.
    for (const CutPlan::Part &part : parts)
        addRangeItem(QTime(0, 0).addMSecs(part.startMs), QTime(0, 0).addMSecs(part.endMs));
}

// Puts the selected part's times into the edits, so that a modification starts from them. With
// nothing selected the edits keep their values.
void VideoCutPage::on_partTimeList_itemSelectionChanged()
{
    const QList<QListWidgetItem *> selected = ui->partTimeList->selectedItems();
    if (selected.isEmpty())
        return;
    ui->startTimeLineEdit->setValue(msecsOf(selected.first()->data(StartRole).toTime()));
    ui->endTimeLineEdit->setValue(msecsOf(selected.first()->data(EndRole).toTime()));
}

// For 00:01:00,000 to 00:02:30,500 the untranslated text ends in "Duration:00:01:30,500".
QString VideoCutPage::partText(const QTime &start, const QTime &end) const
{
    return start.toString(TimePattern) + QLatin1Char('-') + end.toString(TimePattern) + QStringLiteral(", ")
           + tr("Duration:") + QTime(0, 0).addMSecs(start.msecsTo(end)).toString(TimePattern);
}

void VideoCutPage::addRangeItem(const QTime &start, const QTime &end)
{
    auto *item = new QListWidgetItem(partText(start, end));
    item->setData(StartRole, start);
    item->setData(EndRole, end);
    ui->partTimeList->addItem(item);
}

void VideoCutPage::toast(const QString &text)
{
    showToastMessage(this, text, QSize(200, 80), 3000);
}

// An input only has to exist, while an output must be an existing folder; a missing output folder
// therefore gets the "invalid" toast, not the "does not exist" one.
bool VideoCutPage::checkFilePath(const QString &path, const QString &what)
{
    if (path.isEmpty()) {
        toast(what + tr(" input file_path cann't be empty."));
        return false;
    }
    const QFileInfo info(path);
    // The name shown in the toast also selects the rule, so a caller must pass exactly one of
    // these translated texts to have its path checked as an output.
    const bool output = what == tr("output") || what == tr("subtitle output");
    if (!info.exists() && !output) {
        toast(what + tr(" input file_path does not exist."));
        return false;
    }
    // The parts are written into the folder: it must be there, empty or not.
    if (output && !info.isDir()) {
        toast(what + tr(" input file_path is invalid."));
        return false;
    }
    return true;
}

// Works from the path edit, not from m_videoPath. Nothing is changed before all checks have passed
// and the question about existing outputs has been answered.
void VideoCutPage::on_startCutButton_clicked()
{
    const QString video = ui->videoPathEdit->text();
    if (!checkFilePath(video, tr("video")))
        return;
    const QString folder = CutPlan::resolveFolder(ui->outputPathEdit->text(), video);
    if (!checkFilePath(folder, tr("subtitle output")))
        return;
    if (ui->partTimeList->count() == 0)
        return;
    // ffmpeg runs in the data folder: the input goes to it absolute, which
    // also keeps a name starting with "-" from reading as an option.
    const QString input = QFileInfo(video).absoluteFilePath();
    // Until the probe answers the length is unknown, and a part past the end
    // would pass the check below.
    if (input == m_videoPath && m_probing) {
        toast(tr("The video is still being read; start again in a moment."));
        return;
    }
    // Copying needs no bit rates, so a path other than the probed one can still be cut that way.
    const bool reencode = ui->transcodeCheckBox->isChecked();
    // An empty or zero "-vb" fails or misleads every part.
    if (reencode
        && (input != m_videoPath || m_videoBitRate.isEmpty() || m_videoBitRate == QLatin1String("0k")
            || m_audioBitRate.isEmpty())) {
        toast(tr("The bit rates of this video are not known yet, so it cannot be re-encoded. Wait for them, "
                 "or cut without transcoding."));
        return;
    }
    QList<CutPlan::Part> parts;
    for (int row = 0; row < ui->partTimeList->count(); ++row) {
        const QListWidgetItem *item = ui->partTimeList->item(row);
        parts.append({msecsOf(item->data(StartRole).toTime()), msecsOf(item->data(EndRole).toTime())});
    }
    // A part kept from a longer video would give a file without a stream.
    const int pastEnd = input == m_videoPath ? CutPlan::firstPartPastEnd(parts, m_durationMs) : -1;
    // The index counts from 0, so 2 is shown as part 3. It is -1 when no part is past the end, and
    // also for a path that was not probed, whose length is unknown.
    if (pastEnd >= 0) {
        toast(tr("Part %1 starts at or after the end of the video (%2); change or remove it.")
                  .arg(pastEnd + 1)
                  .arg(CutPlan::clockText(m_durationMs)));
        return;
    }
    QList<QStringList> commandLines;
    QStringList outputs;
    // Output numbers follow the list order from 1, so removing a row renumbers the files of the
    // parts after it.
    for (int row = 0; row < parts.size(); ++row) {
        const CutPlan::Part &part = parts.at(row);
        commandLines.append(CutPlan::partArguments(reencode, part, input,
                                                   CutPlan::outputPath(folder, input, tr("_part"), row + 1),
                                                   m_videoBitRate, m_audioBitRate));
        // Taken from the finished arguments, so the question is about the files that ffmpeg will
        // be told to write.
        outputs += OutputGuard::outputsOf(commandLines.last());
    }
    // The lambda holds copies because the answer may come after this method has returned. The
    // button is disabled only in startCut(), so another cut may have begun meanwhile; hence the
    // second look at isRunning().
    askToReplaceOutputs(this, OutputGuard::existingFiles(outputs), [this, commandLines, input](const QStringList &confirmed) {
        if (m_cutTask && m_cutTask->isRunning())
            return;
        startCut(commandLines, input, confirmed);
    });
}

// Expects that no cut is running: the caller has checked it, and the previous task is given up
// here.
void VideoCutPage::startCut(const QList<QStringList> &commandLines, const QString &input, const QStringList &confirmed)
{
    clearMessage();
    if (m_cutTask)
        m_cutTask->deleteLater(); // ended: its exit re-enabled the button
    m_cutTask = new CutTask(this, ProgramLocator::find(QStringLiteral("ffmpeg")), commandLines);
    m_cutTask->setConfirmedOutputs(confirmed);
    // Fixed for the whole run, as another video may be opened during it; onReadyReadStdErr()
    // compares the two.
    m_runInput = input;
    m_stopRequested = false;
    m_partMessages.clear();
    ui->startCutButton->setEnabled(false);
    infoMessage(tr("Start Cut."));
    connect(m_cutTask, &LoggedProcessTask::notify, this, &VideoCutPage::onNotify);
    connect(m_cutTask, &LoggedProcessTask::exit, this, &VideoCutPage::onFinished);
    // Started last: a notice or exit sent during the start itself then finds the state reset, the
    // slots connected and the button already disabled.
    m_cutTask->start();
}

void VideoCutPage::on_stopCutButton_clicked()
{
    if (!m_cutTask || !m_cutTask->isRunning())
        return;
    // Set before stop(), because the failure notice and the exit caused by it may arrive during
    // that call, and both slots read the flag.
    m_stopRequested = true;
    m_cutTask->stop();
}

void VideoCutPage::onNotify(int type, const QString &text)
{
    switch (type) {
    case LoggedProcessTask::CommandLine:
    case LoggedProcessTask::Success:
        // A new part, or one that ended well: the messages so far explain no failure.
        m_partMessages.clear();
        infoMessage(text);
        break;
    case LoggedProcessTask::StandardOutput:
        infoMessage(text);
        break;
    case LoggedProcessTask::StandardError:
        onReadyReadStdErr(text);
        break;
    case LoggedProcessTask::Failure:
        qDebug().noquote() << "error occured:" + text;
        // A stop kills ffmpeg; the result line says it was stopped, and the
        // killed process's end is no crash to report.
        if (m_stopRequested)
            break;
        // Why ffmpeg failed is in its last messages (a full disk, a damaged
        // input): they go before the failure.
        for (const QString &message : qAsConst(m_partMessages))
            errorMessage(message);
        // Emptied once shown, so that a later failure does not repeat them.
        m_partMessages.clear();
        errorMessage(QStringLiteral("\n\n") + text);
        break;
    case LoggedProcessTask::Header:
        colorMessage(text, Qt::green);
        break;
    default:
        break;
    }
}

// Draws three things from ffmpeg's messages: the input's duration, the lines held back for a
// failure, and the progress. Only the progress is written to the panel at once.
void VideoCutPage::onReadyReadStdErr(const QString &text)
{
    int duration = 0;
    // ffmpeg's duration is the input's; it counts only while that input is
    // still the video open here.
    if (CutPlan::inputDuration(text, &duration) && m_runInput == m_videoPath) {
        // Replaces the probe's figure, and supplies one when the probe failed, so that the video
        // can then be divided.
        m_durationMs = duration;
        showDuration();
    }
    // Kept for a failure: a part that ends well needs none of them.
    m_partMessages += CutPlan::messageLines(text);
    // Keeps the newest lines: with 3 over the limit, the first 3 are dropped. Without this a long
    // part would pile them up until it ends.
    if (m_partMessages.size() > MessagesKept)
        m_partMessages = m_partMessages.mid(m_partMessages.size() - MessagesKept);
    CutPlan::Progress progress;
    if (!CutPlan::lastProgress(text, &progress))
        return;
    ui->makingInfoOutput->setTextColor(Grey);
    ui->makingInfoOutput->append(tr("Current Time=%1").arg(CutPlan::positionText(int(progress.timeMs)))
                                 + QStringLiteral(" FPS=") + progress.fps + QLatin1Char(' ') + tr("Speed=")
                                 + progress.speed + QLatin1Char(' '));
    ui->makingInfoOutput->moveCursor(QTextCursor::End);
}

// The only place that enables the start button again, whatever the result.
void VideoCutPage::onFinished(int exitCode, const QString &exitInfo)
{
    ui->startCutButton->setEnabled(true);
    // The line tells what happened: a stop the user asked for, a clean end,
    // or a failure (a crash, a program that could not start, a refused
    // output) whatever its code.
    QString result;
    // The stop is tested first because a killed ffmpeg would otherwise read as a failure. An exit
    // code of 0 is a success only with an empty exitInfo. The flag stays set until the next start.
    if (m_stopRequested)
        result = tr("cancel.");
    else if (exitCode == 0 && exitInfo.isEmpty())
        result = tr("success.");
    else
        result = tr("failed.");
    ui->makingInfoOutput->setTextColor(Grey);
    ui->makingInfoOutput->append(tr("\nProcess finished exitcode=%1.").arg(exitCode) + result);
    ui->makingInfoOutput->moveCursor(QTextCursor::End);
    // Sent after the button and the result line are updated, so a listener sees the page ready for
    // another cut.
    emit cutFinished(exitCode);
}

void VideoCutPage::colorMessage(const QString &text, const QColor &color)
{
    QTextEdit *panel = ui->makingInfoOutput;
    // At the end, wherever a click in the panel left its cursor.
    panel->moveCursor(QTextCursor::End);
    // Each notice starts a paragraph of its own, unless the last one ended
    // its line already.
    if (!panel->textCursor().atBlockStart())
        panel->textCursor().insertBlock();
    panel->moveCursor(QTextCursor::End);
    // Set after the last move, since moving the cursor takes up the colour of the text it lands
    // on. insertPlainText() then writes in this colour and adds no line break of its own.
    panel->setTextColor(color);
    panel->insertPlainText(text);
    panel->moveCursor(QTextCursor::End);
    // Back to the resting colour, so that a red or green notice does not tint what is written
    // next.
    panel->setTextColor(Grey);
}

void VideoCutPage::errorMessage(const QString &text)
{
    colorMessage(text, Qt::red);
}

void VideoCutPage::infoMessage(const QString &text)
{
    colorMessage(text, Grey);
}

void VideoCutPage::clearMessage()
{
    ui->makingInfoOutput->clear();
    // Follows clear(), which can reset the current text format and the colour with it.
    ui->makingInfoOutput->setTextColor(Grey);
}

// A QWidget subclass does not draw a style sheet's background by itself; drawing PE_Widget makes
// the one loaded in the constructor show.
void VideoCutPage::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Closing only hides the window. The ignored event keeps the page alive with its parts and log,
// and a running cut goes on.
void VideoCutPage::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
