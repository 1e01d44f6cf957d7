/*
 * Overrides the base class's parsing by language with fixed behaviour that ignores languages.
 */
#pragma once

#include "Linguist/SubtitleLinguistBase.h"

// A document without translation: every line is the original.
class NoTranslationLinguist : public SubtitleLinguistBase
{
public:
    explicit NoTranslationLinguist(const SubCtx::SubtitleTranslation &translation);

    // Overwrites both sides of text; an empty list leaves both empty.
    void parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text) override;
    QList<int> checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs) override;
    Common::Language guessLanguage(const QString &text) override;
};
