#include "CreateTasksBatchDialog.h"
#include "ui_CreateTasksBatchDialog.h"

#include "Core/FileHelper.h"
#include "Linguist/LanguageHelper.h"
#include "Network/ServerRequest.h"

#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QSet>

namespace {
// One counter for the whole program: every dialog restarts it, every added
// row moves it on, and removing rows never lowers it.
int nextSubTaskNumber = 1;
} // namespace

CreateTasksBatchDialog::CreateTasksBatchDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::CreateTasksBatchDialog)
{
    ui->setupUi(this);
    init();
}

CreateTasksBatchDialog::~CreateTasksBatchDialog() = default;

void CreateTasksBatchDialog::init()
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_placeholderLabel = new QLabel(tr("Drag and drop video or subtitle here"), ui->taskTable);
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const LanguageHelper::Translation &pair : LanguageHelper::instance()->supportedTranslations())
        ui->langCombo->addItem(pair.name, pair.id);
    ui->taskTable->installEventFilter(this);
    ui->taskTable->setColumnCount(3);
    ui->taskTable->setHorizontalHeaderLabels({tr("Sub task name"), tr("Video"), tr("Subtitle")});
    ui->taskTable->setColumnWidth(0, 250);
    ui->taskTable->setColumnWidth(1, 300);
    ui->taskTable->setColumnWidth(2, 300);
    m_currentTaskIndex = 0;
    nextSubTaskNumber = 1;
    showOrHidePlaceholderLabel();
}

void CreateTasksBatchDialog::showOrHidePlaceholderLabel()
{
    m_placeholderLabel->setVisible(ui->taskTable->rowCount() == 0);
}

QString CreateTasksBatchDialog::defaultTaskName() const
{
    const QString major = ui->majorTaskNameEdit->text().trimmed();
    const QString name = tr("Sub task ") + QString::number(nextSubTaskNumber);
    return major.isEmpty() ? name : major + QStringLiteral(" - ") + name;
}

void CreateTasksBatchDialog::addTask(const SubTaskEditDialog::SubTaskAttribute &attribute)
{
    if (m_running)
        return;
    const int row = ui->taskTable->rowCount();
    ui->taskTable->insertRow(row);
    ui->taskTable->setItem(row, 0, new QTableWidgetItem(attribute.name));
    ui->taskTable->setItem(row, 1, new QTableWidgetItem(attribute.videoFile));
    ui->taskTable->setItem(row, 2, new QTableWidgetItem(attribute.subtitleFile));
    ++nextSubTaskNumber;
    showOrHidePlaceholderLabel();
}

SubTaskEditDialog::SubTaskAttribute CreateTasksBatchDialog::rowAttribute(int row) const
{
    auto cell = [this, row](int column) {
        const QTableWidgetItem *item = ui->taskTable->item(row, column);
        return item ? item->text() : QString();
    };
    return {cell(0), cell(1), cell(2)};
}

void CreateTasksBatchDialog::processAddedFiles(const QList<QUrl> &urls)
{
    if (m_running)
        return;
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        if (!url.isLocalFile() || !info.isFile())
            continue;
        const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
        if (FileHelper::isVideoFile(path))
            addTask({info.completeBaseName(), path, QString()});
        else if (FileHelper::isSubtitleFile(path))
            addTask({info.completeBaseName(), QString(), path});
    }
}

bool CreateTasksBatchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->taskTable)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (enter->mimeData()->hasUrls()) {
            enter->setDropAction(enter->proposedAction());
            enter->accept();
            return true;
        }
        break;
    }
    case QEvent::Drop:
        processAddedFiles(static_cast<QDropEvent *>(event)->mimeData()->urls());
        break;
    case QEvent::Resize:
        m_placeholderLabel->setGeometry(0, 0, ui->taskTable->width(), ui->taskTable->height());
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void CreateTasksBatchDialog::on_addTaskButton_clicked()
{
    SubTaskEditDialog editor(this);
    editor.preset({defaultTaskName(), QString(), QString()});
    if (editor.exec() == QDialog::Accepted)
        addTask(editor.subTaskAttribute());
}

void CreateTasksBatchDialog::on_modifyTaskButton_clicked()
{
    const int row = ui->taskTable->currentRow();
    if (row < 0 || m_running)
        return;
    SubTaskEditDialog editor(this);
    editor.preset(rowAttribute(row));
    if (editor.exec() != QDialog::Accepted)
        return;
    const SubTaskEditDialog::SubTaskAttribute attribute = editor.subTaskAttribute();
    ui->taskTable->item(row, 0)->setText(attribute.name);
    ui->taskTable->item(row, 1)->setText(attribute.videoFile);
    ui->taskTable->item(row, 2)->setText(attribute.subtitleFile);
}

void CreateTasksBatchDialog::on_removeTaskButton_clicked()
{
    if (m_running)
        return;
    if (QMessageBox::question(this, QString(), tr("Are you sure to remove the task?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::No)
        return;
    QSet<int> rows;
    for (const QModelIndex &index : ui->taskTable->selectionModel()->selectedRows())
        rows.insert(index.row());
    QList<int> ordered = rows.values();
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(ordered.begin(), ordered.end(), std::greater<int>());
    for (int row : qAsConst(ordered))
        ui->taskTable->removeRow(row);
    showOrHidePlaceholderLabel();
}

void CreateTasksBatchDialog::on_taskTable_itemDoubleClicked(QTableWidgetItem *)
{
    on_modifyTaskButton_clicked();
}

void CreateTasksBatchDialog::on_createTasksButton_clicked()
{
    const QString majorName = ui->majorTaskNameEdit->text();
    if (majorName.isEmpty()) {
        QMessageBox::information(this, QString(), tr("The major task name should not be empty!"));
        return;
    }
    if (ui->taskTable->rowCount() == 0) {
        QMessageBox::information(this, QString(), tr("Please add at least one sub task!"));
        return;
    }
    setRunning(true);
    m_currentTaskIndex = 0;
    m_rowsWithoutId.clear();
    m_failedSubtitles.clear();
    m_runRows.clear();
    QStringList names;
    for (int row = 0; row < ui->taskTable->rowCount(); ++row) {
        m_runRows << rowAttribute(row);
        names << m_runRows.last().name;
    }
    QPointer<CreateTasksBatchDialog> self(this);
    ServerRequest::createTasks(
        majorName, names, ui->langCombo->currentData().toInt(), -1,
        [self](const QJsonDocument &reply) {
            qDebug() << "ServerRequest::createTasks ok";
            if (!self)
                return;
            self->m_childTaskIds.clear();
            const QJsonArray ids =
                reply.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("childTaskIds")).toArray();
            for (const QJsonValue &id : ids)
                self->m_childTaskIds << id.toInt();
            self->uploadForNextTask();
        },
        [self](int code, const QString &message) {
            qDebug() << "ServerRequest::createTasks error" << code << message;
            if (!self)
                return;
            QMessageBox::information(self, QString(), tr("Major task create failed!"));
            self->setRunning(false);
        });
}

void CreateTasksBatchDialog::uploadForNextTask()
{
    if (m_currentTaskIndex >= m_runRows.size()) {
        finishUploads();
        return;
    }
    const SubTaskEditDialog::SubTaskAttribute row = m_runRows.at(m_currentTaskIndex);
    ui->msgLabel->setText(tr("Upload for %1...").arg(row.name));
    // The service may answer with fewer ids than names: such a row has no
    // task to send its files to.
    if (m_currentTaskIndex >= m_childTaskIds.size()) {
        m_rowsWithoutId << row.name;
        ++m_currentTaskIndex;
        uploadForNextTask();
        return;
    }
    const int taskId = m_childTaskIds.at(m_currentTaskIndex);
    if (!row.videoFile.isEmpty())
        emit compressVideoRequested(row.name, row.videoFile, taskId);
    if (row.subtitleFile.isEmpty()) {
        ++m_currentTaskIndex;
        uploadForNextTask();
        return;
    }
    QPointer<CreateTasksBatchDialog> self(this);
    const QString name = row.name;
    ServerRequest::uploadSubtitle(
        taskId, row.subtitleFile,
        [self](const QJsonDocument &) {
            qDebug() << "ServerRequest::uploadSubtitle ok";
            if (!self)
                return;
            ++self->m_currentTaskIndex;
            self->uploadForNextTask();
        },
        [self, name](int code, const QString &message) {
            qDebug() << "ServerRequest::uploadSubtitle error" << code << message;
            if (!self)
                return;
            self->m_failedSubtitles << name;
            ++self->m_currentTaskIndex;
            self->uploadForNextTask();
        });
}

void CreateTasksBatchDialog::setRunning(bool running)
{
    m_running = running;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->createTasksButton, ui->closeButton, ui->addTaskButton, ui->modifyTaskButton, ui->removeTaskButton,
             ui->taskTable, ui->majorTaskNameEdit, ui->langCombo})
        widget->setEnabled(!running);
}

void CreateTasksBatchDialog::finishUploads()
{
    setRunning(false);
    ui->msgLabel->clear();
    if (m_rowsWithoutId.isEmpty() && m_failedSubtitles.isEmpty()) {
        QMessageBox::information(this, QString(), tr("Create tasks successfully!"));
    } else {
        QStringList parts;
        if (!m_rowsWithoutId.isEmpty())
            parts << tr("The service returned no task for: %1. Nothing was sent for them.")
                         .arg(m_rowsWithoutId.join(QStringLiteral(", ")));
        if (!m_failedSubtitles.isEmpty())
            parts << tr("The subtitle upload failed for: %1.").arg(m_failedSubtitles.join(QStringLiteral(", ")));
        QMessageBox::warning(this, QString(), parts.join(QLatin1Char('\n')));
    }
    accept();
}

void CreateTasksBatchDialog::on_closeButton_clicked()
{
    reject();
}
