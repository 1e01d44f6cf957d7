#pragma once

#include "Base/SubCtx.h"
#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <memory>

namespace Ui {
class TranslationPropertyDialog;
}

// The language pair of the open document, starting from the one the
// application holds. It changes nothing itself; the caller stores the answer.
class TranslationPropertyDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit TranslationPropertyDialog(QWidget *parent = nullptr);
    ~TranslationPropertyDialog() override;

    // Original never -1; translation -1 for "Ignored"; the translation-first
    // flag is the held one (its check box is hidden).
    SubCtx::SubtitleTranslation subtitleTranslation() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::TranslationPropertyDialog> ui;
};
