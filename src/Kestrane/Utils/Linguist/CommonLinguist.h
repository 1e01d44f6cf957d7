#pragma once

#include "Linguist/SubtitleLinguistBase.h"

// Two unrelated languages: the event is cut where the detected language of
// the lines changes.
class CommonLinguist : public SubtitleLinguistBase
{
public:
    explicit CommonLinguist(const SubCtx::SubtitleTranslation &translation);

    void parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text) override;
    QList<int> checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs) override;
    Common::Language guessLanguage(const QString &text) override;
};
