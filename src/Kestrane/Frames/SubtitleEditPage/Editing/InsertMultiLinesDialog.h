#pragma once

#include "PageParameterDialog.h"

namespace Ui {
class InsertMultiLinesDialog;
}

// How many empty lines to insert, with which duration and whether numbered.
class InsertMultiLinesDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit InsertMultiLinesDialog(QWidget *parent = nullptr);
    ~InsertMultiLinesDialog() override;

    int lineCount() const { return m_lineCount; }           // 1 to 999
    bool needTimeDuration() const { return m_needDuration; }
    QString timeDuration() const { return m_duration; }     // "hh:mm:ss,zzz", kept even when unchecked
    bool fillOrder() const;                                 // numbered texts rather than blank ones

private slots:
    void on_setDurationCheck_stateChanged(int state);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::InsertMultiLinesDialog *ui;
    int m_lineCount = 0;
    bool m_needDuration = false;
    QString m_duration;
};
