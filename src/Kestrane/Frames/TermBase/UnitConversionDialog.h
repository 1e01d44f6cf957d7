#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class UnitConversionDialog;
}

// Converts lengths, weights, forces, areas, volumes, fluid volumes and
// temperatures between their units as one types, and a time between seconds,
// milliseconds, a clock text and the two subtitle time formats.
class UnitConversionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UnitConversionDialog(QWidget *parent = nullptr);
    ~UnitConversionDialog() override;

    // Rewrites every time field but the source; hms is empty outside one day.
    void updateTimeEdits(int milliseconds, QLineEdit *source);

private slots:
    void on_totalSecsEdit_textEdited(const QString &text);
    void on_totalMsecsEdit_textEdited(const QString &text);
    void on_srtTimeEdit_valueChanged();
    void on_assTimeEdit_valueChanged();

private:
    std::unique_ptr<Ui::UnitConversionDialog> ui;
};
