#pragma once

#include "Subtitle/SubtitleParserBase.h"

// SubRip: numbered blocks of an index line, a time line and text lines.
// The index line carries the program's tag mark: a block numbered its own
// position (counted from 1) plus 10000 is tagged.
class SrtParser : public SubtitleParserBase
{
public:
    SrtParser();

    // Always true; lines that fit no rule are skipped.
    bool parse(const QString &text, SubCtx::SubtitleData &document) override;
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) override;
    void output(const SubCtx::SubtitleData &document, QString &text) override;
    QString toPlainSubtitle(const QString &text) override;
};
