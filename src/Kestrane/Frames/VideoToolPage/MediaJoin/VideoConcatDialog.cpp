/*
 * Runs a table of ffmpeg concat tasks one after another. The table is the only store: the item in
 * column 0 carries each task's id, state and parameters. Start asks once about existing outputs,
 * then startNextTask() hands the first Ready task to the single FFmpegWork, and
 * onFFmpegWorkFinished() records the outcome and calls it again until none is Ready or a stop was
 * requested. The running task is tracked by id, not by row, because rows can shift during a run.
 */
#include "VideoConcatDialog.h"
#include "ui_VideoConcatDialog.h"

#include "Media/ConcatTaskHelper.h"
#include "Media/OutputGuard.h"
#include "VideoConcatTaskDialog.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/ReplaceFilesQuestion.h"
#include "Widgets/ToolQuestions.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

// setState() uses the State value as the index, so the order must match the enum. The texts are
// only marked here and translated by tr() when shown, which needs the class name as context.
const char *const kStateTexts[] = {QT_TRANSLATE_NOOP("VideoConcatDialog", "Ready"),
                                   QT_TRANSLATE_NOOP("VideoConcatDialog", "Compressing"),
                                   QT_TRANSLATE_NOOP("VideoConcatDialog", "Compress completed"),
                                   QT_TRANSLATE_NOOP("VideoConcatDialog", "Compress error")};

} // namespace

VideoConcatDialog::VideoConcatDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::VideoConcatDialog>())
{
    ui->setupUi(this);
    init();
}

VideoConcatDialog::~VideoConcatDialog() = default;

void VideoConcatDialog::init()
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->taskTable->setColumnWidth(0, 100);
    ui->taskTable->setColumnWidth(1, 500);
    ui->taskTable->setColumnWidth(2, 500);
    // Row numbers say nothing here, and the last column takes the rest of the width.
    ui->taskTable->verticalHeader()->hide();
    ui->taskTable->horizontalHeader()->setStretchLastSection(true);
    // One worker, owned by the dialog, serves all tasks, so the signals are connected once and not
    // per run.
    m_work = new FFmpegWork(this);
    connect(m_work, &FFmpegWork::started, this, &VideoConcatDialog::onFFmpegWorkStarted);
    connect(m_work, &FFmpegWork::finished, this, &VideoConcatDialog::onFFmpegWorkFinished);
    connect(m_work, &FFmpegWork::outputed, this, &VideoConcatDialog::onFFmpegWorkOutputed);
}

void VideoConcatDialog::addTask(const FFmpegContext::Params &params)
{
    const int row = ui->taskTable->rowCount();
    ui->taskTable->insertRow(row);
    auto *state = new QTableWidgetItem;
    // The id comes from a counter that only goes up, so a removed task's id is not given to a
    // later one. All three items must be in place before writeTask(), which fills existing cells.
    state->setData(TaskIdRole, m_nextTaskId++);
    ui->taskTable->setItem(row, 0, state);
    ui->taskTable->setItem(row, 1, new QTableWidgetItem);
    ui->taskTable->setItem(row, 2, new QTableWidgetItem);
    writeTask(row, params);
}

// A row out of range is ignored. That covers the -1 from rowOfTask() when the task was removed
// while its dialog was open.
void VideoConcatDialog::modifyTask(int row, const FFmpegContext::Params &params)
{
    if (row >= 0 && row < ui->taskTable->rowCount())
        writeTask(row, params);
}

void VideoConcatDialog::writeTask(int row, const FFmpegContext::Params &params)
{
    // Writing parameters always sets the task back to Ready, which is how a finished or failed
    // task gets to run again.
    setState(row, Ready);
    ui->taskTable->item(row, 0)->setData(ParamsRole, QVariant::fromValue(params));
    ui->taskTable->item(row, 1)->setText(ConcatTaskHelper::inputSummary(params));
    ui->taskTable->item(row, 2)->setText(params.outputFile);
}

// The number under StateRole is what the code reads back; the translated text is for display only.
void VideoConcatDialog::setState(int row, State state)
{
    QTableWidgetItem *item = ui->taskTable->item(row, 0);
    item->setData(StateRole, int(state));
    item->setText(tr(kStateTexts[state]));
}

// Id 0 stands for no task, the value left in m_runningTaskId after a run, so it gives -1 without a
// search.
int VideoConcatDialog::rowOfTask(quint64 id) const
{
    for (int row = 0; id != 0 && row < ui->taskTable->rowCount(); ++row) {
        if (ui->taskTable->item(row, 0)->data(TaskIdRole).toULongLong() == id)
            return row;
    }
    return -1;
}

void VideoConcatDialog::on_addTaskButton_clicked()
{
    VideoConcatTaskDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        addTask(dialog.taskParams());
}

void VideoConcatDialog::on_modifyTaskButton_clicked()
{
    const int row = ui->taskTable->currentRow();
    if (row < 0)
        return;
    // exec() runs its own event loop, in which the table can change, so the id is kept and turned
    // back into a row afterwards.
    const quint64 id = ui->taskTable->item(row, 0)->data(TaskIdRole).toULongLong();
    VideoConcatTaskDialog dialog(this);
    dialog.presetTaskParams(ui->taskTable->item(row, 0)->data(ParamsRole).value<FFmpegContext::Params>());
    if (dialog.exec() == QDialog::Accepted)
        modifyTask(rowOfTask(id), dialog.taskParams()); // the row may have moved meanwhile
}

void VideoConcatDialog::on_taskTable_itemDoubleClicked(QTableWidgetItem *item)
{
    Q_UNUSED(item)
    on_modifyTaskButton_clicked();
}

void VideoConcatDialog::on_removeTasksButton_clicked()
{
    QList<int> rows;
    for (const QModelIndex &index : ui->taskTable->selectionModel()->selectedRows())
        rows << index.row();
    removeRows(rows);
}

void VideoConcatDialog::on_clearTasksButton_clicked()
{
    ToolQuestions::ask(this, tr("Are you sure to clear?"), [this] {
        // The rows are gathered once the answer is given, so the list fits the table as it is
        // then.
        QList<int> rows;
        for (int row = 0; row < ui->taskTable->rowCount(); ++row)
            rows << row;
        removeRows(rows);
    });
}

void VideoConcatDialog::removeRows(QList<int> rows)
{
    // Removed from the bottom up so that the remaining numbers stay valid: with rows 1 and 3,
    // taking 1 first would turn 3 into 2. For the same reason the row found for the running task
    // still holds when the loop reaches it.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    const int running = m_work->isRunning() ? rowOfTask(m_runningTaskId) : -1;
    bool keptRunning = false;
    for (int row : rows) {
        if (row == running) {
            keptRunning = true;
            continue;
        }
        ui->taskTable->removeRow(row);
    }
    if (keptRunning)
        showToastMessage(this, tr("The running task stays until it ends."), QSize(200, 80), 3000);
}

void VideoConcatDialog::on_startButton_clicked()
{
    if (m_work->isRunning())
        return;
    // The log of the last run stays until there is a new run to show.
    if (findNextReadyRow() < 0) {
        ToolQuestions::tell(this, tr("No task is ready to run. A finished or failed task runs again once modified."));
        return;
    }
    // Only Ready tasks count; the output of a finished one is not written again, so it needs no
    // question.
    QStringList outputs;
    for (int row = 0; row < ui->taskTable->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->taskTable->item(row, 0);
        if (item->data(StateRole).toInt() == Ready)
            outputs << item->data(ParamsRole).value<FFmpegContext::Params>().outputFile;
    }
    // One question for every task of this run, before the first.
    askToReplaceOutputs(this, OutputGuard::existingFiles(outputs), [this](const QStringList &confirmed) {
        // Checked again because the answer arrives through a callback, and a run may have begun in
        // between.
        if (m_work->isRunning())
            return;
        // Kept in a member because every task of the run passes the same list to the worker.
        m_confirmedOutputs = confirmed;
        ui->outputEdit->clear();
        startNextTask();
    });
}

void VideoConcatDialog::startNextTask()
{
    const int row = findNextReadyRow();
    if (row < 0)
        return;
    // Id and state are set before start(): the finished handler finds its row by the id, and a
    // task no longer Ready cannot be picked twice.
    m_runningTaskId = ui->taskTable->item(row, 0)->data(TaskIdRole).toULongLong();
    setState(row, Compressing);
    m_work->setParams(ui->taskTable->item(row, 0)->data(ParamsRole).value<FFmpegContext::Params>());
    m_work->setConfirmedOutputs(m_confirmedOutputs);
    m_work->start();
}

int VideoConcatDialog::findNextReadyRow() const
{
    // Table order from the top: a task above the last one run that was set
    // back to Ready runs as well.
    for (int row = 0; row < ui->taskTable->rowCount(); ++row) {
        if (ui->taskTable->item(row, 0)->data(StateRole).toInt() == Ready)
            return row;
    }
    return -1;
}

void VideoConcatDialog::on_stopButton_clicked()
{
    if (!m_work->isRunning())
        return;
    // Set before stop(), so that the finished handler sees it even if the process ends during that
    // call; otherwise the next task would start.
    m_stopRequested = true;
    m_work->stop();
}

void VideoConcatDialog::onFFmpegWorkStarted() {}

void VideoConcatDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Both conditions are needed: an exit code of 0 with CrashExit still counts as an error.
    const bool success = exitCode == 0 && exitStatus == QProcess::NormalExit;
    appendLog(success ? tr("Compress completed.") : tr("Compress error."));
    const int row = rowOfTask(m_runningTaskId);
    if (row >= 0)
        setState(row, success ? Completed : Failed);
    m_runningTaskId = 0;
    ui->infoLabel->clear();
    // A stop ends the whole run, and the tasks not yet started stay Ready for the next start.
    // Without a stop the next task starts even after a failure.
    if (m_stopRequested) {
        m_stopRequested = false;
        return;
    }
    startNextTask();
}

void VideoConcatDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString &text)
{
    Q_UNUSED(type)
    appendLog(text.trimmed());
    // The times are refreshed only when ffmpeg prints something, as no timer drives the label.
    ui->infoLabel->setText(tr("Elapsed: %1, remain: %2")
                               .arg(m_work->elapsed().toString(QStringLiteral("hh:mm:ss")),
                                    m_work->leftTime().toString(QStringLiteral("hh:mm:ss"))));
}

void VideoConcatDialog::appendLog(const QString &text)
{
    ui->outputEdit->appendPlainText(text);
    // Moving the cursor to the end keeps the newest line in view.
    ui->outputEdit->moveCursor(QTextCursor::End);
}
