#include "SubtitleReverseCheckDialog.h"
#include "ui_SubtitleReverseCheckDialog.h"

#include "Core/GlobalSettings.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "SubtitleModelBase.h"

#include <QHeaderView>
#include <QMessageBox>

SubtitleReverseCheckDialog::SubtitleReverseCheckDialog(SubtitleModelBase *model, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SubtitleReverseCheckDialog>())
    , m_model(model)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->subtitleTable->setColumnCount(4);
    ui->subtitleTable->setHorizontalHeaderLabels({tr("Index"), tr("From"), tr("To"), tr("Subtitle")});
    ui->subtitleTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->subtitleTable->verticalHeader()->setDefaultSectionSize(50);
    const int widths[] = {100, 120, 120, 510};
    for (int column = 0; column < 4; ++column)
        ui->subtitleTable->setColumnWidth(column, widths[column]);
    checkReversedSubtitles();
}

SubtitleReverseCheckDialog::~SubtitleReverseCheckDialog() = default;

void SubtitleReverseCheckDialog::checkReversedSubtitles()
{
    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    if (!m_model || pair.translationLanguage == -1)
        return;
    SubCtx::SubtitleData document;
    m_model->output(document);
    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(pair));
    for (int row : linguist->checkTextMisplaced(document.dialogs))
        addSubtitleDialog(row);
}

void SubtitleReverseCheckDialog::addSubtitleDialog(int row)
{
    const int at = ui->subtitleTable->rowCount();
    ui->subtitleTable->insertRow(at);
    for (int column = 3; column >= 0; --column) {
        auto *item = new QTableWidgetItem(m_model->index(row, column).data(Qt::DisplayRole).toString());
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (column == 0) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            item->setData(TableRowRole, row);
        }
        ui->subtitleTable->setItem(at, column, item);
    }
}

QList<int> SubtitleReverseCheckDialog::listedRows() const
{
    QList<int> rows;
    for (int i = 0; i < ui->subtitleTable->rowCount(); ++i)
        rows.append(ui->subtitleTable->item(i, 0)->data(TableRowRole).toInt());
    return rows;
}

QList<int> SubtitleReverseCheckDialog::checkedRows() const
{
    QList<int> rows;
    for (int i = 0; i < ui->subtitleTable->rowCount(); ++i) {
        const QTableWidgetItem *item = ui->subtitleTable->item(i, 0);
        if (item->checkState() == Qt::Checked)
            rows.append(item->data(TableRowRole).toInt());
    }
    return rows;
}

void SubtitleReverseCheckDialog::on_selectAllCheck_clicked(bool checked)
{
    for (int i = 0; i < ui->subtitleTable->rowCount(); ++i)
        ui->subtitleTable->item(i, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void SubtitleReverseCheckDialog::on_subtitleTable_cellChanged(int, int column)
{
    if (column == 0)
        updateSelectAllCheckbox();
}

void SubtitleReverseCheckDialog::updateSelectAllCheckbox()
{
    int checked = 0;
    int unchecked = 0;
    for (int i = 0; i < ui->subtitleTable->rowCount(); ++i) {
        const QTableWidgetItem *item = ui->subtitleTable->item(i, 0);
        if (!item)
            continue;
        (item->checkState() == Qt::Checked ? checked : unchecked) += 1;
    }
    if (checked > 0 && unchecked == 0)
        ui->selectAllCheck->setCheckState(Qt::Checked);
    else if (checked == 0 && unchecked > 0)
        ui->selectAllCheck->setCheckState(Qt::Unchecked);
    else
        ui->selectAllCheck->setCheckState(Qt::PartiallyChecked);
}

void SubtitleReverseCheckDialog::on_processButton_clicked()
{
    emit reverseSubtitleRequested(checkedRows());
    QMessageBox::information(this, QString(), tr("Process completed"));
    reject();
}

void SubtitleReverseCheckDialog::on_closeButton_clicked()
{
    reject();
}
