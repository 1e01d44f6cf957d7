#include "FileTransferPage.h"
#include "ui_FileTransferPage.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "FileTransferPage/DownloadTaskItemWidget.h"
#include "FileTransferPage/UploadTaskItemWidget.h"
#include "Network/WebSocketClient.h"
#include "Transfer/DownloadTask.h"
#include "Transfer/TransferRules.h"
#include "Transfer/UploadTask.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

template <typename Row>
QVector<Row *> rowsOf(const QListWidget *list)
{
    QVector<Row *> rows;
    rows.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) {
        if (auto *row = qobject_cast<Row *>(list->itemWidget(list->item(i))))
            rows.append(row);
    }
    return rows;
}

} // namespace

FileTransferPage::FileTransferPage(QWidget *parent, LocalStorage *storage)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FileTransferPage>())
    , m_storage(storage ? storage : GlobalSettings::instance()->storage())
{
    if (!m_storage) {
        m_ownStorage = std::make_unique<LocalStorage>();
        m_storage = m_ownStorage.get();
    }
    qRegisterMetaType<UploadTaskItemWidget::UploadData>("UploadTaskItemWidget::UploadData");
    qRegisterMetaType<DownloadTaskItemWidget::DownloadData>("DownloadTaskItemWidget::DownloadData");
    ui->setupUi(this);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/file_transfer.qss")));

    switchTranserTab(DownloadingTab);
    switchTranserTab(UploadingTab);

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
    onTransferInfoTimeout();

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
    connect(push, &WebSocketClient::connected, this, &FileTransferPage::onAIGenerateCheckTimeout);
}

FileTransferPage::~FileTransferPage()
{
    transferInfoTimer->stop();
    aiGenerateCheckTimer->stop();
    pauseAllUploadTasks();
    // The tasks write their last reports to the store, which may be one of
    // this page's members: they go before the members do.
    qDeleteAll(findChildren<UploadTask *>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<DownloadTask *>(QString(), Qt::FindDirectChildrenOnly));
}

QVector<UploadTaskItemWidget *> FileTransferPage::uploadingRows() const
{
    return rowsOf<UploadTaskItemWidget>(ui->uploadingList);
}

QVector<UploadTaskItemWidget *> FileTransferPage::uploadFinishedRows() const
{
    return rowsOf<UploadTaskItemWidget>(ui->uploadFinishedList);
}

QVector<DownloadTaskItemWidget *> FileTransferPage::downloadingRows() const
{
    return rowsOf<DownloadTaskItemWidget>(ui->downloadingList);
}

QVector<DownloadTaskItemWidget *> FileTransferPage::downloadFinishedRows() const
{
    return rowsOf<DownloadTaskItemWidget>(ui->downloadFinishedList);
}

void FileTransferPage::showSide(bool upload)
{
    ui->uploadTasksTabButton->setChecked(upload);
    ui->downloadTasksTabButton->setChecked(!upload);
    ui->transferStack->setCurrentIndex(upload ? 0 : 1);
}

void FileTransferPage::switchTranserTab(int type)
{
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
    const auto showList = [](const SideWidgets &side, bool finished) {
        side.progressButton->setChecked(!finished);
        side.finishedButton->setChecked(finished);
        side.stack->setCurrentIndex(finished ? 1 : 0);
        side.placeholder->setVisible(finished);
        side.overall->setVisible(!finished);
    };
    switch (type) {
    case UploadTasksTab:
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
    QList<LocalStorage::UploadTaskItem> finishedUploads;
    for (LocalStorage::UploadTaskItem item : m_storage->listUploadTasks()) {
        if (UploadTask::isUploadCompleted(item)) {
            finishedUploads.append(item);
            continue;
        }
        item.task_state = TransferRules::restoredUploadState(item.task_state);
        privateAddUploadTask(item);
    }
    std::stable_sort(finishedUploads.begin(), finishedUploads.end(),
                     [](const LocalStorage::UploadTaskItem &a, const LocalStorage::UploadTaskItem &b) {
                         return a.finished_time < b.finished_time;
                     });
    const QDate today = QDate::currentDate();
    for (const LocalStorage::UploadTaskItem &item : qAsConst(finishedUploads)) {
        privateAddUploadTask(item);
        for (const QString &file : TransferRules::expiredPreparedFiles(item, today)) {
            if (!QFile::remove(file))
                qDebug() << "FileTransferPage: cannot delete" << file;
        }
    }

    QList<LocalStorage::DownloadTaskItem> finishedDownloads;
    for (LocalStorage::DownloadTaskItem item : m_storage->listDownloadTasks()) {
        if (item.task_state == LocalStorage::DownloadFinished) {
            finishedDownloads.append(item);
            continue;
        }
        item.task_state = TransferRules::restoredDownloadState(item.task_state);
        privateAddDownloadTask(item, true);
    }
    std::stable_sort(finishedDownloads.begin(), finishedDownloads.end(),
                     [](const LocalStorage::DownloadTaskItem &a, const LocalStorage::DownloadTaskItem &b) {
                         return a.finished_time < b.finished_time;
                     });
    for (const LocalStorage::DownloadTaskItem &item : qAsConst(finishedDownloads))
        privateAddDownloadTask(item, true);
}

QListWidgetItem *FileTransferPage::newListItem(QListWidget *list, QWidget *row, bool onTop)
{
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(0, 72));
    if (onTop)
        list->insertItem(0, item);
    else
        list->addItem(item);
    list->setItemWidget(item, row);
    return item;
}

UploadTaskItemWidget *FileTransferPage::privateAddUploadTask(const LocalStorage::UploadTaskItem &record)
{
    auto *task = new UploadTask(m_storage, this);
    auto *row = new UploadTaskItemWidget(task);
    QPointer<UploadTaskItemWidget> guard(row);
    connect(row, &UploadTaskItemWidget::compressCompleted, this, [this, guard](bool ok) {
        if (guard)
            onUploadTaskCompressCompleted(guard, ok);
    });
    connect(row, &UploadTaskItemWidget::uploadErrorMaxReached, this, [this, guard] {
        if (guard)
            emit uploadTaskErrorMaxReached(guard->uploadData());
    });
    connect(row, &UploadTaskItemWidget::uploadCompleted, this, [this, guard] {
        if (guard)
            onUploadTaskUploadCompleted(guard);
    });
    connect(row, &UploadTaskItemWidget::removeRequested, this, [this, guard] {
        if (guard)
            onUploadTaskRemoveRequested(guard);
    });
    row->setUploadData(record);
    const bool finished = UploadTask::isUploadCompleted(record);
    row->setAttachedListItem(newListItem(finished ? ui->uploadFinishedList : ui->uploadingList, row, finished));
    if (!finished)
        tryCompressNextUploadTask();
    updateTaskCount();
    return row;
}

DownloadTaskItemWidget *FileTransferPage::privateAddDownloadTask(const LocalStorage::DownloadTaskItem &record, bool restored)
{
    auto *task = new DownloadTask(m_storage, this);
    auto *row = new DownloadTaskItemWidget(task);
    QPointer<DownloadTaskItemWidget> guard(row);
    connect(row, &DownloadTaskItemWidget::downloadCompleted, this, [this, guard] {
        if (guard)
            onDownloadTaskDownloadCompleted(guard);
    });
    connect(row, &DownloadTaskItemWidget::removeRequested, this, [this, guard] {
        if (guard)
            onDownloadTaskRemoveRequested(guard);
    });
    connect(row, &DownloadTaskItemWidget::openRequested, this, &FileTransferPage::openFileRequested);
    row->setDownloadData(record, restored);
    const bool finished = record.task_state == LocalStorage::DownloadFinished;
    row->setAttachedListItem(newListItem(finished ? ui->downloadFinishedList : ui->downloadingList, row, finished));
    if (!finished && !holdDownloadStart)
        row->start();
    updateTaskCount();
    return row;
}

void FileTransferPage::addNewUploadTask(const LocalStorage::UploadTaskItem &item)
{
    LocalStorage::UploadTaskItem copy = item;
    copy.id = m_storage->addUploadTask(item);
    // On disk at once: the delayed save would lose a task that arrived
    // within a second of a crash.
    m_storage->saveImmediately();
    copy.task_state = LocalStorage::UploadWaitingCompression;
    privateAddUploadTask(copy);
}

void FileTransferPage::addNewDownloadTask(const LocalStorage::DownloadTaskItem &item)
{
    LocalStorage::DownloadTaskItem copy = item;
    if (copy.file_md5.isEmpty())
        copy.file_md5 = TransferRules::md5FromUrl(copy.url);
    copy.id = m_storage->addDownloadTask(copy);
    m_storage->saveImmediately();
    privateAddDownloadTask(copy);
}

void FileTransferPage::tryCompressNextUploadTask()
{
    if (holdCompressStart)
        return;
    UploadTaskItemWidget *candidate = nullptr;
    for (UploadTaskItemWidget *row : uploadingRows()) {
        const LocalStorage::UploadTaskState state = row->task() ? row->task()->state() : LocalStorage::UploadPaused;
        if (state == LocalStorage::UploadCompressing)
            return;
        if (!candidate
            && (state == LocalStorage::UploadWaitingCompression || state == LocalStorage::UploadCompressionInterrupted))
            candidate = row;
    }
    if (candidate)
        candidate->start();
}

void FileTransferPage::onUploadTaskCompressCompleted(UploadTaskItemWidget *row, bool ok)
{
    const LocalStorage::UploadTaskItem record = row->uploadData();
    tryCompressNextUploadTask();
    emit uploadTaskCompressCompleted(record, ok);
}

void FileTransferPage::onUploadTaskUploadCompleted(UploadTaskItemWidget *row)
{
    const LocalStorage::UploadTaskItem record = row->uploadData();
    // A finished task found unfinished after a crash would be sent again.
    m_storage->saveImmediately();
    emit uploadTaskUploadCompleted(record);
    takeUploadRow(ui->uploadingList, row);
    UploadTaskItemWidget *finished = privateAddUploadTask(record);
    if (record.need_ai_translate)
        finished->aiGenerateSubtitle();
    updateTaskCount();
}

void FileTransferPage::onDownloadTaskDownloadCompleted(DownloadTaskItemWidget *row)
{
    const LocalStorage::DownloadTaskItem record = row->downloadData();
    m_storage->saveImmediately();
    emit downloadTaskDownloadCompleted(record);
    takeDownloadRow(ui->downloadingList, row);
    privateAddDownloadTask(record);
    updateTaskCount();
}

bool FileTransferPage::confirmRemoval()
{
    return QMessageBox::question(this, QString(), tr("Are you sure to delete?"), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::NoButton)
        == QMessageBox::Yes;
}

void FileTransferPage::onUploadTaskRemoveRequested(UploadTaskItemWidget *row)
{
    QPointer<UploadTaskItemWidget> guard(row);
    if (!confirmRemoval() || !guard)
        return;
    QListWidget *list = ui->uploadingList->row(guard->attachedListItem()) >= 0 ? ui->uploadingList
                                                                              : ui->uploadFinishedList;
    if (list->row(guard->attachedListItem()) < 0)
        return;
    const LocalStorage::UploadTaskItem record = guard->uploadData();
    m_storage->deleteUploadTask(record.id);
    m_storage->saveImmediately();
    takeUploadRow(list, guard);
    for (const QString &file : TransferRules::preparedFilesOf(record)) {
        if (!QFile::remove(file))
            qDebug() << "FileTransferPage: cannot delete" << file;
    }
    updateTaskCount();
}

void FileTransferPage::onDownloadTaskRemoveRequested(DownloadTaskItemWidget *row)
{
    QPointer<DownloadTaskItemWidget> guard(row);
    if (!confirmRemoval() || !guard)
        return;
    QListWidget *list = ui->downloadingList->row(guard->attachedListItem()) >= 0 ? ui->downloadingList
                                                                                : ui->downloadFinishedList;
    if (list->row(guard->attachedListItem()) < 0)
        return;
    m_storage->deleteDownloadTask(guard->downloadData().id);
    m_storage->saveImmediately();
    takeDownloadRow(list, guard);
    updateTaskCount();
}

void FileTransferPage::takeUploadRow(QListWidget *list, UploadTaskItemWidget *row)
{
    if (UploadTask *task = row->task())
        task->discard();
    delete list->takeItem(list->row(row->attachedListItem()));
}

void FileTransferPage::takeDownloadRow(QListWidget *list, DownloadTaskItemWidget *row)
{
    if (DownloadTask *task = row->task())
        task->discard();
    delete list->takeItem(list->row(row->attachedListItem()));
}

void FileTransferPage::startAllUploadTasks()
{
    tryCompressNextUploadTask();
    for (UploadTaskItemWidget *row : uploadingRows()) {
        if (row->task() && row->task()->state() == LocalStorage::UploadPaused)
            row->start();
    }
}

void FileTransferPage::pauseAllUploadTasks()
{
    holdCompressStart = true;
    for (UploadTaskItemWidget *row : uploadingRows())
        row->pause();
    holdCompressStart = false;
}

void FileTransferPage::startAllDownloadTasks()
{
    for (DownloadTaskItemWidget *row : downloadingRows())
        row->start();
}

void FileTransferPage::pauseAllDownloadTasks()
{
    for (DownloadTaskItemWidget *row : downloadingRows())
        row->pause();
}

void FileTransferPage::updateTaskCount()
{
    ui->uploadingTabButton->setText(tr("Uploading (%1)").arg(ui->uploadingList->count()));
    ui->uploadFinishedTabButton->setText(tr("Upload finished (%1)").arg(ui->uploadFinishedList->count()));
    ui->downloadingTabButton->setText(tr("Downloading (%1)").arg(ui->downloadingList->count()));
    ui->downloadFinishedTabButton->setText(tr("Download finished (%1)").arg(ui->downloadFinishedList->count()));
}

namespace {

// The rows of the list whose entries the viewport shows, as a range of row
// numbers (first > last when none).
QPair<int, int> visibleRows(const QListWidget *list)
{
    if (list->count() == 0 || !list->isVisible())
        return {0, -1};
    const QRect area = list->viewport()->rect();
    const QModelIndex top = list->indexAt(area.topLeft());
    const QModelIndex bottom = list->indexAt(QPoint(area.left(), area.bottom()));
    return {top.isValid() ? top.row() : 0, bottom.isValid() ? bottom.row() : list->count() - 1};
}

} // namespace

void FileTransferPage::onTransferInfoTimeout()
{
    // Every row counts in the sums; only the rows on screen refresh their
    // labels, so a long list costs little per tick.
    qint64 speed = 0;
    qint64 done = 0;
    qint64 total = 0;
    QPair<int, int> shown = visibleRows(ui->uploadingList);
    for (int i = 0; i < ui->uploadingList->count(); ++i) {
        auto *row = static_cast<UploadTaskItemWidget *>(ui->uploadingList->itemWidget(ui->uploadingList->item(i)));
        if (!row)
            continue;
        qint64 rowSpeed = 0;
        qint64 rowDone = 0;
        qint64 rowTotal = 0;
        if (i >= shown.first && i <= shown.second)
            row->updateUploadProgress(&rowSpeed, &rowDone, &rowTotal);
        else if (row->task())
            row->task()->uploadFigures(&rowSpeed, &rowDone, &rowTotal);
        speed += rowSpeed;
        done += rowDone;
        total += rowTotal;
    }
    ui->overallUploadSpeedLabel->setText(QStringLiteral("%1/s").arg(Common::getPrettySize(speed)));
    ui->overallUploadProgressBar->setValue(
        TransferRules::progressValue(done, total, ui->overallUploadProgressBar->maximum()));

    speed = done = total = 0;
    shown = visibleRows(ui->downloadingList);
    for (int i = 0; i < ui->downloadingList->count(); ++i) {
        auto *row = static_cast<DownloadTaskItemWidget *>(ui->downloadingList->itemWidget(ui->downloadingList->item(i)));
        if (!row)
            continue;
        qint64 rowSpeed = 0;
        qint64 rowDone = 0;
        qint64 rowTotal = 0;
        if (i >= shown.first && i <= shown.second)
            row->updateDownloadProgress(&rowSpeed, &rowDone, &rowTotal);
        else if (row->task())
            row->task()->downloadFigures(&rowSpeed, &rowDone, &rowTotal);
        speed += rowSpeed;
        done += rowDone;
        total += rowTotal;
    }
    ui->overallDownloadSpeedLabel->setText(QStringLiteral("%1/s").arg(Common::getPrettySize(speed)));
    ui->overallDownloadProgressBar->setValue(
        TransferRules::progressValue(done, total, ui->overallDownloadProgressBar->maximum()));
}

void FileTransferPage::onAIGenerateCheckTimeout()
{
    if (!GlobalSettings::instance()->hasLogin())
        return;
    aiGeneratingRows.clear();
    QList<int> taskIds;
    for (UploadTaskItemWidget *row : uploadFinishedRows()) {
        UploadTask *task = row->task();
        if (task && task->state() == LocalStorage::AiSubtitleRunning) {
            aiGeneratingRows.append(task);
            taskIds.append(task->uploadData().task_id);
        }
    }
    if (!taskIds.isEmpty())
        GlobalSettings::instance()->webSocketClient()->queryMultiTasksAIGenerateStatus(taskIds);
}

void FileTransferPage::onMultiTasksAIGenerateStatusResponsed(const QMap<int, int> &statusMap)
{
    for (const QPointer<UploadTask> &task : qAsConst(aiGeneratingRows)) {
        if (!task)
            continue;
        LocalStorage::UploadTaskItem record = task->uploadData();
        if (!statusMap.contains(record.task_id))
            continue;
        const int code = statusMap.value(record.task_id);
        if (code == 2)
            record.task_state = LocalStorage::AiSubtitleDone;
        else if (code == 3 || code == -3)
            record.task_state = LocalStorage::AiSubtitleFailed;
        else
            continue;
        m_storage->modifyUploadTaskState(record.id, record.task_state);
        task->setUploadData(record);
        emit uploadTaskAIGenerateCompleted(record);
    }
}
