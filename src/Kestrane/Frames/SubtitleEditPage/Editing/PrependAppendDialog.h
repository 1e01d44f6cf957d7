#pragma once

#include "PageParameterDialog.h"

namespace Ui {
class PrependAppendDialog;
}

// Texts to put before and after both sides of the selected lines, or a copy
// of one side's leading override code to the other side.
class PrependAppendDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit PrependAppendDialog(QWidget *parent = nullptr);
    ~PrependAppendDialog() override;

    // 0 add text, 1 original's leading code to the translation, 2 the reverse.
    int mode() const;
    // As typed: not trimmed, line breaks kept.
    QString translationPrepend() const;
    QString translationAppend() const;
    QString originalPrepend() const;
    QString originalAppend() const;

private slots:
    void on_addTextRadio_toggled(bool checked);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::PrependAppendDialog *ui;
};
