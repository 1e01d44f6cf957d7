#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Ui {
class AssAttrEditDialog;
}

// Sets the layer, style and margins of the selected lines, the texts put
// before their translation and original, and a font override block built
// with the font chooser. It only collects values: styleAttrbutes() is the
// given map with the eight keys of the form written over it.
class AssAttrEditDialog : public QDialog
{
    Q_OBJECT

public:
    AssAttrEditDialog(const QMap<QString, QVariant> &attributes, const QStringList &styleNames,
                      QWidget *parent = nullptr);
    ~AssAttrEditDialog() override;

    QMap<QString, QVariant> styleAttrbutes() const { return m_attributes; }

    // "{\fnFamily\fsSize\b1\i0\u0\s0}" of a font, and the reverse starting
    // from the default font (tags looked for on their own, first occurrence).
    static QString fontTags(const QFont &font);
    static QFont fontFromTags(const QString &text);

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_fontSettingButton_clicked();

private:
    std::unique_ptr<Ui::AssAttrEditDialog> ui;
    QMap<QString, QVariant> m_attributes;
    QStringList m_styleNames;
};
