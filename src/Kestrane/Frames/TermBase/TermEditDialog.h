#pragma once

#include "SubtitleEditPage/Editing/PageParameterDialog.h"
#include "TermBase/TBCtx.h"

#include <QPair>

#include <memory>

namespace Ui {
class TermEditDialog;
}

// One term typed in: original and translation (required), category, remark,
// reference and, when editing, the objection; optionally the term bases it
// goes into. It never touches a term base; the caller reads termData.
class TermEditDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    enum Mode { Add = 0, Edit = 1 };

    static constexpr int TermBaseIdRole = 5000;

    explicit TermEditDialog(Mode mode, QWidget *parent = nullptr);
    ~TermEditDialog() override;

    void showTermBases(bool show);
    void setTermData(const TBCtx::Term &term);
    // The fields as typed (not trimmed) over the term given to setTermData.
    TBCtx::Term termData();
    // Names and ids; ticked when the remembered selection holds the id.
    void setTermBases(const QList<QPair<QString, int>> &bases);
    void setSelectedTermBasedIds(const QList<int> &ids);
    QList<int> selectedTermBaseIds() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::TermEditDialog> ui;
    TBCtx::Term m_term;
    Mode m_mode;
    QList<int> m_selectedIds;
};
