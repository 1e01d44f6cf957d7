#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QString>

// What the compare-and-mix tool does without a window: reading a side,
// pairing rows i with i and measuring how far they differ, cutting a row's
// time span among split pieces, mixing two sides into one bilingual
// document, and writing a side or the mix. Nothing here asks the user;
// failures come back as a sentence. Any thread.
class SubtitleCompare
{
public:
    SubtitleCompare() = delete;

    // The part of a side's row that goes into the mix; the numbers are the
    // tool's selection combo indexes.
    enum Selection { All = 0, Translation = 1, Original = 2, LeadingAssCode = 3, None = 4 };
    enum TimesSource { LeftTimes = 0, RightTimes = 1 };
    // LeftUp: the left part becomes the translation, which the writer puts
    // on the upper line; LeftDown: the right part does.
    enum MixMode { LeftUp = 0, LeftDown = 1 };

    struct MixOptions
    {
        Selection leftSelection = All;
        Selection rightSelection = All;
        TimesSource times = LeftTimes;
        MixMode mode = LeftUp;
    };

    struct RowDifference
    {
        int similarity = 100; // percent, 0..100
        int startDiffMs = 0;  // right start - left start
        int endDiffMs = 0;    // right end - left end
    };
    // A similarity at or below this is marked on the right table.
    static constexpr int MarkedSimilarity = 20;

    // The similarity in percent of two texts as a viewer reads them (ASS
    // codes, tags, "\h" and "\N" removed, trimmed), from their edit
    // distance against the longer one. Two texts empty after the clean-up
    // are alike: 100.
    static int similarity(QString left, QString right);
    static RowDifference difference(const SubCtx::SubtitleDialog &left, bool leftTranslationFirst,
                                    const SubCtx::SubtitleDialog &right, bool rightTranslationFirst);

    // How a side is read: the encoding the preview chose (empty detects
    // it), its language pair, and for a ".txt" file the import mode
    // (TextParser::ParseMode).
    struct ReadChoice
    {
        QString codecName;
        SubCtx::SubtitleTranslation translation;
        int textParseMode = 0;
    };
    struct ReadOutcome
    {
        SubCtx::SubtitleData document;
        // Empty, or one sentence when the file read only in part or gave no
        // line although it holds text: saving such a side would write the
        // loss over the file.
        QString warning;
    };
    // False with the reason when the file cannot be read or decoded.
    static bool readSide(const QString &path, const ReadChoice &choice, ReadOutcome &out, QString *error);

    // The pieces of a split row with their times: the span is shared by the
    // length of each piece's joined text (equally when all are empty), each
    // piece starts 1 ms after its predecessor ends, the last ends at the
    // row's end, and no piece ends before it starts, even when the row is
    // shorter than its pieces.
    static QList<SubCtx::SubtitleDialog> splitRow(const SubCtx::SubtitleDialog &row,
                                                  const QList<SubCtx::SubtitleText> &pieces);

    // Same number of rows, and each with the same start and end on both sides.
    static bool timesIdentical(const QList<SubCtx::SubtitleDialog> &left,
                               const QList<SubCtx::SubtitleDialog> &right);

    static QString selectedPart(const SubCtx::SubtitleDialog &row, bool translationFirst, Selection selection);

    // The left document's header (type, script and custom info, styles)
    // with one event per row position; the shorter side is padded with
    // empty tagged rows. Each event copies the right row's fields.
    static SubCtx::SubtitleData mix(const SubCtx::SubtitleData &left, bool leftTranslationFirst,
                                    const QList<SubCtx::SubtitleDialog> &right, bool rightTranslationFirst,
                                    const MixOptions &options);

    // Writes a side back to its own file: the writer of the path's suffix
    // (SRT for ".txt" and anything unknown), the side's line order, UTF-8
    // behind the byte-order mark, atomically. False with the reason.
    static bool saveSide(const QString &path, const SubCtx::SubtitleData &document,
                         const SubCtx::SubtitleTranslation &translation, QString *error);
    // Writes the mix with the writer of the path's type, translation lines first.
    static bool writeMix(const QString &path, const SubCtx::SubtitleData &mixed, QString *error);
};
