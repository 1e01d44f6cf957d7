#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>

#include <memory>

class QComboBox;
namespace Ui {
class StyleSettingDialog;
}

// Chooses, for the selected lines, a new style attribute and new reset
// styles at the head of their translation and original. Each choice may be
// "(No modify)" where the lines differ, and "(Clear)" for the two texts.
class StyleSettingDialog : public QDialog
{
    Q_OBJECT

public:
    StyleSettingDialog(const QStringList &styleNames, const QSet<QString> &styleAttributes,
                       const QSet<QString> &translationStyles, const QSet<QString> &originalStyles,
                       QWidget *parent = nullptr);
    ~StyleSettingDialog() override;

    bool styleAttributeShouldModified() const;
    bool translationStyleShouldModified() const;
    bool originalStyleShouldModified() const;
    QString styleAttribute() const;
    // Empty: the reset code is to be removed.
    QString translationStyle() const;
    QString originalStyle() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void fill(QComboBox *combo, const QSet<QString> &values, bool withClear);

    std::unique_ptr<Ui::StyleSettingDialog> ui;
    QStringList m_styleNames;
};
