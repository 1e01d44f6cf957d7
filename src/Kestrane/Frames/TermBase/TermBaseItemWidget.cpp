/*
 * Fills the tile's two labels separately, one from setType and one from setTermBase; m_type starts
 * as Local, but the type label is written only when setType runs.
 */
#include "TermBaseItemWidget.h"
#include "ui_TermBaseItemWidget.h"

TermBaseItemWidget::TermBaseItemWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TermBaseItemWidget>())
{
    ui->setupUi(this);
}

TermBaseItemWidget::~TermBaseItemWidget() = default;

void TermBaseItemWidget::setType(Type type)
{
    m_type = type;
    if (type == Local)
        ui->typeLabel->setText(tr("Local"));
    else if (type == Cloud)
        ui->typeLabel->setText(tr("Cloud"));
}

void TermBaseItemWidget::setTermBase(const TBCtx::TermBase &termBase)
{
    m_termBase = termBase;
    ui->nameLabel->setText(termBase.name);
}
