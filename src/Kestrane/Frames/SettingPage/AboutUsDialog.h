#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutUsDialog;
}

// The About pop-up of the settings page: the maker's picture, the product's
// name and three lines of notices; a click outside closes it.
class AboutUsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutUsDialog(QWidget *parent = nullptr);
    ~AboutUsDialog() override;

private:
    std::unique_ptr<Ui::AboutUsDialog> ui;
};
