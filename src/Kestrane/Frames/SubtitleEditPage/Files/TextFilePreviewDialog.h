#pragma once

#include "Base/SubCtx.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TextFilePreviewDialog;
}

// Shows a subtitle or text file decoded with the detected encoding, lets the
// user choose another one and the document's language pair, and reports the
// choice. The file is read and decoded before the constructor returns.
class TextFilePreviewDialog : public QDialog
{
    Q_OBJECT

public:
    TextFilePreviewDialog(const QString &filePath, QWidget *parent = nullptr);
    ~TextFilePreviewDialog() override;

    // Hides the language row; decoding no longer moves the language choice.
    void setLanguageOptionsDisabled(bool disabled);
    // The encoding chosen with OK; empty when the dialog was closed otherwise.
    QString selectedCodecName() const { return m_selectedCodec; }
    // The whole file decoded with the last encoding that decoded it; empty
    // when none did.
    QString fileContent() const { return m_content; }
    // Whether the shown encoding decoded the file (false for a missing file
    // or a set neither the toolkit nor iconv can convert).
    bool contentDecoded() const { return m_decoded; }
    SubCtx::SubtitleTranslation selectedSubtitleTranslation() const;

    // What the preview shows at most of a file, in characters.
    static constexpr int PreviewLength = 5120;

private slots:
    void on_codecCombo_currentIndexChanged(const QString &codecName);
    void on_swapButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void applyCodec(const QString &codecName);
    void showContent(const QString &text);
    void guessLanguages();

    std::unique_ptr<Ui::TextFilePreviewDialog> ui;
    QString m_filePath;
    QString m_selectedCodec;
    QString m_content;
    bool m_decoded = false;
    bool m_languageOptionsDisabled = false;
};
