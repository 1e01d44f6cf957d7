#pragma once

#include "Base/SubCtx.h"
#include "SubtitleEditPage/Editing/PageParameterDialog.h"

namespace Ui {
class RowSpacingAdjustDialog;
}
class RowSpacingPreviewModel;
class SubtitleTableModel;

// Previews a minimum gap between consecutive lines over the whole table and
// hands the changed lines to the page after OK; the table is only read.
class RowSpacingAdjustDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    RowSpacingAdjustDialog(SubtitleTableModel *model, QWidget *parent = nullptr);
    ~RowSpacingAdjustDialog() override;

    // Rows with their lines carrying the new end, ascending; of the last gap.
    QList<QPair<int, SubCtx::SubtitleDialog>> modifiedDialogPairs() const;
    // The duration of one frame at `rateText` fps (25 for anything outside 1 .. 1000).
    static QString fpsDescription(const QString &rateText);

private slots:
    void on_spacingSpin_valueChanged(int value);
    void on_fpsCombo_currentTextChanged(const QString &text);
    void on_onlyModifiedCheck_toggled(bool checked);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    void adjustSpacing();
    void showHideRows();

    Ui::RowSpacingAdjustDialog *ui;
    RowSpacingPreviewModel *m_previewModel;
};
