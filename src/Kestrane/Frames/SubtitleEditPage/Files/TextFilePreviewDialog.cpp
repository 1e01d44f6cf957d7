/*
 * Decodes a file, previews its head and guesses its language pair, so that the user can correct
 * both before the file is used. The constructor detects the encoding and shows the text; a later
 * change of the encoding combo goes through applyCodec. Both ways end in showContent, which stores
 * the whole text and, unless the language options are disabled, starts a new guess. The guess sets
 * the language combos, and the caller reads the result from them and from the encoding stored by
 * OK.
 */
#include "TextFilePreviewDialog.h"
#include "ui_TextFilePreviewDialog.h"

#include "Core/TextCodecDetector.h"
#include "Linguist/LanguageHelper.h"
#include "Linguist/TranslationGuess.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QListView>

namespace {

// The language guess samples lines; reading a huge file whole for it would
// hold the window for seconds, so only its head is parsed.
constexpr int GuessSampleLength = 256 * 1024;

QString guessSample(const QString &content)
{
    if (content.size() <= GuessSampleLength)
        return content;
    // Cut at a blank line so the last block is whole.
    int cut = content.lastIndexOf(QLatin1String("\n\n"), GuessSampleLength);
    // The limit is 262144 characters. A blank line found at 262100 keeps 262100 of them; when none
    // is found, or only at position 0, the cut falls at the limit itself.
    return content.left(cut > 0 ? cut : GuessSampleLength);
}

} // namespace

TextFilePreviewDialog::TextFilePreviewDialog(const QString &filePath, QWidget *parent)
    : QDialog(parent), ui(new Ui::TextFilePreviewDialog), m_filePath(filePath)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (QComboBox *combo : {ui->codecCombo, ui->fromLangCombo, ui->toLangCombo, ui->lineAlignCombo})
        combo->setView(new QListView(combo));

    ui->lineAlignLabel->hide();
    ui->lineAlignCombo->hide();
    ui->lineAlignCombo->addItems({tr("Translation line first(common)"), tr("Original line first")});

    // -1 is the language id reported for "Ignored". This extra first entry puts each language one
    // place later here than in the original list, and on_swapButton_clicked counts on that.
    ui->toLangCombo->addItem(tr("Ignored"), -1);
    for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages()) {
        ui->fromLangCombo->addItem(language.name, int(language.id));
        ui->toLangCombo->addItem(language.name, int(language.id));
    }

    // Filled with signals blocked: decoding the file once per entry would
    // only be thrown away.
    const QStringList codecs = {"UTF-8", "GB18030", "BIG5", "Shift-JIS", "EUC-JP",
                                "EUC-KR", "ISO-2022-JP", "ISO-2022-KR", "UTF-16LE", "UTF-16BE",
                                "UTF-32LE", "UTF-32BE", "WINDOWS-1250", "WINDOWS-1252", "WINDOWS-1254"};
    QString detectedText;
    const QString detected = TextCodecDetector::fileToString(filePath, detectedText);
    {
        const QSignalBlocker blocker(ui->codecCombo);
        ui->codecCombo->addItems(codecs);
        if (!codecs.contains(detected, Qt::CaseInsensitive))
            ui->codecCombo->addItem(detected);
        int index = ui->codecCombo->findText(detected, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->codecCombo->setCurrentIndex(index >= 0 ? index : 0);
    }
    // The detection has decoded the file already; decoding it again with the
    // same name would give the same text.
    if (!detected.isEmpty() && ui->codecCombo->currentText() == detected)
        showContent(detectedText);
    else
        applyCodec(ui->codecCombo->currentText());
    ui->autoDetectInfo->setText(tr("Detected encoding: %1").arg(detected));
}

TextFilePreviewDialog::~TextFilePreviewDialog() = default;

// The constructor has already made one guess by the time this can be called. That guess stays in
// the hidden combos, and selectedSubtitleTranslation still reports it.
void TextFilePreviewDialog::setLanguageOptionsDisabled(bool disabled)
{
    m_languageOptionsDisabled = disabled;
    ui->languageFrame->setVisible(!disabled);
}

SubCtx::SubtitleTranslation TextFilePreviewDialog::selectedSubtitleTranslation() const
{
    SubCtx::SubtitleTranslation translation;
    translation.originalLanguage = ui->fromLangCombo->currentData().toInt();
    translation.translationLanguage = ui->toLangCombo->currentData().toInt();
    // The line order combo is hidden by the constructor with its first entry current, so this is
    // true unless something selects the other entry.
    translation.translationFirst = ui->lineAlignCombo->currentIndex() == 0;
    return translation;
}

void TextFilePreviewDialog::on_codecCombo_currentIndexChanged(const QString &codecName)
{
    applyCodec(codecName);
}

void TextFilePreviewDialog::applyCodec(const QString &codecName)
{
    QString text;
    if (!TextCodecDetector::fileToStringWithCodec(m_filePath, codecName.toLatin1(), text)) {
        // The preview keeps what the last working encoding showed; the caller
        // learns through contentDecoded that this one does not read the file.
        m_decoded = false;
        return;
    }
    showContent(text);
}

void TextFilePreviewDialog::showContent(const QString &text)
{
    m_decoded = true;
    m_content = text;
    // Only the preview is shortened: of 6000 characters it shows 5120 and the marker, while
    // m_content keeps all 6000 for fileContent and the guess.
    if (m_content.size() > PreviewLength)
        ui->contentEdit->setPlainText(m_content.left(PreviewLength) + QStringLiteral("(omitted...)"));
    else
        ui->contentEdit->setPlainText(m_content);
    // Each successful decoding guesses again, since another encoding can turn the same bytes into
    // another language; this replaces languages picked by hand.
    if (!m_languageOptionsDisabled)
        guessLanguages();
}

void TextFilePreviewDialog::guessLanguages()
{
    // The file decides the parser, but the parser is given the text just decoded, so the guess
    // follows the encoding now chosen.
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(m_filePath));
    SubCtx::SubtitleTranslation none;
    none.originalLanguage = Common::NoLanguage;
    none.translationLanguage = Common::NoLanguage;
    none.translationFirst = true;
    parser->setSubtitleTranslation(none);
    SubCtx::SubtitleData document;
    parser->parse(guessSample(m_content), document);

    Common::Language original = Common::NoLanguage;
    Common::Language translation = Common::NoLanguage;
    SubCtx::guessTranslation(document.dialogs, original, translation);

    const int from = ui->fromLangCombo->findData(int(original));
    // A language missing from the list falls back to the first entry, as the combo would otherwise
    // have no selection and report id 0.
    ui->fromLangCombo->setCurrentIndex(from >= 0 ? from : 0);
    // A translation equal to the original means a single language, so the translation is set to
    // "Ignored".
    if (translation == Common::NoLanguage || translation == original) {
        ui->toLangCombo->setCurrentIndex(0);
    } else {
        const int to = ui->toLangCombo->findData(int(translation));
        ui->toLangCombo->setCurrentIndex(to >= 0 ? to : 0);
    }
}

void TextFilePreviewDialog::on_swapButton_clicked()
{
    // Only the translation list has the "Ignored" entry, hence the offset.
    const int to = ui->toLangCombo->currentIndex();
    // "Ignored" has no counterpart in the original list, so there is nothing to swap.
    if (to <= 0)
        return;
    const int from = ui->fromLangCombo->currentIndex();
    // With original at 0 and translation at 3, the original moves to 2 and the translation to 1.
    // Both indexes are read before either combo changes.
    ui->fromLangCombo->setCurrentIndex(to - 1);
    ui->toLangCombo->setCurrentIndex(from + 1);
}

void TextFilePreviewDialog::on_okButton_clicked()
{
    // The encoding is stored only here, so selectedCodecName stays empty when the dialog is
    // rejected.
    m_selectedCodec = ui->codecCombo->currentText();
    accept();
}

void TextFilePreviewDialog::on_closeButton_clicked()
{
    reject();
}
