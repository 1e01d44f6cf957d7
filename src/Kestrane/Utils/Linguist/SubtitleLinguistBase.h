#pragma once

#include "Subtitle/SubCtx.h"
#include "Subtitle/SubCtxAssText.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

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
    // The JSON table of per-language character classes, keyed by service code.
    static QJsonDocument readLanguageTable();
    static QString languagePattern(const QJsonDocument &table, Common::Language language);

    SubCtx::SubtitleTranslation m_translation;
    // An empty expression matches every text: that is what a language without
    // an entry, or an unreadable table, gets.
    QRegularExpression m_originalExpression;
    QRegularExpression m_translationExpression;
};
