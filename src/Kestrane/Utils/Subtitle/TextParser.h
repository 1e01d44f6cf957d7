#pragma once

#include "SubtitleParserBase.h"

// Plain text without times: each line, or each block of lines between empty
// lines, or each pair of lines becomes one subtitle line; in TimeCode mode
// the text goes to the timecoded-text reader. Writing puts out each line's
// text followed by an empty line.
class TextParser : public SubtitleParserBase
{
public:
    enum ParseMode : int {
        EveryLine = 0,
        EmptyLine = 1,
        TransOriginal = 2,
        OriginalTrans = 3,
        TimeCode = 4,
    };

    TextParser();

    void setParseMode(ParseMode mode);
    ParseMode parseMode() const;
    // Frames per second handed to the timecoded-text reader; 0 lets it guess.
    void setFrameRate(double rate);
    double frameRate() const;

    bool parse(const QString &text, SubCtx::SubtitleData &document) override;
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &lines) override;
    void output(const SubCtx::SubtitleData &document, QString &text) override;

private:
    void parseEveryLine(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) const;
    void parseEmptyLine(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) const;
    void parsePairs(const QString &text, bool translationFirst,
                    QList<SubCtx::SubtitleDialog> &dialogs) const;

    ParseMode m_mode = EveryLine;
    double m_frameRate = 0;
};
