/*
 * Lists stored projects in a table, one row each with a remove button, and lets the user pick one
 * or delete its records. The rows are loaded once, in the constructor; a removal afterwards
 * changes the store first, then the model, and then emits projectRemoved. The ids travel as item
 * data on the name column, which both opening and removing read.
 */
#include "ProjectDialog/ProjectDialog.h"
#include "ui_ProjectDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "Core/ProjectListing.h"
#include "SubtitleTable/SubtitleTableDelegate.h"
#include "SubtitleTable/SubtitleTableHeaderView.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>

// Lets a QVariant hold the item pointer that each remove button carries as a property.
Q_DECLARE_METATYPE(QStandardItem *)

namespace {

// Room on each side of a cell's text: the delegate's margin and the grid.
constexpr int kCellPadding = 12;

} // namespace

ProjectDialog::ProjectDialog(int memberId, QWidget *parent, LocalStorage *storage)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ProjectDialog>())
    , m_storage(storage ? storage : GlobalSettings::instance()->storage())
    , m_memberId(memberId)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/project.qss")));
    initTable();
    loadProjects();
    // No time cut short, whatever the delegate adds around it.
    const QAbstractItemView *view = ui->projectTable;
    // Needs the rows loaded, as the hint is measured from their cells. The call goes through the
    // base class, because QTableView makes sizeHintForColumn() protected. qMax lets the column
    // grow but never shrink.
    ui->projectTable->setColumnWidth(1, qMax(ui->projectTable->columnWidth(1), view->sizeHintForColumn(1)));
    // -1 stands for no choice; on_openButton_clicked() replaces it just before accepting.
    m_selectedProjectId = -1;
}

ProjectDialog::~ProjectDialog() = default;

void ProjectDialog::initTable()
{
    m_model = new QStandardItemModel(this);
    ui->projectTable->setModel(m_model);
    ui->projectTable->setItemDelegate(new SubtitleTableDelegate(ui->projectTable));
    // Set before the column widths, since the header holds the section sizes and a later
    // replacement would lose them.
    ui->projectTable->setHorizontalHeader(new SubtitleTableHeaderView(Qt::Horizontal, ui->projectTable));
    m_model->setColumnCount(4);
    m_model->setHorizontalHeaderLabels({tr("project name"), tr("modified time"), tr("type"), tr("operation")});
    // The time column as wide as a time in the table's font needs (its
    // style sheet's, applied once polished), with the cell's padding.
    ui->projectTable->ensurePolished();
    const int timeWidth = ui->projectTable->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00"))
                          + 2 * kCellPadding;
    // The time column gets at least 150 pixels: a measured 130 gives 150, a measured 170 stays
    // 170.
    const int widths[] = {300, qMax(150, timeWidth), 80, 80};
    for (int column = 0; column < 4; ++column)
        ui->projectTable->setColumnWidth(column, widths[column]);
}

void ProjectDialog::loadProjects()
{
    if (!m_storage)
        return;
    const QList<ProjectListing::Entry> projects =
        ProjectListing::listProjects(*m_storage, GlobalSettings::instance()->hasLogin(), m_memberId);
    // k also serves as the model row of the button below, which is right only because the model
    // has no rows when loading starts.
    for (int k = 0; k < projects.size(); ++k) {
        const ProjectListing::Entry &project = projects.at(k);
        auto *name = new QStandardItem(project.name);
        name->setData(project.id, ProjectIdRole);
        // An offline project has no task id, so reading the role later gives 0;
        // onRemoveButtonClicked() relies on that.
        if (project.online)
            name->setData(project.taskId, TaskIdRole);
        auto *time = new QStandardItem(project.lastModified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The cell shows local time as text, while the role keeps the unformatted time.
        time->setData(project.lastModified, ModifiedTimeRole);
        auto *type = new QStandardItem(project.online ? tr("online") : tr("offline"));
        m_model->appendRow({name, time, type});

        auto *container = new QWidget(ui->projectTable);
        auto *layout = new QHBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *remove = new QPushButton(tr("Remove"), container);
        remove->setObjectName(QStringLiteral("removeBtn"));
        remove->setFixedSize(60, 28);
        // The row's name item, so that a click finds the row wherever it is now.
        remove->setProperty("nameItem", QVariant::fromValue(name));
        layout->addWidget(remove);
        connect(remove, &QPushButton::clicked, this, &ProjectDialog::onRemoveButtonClicked);
        // The fourth column has no item, only this widget, which the table owns from here on.
        ui->projectTable->setIndexWidget(m_model->index(k, 3), container);
    }
}

void ProjectDialog::on_projectTable_doubleClicked(const QModelIndex &)
{
    on_openButton_clicked();
}

// Without a selected row the dialog stays open; otherwise the id is stored before accept(), so
// that it is there when the caller sees Accepted.
void ProjectDialog::on_openButton_clicked()
{
    const QModelIndexList selected = ui->projectTable->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    m_selectedProjectId = selected.first().data(ProjectIdRole).toInt();
    accept();
}

void ProjectDialog::on_closeButton_clicked()
{
    reject();
}

void ProjectDialog::onRemoveButtonClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    auto *name = button->property("nameItem").value<QStandardItem *>();
    if (!name)
        return;
    const int row = name->row();
    // Selects the row so that the user sees which project the question is about.
    ui->projectTable->selectRow(row);
    if (QMessageBox::question(this, QString(), tr("Remove the project?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    // Both ids are copied now, because removeRow() deletes the name item.
    const int projectId = name->data(ProjectIdRole).toInt();
    const int taskId = name->data(TaskIdRole).toInt();
    // m_storage is not null here: without a store no rows, and so no buttons, are created.
    m_storage->deleteProject(projectId);
    // 0 means an offline project, which has no attached video record to delete by task.
    if (taskId != 0)
        m_storage->deleteAttachVideoItemByTaskId(taskId);
    m_model->removeRow(row);
    emit projectRemoved(projectId);
}
