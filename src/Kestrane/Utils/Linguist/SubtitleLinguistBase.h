#pragma once

#include "Base/SubCtx.h"
#include "Base/SubCtxAssText.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

// Splits the lines of one bilingual event into translation and original for
// one language pair. Made per reading or per commit through
// SubtitleLinguistFactory; holds nothing but the pair and its expressions.
class SubtitleLinguistBase
{
public:
    explicit SubtitleLinguistBase(const SubCtx::SubtitleTranslation &translation);
    virtual ~SubtitleLinguistBase();

    // Overwrites both sides of text from the event's lines, in file order.
    virtual void parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text);
    // Indexes (ascending) of dialogs whose two texts look swapped or mis-split.
    virtual QList<int> checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs) = 0;
    virtual Common::Language guessLanguage(const QString &text) = 0;
    virtual SubCtx::SubtitleText parseSingleDialogLine(const QString &line);

protected:
    // A line with override codes, drawings, tags, "\h" and "\N" removed, trimmed.
    static QString stripped(const QString &line);
    // The same, when the caller already knows whether the line may hold codes.
    static QString stripped(const QString &line, bool mayHoldCodes);
    // The JSON table of per-language character classes, keyed by service code;
    // read once per process.
    static QJsonDocument readLanguageTable();
    static QString languagePattern(const QJsonDocument &table, Common::Language language);

    // Whether a text holds a character of the original or the translation
    // language: a match of that language's expression.
    bool matchesOriginal(const QString &text) const;
    bool matchesTranslation(const QString &text) const;

    SubCtx::SubtitleTranslation m_translation;
    // An empty expression matches every text: that is what a language without
    // an entry, or an unreadable table, gets.
    QRegularExpression m_originalExpression;
    QRegularExpression m_translationExpression;

private:
    // The table's expressions are single character classes ("[a-z\\x{4E00}]+");
    // testing a text against their ranges directly gives the same answer as
    // the expression at a fraction of the cost, which matters when a reader
    // splits every event of a large file. Patterns of any other shape keep
    // using the expression.
    struct CharacterRanges
    {
        bool usable = false;
        bool matchesEverything = false;
        QVector<QPair<uint, uint>> ranges;
        uint lowest = 0x10FFFF; // characters below it never match

        static CharacterRanges fromPattern(const QString &pattern);
        // -1 when the text is not valid UTF-16 and the expression must decide.
        int test(const QString &text) const;
    };

    static bool matches(const QString &text, const CharacterRanges &ranges, const QRegularExpression &expression);

    // One language's expression, compiled, and its character ranges.
    struct LanguageMatcher
    {
        QRegularExpression expression;
        CharacterRanges ranges;
    };
    static const LanguageMatcher &languageMatcher(Common::Language language);

    CharacterRanges m_originalRanges;
    CharacterRanges m_translationRanges;
};
