#pragma once

#include "Base/Language.h"
#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <memory>

namespace Ui {
class TermBaseLanguagesEdit;
}

// Asks the languages of a text or xlsx term base and, for xlsx, the column
// of each field. The answers are read after an accepted run.
class TermBaseLanguagesEdit : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit TermBaseLanguagesEdit(QWidget *parent = nullptr);
    ~TermBaseLanguagesEdit() override;

    void setXlsxSettingVisible(bool visible);
    // A language no item carries leaves that combo as it is.
    void setPresetLanguages(Common::Language original, Common::Language translation);
    // Columns of original, translation, category, remark, reference: 1 for
    // A to 10 for J, 0 for none.
    QList<int> xlsxColumnOrder() const;
    // The chosen columns, "none" aside, are all different.
    bool checkXlsxColumnOrder() const;
    // English and Chinese until OK is pressed.
    Common::Language originalLanguage() const { return m_originalLanguage; }
    Common::Language translationLanguage() const { return m_translationLanguage; }

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void init();

    std::unique_ptr<Ui::TermBaseLanguagesEdit> ui;
    Common::Language m_originalLanguage = Common::English;
    Common::Language m_translationLanguage = Common::Chinese;
    bool m_xlsxVisible = false;
};
