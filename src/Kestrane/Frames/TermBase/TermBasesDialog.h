#pragma once

#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <QList>

#include <memory>

namespace Ui {
class TermBasesDialog;
}

// The chooser of the user's cloud term bases: one checkable row per base the
// service lists (asked for once, at construction), filtered by a keyword
// and the two languages. It collects the checked ids; the page loads them.
class TermBasesDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    static constexpr int BaseIdRole = 5000;

    explicit TermBasesDialog(QWidget *parent = nullptr);
    ~TermBasesDialog() override;

    // The ids of the checked rows in table order, hidden ones included.
    QList<int> selectedTermBaseIds() const;

private slots:
    void on_keywordEdit_returnPressed();
    void on_searchButton_clicked();
    void on_resetButton_clicked();
    void on_termBasesTable_cellChanged(int row, int column);
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_selectAllCheck_clicked(bool checked);

private:
    void appendRows(const QJsonArray &bases);

    std::unique_ptr<Ui::TermBasesDialog> ui;
};
