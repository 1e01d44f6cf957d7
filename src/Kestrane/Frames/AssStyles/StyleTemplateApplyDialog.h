#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class StyleTemplateApplyDialog;
}

// The question before an SRT document is saved as ASS, with the template to
// style it by.
class StyleTemplateApplyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StyleTemplateApplyDialog(QWidget *parent = nullptr);
    ~StyleTemplateApplyDialog() override;

    QString styleTemplate() const;

private slots:
    void on_saveAsButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::StyleTemplateApplyDialog> ui;
};
