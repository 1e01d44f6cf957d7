/*
 * Rewrites a table of captions as one undoable step. redo() takes a snapshot of the model, passes
 * its dialogs through process() and loads the result; undo() loads the snapshot back. process()
 * first drops lines repeated from the caption before, then collapses captions that grow word by
 * word, and only then hands each caption to cleanDialog(), which cleans it line by line and may
 * cut it into several. The order matters: both comparisons work on the captions' text before
 * brackets, capitals and line breaks are changed.
 */
#include "CCProcessCommand.h"

#include "SubtitleModelBase.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Letters above 0x7F count too, so Chinese characters add to the letters but not to the capitals
// and lower the ratio in fixCapitals().
bool isCountedLetter(QChar c)
{
    return isAsciiLetter(c) || (c.unicode() > 0x7F && c.isLetter());
}

bool isCapital(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c.unicode() > 0x7F && c.category() == QChar::Letter_Uppercase);
}

// Removes bracketed parts ("(DOOR CLOSES)", "[music]") and doubled blanks.
// Brackets do not nest: any closing bracket ends the dropped part.
QString dropBracketsAndBlanks(const QString &line)
{
    QString out;
    out.reserve(line.size());
    // An opening bracket without a closing one drops the rest of the line.
    bool inside = false;
    for (const QChar c : line) {
        const ushort u = c.unicode();
        if (u == '(' || u == '[' || u == '{' || u == '<') {
            inside = true;
        } else if (u == ')' || u == ']' || u == '}' || u == '>') {
            inside = false;
        } else if (!inside) {
            // Compares with the text kept so far, so the blanks on both sides of a dropped part
            // become one: "Hi (x) there" gives "Hi there".
            if (c == QLatin1Char(' ') && !out.isEmpty() && out.endsWith(QLatin1Char(' ')))
                continue;
            out += c;
        }
    }
    return out;
}

void fixCapitals(QString &line)
{
    int letters = 0;
    int capitals = 0;
    for (const QChar c : qAsConst(line)) {
        if (isCountedLetter(c))
            ++letters;
        if (isCapital(c))
            ++capitals;
    }
    if (letters == 0)
        return;
    // Single precision as the rule was tuned: 3 of 5 is just above 0.6.
    const float ratio = float(capitals) / float(letters);
    // "HELLO Bob" has 6 capitals in 8 letters, 0.75, and becomes "Hello bob"; "Hello Bob" with 2
    // in 8 keeps its capitals.
    if (double(ratio) > 0.6) {
        line = line.toLower();
        for (QChar &c : line) {
            if (isCountedLetter(c)) {
                c = c.toUpper();
                break;
            }
        }
        line.replace(QStringLiteral(" i "), QStringLiteral(" I "));
    }
    // The character before the mark must not be a dot, so "wait... what" keeps its small w while
    // "no. yes" becomes "no. Yes".
    static const QRegularExpression sentenceStart(QStringLiteral("[^\\.][\\.\\?!] *(\\S)"));
    QList<int> starts;
    for (auto it = sentenceStart.globalMatch(line); it.hasNext();)
        starts.append(it.next().capturedStart(1));
    for (const int at : qAsConst(starts))
        line[at] = line.at(at).toUpper();
}

QString cleanLine(QString line, bool removeColonLeadingText)
{
    static const QRegularExpression leadingDash(QStringLiteral("^\\s*-\\s*"));
    // Only a lone dash is taken as a speaker's dash: "- Hello" loses it, a line with two dashes
    // keeps both.
    if (line.count(QLatin1Char('-')) == 1)
        line.remove(leadingDash);
    if (removeColonLeadingText && line.contains(QLatin1Char(':')))
        line = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
    line = dropBracketsAndBlanks(line).trimmed();
    if (!line.isEmpty())
        fixCapitals(line);
    return line;
}

// Cuts after the last blank or mark within the limit, or at the limit itself when there is none.
// The break character stays with its piece: with a limit of 10, "Hello big world" gives "Hello big
// " and "world". The limit must be at least 1, or the loop would cut empty pieces forever.
QStringList cutGreedily(QString rest, int limit)
{
    static const QString breaks = QStringLiteral(" !,.?");
    QStringList pieces;
    while (rest.size() > limit) {
        int k = limit - 1;
        while (k >= 0 && !breaks.contains(rest.at(k)))
            --k;
        const int length = k >= 0 ? k + 1 : limit;
        pieces.append(rest.left(length));
        rest = rest.mid(length);
    }
    pieces.append(rest);
    return pieces;
}

void cleanDialog(const SubCtx::SubtitleDialog &dialog, const CCProcessCommand::ProcessOption &option,
                 QList<SubCtx::SubtitleDialog> &out)
{
    // A caption without original text is dropped, even if it has a translation.
    if (dialog.text.original.trimmed().isEmpty())
        return;
    SubCtx::SubtitleDialog work = dialog;
    if (!work.text.translation.isEmpty())
        work.text.original = work.text.translation + QLatin1Char('\n') + work.text.original;

    // A translation was put on top as lines of its own, so it is cleaned like the rest and makes
    // the source at least two lines.
    const QStringList sourceLines = work.text.original.split(QLatin1Char('\n'));
    QStringList lines;
    for (const QString &line : sourceLines)
        lines.append(cleanLine(line, option.removeColonLeadingText));
    static const QRegularExpression lineBreak(QStringLiteral("\\s*\\n\\s*"));
    const QString clean = lines.join(QLatin1Char('\n')).replace(lineBreak, QStringLiteral(" "));

    const int limit = qMax(option.lineMaxCharCount, 1);
    // A caption that stays one line keeps everything but its cleaned text:
    // times, translation, style and other attributes, tag, history and id.
    if (!option.splitLongDialogs || (clean.size() <= limit && !clean.isEmpty())) {
        work.text.original = clean;
        out.append(work);
        return;
    }
    // Reached only when splitting is on: a caption of nothing but "[music]" goes here, while
    // without splitting it stays with an empty text.
    if (clean.isEmpty())
        return;

    // A long caption of several lines is split at its own line breaks, whatever their length; only
    // a single line is cut by the limit.
    const QStringList pieces = clean.size() > limit && sourceLines.size() >= 2 ? lines : cutGreedily(clean, limit);
    const int total = work.end - work.start;
    // Measured before cleaning, so the time of removed characters, like that lost to rounding
    // down, falls to the last piece. In a caption from 1000 to 5000 with 40 source characters, a
    // first piece of 10 ends at 2000.
    const float sourceLength = float(work.text.original.size());
    int start = work.start;
    for (int i = 0; i < pieces.size(); ++i) {
        // Each piece keeps the caption's style, attributes and tag; the
        // translation went into the text above, and the first piece keeps
        // the line's id so that what is anchored to it stays in front.
        SubCtx::SubtitleDialog piece;
        piece.attributes = work.attributes;
        piece.tag = work.tag;
        piece.id = i == 0 ? work.id : 0;
        piece.text.original = pieces.at(i);
        piece.start = start;
        if (i + 1 < pieces.size())
            piece.end = start + int(float(total) * (float(pieces.at(i).size()) / sourceLength));
        else
            piece.end = work.end;
        start = piece.end;
        out.append(piece);
    }
}

} // namespace

CCProcessCommand::CCProcessCommand(QTableView *view, const ProcessOption &option)
    : SubtitleEditCommand(view), m_option(option)
{
}

QList<SubCtx::SubtitleDialog> CCProcessCommand::process(const QList<SubCtx::SubtitleDialog> &dialogs,
                                                        const ProcessOption &option)
{
    QList<SubCtx::SubtitleDialog> list = dialogs;

    // Roll-up captions repeat the lines of the caption before.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    for (int i = 0; i + 1 < list.size(); ++i) {
        const QStringList current = list.at(i).text.original.split(lineBreaks);
        const QSet<QString> currentLines(current.cbegin(), current.cend());
        const QStringList next = list.at(i + 1).text.original.split(lineBreaks);
        // Searches from the bottom, so the lowest repeated line goes with everything above it. The
        // list changes in place and the next caption is compared with what is left: "A/B", "B/C",
        // "C/D" (one letter a line) become "A/B", "C", "D".
        for (int j = next.size() - 1; j >= 0; --j) {
            if (currentLines.contains(next.at(j))) {
                list[i + 1].text.original = next.mid(j + 1).join(QLatin1Char(' '));
                break;
            }
        }
    }

    // Pop-on captions that grow word by word collapse into their last one.
    QList<SubCtx::SubtitleDialog> grown;
    for (int i = 0; i < list.size(); ++i) {
        if (i + 1 < list.size() && list.at(i).end == list.at(i + 1).start
            && list.at(i + 1).text.original.startsWith(list.at(i).text.original)) {
            list[i + 1].start = list.at(i).start;
            // A mark the user set on any caption of the chain stays on the line.
            list[i + 1].tag = qMax(list.at(i + 1).tag, list.at(i).tag);
            continue;
        }
        grown.append(list.at(i));
    }

    QList<SubCtx::SubtitleDialog> rebuilt;
    for (const SubCtx::SubtitleDialog &dialog : qAsConst(grown))
        cleanDialog(dialog, option, rebuilt);

    // Comes last, since cleanDialog() would otherwise join the placeholder to the original text.
    if (option.addChinesePlaceholder) {
        const QString placeholder = QCoreApplication::translate("CCProcessCommand", "subtitle");
        for (SubCtx::SubtitleDialog &dialog : rebuilt) {
            if (dialog.text.translation.isEmpty())
                dialog.text.translation = placeholder;
        }
    }
    return rebuilt;
}

void CCProcessCommand::redo()
{
    if (!model())
        return;
    m_savedRow = qMax(UIHelper::currentRowOfTableView(view()), 0);
    // Taken anew at each redo, and before anything changes, as undo() has nothing else to restore
    // from.
    model()->output(m_saved);

    // Everything but the lines is kept whole: styles, info, unknown
    // sections and comments. A comment whose line went is anchored to the
    // next line that stayed.
    m_rebuilt = m_saved;
    m_rebuilt.dialogs = process(m_saved.dialogs, m_option);
    QSet<quint64> kept;
    for (const SubCtx::SubtitleDialog &dialog : qAsConst(m_rebuilt.dialogs))
        kept.insert(dialog.id);
    QHash<quint64, quint64> anchorOf;
    quint64 nextKept = 0;
    for (int i = m_saved.dialogs.size() - 1; i >= 0; --i) {
        const quint64 id = m_saved.dialogs.at(i).id;
        if (kept.contains(id))
            nextKept = id;
        anchorOf.insert(id, nextKept);
    }
    for (SubCtx::CommentEvent &comment : m_rebuilt.commentEvents)
        comment.beforeDialogId = anchorOf.value(comment.beforeDialogId, 0);

    model()->load(m_rebuilt);
    selectRow(m_savedRow);
}

void CCProcessCommand::undo()
{
    if (!model())
        return;
    model()->load(m_saved);
    selectRow(m_savedRow);
}
