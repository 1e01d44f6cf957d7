#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WebDataClearOptionDialog;
}

// Asks which web data the program deletes when it quits: bit 1 the web
// storage (which logs the user out), bit 2 the image and file cache, whose
// size it shows. It only collects the choice.
class WebDataClearOptionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WebDataClearOptionDialog(QWidget *parent = nullptr);
    ~WebDataClearOptionDialog() override;

    // 0 to 3; meaningful after an accepted run only.
    int optionsForClear() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::WebDataClearOptionDialog> ui;
};
