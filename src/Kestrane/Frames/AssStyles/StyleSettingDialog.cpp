/*
 * Offers three style fields, each in a combo box that can also leave its field as it is. Every
 * combo item carries a pair, a modify flag and a style name, written by fill and read back by the
 * getters from the selected item. The dialog itself changes no subtitle data, so a caller must
 * check each flag before using its value.
 */
#include "AssStyles/StyleSettingDialog.h"
#include "ui_StyleSettingDialog.h"

#include <QListView>

namespace {

// The flag keeps two empty values apart: true with an empty name clears the style, false leaves it
// alone.
QVariant choice(bool modify, const QString &value)
{
    return QVariantList{modify, value};
}

bool shouldModify(const QComboBox *combo)
{
    // With no current item the list is empty, and value(0) gives an invalid variant that reads as
    // false.
    return combo->currentData().toList().value(0).toBool();
}

QString value(const QComboBox *combo)
{
    return combo->currentData().toList().value(1).toString();
}

} // namespace

StyleSettingDialog::StyleSettingDialog(const QStringList &styleNames, const QSet<QString> &styleAttributes,
                                       const QSet<QString> &translationStyles, const QSet<QString> &originalStyles,
                                       QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::StyleSettingDialog>())
    , m_styleNames(styleNames)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    fill(ui->styleAttrCombo, styleAttributes, false);
    fill(ui->transStyleCombo, translationStyles, true);
    fill(ui->originalStyleCombo, originalStyles, true);
}

StyleSettingDialog::~StyleSettingDialog() = default;

void StyleSettingDialog::fill(QComboBox *combo, const QSet<QString> &values, bool withClear)
{
    combo->setView(new QListView(combo));
    for (const QString &name : qAsConst(m_styleNames))
        combo->addItem(name, choice(true, name));
    // A single common value is preselected. With style names A and B, the set {C} appends C at
    // index 2 and selects it, while {A, B} or an empty set selects "(No modify)" at index 2.
    if (values.size() == 1) {
        const QString common = *values.cbegin();
        int index = -1;
        for (int i = 0; i < combo->count() && index < 0; ++i)
            if (combo->itemText(i) == common)
                index = i;
        if (index < 0) {
            combo->addItem(common, choice(true, common));
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
    } else {
        combo->addItem(tr("(No modify)"), choice(false, QString()));
        combo->setCurrentIndex(combo->count() - 1);
    }
    // Added after the selection is made, so it is never the preselected entry.
    if (withClear)
        combo->addItem(tr("(Clear)"), choice(true, QString()));
}

bool StyleSettingDialog::styleAttributeShouldModified() const
{
    return shouldModify(ui->styleAttrCombo);
}

bool StyleSettingDialog::translationStyleShouldModified() const
{
    return shouldModify(ui->transStyleCombo);
}

bool StyleSettingDialog::originalStyleShouldModified() const
{
    return shouldModify(ui->originalStyleCombo);
}

QString StyleSettingDialog::styleAttribute() const
{
    return value(ui->styleAttrCombo);
}

QString StyleSettingDialog::translationStyle() const
{
    return value(ui->transStyleCombo);
}

QString StyleSettingDialog::originalStyle() const
{
    return value(ui->originalStyleCombo);
}

void StyleSettingDialog::on_okButton_clicked()
{
    accept();
}

void StyleSettingDialog::on_cancelButton_clicked()
{
    reject();
}
