/*
 * Finds and replaces text in the table's lines, either in whole sides or in one numbered line of
 * the displayed text. Searches go through findInSubtitleText, which builds the expression, picks
 * the side and hands the text to matchIn; the row methods add the walk over the table and the
 * wrap-around. Replacing works on copies of the lines and hands the changed ones to pushModify.
 * Positions are kept in stored text throughout, although matching runs on the text without its
 * literal marks. The replacement of many rows has a quicker literal path that must find the same
 * matches as the expressions do.
 */
#include "PageFindReplace.h"

#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"
#include "SubtitleModelBase.h"
#include "Text/ReadableText.h"

#include <memory>

namespace {

// A whole-word request is dropped for text holding characters the helper reports as unsupported,
// and the text is then found inside words too. Searching and replacing both ask here, so they
// agree on when the bounds apply.
bool wholeWordApplies(const FindReplaceContext &context, const QString &text)
{
    return context.wholeWord && !LanguageHelper::containsWholeWordUnsupportedCharacters(text);
}

// Unicode properties are not switched on, so \b knows only ASCII letters, digits and the
// underscore as word characters. isWordChar relies on this and has to change along with it.
QRegularExpression::PatternOptions optionsOf(const FindReplaceContext &context)
{
    return context.caseSensitive ? QRegularExpression::NoPatternOption
                                 : QRegularExpression::CaseInsensitiveOption;
}

// The first match at or after `from`, or the last one starting at or before
// `from` - 1 (the whole text when `from` is -1).
bool matchInRead(const QRegularExpression &expression, const QString &text, bool forward, int from,
                 int *start, int *end)
{
    // On every false return `start` and `end` are left as they were.
    if (!expression.isValid())
        return false;
    if (forward) {
        if (from > text.size())
            return false;
        // The whole text is passed with an offset rather than a cut-off tail, so that \b and
        // lookbehind still see the characters before `from`.
        const QRegularExpressionMatch found = expression.match(text, qMax(0, from));
        if (!found.hasMatch())
            return false;
        *start = found.capturedStart();
        *end = found.capturedEnd();
        return true;
    }
    // Nothing can start before position 0, so a backward search from there ends at once.
    if (from == 0)
        return false;
    // With `from` 5 the last allowed start is 4. Only the start is limited: in "abab" a backward
    // search for "ab" from 3 gives 2 to 4, which reaches past `from`.
    const int limit = from < 0 ? text.size() : from - 1;
    bool any = false;
    // Walks the matches from the front and keeps the last one within the limit. This gives the
    // same non-overlapping matches as a forward walk: "aa" in "aaa" is found at 0, not at 1.
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        if (found.capturedStart() > limit)
            break;
        *start = found.capturedStart();
        *end = found.capturedEnd();
        any = true;
    }
    return any;
}

// As matchInRead, over the text as the user reads it (the marks of literal
// brackets left out); `from` and the match are positions in `text` as stored.
bool matchIn(const QRegularExpression &expression, const QString &text, bool forward, int from,
             int *start, int *end)
{
    const ReadableText readable(text);
    // Without marks the read and the stored text have the same positions, so no conversion is
    // needed.
    if (!readable.hasMarks())
        return matchInRead(expression, text, forward, from, start, end);
    int readStart = 0;
    int readEnd = 0;
    // A negative `from` stands for the whole text and is no position, so it must skip the
    // conversion.
    if (!matchInRead(expression, readable.text(), forward, from < 0 ? from : readable.fromStored(from),
                     &readStart, &readEnd))
        return false;
    readable.toStored(readStart, readEnd, start, end);
    return true;
}

// True for an empty text. It decides whether a caseless from-text may take the literal path in
// replaceInRows.
bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// A word character as the expressions' \b sees one (no Unicode properties).
bool isWordChar(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x80 && (c.isLetterOrNumber() || u == '_');
}

// The boundary \b tests between text[pos - 1] and text[pos].
bool isWordBoundary(const QString &text, int pos)
{
    // The outside of the text counts as a non-word character, so "cat" has boundaries at 0 and 3.
    // In "a_b" position 1 is none, because the underscore is a word character.
    const bool before = pos > 0 && isWordChar(text.at(pos - 1));
    const bool after = pos < text.size() && isWordChar(text.at(pos));
    return before != after;
}

// Every leftmost, non-overlapping occurrence of `from` in `text` (bounded by
// \b at both ends when `wholeWord`) becomes `to`, written as it is. The
// same matches as the escaped expression, found without running one, which
// over a whole document is most of the work. False when nothing matched.
bool replaceLiteral(QString &text, const QString &from, const QString &to, Qt::CaseSensitivity cs,
                    bool wholeWord)
{
    // `from` must not be empty: an empty text is found at the same place again and the loop would
    // never end. replaceInRows calls this only with a non-empty literal.
    int pos = text.indexOf(from, 0, cs);
    if (pos < 0)
        return false;
    QString result;
    int copied = 0;
    while (pos >= 0) {
        const int end = pos + from.size();
        if (wholeWord && !(isWordBoundary(text, pos) && isWordBoundary(text, end))) {
            // A rejected candidate moves the search on by one character, not by its length, so an
            // occurrence that begins inside it can still be found.
            pos = text.indexOf(from, pos + 1, cs);
            continue;
        }
        if (result.isNull())
            result.reserve(text.size() + qMax(0, to.size() - from.size()));
        // `copied` is the end of the part of `text` already dealt with. Replacing "cat" by "dog"
        // in "the cat sat" appends "the " and "dog", sets `copied` to 7, and the tail " sat"
        // follows after the loop.
        result.append(text.constData() + copied, pos - copied);
        result.append(to);
        copied = end;
        // The search goes on in the untouched source behind the match, so inserted text is never
        // searched again and replacing "a" by "aa" comes to an end.
        pos = text.indexOf(from, end, cs);
    }
    // Reached with `copied` at 0 when each candidate failed the boundary test; `text` has not been
    // changed then.
    if (copied == 0 && result.isNull())
        return false;
    result.append(text.constData() + copied, text.size() - copied);
    text = result;
    return true;
}

} // namespace

bool PageFindReplace::translationFirst()
{
    return GlobalSettings::instance()->translation.translationFirst;
}

// Builds \bcat\b for the whole word "cat" and a\.b for the plain text "a.b". The whole-word option
// has no effect on a typed pattern. The result can be invalid, so callers test isValid before
// using it.
QRegularExpression PageFindReplace::searchExpression(const FindReplaceContext &context, const QString &text)
{
    QString pattern;
    if (context.regExp)
        pattern = text;
    else if (wholeWordApplies(context, text))
        pattern = QStringLiteral("\\b") + QRegularExpression::escape(text) + QStringLiteral("\\b");
    else
        pattern = QRegularExpression::escape(text);
    return QRegularExpression(pattern, optionsOf(context));
}

// Compiles the search content and each pair's from-text the same way a search would, and reports
// the first one that fails, content before pairs.
QString PageFindReplace::patternError(const FindReplaceContext &context)
{
    QStringList texts;
    if (!context.content.isEmpty())
        texts.append(context.content);
    for (const auto &pair : context.replacePairs)
        texts.append(pair.first);
    for (const QString &text : texts) {
        const QRegularExpression expression = searchExpression(context, text);
        if (!expression.isValid())
            return tr("\"%1\" is not a valid regular expression: %2 (at %3).")
                .arg(text, expression.errorString())
                .arg(expression.patternErrorOffset());
    }
    return QString();
}

// `match` is written only on success, and its row is kept, so the callers set the row themselves.
// `translationFirst` matters only for the search by line, where it decides which side a line
// number falls on.
bool PageFindReplace::findInSubtitleText(const SubCtx::SubtitleText &text, const FindReplaceContext &context,
                                         bool forward, int side, int position, bool translationFirst,
                                         Match *match)
{
    const QRegularExpression expression = searchExpression(context, context.content);
    if (!expression.isValid())
        return false;

    // The line index counts lines of the displayed text, where both sides are joined, so positions
    // have to be converted from side to display to line and back again.
    if (context.scope & FindReplaceContext::ByLine) {
        const QString shown = SubCtx::joinSubtitleText(text, translationFirst);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        if (context.lineIndex < 0 || context.lineIndex >= lines.size())
            return false;
        // Where each side begins in the displayed text.
        const bool bothSides = !text.translation.isEmpty() && !text.original.isEmpty();
        // The added 1 is the newline between the two sides. With translation "Hi" shown before
        // original "Bonjour", the translation begins at 0 and the original at 3. If one side is
        // empty there is no newline and both offsets are 0.
        const int translationOffset = translationFirst || !bothSides ? 0 : text.original.size() + 1;
        const int originalOffset = !translationFirst || !bothSides ? 0 : text.translation.size() + 1;
        int lineStart = 0;
        for (int i = 0; i < context.lineIndex; ++i)
            lineStart += lines.at(i).size() + 1;
        const int sideOffset = side == Translation ? translationOffset : originalOffset;
        const int from = qMax(0, qMax(0, position) + sideOffset - lineStart);
        int start = 0;
        int end = 0;
        if (!matchIn(expression, lines.at(context.lineIndex), true, from, &start, &end))
            return false;
        QSet<int> translationLines;
        QSet<int> originalLines;
        SubCtx::pickSubtitleLines(text, translationFirst, translationLines, originalLines);
        // The match may lie on another side than the one asked for, since the line index decides;
        // callers that need a certain side must compare. A line not listed for the translation
        // counts as original.
        match->side = translationLines.contains(context.lineIndex) ? Translation : Original;
        const int offset = match->side == Translation ? translationOffset : originalOffset;
        match->start = start + lineStart - offset;
        match->end = end + lineStart - offset;
        return true;
    }

    int start = 0;
    int end = 0;
    if (forward) {
        if (side == Translation) {
            // The scope is a set of bits, so 1 and 2 together search both sides. A side outside
            // the scope is passed over without a search.
            if ((context.scope & Translation) && matchIn(expression, text.translation, true, position, &start, &end)) {
                *match = {match->row, Translation, start, end};
                return true;
            }
            // The position belonged to the translation, so the original has to be searched from
            // its beginning.
            side = Original;
            position = 0;
        }
        if ((context.scope & Original) && matchIn(expression, text.original, true, position, &start, &end)) {
            *match = {match->row, Original, start, end};
            return true;
        }
        return false;
    }
    if (side == Original) {
        if ((context.scope & Original) && matchIn(expression, text.original, false, position, &start, &end)) {
            *match = {match->row, Original, start, end};
            return true;
        }
        // Going backward, the translation is searched from its end, which -1 asks for.
        side = Translation;
        position = -1;
    }
    if ((context.scope & Translation) && matchIn(expression, text.translation, false, position, &start, &end)) {
        *match = {match->row, Translation, start, end};
        return true;
    }
    return false;
}

// Works in three passes: the current row from the given position, the other rows in full, then the
// current row once more from its start. The last pass finds what lies before the position, so a
// sole match in the table is found again when the search starts behind it.
PageFindReplace::Match PageFindReplace::findNext(const FindReplaceContext &context, int row, int side,
                                                 int position, bool fromTranslationStart) const
{
    Match match;
    const int count = rowCount();
    if (context.content.isEmpty() || row < 0 || row >= count)
        return match;
    const bool first = translationFirst();
    if (findInSubtitleText(model()->dialogRef(row).text, context, true, side, position, first, &match)) {
        match.row = row;
        return match;
    }
    for (int step = 1; step < count; ++step) {
        // Wraps past the last row: with 5 rows and `row` 3 the order is 4, 0, 1, 2.
        const int r = (row + step) % count;
        if (findInSubtitleText(model()->dialogRef(r).text, context, true, Translation, 0, first, &match)) {
            match.row = r;
            return match;
        }
    }
    // When the search began at the row's start, the first pass has already covered the whole row.
    if (!fromTranslationStart
        && findInSubtitleText(model()->dialogRef(row).text, context, true, Translation, 0, first, &match)) {
        match.row = row;
        return match;
    }
    return Match();
}

PageFindReplace::Match PageFindReplace::findPrevious(const FindReplaceContext &context, int row, int side,
                                                     int position, bool fromOriginalEnd) const
{
    Match match;
    const int count = rowCount();
    if (context.content.isEmpty() || row < 0 || row >= count)
        return match;
    const bool first = translationFirst();
    if (findInSubtitleText(model()->dialogRef(row).text, context, false, side, position, first, &match)) {
        match.row = row;
        return match;
    }
    for (int step = 1; step < count; ++step) {
        // Adding `count` keeps the left side from going negative, as % would then give a negative
        // row. With 5 rows and `row` 1 the order is 0, 4, 3, 2.
        const int r = (row - step + count) % count;
        if (findInSubtitleText(model()->dialogRef(r).text, context, false, Original, -1, first, &match)) {
            match.row = r;
            return match;
        }
    }
    if (!fromOriginalEnd
        && findInSubtitleText(model()->dialogRef(row).text, context, false, Original, -1, first, &match)) {
        match.row = row;
        return match;
    }
    return Match();
}

// Needs no model, only the text passed in. The outputs are written just before the return of true
// and stay untouched otherwise.
bool PageFindReplace::replaceSelection(const SubCtx::SubtitleText &text, const FindReplaceContext &context,
                                       int side, int selectionStart, int selectionEnd, bool translationFirst,
                                       QString *newText, int *selectStart, int *selectEnd)
{
    if (context.replacePairs.isEmpty() || context.replacePairs.first().first.isEmpty())
        return false;
    FindReplaceContext find = context;
    // The from-text takes the place of the search content, so the selection is checked with the
    // same expression a search for it would use.
    find.content = context.replacePairs.first().first;
    const QString &sideText = side == Translation ? text.translation : text.original;
    Match match;
    if (context.scope & FindReplaceContext::ByLine) {
        if (!findInSubtitleText(text, find, true, side, selectionStart, translationFirst, &match)
            || match.side != side)
            return false;
    } else {
        if (!(context.scope & side))
            return false;
        // The side is searched alone, because findInSubtitleText would go on from the translation
        // to the original when the former has no match.
        const QRegularExpression expression = searchExpression(find, find.content);
        if (!matchIn(expression, sideText, true, selectionStart, &match.start, &match.end))
            return false;
    }
    // The search only begins at the selection, so it may find a later match. In "cat cat" the
    // selection 0 to 3 is accepted, while 1 to 4 finds the match at 4 to 7 and is refused.
    if (match.start != selectionStart || match.end != selectionEnd)
        return false;
    const QString &to = context.replacePairs.first().second;
    *newText = sideText.left(match.start) + to + sideText.mid(match.end);
    *selectStart = match.start;
    *selectEnd = match.start + to.size();
    return true;
}

bool PageFindReplace::replaceSelectedText(const FindReplaceContext &context, int row, int side,
                                          int selectionStart, int selectionEnd, QString *newText,
                                          int *selectStart, int *selectEnd)
{
    if (row < 0 || row >= rowCount())
        return false;
    // The line is edited as a copy, and the table is changed through pushModify, so the edit can
    // be undone.
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    if (!replaceSelection(line.text, context, side, selectionStart, selectionEnd, translationFirst(), newText,
                          selectStart, selectEnd))
        return false;
    (side == Translation ? line.text.translation : line.text.original) = *newText;
    pushModify({row}, {line});
    return true;
}

// A row that contains the time, both ends included, wins at once; otherwise the distance to the
// start decides. For time 5000 and rows 3000 to 4000 and 6000 to 7000, the distances are 2000 and
// 1000, so the second row is taken.
int PageFindReplace::locateByTime(int timeMs, qint64 totalMs) const
{
    int nearest = -1;
    // A start farther away than the whole video is not near the time.
    qint64 best = totalMs;
    const int count = rowCount();
    for (int row = 0; row < count; ++row) {
        const SubCtx::SubtitleDialog &line = model()->dialogRef(row);
        if (line.start <= timeMs && timeMs <= line.end)
            return row;
        // Widened to 64 bits before subtracting, so that the difference cannot overflow an int.
        const qint64 distance = qAbs(qint64(line.start) - timeMs);
        // The strict comparison keeps the earlier row on a tie and rejects a distance equal to the
        // video's length.
        if (distance < best) {
            best = distance;
            nearest = row;
        }
    }
    return nearest;
}

int PageFindReplace::locateByIndex(int index) const
{
    // With a start index of 1, the typed index 1 is row 0, and 0 gives -1.
    const int row = index - model()->startIndex();
    return row >= 0 && row < rowCount() ? row : -1;
}

QList<int> PageFindReplace::matchingRows(const FindReplaceContext &context) const
{
    QList<int> rows;
    if (context.content.isEmpty())
        return rows;
    const bool first = translationFirst();
    const int count = rowCount();
    Match match;
    for (int row = 0; row < count; ++row) {
        // Starting at the translation's beginning covers both sides as far as the scope allows.
        // Only the yes or no is used here, so one `match` can serve all rows.
        if (findInSubtitleText(model()->dialogRef(row).text, context, true, Translation, 0, first, &match))
            rows.append(row);
    }
    return rows;
}

// Prepares each pair once, then runs the pairs in turn over a copy of each row's text. A later
// pair sees the result of an earlier one: with a to b and then b to c, an "a" ends up as "c".
int PageFindReplace::replaceInRows(const FindReplaceContext &context, const QList<int> &rows)
{
    struct Pair
    {
        FindReplaceContext find;     // the pair's from-text as content
        QRegularExpression replace;  // the expression the replacement runs with
        QString to;
        // The plain from-text, replaced by a literal search instead of the
        // expression; empty for patterns and for caseless non-ASCII text.
        QString literal;
        QString literalTo;
        bool wholeWord = false;
    };
    QList<Pair> pairs;
    for (const auto &pair : context.replacePairs) {
        // An empty from-text is skipped, as it would match at every position.
        if (pair.first.isEmpty())
            continue;
        Pair entry;
        entry.find = context;
        entry.find.content = pair.first;
        const QRegularExpression::PatternOptions options = optionsOf(context);
        if (context.regExp) {
            entry.replace = QRegularExpression(pair.first, options);
            entry.to = pair.second;
        } else if (wholeWordApplies(context, pair.first)) {
            // Each group captures an empty string, since \b takes up no characters.
            entry.replace = QRegularExpression(QStringLiteral("(\\b)") + QRegularExpression::escape(pair.first)
                                                   + QStringLiteral("(\\b)"),
                                               options);
            entry.to = QStringLiteral("\\1") + pair.second + QStringLiteral("\\2");
        } else {
            entry.replace = QRegularExpression(QRegularExpression::escape(pair.first), options);
            entry.to = pair.second;
        }
        // An invalid pattern drops its own pair only; the remaining pairs still run. If no pair is
        // left, no row changes and the result is 0.
        if (!entry.replace.isValid())
            continue;
        // Compiles the expression up front, because the same one runs over many rows.
        entry.replace.optimize();
        // Caseless literal search folds case as the expression does for an
        // ASCII from-text; for others the expression alone decides.
        if (!context.regExp && (context.caseSensitive || isAscii(pair.first))) {
            entry.literal = pair.first;
            // This is the plain to-text, without the group references that `to` may hold, because
            // replaceLiteral writes its argument as it stands.
            entry.literalTo = pair.second;
            entry.wholeWord = wholeWordApplies(context, pair.first);
        }
        pairs.append(entry);
    }
    const Qt::CaseSensitivity literalCase = context.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces in one text; false, without touching it, when nothing matches.
    const auto replaceIn = [literalCase](QString &text, const Pair &pair) {
        // Text with literal marks has to take the expression path: replaceLiteral compares the
        // stored characters and would not see past a mark in the middle of a match.
        if (!pair.literal.isEmpty() && !text.contains(QChar(CueTimeHelper::LiteralMark)))
            return replaceLiteral(text, pair.literal, pair.literalTo, literalCase, pair.wholeWord);
        return ReadableText::replace(text, pair.replace, pair.to);
    };
    if (context.replacePairs.isEmpty())
        return -1;

    const bool first = translationFirst();
    // Created when the first line needs it and then reused for the remaining rows.
    std::unique_ptr<SubtitleLinguistBase> linguist;
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> changedLines;
    for (int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        // The reference can be held through the loop body because the model is not changed before
        // pushModify, after the loop.
        const SubCtx::SubtitleDialog &source = model()->dialogRef(row);
        SubCtx::SubtitleText text = source.text;
        bool changed = false;
        for (const Pair &pair : pairs) {
            // A cheap check before the line is copied and rewritten.
            if (!(context.scope & FindReplaceContext::ByLine)) {
                // Two separate tests, not one joined by ||, so that a change in the translation
                // does not keep the original from being replaced.
                if ((context.scope & Translation) && replaceIn(text.translation, pair))
                    changed = true;
                if ((context.scope & Original) && replaceIn(text.original, pair))
                    changed = true;
                continue;
            }
            Match match;
            if (!findInSubtitleText(text, pair.find, true, Translation, 0, first, &match))
                continue;
            changed = true;
            // Joined anew for each pair, since the pair before may have changed `text`.
            QStringList lines = SubCtx::joinSubtitleText(text, first).split(QLatin1Char('\n'));
            if (context.lineIndex >= 0 && context.lineIndex < lines.size()) {
                ReadableText::replace(lines[context.lineIndex], pair.replace, pair.to);
                if (!linguist)
                    linguist.reset(SubtitleLinguistFactory::create(GlobalSettings::instance()->translation));
                // The replacement was made in the joined lines, so these have to be parsed back
                // into `text` before the next pair or the final copy uses it.
                linguist->parseDialogLines(lines, text);
            }
        }
        if (!changed)
            continue;
        SubCtx::SubtitleDialog line = source;
        line.text = text;
        // The two lists run in parallel: entry i of one belongs to entry i of the other.
        changedRows.append(row);
        changedLines.append(line);
    }
    pushModify(changedRows, changedLines);
    return changedRows.size();
}
