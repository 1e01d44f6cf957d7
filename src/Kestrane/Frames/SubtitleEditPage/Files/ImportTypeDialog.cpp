/*
 * Shows five radio buttons and, on OK, stores the position of the checked one as the parse mode.
 */
#include "ImportTypeDialog.h"
#include "ui_ImportTypeDialog.h"

ImportTypeDialog::ImportTypeDialog(QWidget *parent) : QDialog(parent), ui(new Ui::ImportTypeDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares it.
ImportTypeDialog::~ImportTypeDialog() = default;

void ImportTypeDialog::on_okButton_clicked()
{
    // Table order is mode order.
    const QList<QRadioButton *> radios = {ui->everyLineRadio, ui->emptyLineRadio, ui->transOriginalRadio,
                                          ui->originalTransRadio, ui->timeCodeRadio};
    // With transOriginalRadio checked the mode becomes 2, so reordering the list changes the
    // meaning of the answer.
    for (int i = 0; i < radios.size(); ++i) {
        if (radios.at(i)->isChecked()) {
            m_mode = i;
            break;
        }
    }
    accept();
}
