/*
 * Presents upload or download tasks as list rows and keeps sums of their figures. Tasks enter
 * through addTasks, which stores their first figures and connects their signals. From then on each
 * report goes to taskChanged, while refreshRunning polls the running tasks; both end in
 * refreshRow, which replaces the stored figures, corrects the sums and reports the row as changed.
 * data() builds its texts from the stored figures and the task's record. The sums, the running set
 * and the row look-up have to change along with the row list, or they no longer describe it.
 */
#include "TransferTaskModel.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Transfer/DownloadTask.h"
#include "Transfer/TransferRules.h"

#include <QFileInfo>
#include <QTime>

namespace {

// The cast is not checked at run time. It holds because the model's kind picks between this and
// asDownload, and addTasks takes only tasks of that kind.
const UploadTask *asUpload(const QObject *task)
{
    return static_cast<const UploadTask *>(task);
}

const DownloadTask *asDownload(const QObject *task)
{
    return static_cast<const DownloadTask *>(task);
}

bool uploadTransferring(LocalStorage::UploadTaskState state)
{
    return state == LocalStorage::Uploading || state == LocalStorage::UploadPaused;
}

QString sizeOutOf(qint64 finished, qint64 total)
{
    return QStringLiteral("%1/%2").arg(Common::getPrettySize(finished), Common::getPrettySize(total));
}

QString speedText(qint64 speed)
{
    return QStringLiteral("%1/s").arg(Common::getPrettySize(speed));
}

} // namespace

TransferTaskModel::TransferTaskModel(Kind kind, QObject *parent)
    : QAbstractListModel(parent)
    , m_kind(kind)
{
}

TransferTaskModel::~TransferTaskModel()
{
    // Cuts the connections while the fields still exist; QObject's own destructor would do it only
    // after m_rows and the rest are gone.
    for (const Row &row : qAsConst(m_rows))
        disconnect(row.task, nullptr, this, nullptr);
}

int TransferTaskModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant TransferTaskModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    if (role == TaskRole)
        return QVariant::fromValue(row.task);
    return m_kind == Uploads ? uploadData(row, role) : downloadData(row, role);
}

QVariant TransferTaskModel::uploadData(const Row &row, int role) const
{
    const UploadTask *task = asUpload(row.task);
    const LocalStorage::UploadTaskItem &record = task->record();
    const bool transferring = uploadTransferring(record.task_state);
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return record.task_name;
    case SizeTextRole:
        // The stored figures are used here, so the text agrees with the progress and speed of the
        // same row.
        if (transferring)
            return sizeOutOf(row.figures.finished, row.figures.total);
        // Below 0 means not read since the last change. The result stays in the row, so painting
        // does not ask the disk for the file size each time.
        if (row.shownSize < 0) {
            const bool mainSet = !record.upload_main_file.file.isEmpty();
            const bool subSet = !record.upload_sub_file.file.isEmpty();
            // With either file named, the size is the main file's total plus, if the second is
            // named, that one's: 700 and 50 give 750. With neither, the original file is measured
            // on disk.
            if (mainSet || subSet)
                row.shownSize = record.upload_main_file.total_size + (subSet ? record.upload_sub_file.total_size : 0);
            else
                row.shownSize = QFileInfo(record.original_file).size();
        }
        return Common::getPrettySize(row.shownSize);
    case StatusTextRole:
        switch (record.task_state) {
        case LocalStorage::UploadWaitingCompression:
            return tr("Waiting to be compressed...");
        case LocalStorage::UploadCompressing:
        case LocalStorage::UploadCompressed:
            // Before the first progress report, a running compression shows the MD5 step at 0
            // percent and a finished one shows no text.
            if (task->hasPreparationProgress())
                return preparationText(task->preparationStep(), task->preparationFraction());
            return record.task_state == LocalStorage::UploadCompressing ? preparationText(UploadTask::OriginalMd5, 0)
                                                                         : QString();
        case LocalStorage::UploadCompressionFailed:
            return tr("Compressed failed");
        case LocalStorage::UploadCompressionInterrupted:
            return tr("Compress interrupted");
        case LocalStorage::Uploading:
            return tr("Uploading...");
        case LocalStorage::UploadPaused:
            if (!task->failureReason().isEmpty())
                return tr("Upload paused: %1").arg(task->failureReason());
            return tr("Upload paused");
        case LocalStorage::Uploaded:
            return record.is_flash_upload ? tr("Flash upload") : tr("Upload completed");
        case LocalStorage::AiSubtitleRunning:
            return tr("AI translating...");
        case LocalStorage::AiSubtitleFailed:
            return tr("AI translate failed");
        case LocalStorage::AiSubtitleDone:
            return tr("AI translate successfully");
        }
        return QString();
    case ProgressRole:
        return TransferRules::progressValue(row.figures.finished, row.figures.total, 100);
    case SpeedTextRole:
        return speedText(row.figures.speed);
    case LeftTimeTextRole:
        return leftTimeText(TransferRules::secondsLeft(row.figures.speed, row.figures.finished, row.figures.total));
    case FinishedTimeTextRole:
        return UploadTask::isUploadCompleted(record) ? Common::formatDataTime(record.finished_time) : QString();
    case ShowsProgressRole:
        return transferring;
    // Remove and view are set in every state, 2 | 4 = 6; an upload that is sending or paused adds
    // 1, which makes 7.
    case ButtonsRole: {
        Buttons buttons = RemoveButton | ViewButton;
        if (transferring)
            buttons |= StartPauseButton;
        return int(buttons);
    }
    // Takes the text from the status role, so the tooltip and the row share one wording. Without a
    // failure reason there is no tooltip.
    case Qt::ToolTipRole:
        // The row cuts the state at its width; the reason is read whole here.
        if (record.task_state == LocalStorage::UploadPaused && !task->failureReason().isEmpty())
            return uploadData(row, StatusTextRole);
        return QVariant();
    // Narrower than ShowsProgressRole: a paused upload still shows its progress but does not count
    // as running.
    case RunningRole:
        return record.task_state == LocalStorage::Uploading;
    default:
        return QVariant();
    }
}

QVariant TransferTaskModel::downloadData(const Row &row, int role) const
{
    const DownloadTask *task = asDownload(row.task);
    const LocalStorage::DownloadTaskItem &record = task->record();
    const bool finished = record.task_state == LocalStorage::DownloadFinished;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return QFileInfo(record.local_file).fileName();
    case SizeTextRole:
        // With no known length the total shown here is 0, because figuresOf raises a negative one
        // to 0.
        return finished ? Common::getPrettySize(record.total_size) : sizeOutOf(row.figures.finished, row.figures.total);
    case StatusTextRole:
        // A notice outranks the state: while the MD5 is being checked the row says so, whatever
        // the state is. Only NoNotice lets the state choose the text.
        switch (task->notice()) {
        case DownloadTask::SideFileLost:
            return tr("Partial file lost, downloading again from the start");
        case DownloadTask::Md5Mismatch:
            return tr("MD5 mismatch, the file was deleted");
        case DownloadTask::Verifying:
            return tr("Checking MD5...");
        case DownloadTask::NoNotice:
            break;
        }
        switch (record.task_state) {
        case LocalStorage::Downloading:
            return tr("Downloading...");
        case LocalStorage::DownloadPaused:
            if (!task->failureReason().isEmpty())
                return tr("Download paused: %1").arg(task->failureReason());
            return tr("Download paused");
        case LocalStorage::DownloadFinished:
            return tr("Download finished");
        }
        return QString();
    case ProgressRole:
        return TransferRules::progressValue(row.figures.finished, row.figures.total, 100);
    case SpeedTextRole:
        return speedText(row.figures.speed);
    case LeftTimeTextRole: {
        // At speed 0 a negative remainder is passed on and shows as "--"; at a speed above 0 it
        // becomes 86400, the smallest value leftTimeText shows as more than one day.
        const qint64 left = TransferRules::secondsLeft(row.figures.speed, row.figures.finished, row.figures.total);
        // A negative remainder while bytes arrive (no known total) reads as more than a day.
        return leftTimeText(row.figures.speed > 0 && left < 0 ? 86400 : left);
    }
    case FinishedTimeTextRole:
        return finished ? Common::formatDataTime(record.finished_time) : QString();
    case ShowsProgressRole:
        return !finished;
    // An unfinished download gives 1 | 2 | 4 = 7, a finished one 6, and a finished subtitle or
    // video file 6 | 8 = 14.
    case ButtonsRole: {
        Buttons buttons = RemoveButton | ViewButton;
        if (!finished)
            buttons |= StartPauseButton;
        if (finished && (FileHelper::isSubtitleFile(record.local_file) || FileHelper::isVideoFile(record.local_file)))
            buttons |= OpenButton;
        return int(buttons);
    }
    case Qt::ToolTipRole:
        // NoNotice is required because a notice would take the place of the reason in the status
        // text.
        if (record.task_state == LocalStorage::DownloadPaused && task->notice() == DownloadTask::NoNotice
            && !task->failureReason().isEmpty())
            return downloadData(row, StatusTextRole);
        return QVariant();
    case RunningRole:
        return record.task_state == LocalStorage::Downloading;
    default:
        return QVariant();
    }
}

TransferTaskModel::Figures TransferTaskModel::figuresOf(const QObject *task) const
{
    Figures figures;
    if (m_kind == Uploads) {
        asUpload(task)->uploadFigures(&figures.speed, &figures.finished, &figures.total);
    } else {
        asDownload(task)->downloadFigures(&figures.speed, &figures.finished, &figures.total);
        // No known length (-1) adds nothing to the sum of lengths.
        figures.total = qMax<qint64>(0, figures.total);
    }
    return figures;
}

bool TransferTaskModel::isRunning(const QObject *task) const
{
    if (m_kind == Uploads)
        return asUpload(task)->state() == LocalStorage::Uploading;
    return asDownload(task)->state() == LocalStorage::Downloading;
}

void TransferTaskModel::watch(QObject *task)
{
    // QObject emits destroyed from its own destructor, when the UploadTask or DownloadTask part is
    // already gone. On this path the pointer may serve as a key and as a plain QObject, but must
    // not be cast or asked for figures; removeTask therefore subtracts the stored ones.
    connect(task, &QObject::destroyed, this, [this, task] { removeTask(task); });
    if (m_kind == Uploads) {
        auto *upload = static_cast<UploadTask *>(task);
        connect(upload, &UploadTask::changed, this, [this, task] { taskChanged(task); });
        connect(upload, &UploadTask::preparationProgress, this, [this, task] { taskChanged(task); });
    } else {
        connect(static_cast<DownloadTask *>(task), &DownloadTask::changed, this, [this, task] { taskChanged(task); });
    }
}

// A task may stand in the list only once, since m_rowOf holds one row number per task.
void TransferTaskModel::addTasks(const QVector<QObject *> &tasks, bool onTop)
{
    if (tasks.isEmpty())
        return;
    const int first = onTop ? 0 : m_rows.size();
    // Both ends are inclusive: 3 tasks added below 5 rows are announced as rows 5 to 7.
    beginInsertRows(QModelIndex(), first, first + tasks.size() - 1);
    QVector<Row> added;
    added.reserve(tasks.size());
    for (QObject *task : tasks) {
        Row row;
        row.task = task;
        row.figures = figuresOf(task);
        m_totals.speed += row.figures.speed;
        m_totals.finished += row.figures.finished;
        m_totals.total += row.figures.total;
        if (isRunning(task))
            m_running.insert(task);
        added.append(row);
        watch(task);
    }
    if (onTop) {
        // The old rows go behind the new ones, and the swap makes the result the list. Every old
        // row number has now moved, so the hash is only marked; the next look-up enters the new
        // tasks too.
        added += m_rows;
        m_rows.swap(added);
        m_rowOfStale = true;
    } else {
        m_rows += added;
        // Appending moves no row, so a current hash needs just the new entries. A stale one is
        // rebuilt at the next look-up anyway.
        if (!m_rowOfStale) {
            for (int i = first; i < m_rows.size(); ++i)
                m_rowOf.insert(m_rows.at(i).task, i);
        }
    }
    endInsertRows();
}

void TransferTaskModel::removeTask(QObject *task)
{
    // This look-up also rebuilds a stale hash, so the hash is current for the steps below.
    const int row = rowOf(task);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // A reference into m_rows, so the sums must be reduced before the row is removed.
    const Figures &figures = m_rows.at(row).figures;
    m_totals.speed -= figures.speed;
    m_totals.finished -= figures.finished;
    m_totals.total -= figures.total;
    m_running.remove(task);
    // A task that lives on must not go on reporting to a list it has left, nor report twice if it
    // is added again.
    disconnect(task, nullptr, this, nullptr);
    m_rows.remove(row);
    // The entry has to go by hand: after the last row's removal the hash still counts as current
    // and would go on finding the task.
    m_rowOf.remove(task);
    // The rows below moved up; the last row's removal moves none.
    if (row < m_rows.size())
        m_rowOfStale = true;
    endRemoveRows();
}

void TransferTaskModel::clear()
{
    beginResetModel();
    for (const Row &row : qAsConst(m_rows))
        disconnect(row.task, nullptr, this, nullptr);
    m_rows.clear();
    m_rowOf.clear();
    m_rowOfStale = false;
    m_running.clear();
    m_totals = Figures();
    endResetModel();
}

QObject *TransferTaskModel::taskAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).task : nullptr;
}

int TransferTaskModel::rowOf(const QObject *task) const
{
    // Marking the hash and rebuilding it here lets several moves with no look-up between them
    // share one pass over the rows.
    if (m_rowOfStale) {
        m_rowOf.clear();
        m_rowOf.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            m_rowOf.insert(m_rows.at(i).task, i);
        m_rowOfStale = false;
    }
    return m_rowOf.value(task, -1);
}

QVector<QObject *> TransferTaskModel::tasks() const
{
    QVector<QObject *> all;
    all.reserve(m_rows.size());
    for (const Row &row : m_rows)
        all.append(row.task);
    return all;
}

// The row must exist. The sums move by the difference alone: when finished goes from 300 to 500,
// 200 is added, and no other row is read. This works only as long as entry.figures is exactly what
// was last added to the sums.
void TransferTaskModel::refreshRow(int row)
{
    Row &entry = m_rows[row];
    const Figures now = figuresOf(entry.task);
    m_totals.speed += now.speed - entry.figures.speed;
    m_totals.finished += now.finished - entry.figures.finished;
    m_totals.total += now.total - entry.figures.total;
    entry.figures = now;
    const QModelIndex changed = index(row);
    // Without a list of roles, dataChanged tells views that any of the row's data may differ.
    emit dataChanged(changed, changed);
}

void TransferTaskModel::taskChanged(QObject *task)
{
    const int row = rowOf(task);
    if (row < 0)
        return;
    // Done before refreshRow, whose dataChanged may lead a view to read the size again at once.
    m_rows[row].shownSize = -1;
    // Keeps the set equal to the tasks in the running state, so a task that pauses or finishes
    // drops out of the polling with its own report.
    if (isRunning(task))
        m_running.insert(task);
    else
        m_running.remove(task);
    refreshRow(row);
}

void TransferTaskModel::refreshRunning()
{
    // The loop walks m_running itself, so nothing it calls may alter the set. refreshRow leaves it
    // alone; taskChanged would not.
    for (QObject *task : qAsConst(m_running)) {
        const int row = rowOf(task);
        if (row >= 0)
            refreshRow(row);
    }
}

QString TransferTaskModel::preparationText(UploadTask::PreparationStep step, float fraction)
{
    // Cuts instead of rounding: 0.996 gives 99, not 100.
    const int percent = int(fraction * 100);
    switch (step) {
    case UploadTask::OriginalMd5:
        return tr("Calculating original file MD5 %1% ...").arg(percent);
    case UploadTask::TrialAudioCompression:
        return tr("Compressing trial audio %1% ...").arg(percent);
    case UploadTask::TrialAudioMd5:
        return tr("Calculating trial audio MD5 %1% ...").arg(percent);
    case UploadTask::TrialVideoCompression:
        return tr("Compressing trial video %1% ...").arg(percent);
    case UploadTask::TrialVideoMd5:
        return tr("Calculating trial video MD5 %1% ...").arg(percent);
    case UploadTask::AudioExtraction:
        return tr("Extracting audio %1% ...").arg(percent);
    case UploadTask::ExtractedAudioMd5:
        return tr("Calculating audio MD5 %1% ...").arg(percent);
    case UploadTask::VideoCompression:
        return tr("Compressing video %1% ...").arg(percent);
    case UploadTask::CompressedVideoMd5:
        return tr("Calculating video MD5 %1% ...").arg(percent);
    }
    return QString();
}

QString TransferTaskModel::leftTimeText(qint64 secondsLeft)
{
    if (secondsLeft < 0)
        return QStringLiteral("--");
    if (secondsLeft >= 86400)
        return tr("More than one day");
    // QTime wraps at midnight, so 90000 seconds would read 01:00:00; the limit above prevents that
    // and keeps the value within int. 3725 gives 01:02:05.
    return QTime(0, 0).addSecs(int(secondsLeft)).toString(QStringLiteral("hh:mm:ss"));
}
