#pragma once

#include "PacedRequestsDialog.h"

#include <memory>

class SubtitleTableView;
namespace Ui {
class TranslateBatchDialog;
}

// Machine translation of every line that has no translation yet, or only a
// placeholder word, one request every 300 ms. The language codes are those
// of the document's pair when the dialog is made.
class TranslateBatchDialog : public PacedRequestsDialog
{
    Q_OBJECT

public:
    TranslateBatchDialog(SubtitleTableView *view, int taskId, QWidget *parent);
    ~TranslateBatchDialog() override;

    // Walks the whole table from its first line.
    void start();
    void stop();

    // A translation that is only a placeholder word counts as none.
    static bool isPlaceholder(const QString &translation);

private slots:
    void on_stopTransButton_clicked();

private:
    QString stopQuestion() const override;
    QString completedText(const QString &failedRows) const override;
    bool send(quint64 rowId, const SubCtx::SubtitleDialog &line, const PacedRowRequests::Done &done);

    std::unique_ptr<Ui::TranslateBatchDialog> ui;
    SubtitleTableView *m_view;
    int m_taskId;
    QString m_fromCode;
    QString m_toCode;
};
