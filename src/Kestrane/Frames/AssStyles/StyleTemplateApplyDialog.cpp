#include "AssStyles/StyleTemplateApplyDialog.h"
#include "ui_StyleTemplateApplyDialog.h"

StyleTemplateApplyDialog::StyleTemplateApplyDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::StyleTemplateApplyDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

StyleTemplateApplyDialog::~StyleTemplateApplyDialog() = default;

QString StyleTemplateApplyDialog::styleTemplate() const
{
    return ui->styleTemplateCombo->currentStyleTemplate();
}

void StyleTemplateApplyDialog::on_saveAsButton_clicked()
{
    accept();
}

void StyleTemplateApplyDialog::on_cancelButton_clicked()
{
    reject();
}
