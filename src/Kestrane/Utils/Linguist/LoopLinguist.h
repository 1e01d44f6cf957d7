#pragma once

#include "Linguist/SubtitleLinguistBase.h"

// Both sides in one language: the event is halved, the first half going to
// the side that stands first.
class LoopLinguist : public SubtitleLinguistBase
{
public:
    explicit LoopLinguist(const SubCtx::SubtitleTranslation &translation);

    void parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text) override;
    QList<int> checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs) override;
    Common::Language guessLanguage(const QString &text) override;
};
