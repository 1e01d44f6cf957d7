#include "SubtitleLinguistBase.h"

#include "Linguist/LanguageHelper.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// "\p{P}" replaced by a blank, trimmed, runs of two or more blanks made one:
// two lines equal in this form differ only in punctuation and spacing.
// Written out by hand because it runs for every two-line event of a file.
QString punctuationFolded(const QString &text)
{
    QString spaced;
    spaced.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        uint code = c.unicode();
        int width = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            width = 2;
        }
        if (QChar::isPunct(code))
            spaced.append(QLatin1Char(' '));
        else
            spaced.append(text.midRef(i, width));
        i += width - 1;
    }
    const QString trimmed = spaced.trimmed();
    QString folded;
    folded.reserve(trimmed.size());
    for (int i = 0; i < trimmed.size();) {
        if (trimmed.at(i).isSpace() && i + 1 < trimmed.size() && trimmed.at(i + 1).isSpace()) {
            int j = i;
            while (j < trimmed.size() && trimmed.at(j).isSpace())
                ++j;
            folded.append(QLatin1Char(' '));
            i = j;
        } else {
            folded.append(trimmed.at(i));
            ++i;
        }
    }
    return folded;
}

} // namespace

SubtitleLinguistBase::SubtitleLinguistBase(const SubCtx::SubtitleTranslation &translation)
    : m_translation(translation)
{
    const QJsonDocument table = readLanguageTable();
    m_originalExpression.setPattern(languagePattern(table, translation.originalLanguage));
    m_translationExpression.setPattern(languagePattern(table, translation.translationLanguage));
    m_originalExpression.optimize();
    m_translationExpression.optimize();
}

SubtitleLinguistBase::~SubtitleLinguistBase() = default;

QJsonDocument SubtitleLinguistBase::readLanguageTable()
{
    QFile file(QStringLiteral(":/regex/languages.re"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonDocument();
    return QJsonDocument::fromJson(QString::fromUtf8(file.readAll()).toUtf8());
}

QString SubtitleLinguistBase::languagePattern(const QJsonDocument &table, Common::Language language)
{
    LanguageHelper::LanguageDescriptor descriptor;
    if (!LanguageHelper::instance()->findLanguageDescriptor(language, descriptor))
        return QString();
    return table.object().value(descriptor.code).toString();
}

QString SubtitleLinguistBase::stripped(const QString &line)
{
    QString copy = line;
    SubCtx::clearAssStyleForLine(copy);
    return copy;
}

SubCtx::SubtitleText SubtitleLinguistBase::parseSingleDialogLine(const QString &line)
{
    SubCtx::SubtitleText text;
    if (stripped(line).contains(m_translationExpression))
        text.translation = line;
    else
        text.original = line;
    return text;
}

void SubtitleLinguistBase::parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text)
{
    text.translation.clear();
    text.original.clear();
    if (lines.isEmpty())
        return;
    if (lines.size() == 1) {
        text = parseSingleDialogLine(lines.first());
        return;
    }

    QStringList strippedLines;
    strippedLines.reserve(lines.size());
    for (const QString &line : lines)
        strippedLines.append(stripped(line));

    // Two lines that differ only in punctuation are the same sentence twice;
    // the first one is taken as the translation whatever the pair's order.
    if (lines.size() == 2 && punctuationFolded(strippedLines.at(0)) == punctuationFolded(strippedLines.at(1))) {
        text.translation = lines.at(0);
        text.original = lines.at(1);
        return;
    }

    if (stripped(lines.join(QLatin1Char(' '))).isEmpty()) {
        text.original = lines.join(QLatin1Char('\n'));
        return;
    }

    QStringList translationLines;
    QStringList originalLines;
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty())
            continue; // blank lines are dropped from both sides
        const QString plain = trimmed.size() == lines.at(i).size() ? strippedLines.at(i) : stripped(trimmed);
        if (plain.isEmpty()) {
            // A line of codes only belongs with the text that follows it when
            // it comes before any original line.
            (originalLines.isEmpty() ? translationLines : originalLines).append(lines.at(i));
        } else if (plain.contains(m_translationExpression)) {
            translationLines.append(lines.at(i));
        } else {
            originalLines.append(lines.at(i));
        }
    }

    // Everything looked like the translation (both scripts share characters):
    // decide again by the original language's characters.
    if (originalLines.isEmpty()) {
        translationLines.clear();
        for (int i = 0; i < lines.size(); ++i) {
            const QString trimmed = lines.at(i).trimmed();
            if (trimmed.isEmpty())
                continue;
            const QString plain = trimmed.size() == lines.at(i).size() ? strippedLines.at(i) : stripped(trimmed);
            if (plain.contains(m_originalExpression))
                originalLines.append(trimmed);
            else
                translationLines.append(trimmed);
        }
    }

    text.translation = translationLines.join(QLatin1Char('\n'));
    text.original = originalLines.join(QLatin1Char('\n'));
}
