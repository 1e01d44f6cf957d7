#pragma once

#include "PageParameterDialog.h"

namespace Ui {
class ExtendTimeDialog;
}

// The time to add to the ends of the selected lines; 0 unless OK was pressed.
class ExtendTimeDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    // The start time handed in is not shown: the field starts at 0.
    ExtendTimeDialog(int startTime, QWidget *parent = nullptr);
    ~ExtendTimeDialog() override;

    int time() const { return m_time; } // ms

private slots:
    void on_OkButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::ExtendTimeDialog *ui;
    int m_time = 0;
};
