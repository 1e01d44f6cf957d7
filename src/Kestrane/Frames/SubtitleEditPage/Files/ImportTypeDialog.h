#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ImportTypeDialog;
}

// Asks how the lines of a plain-text file become subtitle lines. The answer
// is the text reader's parse mode (TextParser::ParseMode).
class ImportTypeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportTypeDialog(QWidget *parent = nullptr);
    ~ImportTypeDialog() override;

    // The mode stored by OK; 0 when the dialog was closed without OK.
    int parseMode() const { return m_mode; }

private slots:
    void on_okButton_clicked();

private:
    std::unique_ptr<Ui::ImportTypeDialog> ui;
    int m_mode = 0;
};
