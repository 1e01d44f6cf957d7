/*
 * Strips ASS override codes from subtitle text, edits style resets and colour codes, and turns a
 * line into a JSON tree of tags, text and drawings. The stripping in clearAssStyleForLine moves
 * forward through the UTF-16 units and writes into a second buffer. The tree is built top down:
 * parseAssText cuts the line with splitAssBlocks, cuts a block with splitBlockTags and hands each
 * tag to parseAssTag, which calls parseClip, parseTransform or the list splitters; parseTransform
 * calls parseAssTag again for its nested tags. Calls share nothing but constant tables and regular
 * expressions.
 */
#include "SubCtxAssText.h"

#include "Base/TextScanHelper.h"

#include <QRegularExpression>

#include <algorithm>

namespace SubCtx {

namespace {

// Compares code units instead of asking QChar::isLetter, so a letter of another script after "<"
// does not make a tag.
bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// QChar::isDigit would also accept the digits of other scripts, such as full-width ones.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The drawing mode after an override block: its last "\pN" decides (N > 0
// draws); a block without one leaves the mode as it was. "\pos" and "\pbo"
// are not "\p" because a digit must follow.
bool drawingModeAfterBlock(const QChar *block, int size, bool drawing)
{
    // A code needs three units (backslash, "p", digit), hence the bound i + 2 < size; a shorter
    // block leaves `drawing` as it came in.
    for (int i = 0; i + 2 < size; ++i) {
        if (block[i] != QLatin1Char('\\') || block[i + 1] != QLatin1Char('p')
            || !isAsciiDigit(block[i + 2]))
            continue;
        // One digit other than 0 is enough, so "\p10" switches drawing on, while "\p0" and "\p00"
        // switch it off.
        bool nonZero = false;
        int k = i + 2;
        for (; k < size && isAsciiDigit(block[k]); ++k)
            nonZero = nonZero || block[k] != QLatin1Char('0');
        drawing = nonZero;
        // The loop's ++i then goes on at the first unit after the digits. There is no early
        // return, because a later "\p" of the block overrides this one.
        i = k - 1;
    }
    return drawing;
}

// Index of the first `close` after `from` on the same line, or -1. `stop`
// caches where the last failed search ended, so a run of openers without a
// closer is scanned once, not once per opener.
int findCloser(const QChar *s, int n, int from, QChar close, int &stop)
{
    // The failed search that set `stop` met no closer before it, so an opener in front of `stop`
    // has none either. The cached value belongs to one closing character: callers need a separate
    // `stop` for each, starting at -1.
    if (from < stop)
        return -1;
    int j = from + 1;
    while (j < n && s[j] != close && s[j] != QLatin1Char('\n'))
        ++j;
    if (j < n && s[j] == close)
        return j;
    // Here j stands on the line break or at n; openers behind it need a new search.
    stop = j;
    return -1;
}

// Tells "<i>" and "</i>" from plain text such as "a < b" or "<3": an ASCII letter must follow the
// "<" or the "</". Whether a ">" closes the tag is left to the caller.
bool looksLikeHtmlTag(const QChar *s, int n, int i)
{
    if (i + 1 >= n)
        return false;
    if (isAsciiLetter(s[i + 1]))
        return true;
    return s[i + 1] == QLatin1Char('/') && i + 2 < n && isAsciiLetter(s[i + 2]);
}

// "10, 20" gives [10, 20]. A part that is no number reads as 0, and an empty text still yields one
// part, so it gives [0] and not an empty array.
QJsonArray splitNumbers(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    QJsonArray result;
    const QStringList parts = text.trimmed().split(separator);
    for (const QString &part : parts)
        result.append(part.toDouble());
    return result;
}

// Cuts like splitNumbers but keeps the parts as text, for functions whose arguments need not be
// numbers; an empty text gives one empty string.
QJsonArray splitStrings(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    QJsonArray result;
    const QStringList parts = text.trimmed().split(separator);
    for (const QString &part : parts)
        result.append(part);
    return result;
}

// The number of comma-separated parts decides the form: four are the corners of a rectangle
// ("dots"), two are a scale and a drawing, one is a drawing alone. With another count "dots" and
// "drawing" stay null. The five-key layout is fixed: the keys are there in every case, so a reader
// can tell the forms apart by which one is null.
QJsonObject parseClip(const QString &tag)
{
    // The closing parenthesis is optional because parseAssTag has already removed it from the tag.
    static const QRegularExpression argument(QStringLiteral("^i?clip\\((.*?)\\)?$"));
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    const QStringList parts = argument.match(tag).captured(1).trimmed().split(separator);
    QJsonObject clip;
    clip.insert(QStringLiteral("inverse"), tag.contains(QLatin1String("iclip")));
    clip.insert(QStringLiteral("scale"), 1);
    clip.insert(QStringLiteral("drawing"), QJsonValue::Null);
    clip.insert(QStringLiteral("dots"), QJsonValue::Null);
    if (parts.size() == 4) {
        QJsonArray dots;
        for (const QString &part : parts)
            dots.append(part.toDouble());
        clip.insert(QStringLiteral("dots"), dots);
    } else if (parts.size() == 2) {
        clip.insert(QStringLiteral("scale"), parts.at(0).toDouble());
        clip.insert(QStringLiteral("drawing"), normalizeDrawing(parts.at(1)));
    } else if (parts.size() == 1) {
        clip.insert(QStringLiteral("drawing"), normalizeDrawing(parts.at(0)));
    }
    return clip;
}

// The object of "\t(t1, t2, accel, tags)"; false when the argument is empty.
bool parseTransform(const QString &tag, QJsonObject &transform)
{
    static const QRegularExpression argumentPattern(QStringLiteral("^t\\((.*?)\\)?$"));
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    QString argument = argumentPattern.match(tag).captured(1).trimmed();
    // Commas of the nested tags must not split the argument list.
    const int firstBackslash = argument.indexOf(QLatin1Char('\\'));
    // From the first backslash on, commas belong to nested tags, so they are hidden as line breaks
    // during the split. "0,500,\clip(1,2,3,4" thus splits into three parts, not six.
    if (firstBackslash >= 0) {
        for (int i = firstBackslash; i < argument.size(); ++i) {
            if (argument.at(i) == QLatin1Char(','))
                argument[i] = QLatin1Char('\n');
        }
    }
    const QStringList parts = argument.split(separator);
    // Splitting an empty text gives one empty part, so it is the second test that catches "t()".
    // An argument that begins with a comma is refused as well.
    if (parts.isEmpty() || parts.first().isEmpty())
        return false;

    // Defaults for the values that the shorter forms leave out.
    transform.insert(QStringLiteral("t1"), 0);
    transform.insert(QStringLiteral("t2"), 0);
    transform.insert(QStringLiteral("accel"), 1);
    // The nested tags are in the last part; the commas hidden above are put back before they are
    // parsed.
    QString last = parts.last();
    last.replace(QLatin1Char('\n'), QLatin1Char(','));
    QStringList pieces = last.split(QLatin1Char('\\'));
    // The piece before the first backslash is no tag. For "\fscx120\fs30" the split gives "",
    // "fscx120" and "fs30".
    pieces.removeFirst();
    QJsonArray tags;
    // The pieces hold no backslash any more, so a "t(" among them finds no tags of its own and the
    // recursion ends there.
    for (const QString &piece : qAsConst(pieces))
        tags.append(parseAssTag(piece));
    transform.insert(QStringLiteral("tags"), tags);

    const auto number = [&parts](int index) { return parts.at(index).toInt(); };
    // The tags count as one part. "0,500,0.5,\fs30" has four and sets both times and the
    // acceleration, "0,500,\fs30" has three and sets the times, "0.5,\fs30" has two and sets the
    // acceleration.
    if (parts.size() == 4) {
        transform.insert(QStringLiteral("t1"), number(0));
        transform.insert(QStringLiteral("t2"), number(1));
        // The acceleration is a real number (0.5 eases in).
        transform.insert(QStringLiteral("accel"), parts.at(2).toDouble());
    } else if (parts.size() == 3) {
        transform.insert(QStringLiteral("t1"), number(0));
        transform.insert(QStringLiteral("t2"), number(1));
    } else if (parts.size() == 2) {
        transform.insert(QStringLiteral("accel"), parts.at(0).toDouble());
    }
    return true;
}

// Splits an override block at the backslashes outside parentheses.
QStringList splitBlockTags(const QString &block)
{
    // "\1c&HFF&\t(0,100,\fs20)" gives "1c&HFF&" and "t(0,100,\fs20)": the backslash inside the
    // parentheses stays for parseTransform to split.
    QStringList tags;
    QString current;
    int depth = 0;
    for (const QChar c : block) {
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // A stray ")" must not take the depth below 0, or the backslashes after it would no
            // longer split the block.
            depth = qMax(0, depth - 1);
        } else if (c == QLatin1Char('\\') && depth == 0) {
            // Skips the empty piece in front of the block's first backslash.
            if (!current.isEmpty())
                tags.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    // The last piece is added even when empty, so the result holds at least one entry; parseAssTag
    // turns an empty one into an object without keys.
    tags.append(current);
    return tags;
}

} // namespace

// Jumps from one "{", "<" or backslash to the next and copies the stretches between them. For
// "{\p1}m 0 0{\p0}Hi" the first block turns drawing on, "m 0 0" is dropped, the second block turns
// it off and "Hi" remains.
void clearAssStyleForLine(QString &text)
{
    const int n = text.size();
    // `s` points into the data of `text`, which therefore must not change before the final
    // assignment.
    const QChar *s = text.constData();
    const auto nextSpecial = [s, n](int from) {
        return TextScanHelper::indexOfAny(s, from, n, QLatin1Char('{'), QLatin1Char('<'), QLatin1Char('\\'));
    };
    // A line without a special character has nothing to strip and needs no second buffer.
    int i = nextSpecial(0);
    if (i >= n) {
        text = text.trimmed();
        return;
    }

    // The result is never longer than the line: it is written straight into
    // a buffer of the line's size, cut to length and trimmed at the end.
    QString out(n, Qt::Uninitialized);
    // `o` is the write position. Each unit read is written at most once, so it cannot pass the end
    // of the buffer.
    QChar *const begin = out.data();
    QChar *o = begin;
    const auto keep = [&o](const QChar *from, int count) {
        std::copy(from, from + count, o);
        o += count;
    };
    keep(s, i);
    bool drawing = false;
    // -1 means that no search has failed yet. Braces and angle brackets need their own marks, as a
    // missing "}" says nothing about a ">".
    int braceStop = -1;
    int angleStop = -1;
    while (i < n) {
        // Text up to the next character that may start a code is kept as it
        // stands, or, inside a drawing, only its line breaks.
        const int special = nextSpecial(i);
        if (!drawing) {
            keep(s + i, special - i);
        } else {
            for (int k = i; k < special; ++k) {
                if (s[k] == QLatin1Char('\n'))
                    *o++ = s[k];
            }
        }
        i = special;
        if (i >= n)
            break;
        const QChar c = s[i];
        if (c == QLatin1Char('{')) {
            // The closer must be on the same line; a "{" closed after a line break is treated as
            // text.
            const int j = findCloser(s, n, i, QLatin1Char('}'), braceStop);
            if (j >= 0) {
                // The block is passed without its braces: in "{\p1}" i is 0 and j is 4, so the 3
                // units of "\p1" are scanned. A block counts as an override when the backslash
                // directly follows the brace.
                if (i + 1 < j && s[i + 1] == QLatin1Char('\\'))
                    drawing = drawingModeAfterBlock(s + i + 1, j - i - 1, drawing);
                else
                    keep(s + i, j - i + 1); // a comment block stays
                i = j + 1;
                continue;
            }
        } else if (c == QLatin1Char('<') && looksLikeHtmlTag(s, n, i)) {
            const int j = findCloser(s, n, i, QLatin1Char('>'), angleStop);
            if (j >= 0) {
                i = j + 1;
                continue;
            }
        } else if (c == QLatin1Char('\\') && i + 1 < n
                   && (s[i + 1] == QLatin1Char('h') || s[i + 1] == QLatin1Char('N'))) {
            // Nothing takes the place of the code, so "a\Nb" becomes "ab".
            i += 2;
            continue;
        }
        // Reached by an unclosed "{" or "<", a "<" that starts no tag, and a backslash before
        // another character. They are ordinary text, so a drawing drops them. The ++i below is
        // what moves past them, since nextSpecial(i) would return the same place again.
        if (!drawing)
            *o++ = c;
        ++i;
    }
    // Trimmed as QString::trimmed trims.
    QChar *first = begin;
    QChar *last = o;
    while (last > first && TextScanHelper::isSpace(last[-1]))
        --last;
    while (first < last && TextScanHelper::isSpace(*first))
        ++first;
    // Moves the text to the left over the leading space; std::copy allows the overlap because the
    // destination starts before the source.
    if (first > begin)
        std::copy(first, last, begin);
    // Both pointers still mark the place before the move, so their distance is the final length.
    out.truncate(int(last - first));
    text = std::move(out);
}

// The two sides are cleared separately: a drawing left switched on in the translation does not
// reach the original.
void clearAssStyleForDialog(SubtitleDialog &dialog)
{
    clearAssStyleForLine(dialog.text.translation);
    clearAssStyleForLine(dialog.text.original);
}

void clearAssStyleForDialogs(QList<SubtitleDialog> &dialogs)
{
    for (SubtitleDialog &dialog : dialogs)
        clearAssStyleForDialog(dialog);
}

void clearHtmlTags(SubtitleDialog &dialog)
{
    for (QString *side : {&dialog.text.translation, &dialog.text.original}) {
        // Most lines hold no tag at all; the case-blind search is what costs.
        if (!side->contains(QLatin1Char('<')))
            continue;
        side->remove(QLatin1String("<em>"), Qt::CaseInsensitive);
        side->remove(QLatin1String("</em>"), Qt::CaseInsensitive);
    }
}

// `end` stands behind the last closed block: for "{\b1}{\i1}Hi" it goes from 0 to 5 to 10. The
// contents are not looked at, so a comment block "{note}" belongs to the run too.
QString pickLeadingAssCode(const QString &text)
{
    int end = 0;
    while (end < text.size() && text.at(end) == QLatin1Char('{')) {
        const int close = text.indexOf(QLatin1Char('}'), end + 1);
        if (close < 0)
            break;
        end = close + 1;
    }
    return text.left(end);
}

// The name may hold spaces and ends before the next backslash or "}": "{\an8\rTop Note}" gives
// "Top Note".
QString grabInlineStyleName(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{.*?\\\\r([\\S ]+?)[\\\\\\}]"));
    return pattern.match(text).captured(1);
}

void modifyInlineStyleName(QString &text, const QString &name)
{
    static const QRegularExpression reset(
        QStringLiteral("(\\{.*?)(\\\\r)([\\S ]+?)([\\\\\\}])"));
    const QString old = grabInlineStyleName(text);
    // Without a reset there is nothing to rename: a new block goes to the front of the text, or,
    // for an empty name, the text stays as it is.
    if (old.isEmpty()) {
        if (!name.isEmpty())
            text.prepend(QLatin1String("{\\r") + name + QLatin1Char('}'));
        return;
    }
    // Blocks that hold just this reset go as a whole, so that the loop below does not leave an
    // empty "{}" in their place.
    if (name.isEmpty())
        text.remove(QLatin1String("{\\r") + old + QLatin1Char('}'), Qt::CaseSensitive);

    // Built by hand rather than with a replacement template, so that a style
    // name holding a backslash is not read as a back reference.
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = reset.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(last, match.capturedStart() - last);
        result += match.captured(1);
        // Group 1 is the block up to the reset, 2 the "\r", 3 the old name, 4 the character that
        // ended it. "{\b1\rOld\i1}" becomes "{\b1\rNew\i1}", or "{\b1\i1}" when the name is empty.
        if (!name.isEmpty())
            result += match.captured(2) + name;
        result += match.captured(4);
        last = match.capturedEnd();
    }
    // The text after the last match; `text` itself may change only now, since the references above
    // read from it.
    result += text.midRef(last);
    text = result;
}

// Opaque red gives "&H0000FF&" and "&H00&"; an alpha of 128 gives "&H7F&", as 255 - 128 is 127.
void formatInlineColorCode(const QColor &color, QString &colorCode, QString &alphaCode)
{
    colorCode = QString::asprintf("&H%02X%02X%02X&", color.blue(), color.green(), color.red());
    alphaCode = QString::asprintf("&H%02X&", 255 - color.alpha());
}

QColor parseInlineColorCode(const QString &colorCode, const QString &alphaCode)
{
    static const QRegularExpression colorPattern(QStringLiteral("(&H)?([0-9a-zA-Z]{6})&?"));
    static const QRegularExpression alphaPattern(QStringLiteral("(&H)?([0-9a-zA-Z]{2})&?"));
    QColor color;
    const QRegularExpressionMatch colorMatch = colorPattern.match(colorCode);
    if (!colorMatch.hasMatch())
        return color;
    const QString digits = colorMatch.captured(2);
    const auto hexPair = [&digits](int at) { return digits.midRef(at, 2).toInt(nullptr, 16); };
    // The digits stand in the order blue, green, red, so red is the pair at 4: "0000FF" gives red
    // 255. The pattern lets letters beyond F through; a pair holding one reads as 0.
    color = QColor(hexPair(4), hexPair(2), hexPair(0), 255);
    const QRegularExpressionMatch alphaMatch = alphaPattern.match(alphaCode);
    // Without an alpha code the colour stays opaque.
    if (alphaMatch.hasMatch())
        color.setAlpha(255 - alphaMatch.captured(2).toInt(nullptr, 16));
    return color;
}

// The tests run in a fixed order and the first that fits returns. Numeric tags come before the
// style reset, because "rnd5" would otherwise be read as a reset to the style "nd5". A tag that
// fits no test gives an object without keys.
QJsonObject parseAssTag(const QString &tagText)
{
    static const char *const numberNames[] = {
        "b", "i", "u", "s", "fsp", "k", "K", "kf", "ko", "kt", "fe", "q", "p", "pbo",
        "a", "an", "fscx", "fscy", "fax", "fay", "frx", "fry", "frz", "fr", "frs", "fsvp",
        "z", "rnd", "rndx", "rndy", "rndz", "rnds", "be", "blur", "bord", "xbord", "ybord",
        "shad", "xshad", "yshad",
    };
    static const QRegularExpression colorTest(
        QStringLiteral("^\\d?c&?H?[0-9a-f]+|^\\d?c$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression colorValue(QStringLiteral("^(\\d?)c&?H?(\\w*)"));
    static const QRegularExpression alphaTest(
        QStringLiteral("^\\da&?H?[0-9a-f]+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alphaValue(QStringLiteral("^(\\d)a&?H?(\\w\\w)"));
    static const QRegularExpression alphaAllTest(
        QStringLiteral("^alpha&?H?([0-9a-f]+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numberFunction(
        QStringLiteral("^(?:pos|org|move|fad|fade)\\("));
    static const QRegularExpression stringFunction(QStringLiteral(
        "^(?:distort|jitter|mover|moves3|moves4|movevc|1vc|2vc|3vc|4vc|1va|2va|3va|4va"
        "|1img|2img|3img|4img)\\("));
    static const QRegularExpression functionArgument(QStringLiteral("^(\\w+)\\((.*?)\\)?$"));

    QString tag = tagText;
    // The patterns below treat a closing parenthesis as optional for this reason. `tagText` keeps
    // its parentheses for the font and style names.
    tag.remove(QLatin1Char(')'));
    QJsonObject result;

    for (const char *name : numberNames) {
        const int length = int(qstrlen(name));
        if (!tag.startsWith(QLatin1String(name, length)))
            continue;
        int at = length;
        if (at < tag.size() && tag.at(at) == QLatin1Char('-'))
            ++at;
        // The digit test keeps short names from taking longer ones: "bord2" starts with "b", but
        // "o" follows, so the loop goes on to "bord". The value is the whole rest of the tag; with
        // other characters behind the number it reads as 0.
        if (at < tag.size() && isAsciiDigit(tag.at(at))) {
            result.insert(QLatin1String(name, length), tag.mid(length).toDouble());
            return result;
        }
    }
    // A font or style name runs to the next tag, as the renderer reads it:
    // its parentheses are part of the name ("Segoe UI (Body)").
    if (tagText.startsWith(QLatin1String("fn"))) {
        result.insert(QStringLiteral("fn"), tagText.mid(2));
        return result;
    }
    if (tagText.startsWith(QLatin1Char('r'))) {
        result.insert(QStringLiteral("r"), tagText.mid(1));
        return result;
    }
    if (tag.startsWith(QLatin1String("fs")) && tag.size() > 2
        && (isAsciiDigit(tag.at(2)) || tag.at(2) == QLatin1Char('+')
            || tag.at(2) == QLatin1Char('-'))) {
        // Kept as text, so that the sign of "+5" is not lost.
        result.insert(QStringLiteral("fs"), tag.mid(2));
        return result;
    }
    if (colorTest.match(tag).hasMatch()) {
        // A plain "c" means colour 1: "c&HFF&" is stored under "c1", "3c&HFF&" under "c3". The
        // zeros in front fill short values up to six digits, here "0000FF".
        const QString digit = isAsciiDigit(tag.at(0)) ? QString(tag.at(0)) : QStringLiteral("1");
        const QString value = QStringLiteral("000000") + colorValue.match(tag).captured(2);
        result.insert(QLatin1Char('c') + digit, value.right(6));
        return result;
    }
    if (alphaTest.match(tag).hasMatch()) {
        result.insert(QLatin1Char('a') + QString(tag.at(0)), alphaValue.match(tag).captured(2));
        return result;
    }
    const QRegularExpressionMatch alphaAll = alphaAllTest.match(tag);
    if (alphaAll.hasMatch()) {
        // Filled up to two digits in the same way: "alpha&H8&" gives "08".
        result.insert(QStringLiteral("alpha"), QString(QStringLiteral("00") + alphaAll.captured(1)).right(2));
        return result;
    }
    const bool numbers = numberFunction.match(tag).hasMatch();
    if (numbers || stringFunction.match(tag).hasMatch()) {
        const QRegularExpressionMatch argument = functionArgument.match(tag);
        if (!argument.hasMatch())
            return result;
        const QString arguments = argument.captured(2);
        // "pos(10,20)" becomes {"pos": [10, 20]}; the string functions keep their arguments as
        // written.
        result.insert(argument.captured(1), numbers ? splitNumbers(arguments) : splitStrings(arguments));
        return result;
    }
    if (tag.startsWith(QLatin1String("clip")) || tag.startsWith(QLatin1String("iclip"))) {
        // "clip" and "iclip" share one key; the "inverse" member tells them apart.
        result.insert(QStringLiteral("clip"), parseClip(tag));
        return result;
    }
    if (tag.startsWith(QLatin1String("t("))) {
        QJsonObject transform;
        if (parseTransform(tag, transform))
            result.insert(QStringLiteral("t"), transform);
        return result;
    }
    return result;
}

// Puts spaces around numbers and commands, then cuts before each command letter. "m0 0l10 0"
// becomes "m 0 0 l 10 0" and then [["m","0","0"],["l","10","0"]]. Signs separate numbers too:
// "10-5" gives "10" and "-5".
QJsonArray normalizeDrawing(const QString &drawing)
{
    static const QRegularExpression number(
        QStringLiteral("([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:e[+-]?\\d+)?)"));
    static const QRegularExpression command(QStringLiteral("([mnlbspc])"));
    static const QRegularExpression groupStart(QStringLiteral("\\s(?=[mnlbspc])"));

    QString text = drawing.toLower();
    text.replace(number, QStringLiteral(" \\1 "));
    text.replace(command, QStringLiteral(" \\1 "));
    text = text.simplified();

    QJsonArray result;
    const QStringList groups = text.split(groupStart);
    for (const QString &group : groups) {
        const QStringList tokens = group.split(QLatin1Char(' '));
        QJsonArray entry;
        entry.append(tokens.first());
        for (int i = 1; i < tokens.size(); ++i) {
            bool ok = false;
            tokens.at(i).toDouble(&ok);
            // Tokens that are no numbers are dropped; the others stay text, so their digits are
            // not rounded.
            if (ok)
                entry.append(tokens.at(i));
        }
        result.append(entry);
    }
    return result;
}

QStringList splitAssBlocks(const QString &text)
{
    // Alternating text, block contents, text, ..., text; a block cannot hold
    // "{" or "}", so a "{" before the closing brace starts over.
    QStringList parts;
    int textStart = 0;
    int open = text.indexOf(QLatin1Char('{'));
    while (open >= 0) {
        int j = open + 1;
        while (j < text.size() && text.at(j) != QLatin1Char('{') && text.at(j) != QLatin1Char('}'))
            ++j;
        // An unclosed "{" ends the search, and the text from textStart on becomes the last part.
        if (j >= text.size())
            break;
        if (text.at(j) == QLatin1Char('{')) {
            // The text before the new "{" is not cut: "a{b{\i1}c" gives "a{b", "\i1" and "c".
            open = j;
            continue;
        }
        parts.append(text.mid(textStart, open - textStart));
        parts.append(text.mid(open + 1, j - open - 1));
        textStart = j + 1;
        open = text.indexOf(QLatin1Char('{'), textStart);
    }
    // Added without a condition, so the count is odd and texts stand at even places. parseAssText
    // relies on this for first() and for its pairs.
    parts.append(text.mid(textStart));
    return parts;
}

// "Hi{\b1}you" gives two pieces, "Hi" without tags and "you" with {"b": 1}; `combined` is "you",
// as text in front of the first block is left out of it.
QJsonObject parseAssText(const QString &text)
{
    const QStringList parts = splitAssBlocks(text);

    QJsonArray parsed;
    QString combined;
    if (!parts.first().isEmpty()) {
        QJsonObject piece;
        piece.insert(QStringLiteral("tags"), QJsonArray());
        piece.insert(QStringLiteral("text"), parts.first());
        piece.insert(QStringLiteral("drawing"), QJsonArray());
        parsed.append(piece);
    }
    // A block's contents are at the odd index i and the text it applies to at i + 1.
    for (int i = 1; i + 1 < parts.size(); i += 2) {
        QJsonArray tags;
        const QStringList tagTexts = splitBlockTags(parts.at(i));
        for (const QString &tagText : tagTexts)
            tags.append(parseAssTag(tagText));

        bool drawing = false;
        // Goes backwards, so that the last "\p" of the block decides.
        for (int t = tags.size() - 1; t >= 0; --t) {
            const QJsonObject tag = tags.at(t).toObject();
            if (tag.contains(QLatin1String("p"))) {
                drawing = tag.value(QLatin1String("p")).toDouble() == 1;
                break;
            }
        }
        const QString &following = parts.at(i + 1);
        QJsonObject piece;
        piece.insert(QStringLiteral("tags"), tags);
        piece.insert(QStringLiteral("text"), drawing ? QString() : following);
        piece.insert(QStringLiteral("drawing"), drawing ? normalizeDrawing(following) : QJsonArray());
        parsed.append(piece);
        if (!drawing)
            combined += following;
    }

    QJsonObject result;
    result.insert(QStringLiteral("raw"), text);
    result.insert(QStringLiteral("parsed"), parsed);
    result.insert(QStringLiteral("combined"), combined);
    return result;
}

} // namespace SubCtx
