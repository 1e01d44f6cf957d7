/*
 * Gathers the user's find and replace settings and passes them on as signals; it searches no text
 * itself. Each find, filter or replace button builds a fresh FindReplaceContext from the widgets
 * of its tab and emits it. Batch pairs live in the pair table, where the item in column 0 carries
 * the check mark, and templates are loaded into and saved from that table. The toggle slots keep
 * conflicting options apart, while two helpers keep the select-all box and the window height in
 * step with the rest.
 */
#include "FindReplaceDialog.h"
#include "ui_FindReplaceDialog.h"

#include "Core/FileHelper.h"
#include "FindReplaceTemplate.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>

FindReplaceDialog::FindReplaceDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(new Ui::FindReplaceDialog)
{
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/find_replace.qss")));
    // This also connects the on_... slots by name, so renaming a widget or a slot on one side
    // alone breaks the connection without a compile error.
    ui->setupUi(this);
    init();
}

FindReplaceDialog::~FindReplaceDialog()
{
    delete ui;
}

void FindReplaceDialog::init()
{
    setFixedHeight(280);
    ui->tabWidget->setCurrentIndex(FindTab);
    ui->findEdit->setFocus();
    // Goes with the low height set above; on_useReplaceBatchCheck_toggled() shows the frame and
    // adjusts the height.
    ui->replaceBatchFrame->hide();
    QTableWidget *table = ui->replacePairTable;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("From word"), tr("To word")});
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setColumnWidth(0, 150);
    table->setColumnWidth(1, 150);
    table->horizontalHeader()->setStretchLastSection(true);
}

// Puts the focus into the tab's text field so that typing can start at once. Any other tab value
// is ignored.
void FindReplaceDialog::switchTab(int tab)
{
    if (tab == FindTab) {
        ui->tabWidget->setCurrentIndex(FindTab);
        ui->findEdit->setFocus();
    } else if (tab == ReplaceTab) {
        ui->tabWidget->setCurrentIndex(ReplaceTab);
        ui->replaceFromEdit->setFocus();
    }
}

void FindReplaceDialog::setFindContent(const QString &text)
{
    ui->findEdit->setText(text);
}

void FindReplaceDialog::setReplaceFrom(const QString &text)
{
    ui->replaceFromEdit->setText(text);
}

void FindReplaceDialog::setReplaceTo(const QString &text)
{
    ui->replaceToEdit->setText(text);
}

QString FindReplaceDialog::findContent() const
{
    return ui->findEdit->text();
}

bool FindReplaceDialog::findCaseSensitive() const
{
    return ui->findCaseCheck->isChecked();
}

bool FindReplaceDialog::findWholeWord() const
{
    return ui->findWholeWordCheck->isChecked();
}

// Settings of the find tab. The replace pairs stay empty, and the scope is 0 when neither text is
// ticked.
FindReplaceDialog::FindReplaceContext FindReplaceDialog::findContext() const
{
    FindReplaceContext context;
    context.scope = (ui->findTransCheck->isChecked() ? FindReplaceContext::MatchTranslation : 0)
                    | (ui->findOriginalCheck->isChecked() ? FindReplaceContext::MatchOriginal : 0);
    context.lineIndex = 0;
    context.content = ui->findEdit->text();
    context.caseSensitive = ui->findCaseCheck->isChecked();
    context.wholeWord = ui->findWholeWordCheck->isChecked();
    context.regExp = ui->findRegExpCheck->isChecked();
    return context;
}

FindReplaceDialog::FindReplaceContext FindReplaceDialog::replaceContext() const
{
    FindReplaceContext context;
    // The flags add up: translation and original together give 1 | 2 = 3, by line alone gives 4.
    // The toggle slots below keep by line from being ticked along with the other two.
    context.scope = (ui->replaceTransCheck->isChecked() ? FindReplaceContext::MatchTranslation : 0)
                    | (ui->replaceOriginalCheck->isChecked() ? FindReplaceContext::MatchOriginal : 0)
                    | (ui->byLineCheck->isChecked() ? FindReplaceContext::ByLine : 0);
    context.lineIndex = ui->lineSpin->value() - 1;
    // Taken from the single field in batch mode too, so the find button of this tab looks for that
    // text and not for the table's pairs.
    context.content = ui->replaceFromEdit->text();
    context.replacePairs = collectReplacePairs();
    context.caseSensitive = ui->replaceCaseCheck->isChecked();
    context.wholeWord = ui->replaceWholeWordCheck->isChecked();
    context.regExp = ui->replaceRegExpCheck->isChecked();
    return context;
}

// Without batch mode the result is exactly one pair, even if its fields are empty. In batch mode
// it holds the ticked rows in table order, and may be empty.
QList<QPair<QString, QString>> FindReplaceDialog::collectReplacePairs() const
{
    QList<QPair<QString, QString>> pairs;
    if (!ui->useReplaceBatchCheck->isChecked()) {
        pairs.append({ui->replaceFromEdit->text(), ui->replaceToEdit->text()});
        return pairs;
    }
    const QTableWidget *table = ui->replacePairTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *from = table->item(row, 0);
        const QTableWidgetItem *to = table->item(row, 1);
        // A missing second cell counts as an empty replacement, which deletes the found text.
        if (from && from->checkState() == Qt::Checked)
            pairs.append({from->text(), to ? to->text() : QString()});
    }
    return pairs;
}

void FindReplaceDialog::addReplacePair(const QString &from, const QString &to)
{
    QTableWidget *table = ui->replacePairTable;
    const int row = table->rowCount();
    table->insertRow(row);
    // The item is set up before it enters the table, since changes to an item already in it raise
    // cellChanged. The table owns both items once they are set.
    auto *fromItem = new QTableWidgetItem(from);
    fromItem->setFlags(fromItem->flags() | Qt::ItemIsUserCheckable);
    fromItem->setCheckState(Qt::Checked);
    table->setItem(row, 0, fromItem);
    table->setItem(row, 1, new QTableWidgetItem(to));
}

bool FindReplaceDialog::loadTemplate(const QString &path, QString *error)
{
    FindReplaceTemplate::Pairs pairs;
    // The file is read before the table is emptied, so a failed load leaves the present pairs in
    // place.
    if (!FindReplaceTemplate::read(path, &pairs, error))
        return false;
    ui->replacePairTable->setRowCount(0);
    for (const auto &pair : pairs)
        addReplacePair(pair.first, pair.second);
    updateSelectAllCheckbox();
    return true;
}

// Writes every row, ticked or not. The check marks are not passed on, so after loading the file
// again all pairs are ticked.
bool FindReplaceDialog::saveTemplate(const QString &path, QString *error) const
{
    FindReplaceTemplate::Pairs pairs;
    const QTableWidget *table = ui->replacePairTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *from = table->item(row, 0);
        const QTableWidgetItem *to = table->item(row, 1);
        pairs.append({from ? from->text() : QString(), to ? to->text() : QString()});
    }
    return FindReplaceTemplate::write(path, pairs, error);
}

void FindReplaceDialog::updateSelectAllCheckbox()
{
    int checked = 0;
    int unchecked = 0;
    const QTableWidget *table = ui->replacePairTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *from = table->item(row, 0);
        if (from && from->checkState() == Qt::Checked)
            ++checked;
        else
            ++unchecked;
    }
    // Two ticked rows and one unticked row leave the box partially checked; it becomes full or
    // empty when all rows agree.
    Qt::CheckState state = Qt::PartiallyChecked;
    if (checked > 0 && unchecked == 0)
        state = Qt::Checked;
    else if (checked == 0 && unchecked > 0)
        state = Qt::Unchecked;
    // Setting the state in code does not emit clicked, so on_selectAllPairsCheck_clicked() does
    // not run and overwrite the rows' own marks.
    ui->selectAllPairsCheck->setCheckState(state);
    ui->selectAllPairsCheck->update();
}

void FindReplaceDialog::adjustDialogSize()
{
    // Both conditions count: batch mode needs the extra height, but on the find tab the window
    // stays low even while batch mode is on.
    const bool tall = ui->tabWidget->currentIndex() == ReplaceTab && ui->useReplaceBatchCheck->isChecked();
    setFixedHeight(tall ? 480 : 280);
}

void FindReplaceDialog::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ui->findEdit->hasFocus())
        on_findNextButton_clicked();
    // Keys still go on to the base class, which closes the dialog on Escape.
    QDialog::keyPressEvent(event);
}

void FindReplaceDialog::closeEvent(QCloseEvent *event)
{
    // Kept so that the next show puts the window back where the user left it.
    setGeometry(geometry());
    QDialog::closeEvent(event);
}

void FindReplaceDialog::on_findPrevButton_clicked()
{
    emit findPrevious(findContext());
}

void FindReplaceDialog::on_findNextButton_clicked()
{
    emit findNext(findContext());
}

void FindReplaceDialog::on_filterButton_clicked()
{
    emit filter(findContext());
}

void FindReplaceDialog::on_findForReplaceButton_clicked()
{
    // Shares the findNext signal with the find tab, but carries the replace tab's text and
    // options.
    emit findNext(replaceContext());
}

void FindReplaceDialog::on_replaceSelectedTextButton_clicked()
{
    emit replaceSelectedText(replaceContext());
}

void FindReplaceDialog::on_replaceSelectedRowsButton_clicked()
{
    emit replaceInSelectedRows(replaceContext());
}

void FindReplaceDialog::on_replaceAllButton_clicked()
{
    emit replaceInAll(replaceContext());
}

// Whole word and regular expression exclude each other. Turning the expression off enables the
// whole word box again but does not restore its tick.
void FindReplaceDialog::on_findRegExpCheck_toggled(bool checked)
{
    if (checked)
        ui->findWholeWordCheck->setChecked(false);
    ui->findWholeWordCheck->setEnabled(!checked);
}

void FindReplaceDialog::on_replaceRegExpCheck_toggled(bool checked)
{
    if (checked)
        ui->replaceWholeWordCheck->setChecked(false);
    ui->replaceWholeWordCheck->setEnabled(!checked);
}

void FindReplaceDialog::on_replaceTransCheck_toggled(bool checked)
{
    if (checked)
        ui->byLineCheck->setChecked(false);
}

void FindReplaceDialog::on_replaceOriginalCheck_toggled(bool checked)
{
    if (checked)
        ui->byLineCheck->setChecked(false);
}

// The other half of the exclusion in the two slots above. Unticking a box here calls its slot with
// false, which does nothing, so the slots do not call each other in circles.
void FindReplaceDialog::on_byLineCheck_toggled(bool checked)
{
    if (!checked)
        return;
    ui->replaceTransCheck->setChecked(false);
    ui->replaceOriginalCheck->setChecked(false);
}

void FindReplaceDialog::on_useReplaceBatchCheck_toggled(bool checked)
{
    ui->replaceBatchFrame->setVisible(checked);
    // Batch pairs are always plain text.
    if (checked)
        ui->replaceRegExpCheck->setChecked(false);
    // If the expression box was ticked, clearing it has also run on_replaceRegExpCheck_toggled(),
    // which makes the whole word box available for batch pairs.
    ui->replaceRegExpCheck->setEnabled(!checked);
    adjustDialogSize();
}

void FindReplaceDialog::on_tabWidget_currentChanged(int index)
{
    Q_UNUSED(index)
    adjustDialogSize();
}

void FindReplaceDialog::on_addPairButton_clicked()
{
    // A pair needs a text to look for; an empty replacement is accepted. Duplicates are not
    // checked and get a row of their own.
    if (ui->replaceFromEdit->text().isEmpty())
        return;
    addReplacePair(ui->replaceFromEdit->text(), ui->replaceToEdit->text());
    updateSelectAllCheckbox();
}

void FindReplaceDialog::on_removePairButton_clicked()
{
    QList<int> rows;
    const QModelIndexList selected = ui->replacePairTable->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    // Removed from the bottom up because each removal shifts the rows below it. For rows 1 and 3,
    // taking out 1 first would turn 3 into 2, and the wrong row would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        ui->replacePairTable->removeRow(row);
    updateSelectAllCheckbox();
}

void FindReplaceDialog::on_clearTemplateButton_clicked()
{
    if (QMessageBox::question(this, QString(), tr("Are you sure to clear?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    // This empties the table alone; a template file already saved is not touched.
    ui->replacePairTable->setRowCount(0);
    ui->selectAllPairsCheck->setCheckState(Qt::Unchecked);
}

void FindReplaceDialog::on_loadTemplateButton_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open"), QString(), tr("Template file (*.txt);;All files (*.*)"));
    // An empty path means the file choice was cancelled, so the table stays as it is without a
    // message.
    if (path.isEmpty())
        return;
    QString error;
    if (!loadTemplate(path, &error))
        QMessageBox::information(this, QString(), error);
}

void FindReplaceDialog::on_saveTemplateButton_clicked()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save"), QString(), tr("Template file (*.txt);;All files (*.*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!saveTemplate(path, &error))
        QMessageBox::information(this, QString(), error);
}

void FindReplaceDialog::on_selectAllPairsCheck_clicked(bool checked)
{
    // The box is tristate to show a mix, so a click from unchecked lands on
    // "partially": a click sets all pairs unless it unchecked the box.
    Q_UNUSED(checked)
    const Qt::CheckState state =
        ui->selectAllPairsCheck->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
    // Moves the box from partial to fully checked after such a click, so that it matches the rows.
    ui->selectAllPairsCheck->setCheckState(state);
    QTableWidget *table = ui->replacePairTable;
    // Each changed row raises cellChanged, which recomputes the box, so it can turn partial midway
    // and settles with the last row. The rows follow the state fixed above, not the box.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *from = table->item(row, 0))
            from->setCheckState(state);
    }
}

void FindReplaceDialog::on_replacePairTable_cellChanged(int row, int column)
{
    Q_UNUSED(row)
    if (column == 0)
        updateSelectAllCheckbox();
}
