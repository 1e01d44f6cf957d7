/*
 * Shows the two boundaries in spin boxes and repeats their values in labels, which follow each
 * change through the valueChanged slots.
 */
#include "VideoChargedRuleDialog.h"
#include "ui_VideoChargedRuleDialog.h"

VideoChargedRuleDialog::VideoChargedRuleDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::VideoChargedRuleDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Fills the labels for the form's initial values, because setValue sends no signal when the
    // value stays the same.
    updateDescription();
}

VideoChargedRuleDialog::~VideoChargedRuleDialog() = default;

void VideoChargedRuleDialog::setBoundaries(int ignoredBoundary, int halfOneBoundary)
{
    // A value outside the spin box's range is clamped to it, so the getters may return another
    // number than was passed in.
    ui->ignoredSpin->setValue(ignoredBoundary);
    ui->halfOneSpin->setValue(halfOneBoundary);
}

int VideoChargedRuleDialog::ignoredBoundary() const
{
    return ui->ignoredSpin->value();
}

int VideoChargedRuleDialog::halfOneBoundary() const
{
    return ui->halfOneSpin->value();
}

void VideoChargedRuleDialog::updateDescription()
{
    ui->ignoredLabel->setText(QString::number(ui->ignoredSpin->value()));
    ui->halfOneLabel->setText(QString::number(ui->halfOneSpin->value()));
}

void VideoChargedRuleDialog::on_ignoredSpin_valueChanged(int)
{
    updateDescription();
}

void VideoChargedRuleDialog::on_halfOneSpin_valueChanged(int)
{
    updateDescription();
}

void VideoChargedRuleDialog::on_okButton_clicked()
{
    accept();
}

void VideoChargedRuleDialog::on_cancelButton_clicked()
{
    reject();
}
