/*
 * Keeps a work list of conflicting terms in a table and hands one at a time to whoever listens.
 * Each row carries its term base id and the whole term as hidden data, which the process button
 * and a double click send out by signal. Sending does not remove the row; that takes
 * removeTermByTermBaseId() or clear().
 */
#include "ConflictTermsDialog.h"
#include "ui_ConflictTermsDialog.h"

#include "Core/FileHelper.h"

ConflictTermsDialog::ConflictTermsDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::ConflictTermsDialog>())
{
    ui->setupUi(this);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/offset_time.qss")));
    ui->conflictTermsTable->setHorizontalHeaderLabels({tr("Term base"), tr("Term original"), tr("Term translation")});
    for (int column = 0; column < 3; ++column)
        ui->conflictTermsTable->setColumnWidth(column, 150);
}

ConflictTermsDialog::~ConflictTermsDialog() = default;

void ConflictTermsDialog::clear()
{
    ui->conflictTermsTable->setRowCount(0);
}

int ConflictTermsDialog::rowCount() const
{
    return ui->conflictTermsTable->rowCount();
}

void ConflictTermsDialog::appendTerm(int termBaseId, const QString &termBaseName, const TBCtx::Term &term)
{
    QTableWidget *table = ui->conflictTermsTable;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *name = new QTableWidgetItem(termBaseName);
    // The id and term sit on the column 0 item, so code that reads a row back must ask that
    // column; the other cells hold text alone.
    name->setData(TermBaseIdRole, termBaseId);
    name->setData(TermRole, QVariant::fromValue(term));
    table->setItem(row, 0, name);
    table->setItem(row, 1, new QTableWidgetItem(term.original));
    table->setItem(row, 2, new QTableWidgetItem(term.translation));
}

void ConflictTermsDialog::removeTermByTermBaseId(int termBaseId)
{
    QTableWidget *table = ui->conflictTermsTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(TermBaseIdRole).toInt() == termBaseId) {
            table->removeRow(row);
            return;
        }
    }
}

void ConflictTermsDialog::on_conflictTermsTable_itemDoubleClicked(QTableWidgetItem *item)
{
    // The process slot works from the current row, so the clicked row has to become current first.
    ui->conflictTermsTable->setCurrentCell(item->row(), 0);
    on_processButton_clicked();
}

void ConflictTermsDialog::on_processButton_clicked()
{
    const int row = ui->conflictTermsTable->currentRow();
    // With no current cell, currentRow() is -1 and there is no item to read.
    if (row < 0)
        return;
    const QTableWidgetItem *item = ui->conflictTermsTable->item(row, 0);
    emit conflictTermProcessRequested(item->data(TermBaseIdRole).toInt(), item->data(TermRole).value<TBCtx::Term>());
}

void ConflictTermsDialog::on_cancelButton_clicked()
{
    clear();
    reject();
}
