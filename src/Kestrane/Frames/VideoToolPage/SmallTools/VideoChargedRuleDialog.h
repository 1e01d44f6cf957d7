#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class VideoChargedRuleDialog;
}

// Edits the two boundaries of the charged-duration rule. It holds them only
// in its spin boxes: the owner passes the current values in and reads the
// accepted ones out.
class VideoChargedRuleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VideoChargedRuleDialog(QWidget *parent = nullptr);
    ~VideoChargedRuleDialog() override;

    void setBoundaries(int ignoredBoundary, int halfOneBoundary);
    int ignoredBoundary() const;
    int halfOneBoundary() const;

public slots:
    void updateDescription();

private slots:
    void on_ignoredSpin_valueChanged(int value);
    void on_halfOneSpin_valueChanged(int value);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::VideoChargedRuleDialog> ui;
};
