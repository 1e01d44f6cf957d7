/*
 * Moves one term between a record and the form's fields and checks it on OK. setTermData keeps the
 * whole term and fills the fields; termData writes the fields back over that kept term, so
 * whatever the form does not show is returned as it came. The list of term bases is handled apart
 * from this, and setTermBases and setSelectedTermBasedIds may be called in either order.
 */
#include "TermEditDialog.h"
#include "ui_TermEditDialog.h"

#include <QMessageBox>

TermEditDialog::TermEditDialog(Mode mode, QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::TermEditDialog>()), m_mode(mode)
{
    ui->setupUi(this);
    finishForm();
    showTermBases(false);
    ui->categoryCombo->addItems({tr("Human name"), tr("Place name"), tr("Phrase"), tr("Organization")});
    // addItems leaves the first category selected; in an editable combo this clears the text, so
    // no category is preset.
    ui->categoryCombo->setCurrentText(QString());
    if (m_mode == Add) {
        setWindowTitle(tr("Add term"));
        ui->objectionLabel->hide();
        ui->objectionEdit->hide();
    } else {
        setWindowTitle(tr("Edit term"));
    }
}

TermEditDialog::~TermEditDialog() = default;

void TermEditDialog::showTermBases(bool show)
{
    ui->termBaseList->setVisible(show);
    resize(width(), show ? 460 : 290);
}

void TermEditDialog::setTermData(const TBCtx::Term &term)
{
    m_term = term;
    ui->originEdit->setText(term.original);
    ui->translationEdit->setText(term.translation);
    ui->categoryCombo->setCurrentText(term.category);
    ui->remarkEdit->setText(term.remark);
    ui->referenceEdit->setText(term.reference);
    ui->objectionEdit->setText(term.objection);
}

// Not const, since the fields are written into m_term. The objection field hidden in Add mode is
// read too and gives back what setTermData put there.
TBCtx::Term TermEditDialog::termData()
{
    m_term.original = ui->originEdit->text();
    m_term.translation = ui->translationEdit->text();
    m_term.category = ui->categoryCombo->currentText();
    m_term.remark = ui->remarkEdit->text();
    m_term.reference = ui->referenceEdit->text();
    m_term.objection = ui->objectionEdit->text();
    return m_term;
}

void TermEditDialog::setTermBases(const QList<QPair<QString, int>> &bases)
{
    ui->termBaseList->clear();
    for (const auto &base : bases) {
        auto *item = new QListWidgetItem(base.first, ui->termBaseList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(TermBaseIdRole, base.second);
        item->setCheckState(m_selectedIds.contains(base.second) ? Qt::Checked : Qt::Unchecked);
    }
}

void TermEditDialog::setSelectedTermBasedIds(const QList<int> &ids)
{
    m_selectedIds = ids;
    for (int i = 0; i < ui->termBaseList->count(); ++i) {
        QListWidgetItem *item = ui->termBaseList->item(i);
        item->setCheckState(ids.contains(item->data(TermBaseIdRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

// Reads the ticks, not m_selectedIds: that list holds the ids last set by the caller and does not
// follow the user's clicks.
QList<int> TermEditDialog::selectedTermBaseIds() const
{
    QList<int> ids;
    for (int i = 0; i < ui->termBaseList->count(); ++i) {
        const QListWidgetItem *item = ui->termBaseList->item(i);
        if (item->checkState() == Qt::Checked)
            ids << item->data(TermBaseIdRole).toInt();
    }
    return ids;
}

void TermEditDialog::on_okButton_clicked()
{
    // The first failing test gives the message. Trimming serves the test alone: a field of blanks
    // is refused, while " cat " passes and keeps its spaces in termData. A ticked base is demanded
    // only while showTermBases has the list showing.
    QString refusal;
    if (ui->originEdit->text().trimmed().isEmpty())
        refusal = tr("The term original should no be empty!");
    else if (ui->translationEdit->text().trimmed().isEmpty())
        refusal = tr("The term translation should no be empty!");
    else if (ui->termBaseList->isVisibleTo(this) && selectedTermBaseIds().isEmpty())
        refusal = tr("Please select one or more term bases!");
    if (!refusal.isEmpty()) {
        QMessageBox::information(this, QString(), refusal, QMessageBox::Ok);
        return;
    }
    accept();
}

void TermEditDialog::on_cancelButton_clicked()
{
    reject();
}
