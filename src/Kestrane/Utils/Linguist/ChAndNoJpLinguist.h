#pragma once

#include "Linguist/SubtitleLinguistBase.h"

#include <QHash>

// Chinese with any language but Japanese: Chinese ideographs and the other
// language's script tell the lines apart.
class ChAndNoJpLinguist : public SubtitleLinguistBase
{
public:
    explicit ChAndNoJpLinguist(const SubCtx::SubtitleTranslation &translation);

    QList<int> checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs) override;
    Common::Language guessLanguage(const QString &text) override;

    // Whether the text holds characters of the language's script; false for
    // a language without a descriptor.
    bool textContainLanguageChars(const QString &text, Common::Language language) const;

private:
    QJsonDocument m_languageTable;
    // Expressions built from the table, one per language asked about: the
    // check runs over every dialog of a document.
    mutable QHash<Common::Language, QRegularExpression> m_languageExpressions;
};
