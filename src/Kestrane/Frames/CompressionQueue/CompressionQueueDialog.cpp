/*
 * Runs a table of compression tasks one at a time. A start passes through the window's options,
 * the output clash check and the replace question, then beginRun; from there startNextTask,
 * beginPreparation, launchTask and onFFmpegWorkFinished form a loop that endRun closes. The table
 * and the task list share row numbers, while m_runningId names the current task by id, because
 * rows move when others are removed. Jobs are prepared in the thread pool from a copy, and results
 * come back through the event loop under a serial number. A run can pause between tasks, with
 * m_held set, until an open question is answered.
 */
#include "CompressionQueue/CompressionQueueDialog.h"
#include "ui_CompressionQueueDialog.h"

#include "CompressionQueue/CompressionParamsDialog.h"
#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "JobOptions/AdSettingDialog.h"
#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"
#include "Media/ArgumentText.h"
#include "Media/OutputGuard.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/ReplaceFilesQuestion.h"

#include <QDir>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// The output panel keeps this many blocks, so a long run does not grow it
// (and the memory) without end.
constexpr int outputBlockLimit = 1000;

} // namespace

CompressionQueueDialog::CompressionQueueDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CompressionQueueDialog>())
{
    // The generated setup also connects the on_<object>_<signal> slots by name, so the ticks set
    // later by restoreSettings() already run their toggle slots.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    init();
}

CompressionQueueDialog::~CompressionQueueDialog()
{
    // Saved in the destructor's body, while the form and its widgets still exist; members and
    // child widgets are destroyed after it.
    saveSettings();
}

void CompressionQueueDialog::init()
{
    ui->useAvsCheck->hide();
    ui->adCheck->hide();
    ui->adButton->hide();
    fileExistsText = tr("File \"%1\" already exists!");
    ui->taskTable->setColumnCount(5);
    ui->taskTable->setHorizontalHeaderLabels({tr("State"), tr("Video"), tr("Subtitle"), tr("Cut"), tr("Output")});
    // One width per column, in the order of the header labels. updateItemsForTask() and
    // updateTaskState() address the columns by the same numbers, 0 for the state up to 4 for the
    // output.
    const int widths[] = {120, 300, 300, 180, 300};
    for (int column = 0; column < 5; ++column)
        ui->taskTable->setColumnWidth(column, widths[column]);
    // Matches an unticked CRF mode, and the next line does so for the overlay tick. A toggle slot
    // runs only on a change, so a button that stays unticked would not set this by itself.
    ui->crfSpin->setEnabled(false);
    ui->watermarkButton->setEnabled(false);
    ui->outputInfoEdit->setMaximumBlockCount(outputBlockLimit);
    currentRow = -1;
    stopRequested = false;
    work = new FFmpegWork(this);
    connect(work, &FFmpegWork::started, this, &CompressionQueueDialog::onFFmpegWorkStarted);
    connect(work, &FFmpegWork::finished, this, &CompressionQueueDialog::onFFmpegWorkFinished);
    connect(work, &FFmpegWork::outputed, this, &CompressionQueueDialog::onFFmpegWorkOutputed);
    // The picture the overlay dialog stored last: a restored tick then has
    // its picture, and Start refuses one that cannot be read.
    FFmpegContext::Watermark stored = WatermarkDialog(this).watermark();
    // The picture is kept but switched off; readQueueOptions() sets this flag from the tick when a
    // run is about to begin.
    stored.enabled = false;
    // The list must hold this one entry from here on, since the option reading, the overlay check
    // and the overlay dialog take first() without testing for an empty list.
    queueParams.watermarks = {stored};
    adSettingDialog = new AdSettingDialog(this);
    // Comes last because it writes into queueParams and ticks boxes, whose slots expect the form
    // and the fields above to be set up.
    restoreSettings();
}

QString CompressionQueueDialog::stateText(int state)
{
    switch (state) {
    case Task::Ready:
        return tr("Ready");
    case Task::Compressing:
        return tr("Compressing");
    case Task::Completed:
        return tr("Completed");
    case Task::Error:
        return tr("Error");
    case Task::Stopped:
        return tr("Stopped");
    default:
        return QString();
    }
}

// Outside a run the task enters the table at once, and its output is checked at Start. During a
// run it only waits, so admitJoining() must follow once the batch is complete.
void CompressionQueueDialog::addTask(Task task)
{
    if (isRunning())
        m_joining.append(task);
    else
        insertTask(task);
}

void CompressionQueueDialog::admitJoining()
{
    if (m_joining.isEmpty())
        return;
    // Taken out before anything is asked, so tasks added while the question is open form a batch
    // of their own instead of being admitted twice.
    const QList<Task> joining = m_joining;
    m_joining.clear();
    QStringList clashes;
    const QList<Task> all = tasks + joining;
    // Only the new rows are tested, but against the whole list, so clashes among the newcomers
    // count too. With 3 queued and 2 joining tasks, rows 3 and 4 are checked. A single clash turns
    // the whole batch away.
    for (int row = tasks.size(); row < all.size(); ++row)
        clashes += CompressionJobs::outputClashes(all, row);
    clashes.removeDuplicates();
    if (!clashes.isEmpty()) {
        showClashes(clashes);
        return;
    }
    QStringList outputs;
    for (const Task &task : joining)
        outputs << task.params.outputFile;
    // The run must not end while these tasks wait for their answer. The
    // question is over, whatever the answer, once no copy of its handler is
    // left; the count is lowered through the event loop, never from inside
    // the question's own teardown.
    ++m_waitingQuestions;
    // A shared_ptr built from nullptr with a deleter still counts its owners, so the deleter runs
    // once when the last copy goes, whether the handler was called or merely discarded. The
    // QPointer covers a window destroyed before the question, and passing it as the timer's
    // context drops a call still pending then.
    const std::shared_ptr<void> waiting(nullptr, [guard = QPointer<CompressionQueueDialog>(this)](void *) {
        if (guard)
            QTimer::singleShot(0, guard, [dialog = guard.data()] { dialog->questionClosed(); });
    });
    askToReplaceOutputs(this, OutputGuard::existingFiles(outputs), [this, joining, waiting](const QStringList &confirmed) {
        // The queue may have changed while the question was open.
        const QList<Task> now = tasks + joining;
        // The batch is not in the list yet, so an edit or another batch accepted meanwhile may
        // have claimed one of its outputs. The check is repeated in full before the first
        // insertion, so the batch enters whole or not at all.
        for (int row = tasks.size(); row < now.size(); ++row) {
            const QStringList late = CompressionJobs::outputClashes(now, row);
            if (!late.isEmpty()) {
                showClashes(late);
                return;
            }
        }
        // Read before inserting, so it is the row of the first newcomer: with 4 tasks in the table
        // and 2 joining it is 4, and a run begun from there leaves rows 0 to 3 as they ended.
        const int first = tasks.size();
        for (const Task &task : joining)
            insertTask(task);
        // The new rows lie after the running one, so the run reaches them by itself. If it was
        // held at the end, say after row 3 of 4, there are now 6 rows and row 4 can start,
        // although this question is still counted as waiting.
        if (isRunning()) {
            m_confirmedOutputs += confirmed;
            resumeHeldRun();
        } else if (readQueueOptions()) {
            // The run ended while the question was open: the answer starts
            // the queue again from these tasks, as a Start would.
            const QString overlay = CompressionJobs::overlayFault(queueParams.watermarks.first());
            if (overlay.isEmpty())
                beginRun(confirmed, first);
            else
                QMessageBox::information(this, QString(), overlay);
        }
    });
}

void CompressionQueueDialog::questionClosed()
{
    // After a refusal nothing was inserted, so with the count back at 0 this call is what lets a
    // run held at the end of the table finish.
    --m_waitingQuestions;
    resumeHeldRun();
}

void CompressionQueueDialog::resumeHeldRun()
{
    if (!m_held || m_stopQuestion)
        return;
    // The id still names the task that finished last. removeRows() refuses to remove it, so its
    // row can be found and the next one follows from it.
    const int next = rowOf(m_runningId) + 1;
    // At the end of the table the run waits for the remaining questions, as any of them may still
    // add rows. If there is a next row, it need not wait for them.
    if (next >= tasks.size() && m_waitingQuestions > 0)
        return;
    m_held = false;
    startNextTask(next);
}

void CompressionQueueDialog::showClashes(const QStringList &clashes)
{
    // Opened without blocking, so a run in progress goes on behind the box, which deletes itself
    // when closed.
    QMessageBox *box = new QMessageBox(QMessageBox::Information, QString(),
                                       tr("Nothing was started, so that no file is written over another:")
                                           + QLatin1Char('\n') + clashes.join(QLatin1Char('\n')),
                                       QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void CompressionQueueDialog::insertTask(Task task)
{
    // Ids start at 1 and are not reused, which leaves 0 free to mean that no task runs and lets an
    // id outlive changes of row.
    task.id = m_nextId++;
    tasks.append(task);
    const int row = ui->taskTable->rowCount();
    ui->taskTable->insertRow(row);
    // All five cells get an item here because updateItemsForTask() uses the items of columns 1 to
    // 4 without a null check.
    for (int column = 0; column < 5; ++column)
        ui->taskTable->setItem(row, column, new QTableWidgetItem);
    updateItemsForTask(row);
}

void CompressionQueueDialog::updateItemsForTask(int row)
{
    updateTaskState(row);
    const Task &task = tasks.at(row);
    ui->taskTable->item(row, 1)->setText(task.video());
    ui->taskTable->item(row, 2)->setText(task.subtitle());
    ui->taskTable->item(row, 3)->setText(FFmpegContext::timeRangesToString(task.params.timeRanges));
    ui->taskTable->item(row, 4)->setText(task.params.outputFile);
    // This row only: resizing them all would make every addition walk the table.
    ui->taskTable->resizeRowToContents(row);
}

void CompressionQueueDialog::updateTaskState(int row)
{
    if (QTableWidgetItem *item = ui->taskTable->item(row, 0))
        item->setText(stateText(tasks.at(row).state));
}

int CompressionQueueDialog::rowOf(quint64 id) const
{
    // A linear search, since removals shift rows. Id 0 matches no task, so outside a run
    // rowOf(m_runningId) gives -1.
    for (int row = 0; row < tasks.size(); ++row) {
        if (tasks.at(row).id == id)
            return row;
    }
    return -1;
}

void CompressionQueueDialog::removeRows(QList<int> rows)
{
    // The running task stays: its runner's reports must find it.
    const int running = rowOf(m_runningId);
    // Also holds for a task that has finished while the run is held, because its row tells
    // resumeHeldRun() where to go on. The other rows of the request are still removed.
    if (running >= 0 && rows.removeAll(running) > 0)
        showToastMessage(this, tr("The task being compressed cannot be removed; stop it first."), QSize(200, 80), 3000);
    std::sort(rows.begin(), rows.end());
    // From the bottom up, so a removal does not shift the rows still to go. For rows 1 and 3,
    // removing 1 first would turn the old row 3 into row 2 and the wrong task would go. Each row
    // may be listed only once for the same reason.
    for (int i = rows.size() - 1; i >= 0; --i) {
        ui->taskTable->removeRow(rows.at(i));
        tasks.removeAt(rows.at(i));
    }
    currentRow = rowOf(m_runningId);
}

void CompressionQueueDialog::on_modifyTaskButton_clicked()
{
    const QModelIndex index = ui->taskTable->currentIndex();
    if (!index.isValid() || index.row() >= tasks.size())
        return;
    const Task &task = tasks.at(index.row());
    // The id is tested as well as the state, because a task whose job is still being prepared is
    // already the running one but remains Ready until the encoder starts.
    if (task.state == Task::Compressing || task.id == m_runningId)
        return;
    // Copied before the dialog opens: the reference points into the task list, which can change
    // while exec() runs the event loop.
    const quint64 id = task.id;
    CompressionParamsDialog dialog(this);
    dialog.preset(task.params);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Looked up again: the run went on while the dialog was open.
    const int row = rowOf(id);
    if (row < 0)
        return;
    const FFmpegContext::Params params = dialog.params();
    // With no run there is nothing to protect yet: Start checks the outputs of the whole list and
    // asks about existing files.
    if (!isRunning()) {
        tasks[row].params = params;
        updateItemsForTask(row);
        return;
    }
    // A change during a run is checked as a joining task is.
    QList<Task> changed = tasks;
    changed[row].params = params;
    const QStringList clashes = CompressionJobs::outputClashes(changed, row);
    if (!clashes.isEmpty()) {
        showClashes(clashes);
        return;
    }
    // The task is found again in the handler, since it may have been removed or have begun while
    // the question was open; the edit is then dropped. Clashes are not tested again here, because
    // startNextTask() does that at the task's turn.
    askToReplaceOutputs(this, OutputGuard::existingFiles({params.outputFile}), [this, id, params](const QStringList &confirmed) {
        const int at = rowOf(id);
        if (at < 0 || id == m_runningId)
            return;
        // launchTask() hands this list to the encoder for each task, so a file confirmed in
        // mid-run counts for the tasks that start later.
        m_confirmedOutputs += confirmed;
        tasks[at].params = params;
        updateItemsForTask(at);
    });
}

void CompressionQueueDialog::on_taskTable_itemDoubleClicked(QTableWidgetItem *)
{
    on_modifyTaskButton_clicked();
}

void CompressionQueueDialog::on_removeTaskButton_clicked()
{
    if (QMessageBox::question(this, QString(), tr("Want to remove the task?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QList<int> rows;
    const QModelIndexList selected = ui->taskTable->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    removeRows(rows);
}

void CompressionQueueDialog::on_clearTasksButton_clicked()
{
    if (QMessageBox::question(this, QString(), tr("Want to clear?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // During a run this list includes the running row, which removeRows() takes out again with a
    // message, so clearing leaves that one task in the table.
    QList<int> rows;
    for (int row = 0; row < tasks.size(); ++row)
        rows.append(row);
    removeRows(rows);
}

// Copies the window's choices into queueParams and returns false, after telling the user, when a
// bit rate or size is neither kept nor filled in. A false return can leave queueParams partly
// updated, so a run must not begin on it.
bool CompressionQueueDialog::readQueueOptions()
{
    if (ui->gpuRadio->isChecked())
        queueParams.encodeMode = FFmpegContext::Gpu;
    else if (ui->twoPassRadio->isChecked())
        queueParams.encodeMode = FFmpegContext::TwoPass;
    else if (ui->crfRadio->isChecked())
        queueParams.encodeMode = FFmpegContext::Crf;
    else
        queueParams.encodeMode = FFmpegContext::Abr;
    if (ui->crfRadio->isChecked())
        queueParams.crf = ui->crfSpin->value();
    if (!ui->keepBitrateCheck->isChecked()) {
        if (ui->videoBitrateEdit->text().trimmed().isEmpty() || ui->audioBitrateEdit->text().trimmed().isEmpty()) {
            QMessageBox::information(this, QString(), tr("Please set video bit rate and audio bit rate!"));
            return false;
        }
        // The field is in thousands: 1500 typed becomes 1500000. With "keep" ticked the fields are
        // not read, and the source's values are applied after the probe in launchTask().
        queueParams.videoBitRate = ui->videoBitrateEdit->text().trimmed().toInt() * 1000;
        queueParams.audioBitRate = ui->audioBitrateEdit->text().trimmed().toInt() * 1000;
    }
    if (!ui->keepResolutionCheck->isChecked()) {
        if (ui->videoWidthEdit->text().trimmed().isEmpty() || ui->videoHeightEdit->text().trimmed().isEmpty()) {
            QMessageBox::information(this, QString(), tr("Please set video width and height!"));
            return false;
        }
        queueParams.videoWidth = ui->videoWidthEdit->text().trimmed().toInt();
        queueParams.videoHeight = ui->videoHeightEdit->text().trimmed().toInt();
    }
    queueParams.watermarks.first().enabled = ui->watermarkCheck->isChecked();
    queueParams.useAvs = ui->useAvsCheck->isChecked();
    queueParams.adEnabled = ui->adCheck->isChecked();
    if (queueParams.adEnabled)
        queueParams.advertisement = adSettingDialog->adSetting();
    return true;
}

void CompressionQueueDialog::on_startCompressButton_clicked()
{
    if (isRunning())
        return;
    if (!readQueueOptions())
        return;
    // Every task would fail on it, one after another.
    const QString overlay = CompressionJobs::overlayFault(queueParams.watermarks.first());
    if (!overlay.isEmpty()) {
        QMessageBox::information(this, QString(), overlay);
        return;
    }
    const QStringList clashes = CompressionJobs::outputClashes(tasks);
    if (!clashes.isEmpty()) {
        showClashes(clashes);
        return;
    }
    QStringList outputs;
    for (const Task &task : qAsConst(tasks))
        outputs << task.params.outputFile;
    askToReplaceOutputs(this, OutputGuard::existingFiles(outputs), [this](const QStringList &confirmed) {
        // Tested again because another run may have begun before this answer, for example through
        // the replace question of joining tasks.
        if (!isRunning())
            beginRun(confirmed);
    });
}

void CompressionQueueDialog::beginRun(const QStringList &confirmed, int firstRow)
{
    // Replaces the list of the previous run, so permission to overwrite a file lasts for one run
    // only.
    m_confirmedOutputs = confirmed;
    ui->outputInfoEdit->clear();
    appendOutput(tr("Start compressing..."), false);
    for (int row = firstRow; row < tasks.size(); ++row) {
        tasks[row].state = Task::Ready;
        updateTaskState(row);
    }
    // Every run probes afresh: the files may have changed since the last one.
    dropPreparation();
    startNextTask(firstRow);
}

void CompressionQueueDialog::startNextTask(int row)
{
    // Nothing new starts while the user is asked whether to stop, and the
    // run does not end while tasks wait for their replace answer.
    const bool atEnd = row < 0 || row >= tasks.size();
    // The id is 0 only on the call from beginRun(), which must not be held. Later calls arrive
    // with the finished task's id. With 3 tasks and one joining question open, a call for row 3 is
    // held; if the question is refused, resumeHeldRun() calls again for row 3 and the run ends.
    if (m_runningId != 0 && (m_stopQuestion || (atEnd && m_waitingQuestions > 0))) {
        m_held = true;
        return;
    }
    m_held = false;
    if (atEnd) {
        endRun(true);
        return;
    }
    currentRow = row;
    const Task &task = tasks.at(row);
    // From here isRunning() is true, even though the job may still be in preparation and the
    // encoder idle.
    m_runningId = task.id;
    // Checked again at its turn: the queue may have changed since Start.
    const QStringList clashes = CompressionJobs::outputClashes(tasks, row);
    if (!clashes.isEmpty()) {
        appendOutput(clashes.join(QLatin1Char('\n')), true);
        finishTask(Task::Error, tr("Compress error."));
        // One bad task does not end the run. The id stays that of the failed task until the next
        // row takes over, so a hold at this point still knows its place.
        startNextTask(row + 1);
        return;
    }
    // Usually the job was already prepared while the previous task encoded. It is made anew if
    // this row holds another task now, or if the task or the queue's options differ from those it
    // was made from.
    if (!m_preparation.matches(task, queueParams))
        beginPreparation(task);
    // A ready job starts at once; otherwise the flag tells the watcher in beginPreparation() to
    // launch it on arrival. Without the flag, a job prepared ahead of its turn just waits.
    if (m_preparation.ready)
        launchPrepared();
    else
        m_preparation.awaited = true;
}

bool CompressionQueueDialog::Preparation::matches(const Task &task, const FFmpegContext::Params &queue) const
{
    // Whole records are compared, so one changed extra argument is enough to make a prepared job
    // stale. An empty preparation has id 0 and matches no task.
    return id == task.id && taskParams == task.params && queueParams == queue;
}

void CompressionQueueDialog::beginPreparation(const Task &task)
{
    QString avsFile;
    // A new random name for each preparation, so a job prepared ahead does not share its script
    // file with the one being encoded.
    if (queueParams.useAvs)
        avsFile = Common::avsCachePath() + QLatin1Char('/') + QUuid::createUuid().toString() + QStringLiteral(".avs");
    const FFmpegContext::Params job = CompressionJobs::jobFor(task.params, queueParams, false, false, {}, avsFile);
    m_preparation = Preparation();
    m_preparation.id = task.id;
    m_preparation.taskParams = task.params;
    m_preparation.queueParams = queueParams;
    // Prepared off this thread: its one probe gives the source's bit rates
    // and size for "keep", and the runner reads the rest from it.
    const int serial = ++m_prepareSerial;
    auto *watcher = new QFutureWatcher<QPair<FFmpegContext::Params, QString>>(this);
    // Connected before setFuture(), so the end of even a very short job is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        if (serial != m_prepareSerial)
            return; // a stop, or a newer preparation, came first
        m_preparation.job = watcher->result().first;
        m_preparation.fault = watcher->result().second;
        m_preparation.ready = true;
        // While the stop question is open the result is only stored; a No then launches it from
        // answerStop().
        if (m_preparation.awaited && m_preparation.id == m_runningId && !m_stopQuestion)
            launchPrepared();
    });
    // The worker gets the job by value and touches no member of the window, so the queue can be
    // edited freely meanwhile. A failure without a text gets a general one, because launchTask()
    // recognises a failed preparation by its non-empty fault.
    watcher->setFuture(QtConcurrent::run([job] {
        FFmpegContext::Params prepared = job;
        QString fault;
        // Without a video the runner names the fault itself.
        if (!job.inputs.first().first.isEmpty() && !FFmpegContext::prepare(prepared, &fault) && fault.isEmpty())
            fault = tr("The job could not be prepared.");
        return qMakePair(prepared, fault);
    }));
}

void CompressionQueueDialog::dropPreparation()
{
    // The worker is not interrupted; raising the number only makes its result count for nothing
    // when it arrives.
    ++m_prepareSerial;
    m_preparation = Preparation();
}

void CompressionQueueDialog::launchPrepared()
{
    const Preparation done = m_preparation;
    // Emptied before the launch, because launchTask() puts the following task's preparation into
    // this same field; clearing it afterwards would throw that one away.
    m_preparation = Preparation();
    launchTask(done.id, done.job, done.fault);
}

void CompressionQueueDialog::launchTask(quint64 id, const FFmpegContext::Params &prepared, const QString &fault)
{
    const int row = rowOf(id);
    if (row < 0 || id != m_runningId)
        return;
    // A job that could not be prepared counts as a failed task, and the run goes on with the row
    // after it.
    if (!fault.isEmpty()) {
        appendOutput(fault, true);
        finishTask(Task::Error, tr("Compress error."));
        startNextTask(rowOf(id) + 1);
        return;
    }
    FFmpegContext::Params job = prepared;
    // The probe holds the source's own bit rates and size, which "keep" needs. A job without a
    // video was not probed and goes on unchanged, leaving the encoder to report the fault.
    if (job.prepared.isPrepared && !job.prepared.inputMediaInfos.isEmpty())
        CompressionJobs::applyProbe(job, ui->keepBitrateCheck->isChecked(), ui->keepResolutionCheck->isChecked(),
                                    job.prepared.inputMediaInfos.first());
    work->setParams(job);
    work->setConfirmedOutputs(m_confirmedOutputs);
    work->start();
    ui->taskTable->scrollToItem(ui->taskTable->item(row, 0));
    // The next task is prepared while this one encodes, so its probe costs
    // the run no time; a change to it before its turn prepares it again.
    if (row + 1 < tasks.size())
        beginPreparation(tasks.at(row + 1));
}

// Records how the task ended but leaves m_runningId set, because the callers still need it to find
// the next row. Only endRun() clears it.
void CompressionQueueDialog::finishTask(int state, const QString &message)
{
    const quint64 id = m_runningId;
    const int row = rowOf(id);
    appendOutput(message, state == Task::Error);
    ui->msgLabel->clear();
    if (row >= 0) {
        tasks[row].state = state;
        updateTaskState(row);
    }
    // Emitted after the state is stored, so a receiver that reads the task list sees the final
    // state.
    emit taskFinished(id, state);
}

void CompressionQueueDialog::endRun(bool completed)
{
    dropPreparation();
    // The run's fields are reset before the box opens and runEnded() is emitted, so a receiver
    // finds isRunning() false and can start again.
    m_runningId = 0;
    m_held = false;
    stopRequested = false;
    if (completed) {
        QStringList failed;
        // Looks at the whole table, not just the rows of this run, so a task that failed before a
        // run begun at a later row is listed too. Rows are shown counting from 1: index 0 reads
        // "Row 1".
        for (int row = 0; row < tasks.size(); ++row) {
            if (tasks.at(row).state != Task::Completed)
                failed << tr("Row %1: %2").arg(row + 1).arg(QDir::toNativeSeparators(tasks.at(row).video()));
        }
        const QString text = failed.isEmpty()
                                 ? tr("Completed!")
                                 : tr("The queue has ended, but these tasks failed:\n%1").arg(failed.join(QLatin1Char('\n')));
        // Not waited for: the run's end needs no answer.
        auto *box = new QMessageBox(failed.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, QString(), text,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    emit runEnded();
}

void CompressionQueueDialog::on_stopCompressButton_clicked()
{
    // One question at a time: a second click while the box is open does nothing.
    if (!isRunning() || m_stopQuestion)
        return;
    // Answered through the event loop: the running task goes on meanwhile,
    // and startNextTask holds the next one back until the answer.
    auto *box = new QMessageBox(QMessageBox::Question, QString(), tr("Want to stop?"),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    m_stopQuestion = box;
    connect(box, &QMessageBox::finished, this, [this, box] {
        // Cleared before the answer is handled, since resumeHeldRun() does nothing as long as a
        // stop question is set.
        m_stopQuestion = nullptr;
        // A box closed by its title bar's button or Alt+F4 has no clicked
        // button yet when it finishes: only an explicit Yes stops.
        answerStop(box->clickedButton() && box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
}

void CompressionQueueDialog::answerStop(bool stop)
{
    if (!isRunning())
        return; // the run was ended otherwise while the question was open
    if (!stop) {
        // After a No, work that came due behind the box is caught up: either the next task was
        // held back or the current job became ready. If neither happened, the task is still being
        // prepared or encoded and needs no help.
        if (m_held)
            resumeHeldRun();
        else if (m_preparation.awaited && m_preparation.ready && m_preparation.id == m_runningId)
            launchPrepared();
        return;
    }
    if (work->isRunning()) {
        // Set before stop(), so the encoder's finish report is read as a stop and not as an error,
        // however soon it comes. The run is ended there, not here.
        stopRequested = true;
        work->stop();
        return;
    }
    if (m_held) {
        // Between two tasks: the finished one keeps its state, the rest stay
        // ready.
        appendOutput(tr("Stopped."), false);
        endRun(false);
        return;
    }
    // Still being prepared: its answer is dropped by the serial.
    dropPreparation();
    finishTask(Task::Stopped, tr("Stopped."));
    endRun(false);
}

void CompressionQueueDialog::onFFmpegWorkStarted()
{
    const int row = rowOf(m_runningId);
    if (row < 0)
        return;
    // The row reads Ready through the whole preparation and changes only once the encoder reports
    // its start.
    tasks[row].state = Task::Compressing;
    updateTaskState(row);
}

void CompressionQueueDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!isRunning())
        return;
    const quint64 id = m_runningId;
    // Success is tested before the stop request: a task that completes just as the user stops
    // keeps Completed, and the queue still ends below.
    if (exitCode == 0 && exitStatus == QProcess::NormalExit)
        finishTask(Task::Completed, tr("Compress completed."));
    else if (stopRequested)
        finishTask(Task::Stopped, tr("Stopped."));
    else
        finishTask(Task::Error, tr("Compress error."));
    if (stopRequested) {
        endRun(false);
        return;
    }
    // The row is looked up now, not remembered from the start: if the task began at row 4 and two
    // rows above it were removed meanwhile, it is at row 2 and row 3 comes next.
    startNextTask(rowOf(id) + 1);
}

void CompressionQueueDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString &text)
{
    appendOutput(text.trimmed(), false);
    const QString format = QStringLiteral("hh:mm:ss");
    // The times are shown in UTC, so the local zone's offset does not get into the hours.
    ui->msgLabel->setText(tr("Elapsed: %1, remain: %2")
                              .arg(work->elapsed().toUTC().toString(format), work->leftTime().toUTC().toString(format)));
}

void CompressionQueueDialog::appendOutput(const QString &text, bool error)
{
    // Each message carries its colour, so the grey returns after a red one.
    const QString colour = error ? QStringLiteral("red") : QStringLiteral("#989898");
    // The text is escaped, so a "<" in the encoder's output is shown and not taken for a tag, and
    // pre-wrap keeps its spacing. Both values go in with one arg() call, so a "%1" or "%2" inside
    // the text stays as it is.
    ui->outputInfoEdit->appendHtml(QStringLiteral("<span style=\"color:%1; white-space:pre-wrap\">%2</span>")
                                       .arg(colour, text.toHtmlEscaped()));
    ui->outputInfoEdit->verticalScrollBar()->setValue(ui->outputInfoEdit->verticalScrollBar()->maximum());
}

void CompressionQueueDialog::on_modeButtonGroup_buttonToggled(QAbstractButton *button, bool checked)
{
    // The group reports the button that goes off as well as the one that goes on; only changes of
    // the CRF button matter here.
    if (button != ui->crfRadio)
        return;
    ui->crfSpin->setEnabled(checked);
    ui->bitRateGroup->setEnabled(!checked);
    // CRF needs no bit rate. With "keep" ticked, readQueueOptions() does not ask for one; leaving
    // CRF unticks it and opens the fields again.
    ui->keepBitrateCheck->setChecked(checked);
    if (checked) {
        ui->videoBitrateEdit->clear();
        ui->audioBitrateEdit->clear();
    }
}

void CompressionQueueDialog::on_keepBitrateCheck_toggled(bool on)
{
    ui->videoBitrateEdit->setEnabled(!on);
    ui->audioBitrateEdit->setEnabled(!on);
    if (on) {
        ui->videoBitrateEdit->clear();
        ui->audioBitrateEdit->clear();
    }
}

void CompressionQueueDialog::on_keepResolutionCheck_toggled(bool on)
{
    ui->videoWidthEdit->setEnabled(!on);
    ui->videoHeightEdit->setEnabled(!on);
    if (on) {
        ui->videoWidthEdit->clear();
        ui->videoHeightEdit->clear();
    }
}

void CompressionQueueDialog::on_watermarkCheck_toggled(bool on)
{
    ui->watermarkButton->setEnabled(on);
}

void CompressionQueueDialog::on_watermarkButton_clicked()
{
    WatermarkDialog dialog(this);
    FFmpegContext::Watermark &record = queueParams.watermarks.first();
    // The flag dates from the last time the options were read. Without it the dialog opens with
    // its own stored values.
    if (record.enabled)
        dialog.preset(record);
    if (dialog.exec() == QDialog::Accepted)
        record = dialog.watermark();
}

void CompressionQueueDialog::on_extraArgsButton_clicked()
{
    AdvVideoMakeSettingDialog dialog(this);
    dialog.presetParams(queueParams.extraArguments);
    if (dialog.exec() == QDialog::Accepted)
        queueParams.extraArguments = dialog.params();
}

void CompressionQueueDialog::on_useAvsCheck_toggled(bool on)
{
    // Together with on_adCheck_toggled() this keeps a rule: the advertisement is not on without
    // the script option. Ticking the first ticks the second, and unticking the second unticks the
    // first. The two slots cannot chase each other, since setting a box to the state it already
    // has sends no signal.
    if (!on)
        ui->adCheck->setChecked(false);
}

void CompressionQueueDialog::on_adCheck_toggled(bool on)
{
    ui->adButton->setEnabled(on);
    if (on)
        ui->useAvsCheck->setChecked(true);
}

void CompressionQueueDialog::on_adButton_clicked()
{
    adSettingDialog->show();
    adSettingDialog->requestConfig(false);
}

void CompressionQueueDialog::saveSettings()
{
    CompressionQueueOptions options;
    if (ui->abrRadio->isChecked())
        options.encodeMode = CompressionQueueOptions::encodeModeName(FFmpegContext::Abr);
    else if (ui->gpuRadio->isChecked())
        options.encodeMode = CompressionQueueOptions::encodeModeName(FFmpegContext::Gpu);
    else if (ui->twoPassRadio->isChecked())
        options.encodeMode = CompressionQueueOptions::encodeModeName(FFmpegContext::TwoPass);
    else if (ui->crfRadio->isChecked())
        options.encodeMode = CompressionQueueOptions::encodeModeName(FFmpegContext::Crf);
    options.crfValue = ui->crfSpin->value();
    options.keepBitRate = ui->keepBitrateCheck->isChecked();
    options.videoBitRate = ui->videoBitrateEdit->text();
    options.audioBitRate = ui->audioBitrateEdit->text();
    options.keepResolution = ui->keepResolutionCheck->isChecked();
    options.videoWidth = ui->videoWidthEdit->text();
    options.videoHeight = ui->videoHeightEdit->text();
    options.watermarkEnabled = ui->watermarkCheck->isChecked();
    // Taken from queueParams, because the extra arguments have no widget of their own;
    // restoreSettings() splits the text back into a list.
    options.extraArgs = ArgumentText::join(queueParams.extraArguments);
    options.useAvsEnabled = ui->useAvsCheck->isChecked();
    options.adEnabled = ui->adCheck->isChecked();
    GlobalSettings::instance()->setSetting(GlobalSettings::CompressionQueueSettings,
                                           QString::fromUtf8(options.toJson()));
}

void CompressionQueueDialog::restoreSettings()
{
    CompressionQueueOptions options;
    // Nothing readable stored, as on a first start, leaves the form as it was designed.
    if (!options.fromJson(GlobalSettings::instance()->setting(GlobalSettings::CompressionQueueSettings).toUtf8()))
        return;
    // In this order: checking a button runs its toggle slot, so the enabling
    // and clearing rules follow the restored values.
    switch (CompressionQueueOptions::encodeModeOf(options.encodeMode)) {
    case FFmpegContext::Abr:
        ui->abrRadio->setChecked(true);
        break;
    case FFmpegContext::Gpu:
        ui->gpuRadio->setChecked(true);
        break;
    case FFmpegContext::TwoPass:
        ui->twoPassRadio->setChecked(true);
        break;
    case FFmpegContext::Crf:
        ui->crfRadio->setChecked(true);
        break;
    default:
        break;
    }
    ui->crfSpin->setValue(options.crfValue);
    ui->keepBitrateCheck->setChecked(options.keepBitRate);
    // Set after the mode and the "keep" tick, since both can clear these fields. With CRF, an
    // unticked "keep" and 1500 stored, choosing CRF empties the field and this line puts 1500
    // back.
    ui->videoBitrateEdit->setText(options.videoBitRate);
    ui->audioBitrateEdit->setText(options.audioBitRate);
    ui->keepResolutionCheck->setChecked(options.keepResolution);
    ui->videoWidthEdit->setText(options.videoWidth);
    ui->videoHeightEdit->setText(options.videoHeight);
    ui->watermarkCheck->setChecked(options.watermarkEnabled);
    const QStringList extra = ArgumentText::split(options.extraArgs);
    // An empty stored list leaves the arguments that queueParams already has.
    if (!extra.isEmpty())
        queueParams.extraArguments = extra;
    ui->useAvsCheck->setChecked(options.useAvsEnabled);
    ui->adCheck->setChecked(options.adEnabled);
}
