#pragma once

#include <QObject>

#include <memory>

class SubtitleEditPage;
class TermsCheckDialog;
class UnitConversionDialog;

// The editing page's small text tools: the terms check and the unit
// converter (tool windows kept for the page's life once first opened), the closed-caption
// clean-up with its options, and the project label, whose click sets the
// document's language pair while no cloud task is open.
class PageTermTools : public QObject
{
    Q_OBJECT

public:
    // Owned by the page; no QObject parent.
    explicit PageTermTools(SubtitleEditPage *page);
    ~PageTermTools() override;

    // Built at their first use, so the page starts without them.
    TermsCheckDialog *termsCheckDialog();
    UnitConversionDialog *unitConversionDialog();

public slots:
    void on_termsCheckButton_clicked();
    void onUnitConvClicked();
    void on_ccProcessButton_clicked();
    // The language pair asked with the translation properties dialog.
    void editTranslationProperty();
    // The pair in the settings was set elsewhere: label, editors, state.
    void onLanguagePairChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SubtitleEditPage *m_page;
    std::unique_ptr<TermsCheckDialog> m_termsCheckDialog;
    std::unique_ptr<UnitConversionDialog> m_unitConversionDialog;
};
