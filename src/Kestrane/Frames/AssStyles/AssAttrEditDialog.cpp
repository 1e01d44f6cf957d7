/*
 * Fills a small form from an attribute map and, on Ok, writes the form back over that map for the
 * caller to read. The font text is a two-way path: the chooser starts from the tags found in the
 * text, and the accepted font is turned back into a tag block. Cancelling either dialog leaves
 * what it would have changed as it was.
 */
#include "AssStyles/AssAttrEditDialog.h"
#include "ui_AssAttrEditDialog.h"

#include <QFontDialog>
#include <QListView>
#include <QRegularExpression>

namespace {

// Text that is empty, not a decimal number or too large for an int counts as 0, so "12a" gives 0
// and not 12.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The digits right after the first "\tag"; empty without them.
QString tagDigits(const QString &text, const QString &tag)
{
    // The backslash is part of the search, so "s" is not found inside "\fs20"; "\bord2" is found
    // for "b" but yields no digits.
    const int at = text.indexOf(QLatin1Char('\\') + tag);
    if (at < 0)
        return QString();
    // Skips the backslash and the tag name: in "{\fs20}" at is 1, end starts at 4 and stops at 6,
    // giving "20".
    int end = at + 1 + tag.size();
    const int from = end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return text.mid(from, end - from);
}

} // namespace

AssAttrEditDialog::AssAttrEditDialog(const QMap<QString, QVariant> &attributes, const QStringList &styleNames,
                                     QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssAttrEditDialog>())
    , m_attributes(attributes)
    , m_styleNames(styleNames)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->styleCombo->setView(new QListView(ui->styleCombo));
    ui->styleCombo->addItems(m_styleNames);
    ui->layerEdit->setText(m_attributes.value(QStringLiteral("Layer")).toString());
    ui->marginLEdit->setText(m_attributes.value(QStringLiteral("MarginL")).toString());
    ui->marginREdit->setText(m_attributes.value(QStringLiteral("MarginR")).toString());
    ui->marginVEdit->setText(m_attributes.value(QStringLiteral("MarginV")).toString());
    ui->styleCombo->setCurrentText(m_attributes.value(QStringLiteral("Style")).toString());
}

// Defined here, where the Ui class is complete, because unique_ptr needs that to delete it.
AssAttrEditDialog::~AssAttrEditDialog() = default;

QString AssAttrEditDialog::fontTags(const QFont &font)
{
    const auto bit = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("{\\fn%1\\fs%2\\b%3\\i%4\\u%5\\s%6}")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(bit(font.bold()), bit(font.italic()), bit(font.underline()), bit(font.strikeOut()));
}

QFont AssAttrEditDialog::fontFromTags(const QString &text)
{
    QFont font;
    const QRegularExpressionMatch family =
        QRegularExpression(QStringLiteral("\\\\fn([^\\\\}]+)[\\\\}]")).match(text);
    // Only the first \fn counts: in "{\fn\fs20}{\fnArial}" the match lies in the second block, so
    // the default family stays.
    const int fnAt = text.indexOf(QLatin1String("\\fn"));
    if (family.hasMatch() && family.capturedStart() == fnAt)
        font.setFamily(family.captured(1));
    const QString size = tagDigits(text, QStringLiteral("fs"));
    if (!size.isEmpty() && size.toInt() > 0)
        font.setPointSize(size.toInt());
    const auto flag = [&text](const char *tag, void (QFont::*set)(bool), QFont &target) {
        const QString digits = tagDigits(text, QLatin1String(tag));
        // Without digits the default font's setting stays; a number other than "0" switches it on,
        // so \b700 is bold.
        if (!digits.isEmpty())
            (target.*set)(digits != QLatin1String("0"));
    };
    flag("b", &QFont::setBold, font);
    flag("i", &QFont::setItalic, font);
    flag("u", &QFont::setUnderline, font);
    flag("s", &QFont::setStrikeOut, font);
    return font;
}

void AssAttrEditDialog::on_fontSettingButton_clicked()
{
    bool accepted = false;
    // The accepted font replaces the whole text, not just its font tags.
    const QFont font = QFontDialog::getFont(&accepted, fontFromTags(ui->fontStyleEdit->text()), this);
    if (accepted)
        ui->fontStyleEdit->setText(fontTags(font));
}

void AssAttrEditDialog::on_okButton_clicked()
{
    // Numbers go in as int even where the map held text; keys outside the form stay untouched.
    m_attributes.insert(QStringLiteral("Layer"), wholeNumber(ui->layerEdit->text()));
    m_attributes.insert(QStringLiteral("Style"), ui->styleCombo->currentText());
    m_attributes.insert(QStringLiteral("MarginL"), wholeNumber(ui->marginLEdit->text()));
    m_attributes.insert(QStringLiteral("MarginR"), wholeNumber(ui->marginREdit->text()));
    m_attributes.insert(QStringLiteral("MarginV"), wholeNumber(ui->marginVEdit->text()));
    m_attributes.insert(QStringLiteral("TranslationTextStyle"), ui->transStyleEdit->text());
    m_attributes.insert(QStringLiteral("OriginalTextStyle"), ui->originStyleEdit->text());
    m_attributes.insert(QStringLiteral("FontStyle"), ui->fontStyleEdit->text());
    accept();
}

void AssAttrEditDialog::on_closeButton_clicked()
{
    reject();
}
