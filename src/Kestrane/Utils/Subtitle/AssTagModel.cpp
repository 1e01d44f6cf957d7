/*
 * Turns a subtitle line into a JSON array of pieces, changes tags in it and writes it back as
 * text. parse cuts the line, and parseBlock keeps a parsed tag only when parsedFaithfully accepts
 * it; otherwise the typed text stays. apply runs the whole path: parse, pieceAt to find the piece
 * at the cursor, then either a new block or updateTextPiece and writeLine. Writing goes through
 * tagArrayText, which hands single tags to tagObjectText and the contents of transforms to
 * timeTags and timeTagsText. The functions at the end convert between tag values and the overlay's
 * numbers.
 */
#include "AssTagModel.h"

#include "Base/SubCtxAssText.h"

#include <QRegularExpression>

#include <cmath>

namespace AssTagModel {
namespace {

// The member names of a piece. kTags does double duty: it is also the member that holds a
// transform's inner tags, and the mode string that makes tagArrayText write a plain block, so its
// value cannot change on its own.
const QString kTags = QStringLiteral("tags");
const QString kText = QStringLiteral("text");
const QString kDrawing = QStringLiteral("drawing");

// The block cut at every backslash outside parentheses; each tag keeps its
// backslash, and what stands before the first one (a comment) comes first.
// The renderer skips a comment up to the first backslash whatever it holds,
// so parentheses count only from there on.
QStringList splitTags(const QString &block)
{
    // Each character lands in exactly one entry, so joining the result gives the block back
    // unchanged. For example, "note\b1\t(0,500,\fs20)" becomes "note", "\b1" and
    // "\t(0,500,\fs20)"; the inner backslash does not cut, because depth is 1 there.
    QStringList tags;
    QString current;
    int depth = 0;
    bool inTags = false;
    for (const QChar c : block) {
        // The emptiness test keeps a block that starts with a backslash from producing an empty
        // first entry.
        if (c == QLatin1Char('\\') && depth == 0 && !current.isEmpty()) {
            tags.append(current);
            current.clear();
        }
        if (c == QLatin1Char('\\'))
            inTags = true;
        else if (c == QLatin1Char('(') && inTags)
            ++depth;
        else if (c == QLatin1Char(')') && inTags)
            depth = qMax(0, depth - 1);
        // Clamping the depth at 0 above matters: a stray ")" would otherwise make it negative, and
        // no later backslash would be seen at depth 0.
        current.append(c);
    }
    // An argument list still open at the end leaves the rest of the block in this last entry.
    if (!current.isEmpty())
        tags.append(current);
    return tags;
}

// Whether a parenthesis opened in the text is still open at its end, as
// splitTags counts them: what follows would belong to this tag.
bool leavesOpen(const QString &text)
{
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = qMax(0, depth - 1);
    }
    return depth > 0;
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// An empty object is how an unknown tag shows up inside a transform's parsed tags.
bool hasUnknown(const QJsonArray &tags)
{
    for (const QJsonValue &tag : tags) {
        if (tag.isObject() && tag.toObject().isEmpty())
            return true;
    }
    return false;
}

// The arguments of "name(a,b,...)" without the parentheses; a missing
// closing one is allowed, as the renderer allows it at the block's end.
// False when the tag does not open its argument list right after its name.
bool tagArguments(const QString &tag, const QString &name, QStringList &arguments)
{
    // The name must be the one actually typed, since its length decides where the argument list is
    // looked for; "iclip" read with the name "clip" would leave "p(...", which is refused.
    QString text = tag.mid(name.size());
    if (!text.startsWith(QLatin1Char('(')))
        return false;
    text = text.mid(1);
    if (text.endsWith(QLatin1Char(')')))
        text.chop(1);
    // Splitting gives at least one entry, so "pos()" yields a single empty argument and then fails
    // the number check.
    arguments = text.split(QLatin1Char(','));
    return true;
}

bool allNumbers(const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!isNumber(text))
            return false;
    }
    return true;
}

// A drawing holds at least one drawing command and nothing but commands
// and numbers.
bool isDrawing(const QString &text)
{
    static const QRegularExpression drawing(QStringLiteral("^\\s*[mnlbspc](?:[\\s.mnlbspc0-9eE+-]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return drawing.match(text).hasMatch();
}

// The counts of numbers each positional or timing tag takes; a tag with
// another count means something else to the renderer (or nothing at all),
// and writing it back in the model's form would change what is drawn.
bool countFits(const QString &name, int count)
{
    if (name == QLatin1String("pos") || name == QLatin1String("org") || name == QLatin1String("fad"))
        return count == 2;
    if (name == QLatin1String("move"))
        return count == 4 || count == 6;
    if (name == QLatin1String("fade"))
        return count == 7;
    return true;
}

// Colours and alphas are kept only in the one form the model writes back to
// the same value: hexadecimal digits between "&H" and an optional "&".
bool colourFaithful(const QString &tag, const QString &name)
{
    static const QRegularExpression colour(QStringLiteral("^[1-4]?c&H[0-9A-Fa-f]{1,6}&?$"));
    static const QRegularExpression alpha(QStringLiteral("^[1-4]a&H[0-9A-Fa-f]{2}&?$"));
    static const QRegularExpression alphaAll(QStringLiteral("^alpha&H[0-9A-Fa-f]{1,2}&?$"));
    if (name == QLatin1String("alpha"))
        return alphaAll.match(tag).hasMatch();
    // Alpha for all colours has to be handled before this point: its name also starts with "a" and
    // would otherwise be held to the numbered alpha pattern. The colour digit is optional because
    // "1c" and "c" mean the same, and c1 is written back as "\c".
    if (name.at(0) == QLatin1Char('c'))
        return colour.match(tag).hasMatch();
    return alpha.match(tag).hasMatch();
}

bool isColourName(const QString &name)
{
    static const QRegularExpression names(QStringLiteral("^(?:[ca][0-9]|alpha)$"));
    return names.match(name).hasMatch();
}

// Whether the parse of `tag` (without its backslash) says what the text
// says. A number the parse could not read would come back as 0 ("\b1 note"
// as bold off), and a transform over an unknown tag would lose that tag.
bool parsedFaithfully(const QString &tag, const QJsonObject &parsed)
{
    // A usable result has exactly one member; an empty one means the tag was not understood, and
    // its text is kept.
    if (parsed.size() != 1)
        return false;
    const QString name = parsed.constBegin().key();
    const QJsonValue value = parsed.constBegin().value();
    if (name == QLatin1String("t"))
        return !hasUnknown(value.toObject().value(kTags).toArray());
    // The number must fill everything after the name. A tag with nothing after it fails here too
    // and stays as typed, instead of gaining a number.
    if (value.isDouble())
        return isNumber(tag.mid(name.size()));
    if (isColourName(name))
        return colourFaithful(tag, name);
    static const QStringList numberLists = {QStringLiteral("pos"), QStringLiteral("org"), QStringLiteral("move"),
                                            QStringLiteral("fad"), QStringLiteral("fade")};
    QStringList arguments;
    // All three conditions are needed: "move(1,2,3)" holds numbers throughout but has the wrong
    // count, and "pos(1,x)" has the right count but no second number.
    if (numberLists.contains(name))
        return tagArguments(tag, name, arguments) && allNumbers(arguments) && countFits(name, arguments.size());
    if (name == QLatin1String("clip")) {
        // Both clip forms are parsed under the name "clip", the inverse one marked by a flag, so
        // the typed name has to be recovered from the tag before its arguments can be cut off.
        const QString written = tag.startsWith(QLatin1String("iclip")) ? QStringLiteral("iclip") : name;
        if (!tagArguments(tag, written, arguments))
            return false;
        // Four corners, or a drawing with its scale before it or not.
        if (arguments.size() == 4)
            return allNumbers(arguments);
        if (arguments.size() == 2)
            return isNumber(arguments.first()) && isDrawing(arguments.last());
        return arguments.size() == 1 && isDrawing(arguments.first());
    }
    if (value.isString()) {
        // A name or size comes back exactly as typed, or the tag is kept as
        // text. One with a parenthesis left open holds the rest of the
        // block, and a tag written after it would fall inside.
        const QString argument = tag.mid(name.size());
        return value.toString() == argument && !leavesOpen(argument);
    }
    return true;
}

QJsonArray parseBlock(const QString &block)
{
    // Elements keep the order of the block. A comment and a kept tag are both strings; the leading
    // backslash is what tells them apart later, in setTagValue.
    QJsonArray tags;
    const QStringList texts = splitTags(block);
    for (const QString &text : texts) {
        if (!text.startsWith(QLatin1Char('\\'))) {
            tags.append(text); // a comment
            continue;
        }
        const QString tag = text.mid(1);
        const QJsonObject parsed = SubCtx::parseAssTag(tag);
        if (parsedFaithfully(tag, parsed))
            tags.append(parsed);
        else
            tags.append(text);
    }
    return tags;
}

// False for strings, for the number 0 and for the empty object, so this test has to come before
// reading a name or value from an element.
bool isTag(const QJsonValue &value)
{
    return value.isObject() && value.toObject().size() == 1;
}

// The value must be an object with a member; on an empty one the iterator would point at nothing.
// Callers check this first.
QString tagName(const QJsonValue &value)
{
    return value.toObject().constBegin().key();
}

QString joinNumbers(const QJsonArray &numbers)
{
    QStringList texts;
    for (const QJsonValue &number : numbers)
        texts.append(numberText(number.toDouble()));
    return texts.join(QLatin1Char(','));
}

// Tokens of all commands are joined with single spaces, so the grouping into commands leaves no
// trace in the text. An empty drawing gives an empty string.
QString joinDrawing(const QJsonArray &drawing)
{
    QStringList tokens;
    for (const QJsonValue &command : drawing) {
        for (const QJsonValue &token : command.toArray())
            tokens.append(token.toString());
    }
    return tokens.join(QLatin1Char(' '));
}

QString transformText(const QJsonObject &transform, const QString &inner)
{
    // Both times are written even when they are missing and read as 0, while an acceleration of 1,
    // the default, is left out. With t1 0, t2 500 and inner "\fs20" the result is
    // "\t(0,500,\fs20)"; an acceleration of 0.5 makes it "\t(0,500,0.5,\fs20)".
    QString text = QStringLiteral("\\t(") + QString::number(transform.value(QLatin1String("t1")).toInt()) + QLatin1Char(',')
                   + QString::number(transform.value(QLatin1String("t2")).toInt()) + QLatin1Char(',');
    const QString accel = numberText(transform.value(QLatin1String("accel")).toDouble(1));
    if (accel != QLatin1String("1"))
        text += accel + QLatin1Char(',');
    return text + inner + QLatin1Char(')');
}

// The written text of one piece and the length of its block's text.
QString pieceText(const QJsonObject &piece, int *blockLength = nullptr)
{
    // A block that writes nothing gets no braces, and pieceAt counts on that when it works out
    // offsets. Text and drawing can both be appended because parse fills at most one of them.
    const QString block = tagArrayText(piece.value(kTags).toArray(), kTags);
    if (blockLength)
        *blockLength = block.size();
    QString text = block.isEmpty() ? QString() : QLatin1Char('{') + block + QLatin1Char('}');
    return text + piece.value(kText).toString() + joinDrawing(piece.value(kDrawing).toArray());
}

} // namespace

QJsonArray parse(const QString &text)
{
    // The list is read as text, block, text, block, text: the entry at 0 stands before the first
    // block, odd entries are block contents without braces, and each is paired with the text after
    // it. "a{\b1}b" thus gives a piece for "a" without tags and one for "b" with a bold tag.
    const QStringList parts = SubCtx::splitAssBlocks(text);
    QJsonArray parsed;
    const auto addPiece = [&parsed](const QJsonArray &tags, const QString &plain, const QJsonArray &drawing) {
        QJsonObject piece;
        piece.insert(kTags, tags);
        piece.insert(kText, plain);
        piece.insert(kDrawing, drawing);
        parsed.append(piece);
    };
    // No piece is made for empty leading text, so a line that opens with a block has that block in
    // piece 0.
    if (!parts.first().isEmpty())
        addPiece(QJsonArray(), parts.first(), QJsonArray());
    for (int i = 1; i + 1 < parts.size(); i += 2) {
        const QJsonArray tags = parseBlock(parts.at(i));
        bool drawing = false;
        // Searched from the end because the last \p in a block decides: "\p1\p0" is followed by
        // text. Values other than 1 also leave what follows as plain text, which is written back
        // as typed.
        for (int t = tags.size() - 1; t >= 0; --t) {
            const QJsonObject tag = tags.at(t).toObject();
            if (tag.contains(QLatin1String("p"))) {
                drawing = tag.value(QLatin1String("p")).toDouble() == 1;
                break;
            }
        }
        const QString &following = parts.at(i + 1);
        if (drawing)
            addPiece(tags, QString(), SubCtx::normalizeDrawing(following));
        else
            addPiece(tags, following, QJsonArray());
    }
    return parsed;
}

QString numberText(double value)
{
    // Trailing zeros are dropped and the C locale is used: 100.0 gives "100", 0.5 gives "0.5" and
    // 123.4567 gives "123.457".
    return QString::number(value, 'g', 6);
}

int pieceAt(const QJsonArray &parsed, int position, bool &inText)
{
    int offset = 0;
    for (int i = 0; i < parsed.size(); ++i) {
        const QJsonObject piece = parsed.at(i).toObject();
        int blockLength = 0;
        const QString written = pieceText(piece, &blockLength);
        // The 2 stands for the braces, which blockLength does not include. In "{\b1}Hi" the block
        // is 3 long, so the text runs from 5 to 7: position 5 sets inText, position 2 does not,
        // and both return piece 0.
        const int start = blockLength > 0 ? offset + blockLength + 2 : offset;
        const int end = start + piece.value(kText).toString().size();
        if (position >= start && position <= end)
            inText = true;
        offset += written.size();
        // At a border between pieces the earlier one wins, because its end already reaches the
        // position.
        if (offset >= position)
            return i;
    }
    return -1;
}

int fixTagIndex(int index, const QString &tag)
{
    // If the line starts with plain text, piece 0 has no tags yet, and setting one there puts a
    // new block at the very front of the line.
    static const char *const placement[] = {"pos", "org", "frx", "fry", "frz", "fscx", "fscy"};
    for (const char *name : placement) {
        if (tag.contains(QLatin1String(name)))
            return 0;
    }
    return index;
}

void setTagValue(QJsonArray &tags, const QString &tag, const QString &value)
{
    // Stays null when the block has no such tag, so a toggle of a missing tag turns it on.
    QJsonValue old;
    for (int i = 0; i < tags.size(); ++i) {
        if (isTag(tags.at(i)) && tagName(tags.at(i)) == tag) {
            old = tags.at(i).toObject().constBegin().value();
            // A 0 is put in place of the old tag rather than removing it; it writes nothing, and
            // the positions of the other elements do not shift.
            tags.replace(i, 0);
            break;
        }
    }
    static const QStringList toggles = {QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"),
                                        QStringLiteral("s"), QStringLiteral("be")};
    static const QStringList strings = {QStringLiteral("fn"), QStringLiteral("fs"), QStringLiteral("r"),
                                        QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                        QStringLiteral("c4"), QStringLiteral("a1"), QStringLiteral("a2"),
                                        QStringLiteral("a3"), QStringLiteral("a4"), QStringLiteral("alpha")};
    QJsonValue next;
    if (tag == QLatin1String("pos") || tag == QLatin1String("org")) {
        QJsonArray point;
        // Points arrive as "X:Y", the form pointValue gives: "320.0:240.0" becomes [320, 240] and
        // is written as "\pos(320,240)".
        const QStringList parts = value.split(QLatin1Char(':'));
        for (const QString &part : parts)
            point.append(part.toDouble());
        next = point;
    } else if (strings.contains(tag)) {
        next = value;
    } else if (toggles.contains(tag)) {
        // The passed value is ignored for toggles; the old one alone decides. Toggling "b" in
        // [{"b":1}] gives [0, {"b":0}], and toggling again gives [0, 0, {"b":1}].
        next = (old.isDouble() && old.toDouble() == 1) ? 0 : 1;
    } else {
        // Border, shadow and blur spin boxes give decimals; they are kept.
        next = value.toDouble();
    }
    QJsonObject object;
    object.insert(tag, next);
    // A kept tag whose parenthesis never closes runs to the block's end: a
    // tag written after it would become one of its arguments.
    int at = tags.size();
    // Comments are strings too, but a parenthesis in a comment does not count, hence the test for
    // the backslash. With "\x(1" kept last, the new tag goes in front of it.
    if (at > 0 && tags.at(at - 1).isString()) {
        const QString last = tags.at(at - 1).toString();
        if (last.startsWith(QLatin1Char('\\')) && leavesOpen(last))
            --at;
    }
    tags.insert(at, object);
}

void updateTextPiece(QJsonArray &parsed, int index, const QString &tag, const QString &value)
{
    // The upper bound also covers a line without pieces, where fixTagIndex can still answer 0.
    if (tag.isEmpty() || index < 0 || index >= parsed.size())
        return;
    QJsonObject piece = parsed.at(index).toObject();
    QJsonArray tags = piece.value(kTags).toArray();
    setTagValue(tags, tag, value);
    // Qt's JSON containers hand out copies, so the changed tags must go back into the piece and
    // the piece back into the array, or the edit would be lost.
    piece.insert(kTags, tags);
    parsed.replace(index, piece);
}

QStringList textPieces(const QJsonArray &parsed)
{
    QStringList pieces;
    // An element that is not an object still yields an empty string, which keeps the indexes equal
    // to those of the parsed array.
    for (const QJsonValue &piece : parsed)
        pieces.append(piece.isObject() ? pieceText(piece.toObject()) : QString());
    return pieces;
}

QString writeLine(const QJsonArray &parsed)
{
    return textPieces(parsed).join(QString()).trimmed();
}

QString tagArrayText(const QJsonArray &tags, const QString &mode)
{
    // Inside a transform, tags are a flat list in which a nested transform owns what follows it,
    // so they need grouping before they are written.
    if (mode == QLatin1String("t"))
        return timeTagsText(timeTags(tags));
    QString text;
    for (const QJsonValue &tag : tags) {
        if (tag.isString()) {
            text += tag.toString();
        } else if (isTag(tag)) {
            const QJsonObject object = tag.toObject();
            if (tagName(tag) == QLatin1String("t")) {
                const QJsonObject transform = object.value(QLatin1String("t")).toObject();
                text += transformText(transform, tagArrayText(transform.value(kTags).toArray(), QStringLiteral("t")));
            } else {
                text += tagObjectText(object).second;
            }
        }
    }
    return text;
}

QPair<QString, QString> tagObjectText(const QJsonObject &tag)
{
    // Without exactly one member there is no name to write, so both strings stay empty.
    if (tag.size() != 1)
        return {};
    const QString name = tag.constBegin().key();
    const QJsonValue value = tag.constBegin().value();
    const QString slash = QStringLiteral("\\");
    QString argument;
    if (name == QLatin1String("pos") || name == QLatin1String("org")) {
        const QJsonArray point = value.toArray();
        // A point without exactly two numbers falls back to the origin, so the tag still has a
        // complete argument list.
        argument = point.size() == 2 ? joinNumbers(point) : QStringLiteral("0,0");
        argument = QLatin1Char('(') + argument + QLatin1Char(')');
    } else if (name == QLatin1String("fad")) {
        const QJsonArray times = value.toArray();
        // First and last are read, so a single time serves as both fade-in and fade-out.
        const double in = times.isEmpty() ? 0 : times.first().toDouble();
        const double out = times.isEmpty() ? 0 : times.last().toDouble();
        argument = QLatin1Char('(') + numberText(in) + QLatin1Char(',') + numberText(out) + QLatin1Char(')');
    } else if (name == QLatin1String("move") || name == QLatin1String("fade")) {
        argument = QLatin1Char('(') + joinNumbers(value.toArray()) + QLatin1Char(')');
    } else if (name == QLatin1String("clip")) {
        const QJsonObject clip = value.toObject();
        const QJsonArray dots = clip.value(QLatin1String("dots")).toArray();
        const QJsonArray drawing = clip.value(QLatin1String("drawing")).toArray();
        // Corners win over a drawing when both are present. A scale of 1 is left out; a scale of 2
        // gives "\clip(2,m 0 0 l 10 0)".
        if (!dots.isEmpty()) {
            argument = joinNumbers(dots);
        } else if (!drawing.isEmpty()) {
            const double scale = clip.value(QLatin1String("scale")).toDouble(1);
            argument = (scale != 1 ? numberText(scale) + QLatin1Char(',') : QString()) + joinDrawing(drawing);
        }
        const QString written = clip.value(QLatin1String("inverse")).toBool() ? QStringLiteral("iclip") : name;
        // The returned name stays "clip" for the inverse form as well; the flag shows in the text
        // alone.
        return {name, slash + written + QLatin1Char('(') + argument + QLatin1Char(')')};
    } else if (value.isArray()) {
        QStringList strings;
        for (const QJsonValue &item : value.toArray())
            strings.append(item.toString());
        argument = QLatin1Char('(') + strings.join(QLatin1Char(',')) + QLatin1Char(')');
    } else if (name == QLatin1String("c1")) {
        return {name, QStringLiteral("\\c&H") + value.toString() + QLatin1Char('&')};
    } else if (name.size() == 2 && (name.at(0) == QLatin1Char('c') || name.at(0) == QLatin1Char('a'))
               && name.at(1) >= QLatin1Char('1') && name.at(1) <= QLatin1Char('4')) {
        // The model puts the letter first and the script puts the digit first, so the two are
        // swapped: {"c3":"0000FF"} becomes "\3c&H0000FF&". c1 is dealt with before this, since it
        // is written without its digit.
        return {name, slash + name.at(1) + name.at(0) + QStringLiteral("&H") + value.toString() + QLatin1Char('&')};
    } else if (name == QLatin1String("alpha")) {
        return {name, QStringLiteral("\\alpha&H") + value.toString() + QLatin1Char('&')};
    } else if (name == QLatin1String("t")) {
        const QJsonObject transform = value.toObject();
        // The "%1" marks where the inner tags belong. tagArrayText and timeTagsText write
        // transforms themselves, so the marker does not get into a line.
        return {name, transformText(transform, QStringLiteral("%1"))};
    } else if (value.isString()) {
        argument = value.toString();
    } else {
        argument = numberText(value.toDouble());
    }
    return {name, slash + name + argument};
}

QList<QJsonArray> timeTags(const QJsonArray &tags)
{
    QList<QJsonArray> groups;
    QJsonArray current;
    for (const QJsonValue &tag : tags) {
        if (!tag.isObject() || tag.toObject().isEmpty())
            continue;
        // A transform closes the group before it and opens its own, so a group holds at most one,
        // and as its first element. [fs, t, b] becomes [fs] and [t, b]; the emptiness test avoids
        // an empty group when the list starts with a transform.
        if (isTag(tag) && tagName(tag) == QLatin1String("t") && !current.isEmpty()) {
            groups.append(current);
            current = QJsonArray();
        }
        current.append(tag);
    }
    if (!current.isEmpty())
        groups.append(current);
    return groups;
}

QString timeTagsText(const QList<QJsonArray> &groups)
{
    QString result;
    // Built from the last group backwards, because a transform encloses its own group's tags and
    // everything after them. With [fs 20] and [t 0 to 500, b 1], the second group gives
    // "\t(0,500,\b1)", and the first then puts "\fs20" in front.
    for (int g = groups.size() - 1; g >= 0; --g) {
        QString own;
        QJsonObject transform;
        bool nested = false;
        for (const QJsonValue &tag : groups.at(g)) {
            if (isTag(tag) && tagName(tag) == QLatin1String("t")) {
                transform = tag.toObject().value(QLatin1String("t")).toObject();
                nested = true;
            } else {
                own += tagObjectText(tag.toObject()).second;
            }
        }
        result = own + result;
        if (nested)
            result = transformText(transform, result);
    }
    return result;
}

Edit apply(const QString &text, int cursor, const QString &tag, const QString &value)
{
    // The cursor must be an offset into this same text, since pieceAt measures it against the
    // pieces as they are written.
    QJsonArray parsed = parse(text);
    bool inText = false;
    const int index = fixTagIndex(pieceAt(parsed, cursor, inText), tag);
    if (inText && !tag.isEmpty()) {
        // The new block starts from no tags, so a toggle comes out as on here whatever is in force
        // at the cursor: "b" gives "{\b1}".
        QJsonArray tags;
        setTagValue(tags, tag, value);
        return {text, QLatin1Char('{') + tagArrayText(tags, kTags) + QLatin1Char('}')};
    }
    // With an empty tag or no piece at the cursor this changes nothing, and the line is merely
    // written again from its pieces.
    updateTextPiece(parsed, index, tag, value);
    return {writeLine(parsed), QString()};
}

bool isMoved(const QJsonArray &parsed)
{
    for (const QJsonValue &piece : parsed) {
        for (const QJsonValue &tag : piece.toObject().value(kTags).toArray()) {
            // Strings are passed over, so a \pos whose arguments did not fit and was kept as text
            // does not count as placement.
            if (!tag.isObject() || tag.toObject().isEmpty())
                continue;
            const QString name = tagName(tag);
            if (name == QLatin1String("pos") || name == QLatin1String("move"))
                return true;
        }
    }
    return false;
}

QString lineText(const SubCtx::SubtitleDialog &dialog, bool translationFirst)
{
    return SubCtx::joinSubtitleText(dialog.text, translationFirst).replace(QLatin1Char('\n'), QLatin1String("\\N"));
}

QList<OverlayCall> overlayCalls(const QJsonArray &parsed, int playResX, int playResY)
{
    static const QStringList values = {QStringLiteral("frx"), QStringLiteral("fry"), QStringLiteral("frz"),
                                       QStringLiteral("fscx"), QStringLiteral("fscy")};
    QList<OverlayCall> calls;
    for (const QJsonValue &piece : parsed) {
        for (const QJsonValue &tag : piece.toObject().value(kTags).toArray()) {
            if (!isTag(tag))
                continue;
            const QString name = tagName(tag);
            const QJsonValue value = tag.toObject().constBegin().value();
            OverlayCall call;
            call.tag = name;
            if (name == QLatin1String("pos") || name == QLatin1String("org")) {
                const QJsonArray point = value.toArray();
                // A point without two numbers is taken as (0, 0), matching what tagObjectText
                // writes for it.
                const double x = point.size() == 2 ? point.at(0).toDouble() : 0;
                const double y = point.size() == 2 ? point.at(1).toDouble() : 0;
                call.kind = name == QLatin1String("pos") ? OverlayCall::Position : OverlayCall::Origin;
                // Maps 0..playResX to -1..1, and y likewise but flipped, since script y grows
                // downwards. At 640 by 480, (320, 0) becomes (0, 1). Both sizes are divisors and
                // must not be 0.
                call.x = float(x / playResX * 2 - 1);
                call.y = float(1 - y / playResY * 2);
            } else if (values.contains(name)) {
                // The fraction is cut towards zero: 45.9 gives 45 and -45.9 gives -45.
                call.value = int(std::trunc(value.toDouble()));
            } else {
                continue;
            }
            calls.append(call);
        }
    }
    return calls;
}

QString xRotationValue(int angle)
{
    // Reverses the direction of rotation: 90 and 450 both give "270". For angles from 0 up the
    // result lies in 1 to 360, so 0 gives "360".
    return QString::number(360 - angle % 360);
}

QString yRotationValue(int angle)
{
    // Whole turns are dropped and the sign is kept: 450 gives "90" and -90 stays "-90".
    return QString::number(angle % 360);
}

QString zRotationValue(float angle)
{
    // Six digits hide the error of widening a float: 12.3f gives "12.3" rather than a long tail of
    // digits.
    return QString::number(double(angle), 'g', 6);
}

QString pointValue(float x, float y, int playResX, int playResY)
{
    // The inverse of the mapping in overlayCalls: (0, 0) at 640 by 480 gives "320.0:240.0". The
    // colon is what setTagValue splits at.
    return QString::number(playResX * (double(x) + 1) * 0.5, 'f', 1) + QLatin1Char(':')
           + QString::number(playResY * (1 - double(y)) * 0.5, 'f', 1);
}

QString scaleValue(float factor)
{
    // The overlay's factor becomes a whole percentage, so 1.5 gives "150".
    return QString::number(double(factor) * 100, 'f', 0);
}

} // namespace AssTagModel
