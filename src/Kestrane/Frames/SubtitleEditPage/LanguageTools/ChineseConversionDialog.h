#pragma once

#include "PacedRequestsDialog.h"

#include <memory>

class SubtitleTableView;
namespace Ui {
class ChineseConversionDialog;
}

// Conversion of the Chinese script of chosen lines in one of the service's
// modes, one request per line with Chinese characters, every 300 ms. The
// page makes it once and gives it the table and the rows before each run.
class ChineseConversionDialog : public PacedRequestsDialog
{
    Q_OBJECT

public:
    explicit ChineseConversionDialog(QWidget *parent = nullptr);
    ~ChineseConversionDialog() override;

    void setSubtitleTableView(SubtitleTableView *view);
    void setRows(const QList<int> &rows);
    // The mode list is asked for at each login, and at once when logged in.
    void loadModes();

private slots:
    void on_convertButton_clicked();
    void on_stopConvertButton_clicked();

private:
    QString stopQuestion() const override;
    QString completedText(const QString &failedRows) const override;
    bool send(quint64 rowId, const SubCtx::SubtitleDialog &line, const PacedRowRequests::Done &done);

    std::unique_ptr<Ui::ChineseConversionDialog> ui;
    SubtitleTableView *m_tableView = nullptr;
    QList<int> m_rows;
    int m_conversionMode = 0;
};
