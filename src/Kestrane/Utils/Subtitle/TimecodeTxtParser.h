#pragma once

#include "SubtitleParserBase.h"

// Reads text laid out freely around timecodes ("00:00:01:12", "00;00;01;12",
// "[00:00:01.12]", "00:00:01,500"). Timecodes pair up as in and out; a
// line's text is what follows its pair, or what stands between in and out.
// Whether a duration code follows each pair and whether running numbers
// stand before the codes is worked out from the text. One object reads one
// text: the layout it detects stays set.
class TimecodeTxtParser : public SubtitleParserBase
{
public:
    // frameRate: frames per second of the codes, 0 when not known; a rate at
    // or below the largest frame number found is replaced by a guess.
    explicit TimecodeTxtParser(double frameRate = 0);

    bool parse(const QString &text, SubCtx::SubtitleData &document) override;
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &lines) override;
    // The lines' texts, each followed by an empty line; no times.
    void output(const SubCtx::SubtitleData &document, QString &text) override;

private:
    struct STimeCode
    {
        int start = 0; // position of its first character in the joined text
        int end = 0;   // position just after it
        QString text;
    };

    void preprocessParse(const QString &text, QStringList &lines);
    QStringList delSpaceLines(const QString &text, bool lastText) const;
    void frameToMesc(QList<SubCtx::SubtitleDialog> &dialogs, QList<STimeCode> &codes) const;

    double frameRate = 0;
    bool threeCodesPerLine = false;
    bool numberedLines = false;
};
