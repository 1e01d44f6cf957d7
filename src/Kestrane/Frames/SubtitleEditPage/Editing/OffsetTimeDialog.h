#pragma once

#include "PageParameterDialog.h"

namespace Ui {
class OffsetTimeDialog;
}

// How far and which lines a time offset moves: to a new start time or by a
// signed offset; the current (selected), following, all or tag-bounded
// lines. The mode and target chosen at OK are proposed again next time.
class OffsetTimeDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    OffsetTimeDialog(int startTime, QWidget *parent = nullptr);
    ~OffsetTimeDialog() override;

    int offsetMode() const;     // 0 new start time, 1 offset
    int offsetType() const;     // target kind stored at OK: 0 current .. 3 between tags
    int newTime() const;        // ms
    int offsetTime() const;     // signed ms

private slots:
    void on_newStartRadio_toggled(bool checked);
    void on_offsetStartRadio_toggled(bool checked);
    void on_OkButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::OffsetTimeDialog *ui;
    int m_offsetType = 0;
    int m_newTime = 0;
};
