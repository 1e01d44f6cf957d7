/*
 * Runs the transfer page: four lists hold the running and finished uploads and downloads, restored
 * from the store and extended by new tasks. A new record is stored first to get its id, then
 * wrapped in a task that becomes a child of the page and a row of a list. When a transfer
 * completes, its record is copied, the old task is discarded and a fresh one enters the finished
 * list. Waiting uploads are started one at a time for compression, while new downloads start on
 * arrival. The widgets may be built later than the lists, so code that touches them checks ui
 * first.
 */
#include "FileTransferPage.h"
#include "ui_FileTransferPage.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "FileTransferPage/TransferTaskDelegate.h"
#include "Network/WebSocketClient.h"
#include "Transfer/DownloadTask.h"
#include "Transfer/TransferRules.h"
#include "Transfer/UploadTask.h"
#include "Widgets/MessageWidget.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

// The cast is unchecked, so Task must fit the kind of the list. The result is a copy of the
// pointers, which lets callers start or pause tasks in a loop even if that changes the rows.
template <typename Task>
QVector<Task *> tasksOf(const TransferTaskModel *list)
{
    QVector<Task *> tasks;
    tasks.reserve(list->rowCount());
    for (int row = 0; row < list->rowCount(); ++row)
        tasks.append(static_cast<Task *>(list->taskAt(row)));
    return tasks;
}

} // namespace

FileTransferPage::FileTransferPage(QWidget *parent, LocalStorage *storage, WidgetBuild build)
    : QWidget(parent)
    , m_storage(storage ? storage : GlobalSettings::instance()->storage())
    , m_uploading(new TransferTaskModel(TransferTaskModel::Uploads, this))
    , m_uploadFinished(new TransferTaskModel(TransferTaskModel::Uploads, this))
    , m_downloading(new TransferTaskModel(TransferTaskModel::Downloads, this))
    , m_downloadFinished(new TransferTaskModel(TransferTaskModel::Downloads, this))
{
    // The store is the one passed in, else the global one, else one owned by this page. Tasks get
    // the raw pointer, so it has to outlive them.
    if (!m_storage) {
        m_ownStorage = std::make_unique<LocalStorage>();
        m_storage = m_ownStorage.get();
    }
    // Connected before loading, so the counts follow every later change. The reset signal is
    // needed as well, because a model reset emits no row signals.
    for (TransferTaskModel *list : {m_uploading, m_uploadFinished, m_downloading, m_downloadFinished}) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(list, signal, this, &FileTransferPage::updateTaskCount);
        connect(list, &QAbstractItemModel::modelReset, this, &FileTransferPage::updateTaskCount);
    }
    if (build == WidgetsNow)
        buildWidgets();

    // While these are set, tryCompressNextUploadTask returns at once and addDownloadTask does not
    // start its task, so nothing begins as a side effect of restoring.
    holdCompressStart = true;
    holdDownloadStart = true;
    loadFromDatabase();
    updateTaskCount();
    holdCompressStart = false;
    holdDownloadStart = false;

    transferInfoTimer = new QTimer(this);
    transferInfoTimer->setInterval(1000);
    connect(transferInfoTimer, &QTimer::timeout, this, &FileTransferPage::onTransferInfoTimeout);
    transferInfoTimer->start();
    // Called once directly, so the figures do not wait a second for the first tick.
    onTransferInfoTimeout();

    // Not started here: the first reported login does that. It keeps ticking after a logout, but
    // the handler then returns early.
    aiGenerateCheckTimer = new QTimer(this);
    aiGenerateCheckTimer->setInterval(10000);
    connect(aiGenerateCheckTimer, &QTimer::timeout, this, &FileTransferPage::onAIGenerateCheckTimeout);

    GlobalSettings *settings = GlobalSettings::instance();
    connect(settings, &GlobalSettings::loginStateChanged, this, [this](bool hasLogin) {
        if (hasLogin)
            aiGenerateCheckTimer->start();
    });
    WebSocketClient *push = settings->webSocketClient();
    connect(push, &WebSocketClient::multiTasksAIGenerateStatusResponsed, this,
            &FileTransferPage::onMultiTasksAIGenerateStatusResponsed);
    // A fresh connection asks at once instead of waiting up to ten seconds for the timer.
    connect(push, &WebSocketClient::connected, this, &FileTransferPage::onAIGenerateCheckTimeout);
}

// Called either from the constructor or on the first show, while ui is still null. The lists may
// have been filled long before, so the end of this method brings counts and figures up to date.
void FileTransferPage::buildWidgets()
{
    ui = std::make_unique<Ui::FileTransferPage>();
    // The look before the widgets, so that they are styled once.
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/file_transfer.qss")));
    ui->setupUi(this);
    bindList(ui->uploadingList, m_uploading);
    bindList(ui->uploadFinishedList, m_uploadFinished);
    bindList(ui->downloadingList, m_downloading);
    bindList(ui->downloadFinishedList, m_downloadFinished);
    // Each switchTranserTab call below also switches the side and overwrites m_uploadSide. If the
    // download side was chosen earlier, the second call would leave the upload side showing; the
    // saved value puts it back.
    const bool uploadSide = m_uploadSide;
    switchTranserTab(m_downloadList);
    switchTranserTab(m_uploadList);
    showSide(uploadSide);
    updateTaskCount();
    onTransferInfoTimeout();
}

void FileTransferPage::showEvent(QShowEvent *event)
{
    if (!ui) {
        buildWidgets();
        // Made while the page shows: shown with it, not a turn later.
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Children that were explicitly shown or hidden while building keep that setting;
            // showing them all would reveal frames hidden on purpose, such as the placeholders.
            if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        }
    }
    QWidget::showEvent(event);
}

FileTransferPage::~FileTransferPage()
{
    transferInfoTimer->stop();
    aiGenerateCheckTimer->stop();
    // Must come before the lists are cleared, because the tasks to pause are found through their
    // rows.
    pauseAllUploadTasks();
    // The lists let go first: a task's end need not find its row.
    for (TransferTaskModel *list : {m_uploading, m_uploadFinished, m_downloading, m_downloadFinished})
        list->clear();
    // The tasks write their last reports to the store, which may be one of
    // this page's members: they go before the members do.
    qDeleteAll(findChildren<UploadTask *>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<DownloadTask *>(QString(), Qt::FindDirectChildrenOnly));
}

QVector<UploadTask *> FileTransferPage::uploadingRows() const
{
    return tasksOf<UploadTask>(m_uploading);
}

QVector<UploadTask *> FileTransferPage::uploadFinishedRows() const
{
    return tasksOf<UploadTask>(m_uploadFinished);
}

QVector<DownloadTask *> FileTransferPage::downloadingRows() const
{
    return tasksOf<DownloadTask>(m_downloading);
}

QVector<DownloadTask *> FileTransferPage::downloadFinishedRows() const
{
    return tasksOf<DownloadTask>(m_downloadFinished);
}

// The view does not take ownership of a delegate set on it, so the delegate gets the view as
// parent. Capturing the list lets one handler serve all four views.
void FileTransferPage::bindList(QListView *view, TransferTaskModel *list)
{
    view->setModel(list);
    auto *delegate = new TransferTaskDelegate(list->kind(), view);
    view->setItemDelegate(delegate);
    connect(delegate, &TransferTaskDelegate::buttonClicked, this,
            [this, list](const QModelIndex &index, TransferTaskModel::Button button) {
                onRowButtonClicked(list, index, button);
            });
}

// The side is remembered even without widgets, so that buildWidgets can apply it later. Page 0 of
// the stack is the upload side, page 1 the download side.
void FileTransferPage::showSide(bool upload)
{
    m_uploadSide = upload;
    if (!ui)
        return;
    ui->uploadTasksTabButton->setChecked(upload);
    ui->downloadTasksTabButton->setChecked(!upload);
    ui->transferStack->setCurrentIndex(upload ? 0 : 1);
}

// Before the widgets exist the choice is only noted. DownloadFinishedTab, for example, sets
// m_downloadList and clears m_uploadSide, and buildWidgets later opens that list on the download
// side.
void FileTransferPage::switchTranserTab(int type)
{
    if (!ui) {
        if (type == UploadingTab || type == UploadFinishedTab)
            m_uploadList = type;
        else if (type == DownloadingTab || type == DownloadFinishedTab)
            m_downloadList = type;
        // The range test relies on the enum order, with UploadTasksTab first and
        // DownloadFinishedTab last. A value outside it leaves the remembered side unchanged.
        if (type >= UploadTasksTab && type <= DownloadFinishedTab)
            m_uploadSide = type == UploadTasksTab || type == UploadingTab || type == UploadFinishedTab;
        return;
    }
    struct SideWidgets {
        QPushButton *progressButton;
        QPushButton *finishedButton;
        QStackedWidget *stack;
        QFrame *placeholder;
        QFrame *overall;
    };
    const SideWidgets upload{ui->uploadingTabButton, ui->uploadFinishedTabButton, ui->uploadStack,
                             ui->uploadPlaceholderFrame, ui->overallUploadProgressFrame};
    const SideWidgets download{ui->downloadingTabButton, ui->downloadFinishedTabButton, ui->downloadStack,
                               ui->downloadPlaceholderFrame, ui->overallDownloadProgressFrame};
    // The overall progress belongs to the running list only; the placeholder frame takes its turn
    // when the finished list shows.
    const auto showList = [](const SideWidgets &side, bool finished) {
        side.progressButton->setChecked(!finished);
        side.finishedButton->setChecked(finished);
        side.stack->setCurrentIndex(finished ? 1 : 0);
        side.placeholder->setVisible(finished);
        side.overall->setVisible(!finished);
    };
    switch (type) {
    case UploadTasksTab:
        // Only the side changes here; the list that was open within it stays open.
        showSide(true);
        break;
    case DownloadTasksTab:
        showSide(false);
        break;
    case UploadingTab:
    case UploadFinishedTab:
        showSide(true);
        showList(upload, type == UploadFinishedTab);
        break;
    case DownloadingTab:
    case DownloadFinishedTab:
        showSide(false);
        showList(download, type == DownloadFinishedTab);
        break;
    default:
        break;
    }
}

void FileTransferPage::loadFromDatabase()
{
    // Each list takes its rows in one insertion.
    QVector<QObject *> uploading;
    QList<LocalStorage::UploadTaskItem> finishedUploads;
    // Taken by value, since the state of the copy is altered below.
    for (LocalStorage::UploadTaskItem item : m_storage->listUploadTasks()) {
        if (UploadTask::isUploadCompleted(item)) {
            finishedUploads.append(item);
            continue;
        }
        // The stored state dates from the last run, but no work is going on for this task now, so
        // it is mapped to a restorable one before the task sees it.
        item.task_state = TransferRules::restoredUploadState(item.task_state);
        uploading.append(newUploadTask(item));
    }
    m_uploading->addTasks(uploading, false);
    // Newest on top; of two finished at once, the later stored.
    std::stable_sort(finishedUploads.begin(), finishedUploads.end(),
                     [](const LocalStorage::UploadTaskItem &a, const LocalStorage::UploadTaskItem &b) {
                         return a.finished_time < b.finished_time;
                     });
    // Sorting upwards and then reversing also reverses ties. With A and B both finished at 10:00
    // and C at 9:00, stored in that order, the sort gives C, A, B and the reversal B, A, C. A
    // stable sort downwards would have put A before B.
    std::reverse(finishedUploads.begin(), finishedUploads.end());
    const QDate today = QDate::currentDate();
    QVector<QObject *> uploaded;
    for (const LocalStorage::UploadTaskItem &item : qAsConst(finishedUploads)) {
        uploaded.append(newUploadTask(item));
        // Loading also cleans up: prepared files that have expired by today are deleted. A failure
        // is only logged, so one locked file does not stop the rest from loading.
        for (const QString &file : TransferRules::expiredPreparedFiles(item, today)) {
            if (!QFile::remove(file))
                qDebug() << "FileTransferPage: cannot delete" << file;
        }
    }
    m_uploadFinished->addTasks(uploaded, false);

    QVector<QObject *> downloading;
    QList<LocalStorage::DownloadTaskItem> finishedDownloads;
    for (LocalStorage::DownloadTaskItem item : m_storage->listDownloadTasks()) {
        if (item.task_state == LocalStorage::DownloadFinished) {
            finishedDownloads.append(item);
            continue;
        }
        item.task_state = TransferRules::restoredDownloadState(item.task_state);
        // The flag tells the task that its record comes from the store; addNewDownloadTask leaves
        // it at its default.
        downloading.append(newDownloadTask(item, true));
    }
    m_downloading->addTasks(downloading, false);
    std::stable_sort(finishedDownloads.begin(), finishedDownloads.end(),
                     [](const LocalStorage::DownloadTaskItem &a, const LocalStorage::DownloadTaskItem &b) {
                         return a.finished_time < b.finished_time;
                     });
    std::reverse(finishedDownloads.begin(), finishedDownloads.end());
    QVector<QObject *> downloaded;
    for (const LocalStorage::DownloadTaskItem &item : qAsConst(finishedDownloads))
        downloaded.append(newDownloadTask(item, true));
    m_downloadFinished->addTasks(downloaded, false);
}

// The page must be the parent, because the destructor finds the tasks to delete among its direct
// children. The signals are connected before the record is set.
UploadTask *FileTransferPage::newUploadTask(const LocalStorage::UploadTaskItem &record)
{
    auto *task = new UploadTask(m_storage, this);
    // The task is the sender: its end ends these connections.
    connect(task, &UploadTask::compressCompleted, this, [this, task](bool ok) { onUploadTaskCompressCompleted(task, ok); });
    connect(task, &UploadTask::uploadErrorMaxReached, this,
            [this, task] { emit uploadTaskErrorMaxReached(task->uploadData()); });
    connect(task, &UploadTask::uploadCompleted, this, [this, task] { onUploadTaskUploadCompleted(task); });
    task->setUploadData(record);
    return task;
}

DownloadTask *FileTransferPage::newDownloadTask(const LocalStorage::DownloadTaskItem &record, bool restored)
{
    auto *task = new DownloadTask(m_storage, this);
    connect(task, &DownloadTask::downloadCompleted, this, [this, task] { onDownloadTaskDownloadCompleted(task); });
    task->setDownloadData(record, restored);
    return task;
}

void FileTransferPage::addUploadTask(const LocalStorage::UploadTaskItem &record)
{
    UploadTask *task = newUploadTask(record);
    if (UploadTask::isUploadCompleted(record)) {
        m_uploadFinished->addTask(task, true);
        return;
    }
    m_uploading->addTask(task, false);
    // An upload does not start itself. This call picks it only if nothing is compressing and no
    // earlier row is waiting.
    tryCompressNextUploadTask();
}

// Serves new downloads and just finished ones alike: onDownloadTaskDownloadCompleted passes a
// finished record, which goes into the finished list and is never started.
void FileTransferPage::addDownloadTask(const LocalStorage::DownloadTaskItem &record, bool restored)
{
    DownloadTask *task = newDownloadTask(record, restored);
    if (record.task_state == LocalStorage::DownloadFinished) {
        m_downloadFinished->addTask(task, true);
        return;
    }
    m_downloading->addTask(task, false);
    if (!holdDownloadStart)
        task->start();
}

void FileTransferPage::addNewUploadTask(const LocalStorage::UploadTaskItem &item)
{
    LocalStorage::UploadTaskItem copy = item;
    // On disk when this returns (the store journals task changes), so a
    // crash within the delayed save's second keeps it.
    copy.id = m_storage->addUploadTask(item);
    // This state makes the task a candidate for tryCompressNextUploadTask, which addUploadTask
    // calls.
    copy.task_state = LocalStorage::UploadWaitingCompression;
    addUploadTask(copy);
}

void FileTransferPage::addNewDownloadTask(const LocalStorage::DownloadTaskItem &item)
{
    LocalStorage::DownloadTaskItem copy = item;
    // Done before storing, so that the saved record carries the checksum as well. A checksum given
    // by the caller is kept.
    if (copy.file_md5.isEmpty())
        copy.file_md5 = TransferRules::md5FromUrl(copy.url);
    copy.id = m_storage->addDownloadTask(copy);
    addDownloadTask(copy);
}

// Keeps compression to one task at a time. It is called whenever a place may have become free or a
// new upload has arrived, and does nothing if there is no candidate.
void FileTransferPage::tryCompressNextUploadTask()
{
    if (holdCompressStart)
        return;
    UploadTask *candidate = nullptr;
    for (int row = 0; row < m_uploading->rowCount(); ++row) {
        auto *task = static_cast<UploadTask *>(m_uploading->taskAt(row));
        const LocalStorage::UploadTaskState state = task->state();
        if (state == LocalStorage::UploadCompressing)
            return;
        // Only noted, not started, since a later row may already be compressing. Rows paused,
        // waiting, compressing start nothing; rows paused, waiting, interrupted start the second
        // one.
        if (!candidate
            && (state == LocalStorage::UploadWaitingCompression || state == LocalStorage::UploadCompressionInterrupted))
            candidate = task;
    }
    if (candidate)
        candidate->start();
}

// Runs for failures too, so one bad file does not hold up the queue. The record is copied first,
// so listeners get the task as it was at completion even though the next one has been started by
// then.
void FileTransferPage::onUploadTaskCompressCompleted(UploadTask *task, bool ok)
{
    const LocalStorage::UploadTaskItem record = task->uploadData();
    tryCompressNextUploadTask();
    emit uploadTaskCompressCompleted(record, ok);
}

// Works from the copied record, because the old task is discarded halfway through. Listeners hear
// of the completion before the row moves.
void FileTransferPage::onUploadTaskUploadCompleted(UploadTask *task)
{
    const LocalStorage::UploadTaskItem record = task->uploadData();
    emit uploadTaskUploadCompleted(record);
    takeUploadTask(m_uploading, task);
    UploadTask *finished = newUploadTask(record);
    m_uploadFinished->addTask(finished, true);
    // Asked of the new task once it stands in the finished list, which is where
    // onAIGenerateCheckTimeout looks for running subtitle jobs.
    if (record.need_ai_translate)
        finished->aiGenerateSubtitle();
}

void FileTransferPage::onDownloadTaskDownloadCompleted(DownloadTask *task)
{
    const LocalStorage::DownloadTaskItem record = task->downloadData();
    emit downloadTaskDownloadCompleted(record);
    takeDownloadTask(m_downloading, task);
    addDownloadTask(record);
}

void FileTransferPage::onRowButtonClicked(TransferTaskModel *list, const QModelIndex &index,
                                          TransferTaskModel::Button button)
{
    // The index comes from the view, and its row may no longer have a task.
    QObject *task = list->taskAt(index.row());
    if (!task)
        return;
    // The list's kind decides which type the untyped task is cast to below.
    const bool upload = list->kind() == TransferTaskModel::Uploads;
    switch (button) {
    case TransferTaskModel::StartPauseButton:
        if (upload)
            toggleUploadTask(static_cast<UploadTask *>(task));
        else
            toggleDownloadTask(static_cast<DownloadTask *>(task));
        break;
    case TransferTaskModel::RemoveButton:
        if (upload)
            onUploadTaskRemoveRequested(static_cast<UploadTask *>(task));
        else
            onDownloadTaskRemoveRequested(static_cast<DownloadTask *>(task));
        break;
    case TransferTaskModel::ViewButton:
        if (upload) {
            const LocalStorage::UploadTaskItem &record = static_cast<UploadTask *>(task)->record();
            // Points to the prepared main file if there is one, else to the original.
            FileHelper::showInExplorer(record.upload_main_file.file.isEmpty() ? record.original_file
                                                                              : record.upload_main_file.file);
        } else {
            FileHelper::showInExplorer(static_cast<DownloadTask *>(task)->record().local_file);
        }
        break;
    case TransferTaskModel::OpenButton:
        if (!upload)
            openDownloadedFile(static_cast<DownloadTask *>(task));
        break;
    case TransferTaskModel::NoButton:
        break;
    }
}

// Acts only while uploading or paused; in any other state, such as compressing, the click has no
// effect. toggleDownloadTask differs: there everything that is not paused gets paused.
void FileTransferPage::toggleUploadTask(UploadTask *task)
{
    if (task->state() == LocalStorage::Uploading)
        task->pause();
    else if (task->state() == LocalStorage::UploadPaused)
        task->start();
}

void FileTransferPage::toggleDownloadTask(DownloadTask *task)
{
    if (task->state() == LocalStorage::DownloadPaused)
        task->start();
    else
        task->pause();
}

void FileTransferPage::openDownloadedFile(const DownloadTask *task)
{
    const QString file = task->record().local_file;
    if (QFileInfo::exists(file))
        emit openFileRequested(file);
    else
        showToastMessage(this, tr("The file does not exist"), QSize(200, 80), 3000);
}

bool FileTransferPage::confirmRemoval()
{
    // The answer of this asking: a button pressed before on the same box
    // does not count.
    return removalQuestion()->exec() == QMessageBox::Yes;
}

// Created on first use and owned by the page.
QMessageBox *FileTransferPage::removalQuestion()
{
    // One box for every removal: building, styling and laying out a new one
    // each time was a good part of a removal's cost on a busy page.
    if (!m_removalQuestion) {
        m_removalQuestion = new QMessageBox(QMessageBox::Question, QString(), tr("Are you sure to delete?"),
                                            QMessageBox::Yes | QMessageBox::No, this);
    }
    return m_removalQuestion;
}

void FileTransferPage::onUploadTaskRemoveRequested(UploadTask *task)
{
    // The question runs its own event loop, so transfers and timers go on behind it and the task
    // may be deleted before the answer comes. The guard turns null in that case.
    QPointer<UploadTask> guard(task);
    if (!confirmRemoval() || !guard)
        return;
    // The task may have moved to the finished list while the question was open.
    TransferTaskModel *list = m_uploading->rowOf(guard) >= 0 ? m_uploading : m_uploadFinished;
    // A task that has left both lists but still exists ends here, before anything is deleted from
    // the store.
    if (list->rowOf(guard) < 0)
        return;
    // Copied now because the files to delete are worked out after the task has been discarded.
    const LocalStorage::UploadTaskItem record = guard->uploadData();
    m_storage->deleteUploadTask(record.id);
    takeUploadTask(list, guard);
    for (const QString &file : TransferRules::preparedFilesOf(record)) {
        if (!QFile::remove(file))
            qDebug() << "FileTransferPage: cannot delete" << file;
    }
}

// Follows the same steps as for uploads, except that no file is removed here: the store entry and
// the row go.
void FileTransferPage::onDownloadTaskRemoveRequested(DownloadTask *task)
{
    QPointer<DownloadTask> guard(task);
    if (!confirmRemoval() || !guard)
        return;
    TransferTaskModel *list = m_downloading->rowOf(guard) >= 0 ? m_downloading : m_downloadFinished;
    if (list->rowOf(guard) < 0)
        return;
    m_storage->deleteDownloadTask(guard->record().id);
    takeDownloadTask(list, guard);
}

// The row goes first, so the list never points to a discarded task. Callers must not use the task
// afterwards.
void FileTransferPage::takeUploadTask(TransferTaskModel *list, UploadTask *task)
{
    list->removeTask(task);
    task->discard();
}

void FileTransferPage::takeDownloadTask(TransferTaskModel *list, DownloadTask *task)
{
    list->removeTask(task);
    task->discard();
}

void FileTransferPage::startAllUploadTasks()
{
    // Waiting uploads still go through the one-at-a-time queue, whereas all paused ones below
    // resume together.
    tryCompressNextUploadTask();
    for (UploadTask *task : uploadingRows()) {
        if (task->state() == LocalStorage::UploadPaused)
            task->start();
    }
}

void FileTransferPage::pauseAllUploadTasks()
{
    // Pausing a compressing task may report its compression as ended, and that handler would start
    // the next waiting upload in the middle of the loop.
    holdCompressStart = true;
    for (UploadTask *task : uploadingRows())
        task->pause();
    holdCompressStart = false;
}

// Every running-list task is told to start, whatever its state; downloads have no compression step
// and hence no queue.
void FileTransferPage::startAllDownloadTasks()
{
    for (DownloadTask *task : downloadingRows())
        task->start();
}

void FileTransferPage::pauseAllDownloadTasks()
{
    for (DownloadTask *task : downloadingRows())
        task->pause();
}

// Does nothing without widgets; buildWidgets calls it again once the buttons exist.
void FileTransferPage::updateTaskCount()
{
    if (!ui)
        return;
    ui->uploadingTabButton->setText(tr("Uploading (%1)").arg(m_uploading->rowCount()));
    ui->uploadFinishedTabButton->setText(tr("Upload finished (%1)").arg(m_uploadFinished->rowCount()));
    ui->downloadingTabButton->setText(tr("Downloading (%1)").arg(m_downloading->rowCount()));
    ui->downloadFinishedTabButton->setText(tr("Download finished (%1)").arg(m_downloadFinished->rowCount()));
}

// The bar shows finished against total, scaled to its own maximum, for all the rows of a list
// together.
void FileTransferPage::showTotals(const TransferTaskModel::Figures &totals, QLabel *speed, QProgressBar *bar)
{
    speed->setText(QStringLiteral("%1/s").arg(Common::getPrettySize(totals.speed)));
    bar->setValue(TransferRules::progressValue(totals.finished, totals.total, bar->maximum()));
}

void FileTransferPage::onTransferInfoTimeout()
{
    // The sums follow the tasks' reports; only the running rows are read
    // again, for their speed, and only their rows repaint.
    m_uploading->refreshRunning();
    m_downloading->refreshRunning();
    // The models are refreshed even without widgets, so their totals are current when the page is
    // first shown.
    if (!ui)
        return;
    showTotals(m_uploading->totals(), ui->overallUploadSpeedLabel, ui->overallUploadProgressBar);
    showTotals(m_downloading->totals(), ui->overallDownloadSpeedLabel, ui->overallDownloadProgressBar);
}

void FileTransferPage::onAIGenerateCheckTimeout()
{
    if (!GlobalSettings::instance()->hasLogin())
        return;
    // Rebuilt for each query: the list remembers which tasks were asked about, so the reply can be
    // applied without searching the rows again.
    aiGeneratingRows.clear();
    QList<int> taskIds;
    for (UploadTask *task : uploadFinishedRows()) {
        if (task->state() == LocalStorage::AiSubtitleRunning) {
            aiGeneratingRows.append(task);
            // The service knows the job by task_id, while the store uses the record's own id; the
            // two must not be mixed up.
            taskIds.append(task->uploadData().task_id);
        }
    }
    // With no job running, no request is sent.
    if (!taskIds.isEmpty())
        GlobalSettings::instance()->webSocketClient()->queryMultiTasksAIGenerateStatus(taskIds);
}

void FileTransferPage::onMultiTasksAIGenerateStatusResponsed(const QMap<int, int> &statusMap)
{
    for (const QPointer<UploadTask> &task : qAsConst(aiGeneratingRows)) {
        // Reply and query are apart in time, so a task may have been removed in between; its
        // guarded pointer is then null.
        if (!task)
            continue;
        LocalStorage::UploadTaskItem record = task->uploadData();
        if (!statusMap.contains(record.task_id))
            continue;
        const int code = statusMap.value(record.task_id);
        // Code 2 ends the job as done, 3 and -3 as failed. With any other code the task stays in
        // the running state and is asked about again on the next tick.
        if (code == 2)
            record.task_state = LocalStorage::AiSubtitleDone;
        else if (code == 3 || code == -3)
            record.task_state = LocalStorage::AiSubtitleFailed;
        else
            continue;
        // The store, the task and the listeners are told in that order, so whoever receives the
        // signal finds the new state already saved. As the state is no longer running, the next
        // query leaves this task out.
        m_storage->modifyUploadTaskState(record.id, record.task_state);
        task->setUploadData(record);
        emit uploadTaskAIGenerateCompleted(record);
    }
}
