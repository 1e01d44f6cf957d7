#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class SubTaskEditDialog;
}

// Edits the name, video and subtitle of one sub task of a batch.
class SubTaskEditDialog : public QDialog
{
    Q_OBJECT

public:
    struct SubTaskAttribute
    {
        QString name; // never empty once the dialog has been accepted
        QString videoFile;
        QString subtitleFile;
    };

    explicit SubTaskEditDialog(QWidget *parent = nullptr);
    ~SubTaskEditDialog() override;

    void preset(const SubTaskAttribute &attribute);
    SubTaskAttribute subTaskAttribute() const { return m_attribute; }

private slots:
    void on_videoBrowseButton_clicked();
    void on_subtitleBrowseButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::SubTaskEditDialog> ui;
    SubTaskAttribute m_attribute;
};
