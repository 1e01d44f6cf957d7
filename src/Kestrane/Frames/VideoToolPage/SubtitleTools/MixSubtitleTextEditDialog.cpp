/*
 * Puts one row's translation and original into two plain-text editors and reads both back on
 * request; the buttons only accept or reject, and neither copies any text.
 */
#include "MixSubtitleTextEditDialog.h"
#include "ui_MixSubtitleTextEditDialog.h"

MixSubtitleTextEditDialog::MixSubtitleTextEditDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::MixSubtitleTextEditDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

MixSubtitleTextEditDialog::~MixSubtitleTextEditDialog() = default;

void MixSubtitleTextEditDialog::setSubtitleText(const SubCtx::SubtitleText &text)
{
    ui->translationEdit->setPlainText(text.translation);
    ui->originalEdit->setPlainText(text.original);
}

SubCtx::SubtitleText MixSubtitleTextEditDialog::subtitleText() const
{
    // The braces are filled by position: translation first, original second.
    return {ui->translationEdit->toPlainText(), ui->originalEdit->toPlainText()};
}

void MixSubtitleTextEditDialog::on_okButton_clicked()
{
    accept();
}

void MixSubtitleTextEditDialog::on_closeButton_clicked()
{
    reject();
}
