/*
 * A check copies the dialog of every model row into a vector, lets
 * ConsistencyCheck::inconsistentGroups sort out the conflicting ones and writes each group into
 * the table with a blank row after it. The shown texts are a snapshot of that moment. Column 0
 * also carries the line's id, and listedRows() and the selection handler turn that id back into a
 * row of the live model.
 */
#include "ConsistencyCheckDialog.h"
#include "ui_ConsistencyCheckDialog.h"

#include "Check/ConsistencyCheck.h"
#include "SubtitleModelBase.h"
#include "Widgets/MessageWidget.h"

#include <QHeaderView>

ConsistencyCheckDialog::ConsistencyCheckDialog(SubtitleModelBase *model, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ConsistencyCheckDialog>())
    , m_model(model)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    ui->resultTable->setColumnCount(4);
    ui->resultTable->setHorizontalHeaderLabels({tr("Index"), tr("From"), tr("To"), tr("Dialog")});
    const int widths[] = {80, 120, 120, 400};
    for (int column = 0; column < 4; ++column)
        ui->resultTable->setColumnWidth(column, widths[column]);
    ui->resultTable->horizontalHeader()->setStretchLastSection(true);
    // The signal fires for keyboard moves as well as clicks, and again when the current cell moves
    // within one row, so the same row may be announced more than once.
    connect(ui->resultTable, &QTableWidget::currentItemChanged, this,
            [this](QTableWidgetItem *current, QTableWidgetItem *) { onCurrentItemChanged(current); });
}

ConsistencyCheckDialog::~ConsistencyCheckDialog() = default;

void ConsistencyCheckDialog::reset()
{
    ui->resultTable->setRowCount(0);
}

void ConsistencyCheckDialog::on_checkButton_clicked()
{
    reset();
    QVector<SubCtx::SubtitleDialog> dialogs;
    if (m_model) {
        // Row n of the model lands at position n of the vector, so the numbers in a group serve
        // directly as model rows in addDialogGroup().
        dialogs.reserve(m_model->rowCount());
        for (int row = 0; row < m_model->rowCount(); ++row)
            dialogs.append(m_model->dialogRef(row));
    }
    int total = 0;
    for (const QList<int> &group : ConsistencyCheck::inconsistentGroups(dialogs)) {
        addDialogGroup(group);
        // Counts lines, not groups: groups of 2 and 3 lines report 5 errors, while the table holds
        // 7 rows with the two separators.
        total += group.size();
    }
    const QString text = total > 0 ? tr("Check completed, there are %1 error(s)").arg(total)
                                   : tr("Check completed, no errors");
    showToastMessage(this, text, QSize(200, 80), 3000);
}

void ConsistencyCheckDialog::addDialogGroup(const QList<int> &rows)
{
    QTableWidget *table = ui->resultTable;
    for (int row : rows) {
        const int at = table->rowCount();
        table->insertRow(at);
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(m_model->index(row, column).data(Qt::DisplayRole).toString());
            if (column < 3)
                item->setTextAlignment(Qt::AlignCenter);
            if (column == 0)
                item->setData(RowIdRole, QVariant::fromValue(m_model->rowId(row)));
            table->setItem(at, column, item);
        }
    }
    // The separator gets real, empty items because listedRows() dereferences item(i, 0) unchecked.
    // Having no id is what marks it as a separator.
    const int separator = table->rowCount();
    table->insertRow(separator);
    for (int column = 0; column < 4; ++column)
        table->setItem(separator, column, new QTableWidgetItem);
}

QList<int> ConsistencyCheckDialog::listedRows() const
{
    QList<int> rows;
    for (int i = 0; i < ui->resultTable->rowCount(); ++i) {
        const QVariant id = ui->resultTable->item(i, 0)->data(RowIdRole);
        // Groups {2, 5} and {7, 9} with no edits since give 2, 5, -1, 7, 9, -1: the last group is
        // closed by -1 too.
        rows.append(id.isValid() ? m_model->rowOf(id.value<quint64>()) : -1);
    }
    return rows;
}

void ConsistencyCheckDialog::onCurrentItemChanged(QTableWidgetItem *current)
{
    if (!current)
        return;
    // The id sits in column 0 only, so it is fetched from there whichever column is current.
    const QTableWidgetItem *first = ui->resultTable->item(current->row(), 0);
    const QVariant id = first ? first->data(RowIdRole) : QVariant();
    if (!id.isValid())
        return;
    // The line is found by its id, so edits since the check do not lead elsewhere.
    const int row = m_model->rowOf(id.value<quint64>());
    if (row >= 0)
        emit dialogRowSelected(row);
}
