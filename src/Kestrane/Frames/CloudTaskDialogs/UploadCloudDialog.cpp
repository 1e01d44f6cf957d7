/*
 * Lets the user send the loaded files to a new cloud task or to an existing one, and uploads the
 * subtitle first if that is ticked. init() requests the task list, whose rows carry each task's id
 * and status; updateUploadSubCheckbox() derives from the mode and the selected row whether the
 * subtitle may go along. OK accepts at once or starts an upload, and then the reply accepts the
 * dialog or gives OK back for another try. m_uploading and m_uploadSerial together decide whether
 * a reply still counts.
 */
#include "UploadCloudDialog.h"
#include "ui_UploadCloudDialog.h"

#include "Network/ServerRequest.h"

#include <QButtonGroup>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPointer>

namespace {

// Task numbers arrive as JSON numbers; a missing one reads as 0.
int jsonInt(const QJsonObject &object, const char *key)
{
    // Going through QVariant also reads a number sent as text: "12" gives 12, where
    // QJsonValue::toInt() would give 0.
    return object.value(QLatin1String(key)).toVariant().toInt();
}

// The user's own tasks, one page of at most 100: only those of trans type 2
// take a video from the program.
const int TaskListTab = 1;
const int TaskListPage = 1;
const int TaskListPageSize = 100;
const int TaskListCreateMethod = 4;
const int TaskListJoinType = 0;
const int AttachableTransType = 2;

} // namespace

UploadCloudDialog::UploadCloudDialog(const QString &subtitleFile, const QString &videoFile, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::UploadCloudDialog>())
    , m_subtitleFile(subtitleFile)
    , m_videoFile(videoFile)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    init();
}

UploadCloudDialog::~UploadCloudDialog() = default;

void UploadCloudDialog::init()
{
    // The button ids are the OperationMode values, and the dialog owns the group as its parent.
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(ui->createNewRadio, CreateNewTask);
    m_modeGroup->addButton(ui->attachExistedRadio, AttachExistedTask);
    ui->createNewRadio->setChecked(true);
    ui->taskList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->taskList->setEnabled(false);
    // Attaching uploads the loaded video to the task: without one there is
    // nothing to attach.
    if (m_videoFile.isEmpty())
        ui->attachExistedRadio->setEnabled(false);
    // Called directly because setChecked() emits no toggled signal when the radio was already
    // checked, and the box must match the starting state either way.
    updateUploadSubCheckbox();

    QPointer<UploadCloudDialog> self(this);
    // If this request fails, the list stays empty: a new task can still be made, while attaching
    // stops at the "Please select a task!" message.
    ServerRequest::queryAllTasks(
        TaskListTab, TaskListPage, TaskListPageSize, TaskListCreateMethod, TaskListJoinType,
        [self](const QJsonDocument &reply) {
            qDebug() << "ServerRequest::queryAllTasks ok";
            if (self)
                self->fillTaskList(reply);
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::queryAllTasks error" << code << message; });
}

void UploadCloudDialog::fillTaskList(const QJsonDocument &reply)
{
    const QJsonArray tasks =
        reply.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("list")).toArray();
    for (const QJsonValue &value : tasks) {
        const QJsonObject task = value.toObject();
        if (jsonInt(task, "transType") != AttachableTransType)
            continue;
        // Passing the list as parent appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(task.value(QStringLiteral("taskName")).toString(), ui->taskList);
        item->setData(TaskIdRole, jsonInt(task, "taskId"));
        item->setData(TaskStatusRole, jsonInt(task, "status"));
    }
}

// Gives -1 when nothing is selected. The list is in single selection mode, so the first selected
// item is the sole one.
int UploadCloudDialog::selectedRow() const
{
    const QList<QListWidgetItem *> selected = ui->taskList->selectedItems();
    return selected.isEmpty() ? -1 : ui->taskList->row(selected.first());
}

// Works out the box afresh from the subtitle path, the mode and the selected row, so it can be
// called after a change to any of them, in any order. Refusing unticks the box as well as
// disabling it, because the OK slot looks at the tick alone.
void UploadCloudDialog::updateUploadSubCheckbox()
{
    ui->tipLabel->clear();
    auto refuse = [this] {
        ui->uploadSubCheck->setChecked(false);
        ui->uploadSubCheck->setEnabled(false);
    };
    if (m_subtitleFile.isEmpty()) {
        refuse();
        return;
    }
    if (ui->createNewRadio->isChecked()) {
        ui->uploadSubCheck->setEnabled(true);
        return;
    }
    const int row = selectedRow();
    if (row < 0) {
        refuse();
        return;
    }
    // With the limit at 5, a task of status 4 still takes a subtitle and one of status 5 or 6 does
    // not. A status missing from the reply was stored as 0 and counts as not started.
    if (ui->taskList->item(row)->data(TaskStatusRole).toInt() < StartedTaskStatus) {
        ui->uploadSubCheck->setEnabled(true);
        return;
    }
    refuse();
    ui->tipLabel->setText(tr("(The task has been started.)"));
}

void UploadCloudDialog::on_createNewRadio_toggled(bool)
{
    updateUploadSubCheckbox();
}

// Disabling the list does not clear its selection, so a row may stay selected while a new task is
// chosen. Code that reads the row has to check the mode first.
void UploadCloudDialog::on_attachExistedRadio_toggled(bool checked)
{
    ui->taskList->setEnabled(checked);
    updateUploadSubCheckbox();
}

void UploadCloudDialog::on_taskList_itemSelectionChanged()
{
    updateUploadSubCheckbox();
}

void UploadCloudDialog::on_okButton_clicked()
{
    // The mode and task id are fixed here, before the upload starts: the request and the handling
    // of its reply follow these members, not the radios, which can still be switched meanwhile.
    if (ui->createNewRadio->isChecked()) {
        m_operationMode = CreateNewTask;
    } else {
        m_operationMode = AttachExistedTask;
        const int row = selectedRow();
        if (row < 0) {
            QMessageBox::information(this, QString(), tr("Please select a task!"));
            return;
        }
        m_attachedTaskId = ui->taskList->item(row)->data(TaskIdRole).toInt();
    }
    if (!ui->uploadSubCheck->isChecked()) {
        accept();
        return;
    }
    startSubtitleUpload();
}

void UploadCloudDialog::startSubtitleUpload()
{
    // Keeps a second click from starting another upload while this one runs.
    ui->okButton->setEnabled(false);
    ui->msgLabel->setText(tr("Uploading subtitle..."));
    m_uploading = true;
    // The callbacks keep this value. If the first upload has serial 1, closing the dialog moves
    // the counter to 2, a late reply with 1 is ignored, and the next upload gets 3.
    const quint64 serial = ++m_uploadSerial;
    QPointer<UploadCloudDialog> self(this);
    const char *operation = m_operationMode == CreateNewTask ? "ServerRequest::uploadSubtitleWithoutTask"
                                                             : "ServerRequest::uploadSubtitle";
    auto success = [self, serial, operation](const QJsonDocument &reply) {
        qDebug() << operation << "ok";
        if (self && self->isCurrentUpload(serial))
            self->onSubtitleUploaded(reply);
    };
    auto error = [self, serial, operation](int code, const QString &message) {
        qDebug() << operation << "error" << code << message;
        if (self && self->isCurrentUpload(serial))
            self->onSubtitleUploadFailed();
    };
    if (m_operationMode == CreateNewTask)
        ServerRequest::uploadSubtitleWithoutTask(m_subtitleFile, success, error);
    else
        ServerRequest::uploadSubtitle(m_attachedTaskId, m_subtitleFile, success, error);
}

// For an existing task the reply's content is not needed, and its arrival is enough to accept.
void UploadCloudDialog::onSubtitleUploaded(const QJsonDocument &reply)
{
    m_uploading = false;
    if (m_operationMode == CreateNewTask) {
        // The creation page finds the uploaded file by this name alone; a
        // reply without it leaves nothing to hand over, so it is a failure.
        const QString file =
            reply.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("file")).toString();
        if (file.isEmpty()) {
            qWarning() << "subtitle upload answered without a file name";
            onSubtitleUploadFailed();
            return;
        }
        m_subtitleFileMd5 = file;
    }
    accept();
}

// The dialog stays open with OK enabled, so the user can try again or untick the upload.
void UploadCloudDialog::onSubtitleUploadFailed()
{
    m_uploading = false;
    ui->msgLabel->setText(tr("Subtitle upload failed."));
    ui->okButton->setEnabled(true);
}

void UploadCloudDialog::on_closeButton_clicked()
{
    reject();
}

// Overridden, not handled in the close button's slot, because QDialog also routes Escape and the
// window's close button through reject().
void UploadCloudDialog::reject()
{
    // An upload in flight is abandoned: its reply is stale, and a dialog
    // shown again starts from the choice, not from a wait that never ends.
    if (m_uploading) {
        m_uploading = false;
        ui->msgLabel->clear();
        ui->okButton->setEnabled(true);
    }
    ++m_uploadSerial;
    QDialog::reject();
}
