#pragma once

#include "Linguist/SubtitleLinguistBase.h"

// Chinese with Japanese: kana tell the Japanese lines apart.
class ChAndJpLinguist : public SubtitleLinguistBase
{
public:
    explicit ChAndJpLinguist(const SubCtx::SubtitleTranslation &translation);

    QList<int> checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs) override;
    Common::Language guessLanguage(const QString &text) override;
    SubCtx::SubtitleText parseSingleDialogLine(const QString &line) override;
};
