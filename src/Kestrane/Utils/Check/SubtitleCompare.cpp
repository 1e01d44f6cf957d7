/*
 * Reads subtitle files, compares and mixes their rows, and writes the results, all in static
 * functions without shared state. The caller holds the documents: readSide fills one per side,
 * difference and timesIdentical compare their rows, mix builds a new document from both, and
 * saveSide or writeMix puts a document on disk. Wherever a row's two texts are joined into one,
 * the translation-first flags say which of them leads.
 */
#include "SubtitleCompare.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Subtitle/SubtitleFileIO.h"
#include "Subtitle/TextParser.h"
#include "Text/TextHelper.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SubtitleCompare", text);
}

} // namespace

// Takes its texts by value because the clean-up edits them in place. One differing character in
// texts of four gives 100 - 1 * 100 / 4 = 75.
int SubtitleCompare::similarity(QString left, QString right)
{
    SubCtx::clearAssStyleForLine(left);
    SubCtx::clearAssStyleForLine(right);
    const int longest = std::max(left.size(), right.size());
    // Nothing left to read on either side: the viewer sees the same (empty) line.
    if (longest == 0)
        return 100;
    const int distance = TextHelper::calEditDistance(left, right);
    const float value = 100.0f - float(distance) * 100.0f / float(longest);
    // The cast cuts the fraction, so one difference in three characters, 66.67, counts as 66.
    return qBound(0, int(value), 100);
}

// Each side is joined in its own language order, so rows holding the same two texts can still
// score below 100 when the flags differ. A positive time difference means the right row is later.
SubtitleCompare::RowDifference SubtitleCompare::difference(const SubCtx::SubtitleDialog &left,
                                                           bool leftTranslationFirst,
                                                           const SubCtx::SubtitleDialog &right,
                                                           bool rightTranslationFirst)
{
    RowDifference result;
    result.similarity = similarity(SubCtx::joinSubtitleText(left.text, leftTranslationFirst),
                                   SubCtx::joinSubtitleText(right.text, rightTranslationFirst));
    result.startDiffMs = right.start - left.start;
    result.endDiffMs = right.end - left.end;
    return result;
}

// Checks, reads, decodes and parses in that order and stops at the first failure. `out` is
// assigned only at the very end, so after a false return it still holds what the caller had in it.
bool SubtitleCompare::readSide(const QString &path, const ReadChoice &choice, ReadOutcome &out, QString *error)
{
    const QString refusal = SubtitleFileIO::checkOpenable(path);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    QByteArray bytes;
    if (!FileHelper::readWholeFile(path, bytes, error))
        return false;
    QString text;
    if (!SubtitleFileIO::decodeBytes(bytes, choice.codecName, text, nullptr, error))
        return false;

    ReadOutcome result;
    QList<SubCtx::ParseError> errors;
    if (FileHelper::isTextFile(path)) {
        TextParser reader;
        reader.setSubtitleTranslation(choice.translation);
        // The mode arrives as a plain int; bounding it first keeps the cast within the range that
        // ends at TimeCode.
        reader.setParseMode(TextParser::ParseMode(qBound(0, choice.textParseMode, int(TextParser::TimeCode))));
        reader.parse(text, result.document);
        errors = reader.parseErrors();
    } else {
        SubtitleFileIO::ReadResult read;
        if (!SubtitleFileIO::parseSubtitle(path, text, &choice.translation, read, error))
            return false;
        result.document = read.document;
        errors = read.errors;
    }
    result.warning = SubtitleFileIO::partialReadWarning(errors);
    // Covers files that parse without an error yet give no row. A warning about a partial read
    // takes precedence, and a file of nothing but white space gets none.
    if (result.warning.isEmpty() && result.document.dialogs.isEmpty() && !text.trimmed().isEmpty())
        result.warning = tr("No subtitle line could be read from %1.").arg(QDir::toNativeSeparators(path));
    out = std::move(result);
    return true;
}

// Example: a row 1000..3000 with pieces whose joined lengths are 3 and 1. The first gets 3/4 of
// the 2000 ms and becomes 1000..2500, the second becomes 2501..3000. No pieces give an empty list.
QList<SubCtx::SubtitleDialog> SubtitleCompare::splitRow(const SubCtx::SubtitleDialog &row,
                                                        const QList<SubCtx::SubtitleText> &pieces)
{
    QList<SubCtx::SubtitleDialog> result;
    if (pieces.isEmpty())
        return result;
    qint64 total = 0;
    for (const SubCtx::SubtitleText &piece : pieces)
        total += SubCtx::joinSubtitleText(piece, true).size();
    const double duration = double(row.end) - double(row.start);
    // A row whose end lies before its start still gives pieces that run forwards.
    const int limit = std::max(row.start, row.end);
    int start = row.start;
    for (int i = 0; i < pieces.size(); ++i) {
        SubCtx::SubtitleDialog part = row;
        // Each piece starts as a copy of the row, so the id and the text history are reset;
        // otherwise all pieces would share the row's id and past.
        part.id = 0;
        part.text = pieces.at(i);
        part.textHistory.clear();
        // The 1 ms step can carry the start past the limit. A row 0..1 with three empty pieces
        // gives 0..0, 1..1 and 1..1.
        part.start = std::min(start, limit);
        // The last piece takes the limit itself, so milliseconds lost when the shares were cut to
        // whole numbers do not leave a gap at the end.
        if (i == pieces.size() - 1) {
            part.end = limit;
        } else {
            // With every piece empty there is no length to share by: equal shares.
            const double share = total > 0 ? double(SubCtx::joinSubtitleText(pieces.at(i), true).size()) / double(total)
                                           : 1.0 / double(pieces.size());
            const int end = int(double(start) + share * duration);
            // The lower bound matters for a reversed row, whose duration is negative: 1000..500
            // has the limit 1000, and all its pieces become 1000..1000 instead of running
            // backwards.
            part.end = std::min(std::max(end, part.start), limit);
        }
        start = part.end + 1;
        result.append(part);
    }
    return result;
}

// Compares exactly, without tolerance, and ignores the texts. Two empty lists are identical.
bool SubtitleCompare::timesIdentical(const QList<SubCtx::SubtitleDialog> &left,
                                     const QList<SubCtx::SubtitleDialog> &right)
{
    if (left.size() != right.size())
        return false;
    for (int i = 0; i < left.size(); ++i) {
        if (left.at(i).start != right.at(i).start || left.at(i).end != right.at(i).end)
            return false;
    }
    return true;
}

// The language order matters only for All and LeadingAssCode, which work on the joined text. None,
// like a value outside the enum, gives an empty string.
QString SubtitleCompare::selectedPart(const SubCtx::SubtitleDialog &row, bool translationFirst, Selection selection)
{
    switch (selection) {
    case All:
        return SubCtx::joinSubtitleText(row.text, translationFirst);
    case Translation:
        return row.text.translation;
    case Original:
        return row.text.original;
    case LeadingAssCode:
        return SubCtx::pickLeadingAssCode(SubCtx::joinSubtitleText(row.text, translationFirst));
    case None:
        break;
    }
    return QString();
}

SubCtx::SubtitleData SubtitleCompare::mix(const SubCtx::SubtitleData &left, bool leftTranslationFirst,
                                          const QList<SubCtx::SubtitleDialog> &right, bool rightTranslationFirst,
                                          const MixOptions &options)
{
    SubCtx::SubtitleData result = left;
    result.dialogs.clear();
    // Comments belong to the left file's lines, which the mix does not keep.
    result.commentEvents.clear();

    QList<SubCtx::SubtitleDialog> leftRows = left.dialogs;
    QList<SubCtx::SubtitleDialog> rightRows = right;
    SubCtx::SubtitleDialog padding;
    // Tag 1 marks a row that only fills up the shorter side. Both loops below are needed although
    // at most one of them runs, since either side may be the shorter one.
    padding.tag = 1;
    while (leftRows.size() < rightRows.size())
        leftRows.append(padding);
    while (rightRows.size() < leftRows.size())
        rightRows.append(padding);

    result.dialogs.reserve(leftRows.size());
    for (int i = 0; i < leftRows.size(); ++i) {
        const SubCtx::SubtitleDialog &l = leftRows.at(i);
        const SubCtx::SubtitleDialog &r = rightRows.at(i);
        SubCtx::SubtitleDialog event = r;
        event.id = 0;
        event.textHistory.clear();
        // The event was copied from the right row and so already has that row's tag; a left row's
        // tag must be carried over by hand. With two left and three right rows, the third event is
        // tagged through its left padding.
        if (l.tag == 1)
            event.tag = 1;
        // The chosen side supplies the times even where its row is padding; the event then has the
        // padding row's default times, not those of the other side.
        const SubCtx::SubtitleDialog &timed = options.times == LeftTimes ? l : r;
        event.start = timed.start;
        event.end = timed.end;
        const QString leftPart = selectedPart(l, leftTranslationFirst, options.leftSelection);
        const QString rightPart = selectedPart(r, rightTranslationFirst, options.rightSelection);
        // Both texts are overwritten, so the right row's own text, copied with the event, survives
        // only as far as the right selection picks it.
        event.text.translation = options.mode == LeftUp ? leftPart : rightPart;
        event.text.original = options.mode == LeftUp ? rightPart : leftPart;
        result.dialogs.append(event);
    }
    return result;
}

bool SubtitleCompare::saveSide(const QString &path, const SubCtx::SubtitleData &document,
                               const SubCtx::SubtitleTranslation &translation, QString *error)
{
    // Checked before the path is used to guess the type, so a side without a file gives a sentence
    // of its own. The bytes are complete before writeBytes is called.
    if (path.isEmpty()) {
        if (error)
            *error = tr("No subtitle file is loaded on this side.");
        return false;
    }
    const QByteArray bytes = SubtitleFileIO::subtitleBytes(document, translation, SubCtx::guessSubtitleType(path));
    return SubtitleFileIO::writeBytes(path, bytes, error);
}

bool SubtitleCompare::writeMix(const QString &path, const SubCtx::SubtitleData &mixed, QString *error)
{
    // Passes a default language pair instead of either side's, because mix has already decided
    // which part is the translation.
    const QByteArray bytes = SubtitleFileIO::subtitleBytes(mixed, SubCtx::SubtitleTranslation(),
                                                           SubCtx::guessSubtitleType(path));
    return SubtitleFileIO::writeBytes(path, bytes, error);
}
