#pragma once

#include "CCProcessCommand.h"
#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <memory>

namespace Ui {
class CCOptionDialog;
}

// The options of the closed-caption clean-up; every use starts from the
// defaults. Two check boxes are worded as the negatives of their fields.
class CCOptionDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit CCOptionDialog(QWidget *parent = nullptr);
    ~CCOptionDialog() override;

    CCProcessCommand::ProcessOption processOption() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::CCOptionDialog> ui;
};
