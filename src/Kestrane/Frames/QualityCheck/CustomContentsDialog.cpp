/*
 * The list widget is the only store: setContents() fills it, the buttons change it in place and
 * contents() reads it back in display order. Adding and modifying ask for the text in a modal
 * input first. Cancelling does not restore the former entries, so only the dialog's result tells
 * accepted edits from dropped ones.
 */
#include "CustomContentsDialog.h"
#include "ui_CustomContentsDialog.h"

#include <QInputDialog>
#include <QListWidgetItem>

namespace {

// A modal text input with a close button only; false when cancelled.
bool askText(QWidget *parent, const QString &title, const QString &preset, QString &text)
{
    QInputDialog input(parent);
    input.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    input.setInputMode(QInputDialog::TextInput);
    input.setWindowTitle(title);
    input.setTextValue(preset);
    if (input.exec() != QDialog::Accepted)
        return false;
    // Written on acceptance only. An accepted empty text also returns true, so callers must test
    // the return value and not the text.
    text = input.textValue();
    return true;
}

} // namespace

CustomContentsDialog::CustomContentsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CustomContentsDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

CustomContentsDialog::~CustomContentsDialog() = default;

void CustomContentsDialog::setContents(const QStringList &contents)
{
    ui->contentList->clear();
    ui->contentList->addItems(contents);
}

QStringList CustomContentsDialog::contents() const
{
    QStringList texts;
    for (int i = 0; i < ui->contentList->count(); ++i)
        texts.append(ui->contentList->item(i)->text());
    return texts;
}

void CustomContentsDialog::addContent(const QString &text)
{
    ui->contentList->addItem(text);
}

bool CustomContentsDialog::modifyCurrent(const QString &text)
{
    // Modifying works on the current item, while removing works on the selected ones.
    QListWidgetItem *item = ui->contentList->currentItem();
    if (!item)
        return false;
    item->setText(text);
    return true;
}

void CustomContentsDialog::on_addButton_clicked()
{
    QString text;
    if (askText(this, tr("Edit content"), QString(), text))
        addContent(text);
}

void CustomContentsDialog::on_modifyButton_clicked()
{
    QListWidgetItem *item = ui->contentList->currentItem();
    if (!item)
        return;
    // The modal input blocks the list while it is open, so modifyCurrent() finds the same current
    // item again.
    QString text;
    if (askText(this, tr("Edit punctuation"), item->text(), text))
        modifyCurrent(text);
}

void CustomContentsDialog::on_removeButton_clicked()
{
    // Deleting a QListWidgetItem also takes it out of its list, and selectedItems() returns a
    // separate list, so the loop is not disturbed by the removals.
    qDeleteAll(ui->contentList->selectedItems());
}

void CustomContentsDialog::on_okButton_clicked()
{
    accept();
}

void CustomContentsDialog::on_cancelButton_clicked()
{
    reject();
}

void CustomContentsDialog::on_contentList_itemDoubleClicked(QListWidgetItem *)
{
    on_modifyButton_clicked();
}
