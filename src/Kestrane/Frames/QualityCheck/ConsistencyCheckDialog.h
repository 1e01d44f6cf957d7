#pragma once

#include <QDialog>

#include <memory>

class QTableWidgetItem;
class SubtitleModelBase;
namespace Ui {
class ConsistencyCheckDialog;
}

// Lists lines whose originals are the same but whose translations differ,
// one group per original with one line per translation, and selects a
// listed line in the page's table. It changes nothing in the subtitle.
class ConsistencyCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // Column 0 of a listed line: the id of its line (none on separator rows).
    enum Role { RowIdRole = 5000 };

    ConsistencyCheckDialog(SubtitleModelBase *model, QWidget *parent = nullptr);
    ~ConsistencyCheckDialog() override;

    // The listed lines' rows as they stand now, groups separated by -1.
    QList<int> listedRows() const;

public slots:
    void reset();
    void on_checkButton_clicked();

signals:
    void dialogRowSelected(int row);

private:
    void addDialogGroup(const QList<int> &rows);
    void onCurrentItemChanged(QTableWidgetItem *current);

    std::unique_ptr<Ui::ConsistencyCheckDialog> ui;
    SubtitleModelBase *m_model;
};
