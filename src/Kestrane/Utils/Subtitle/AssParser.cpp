#include "AssParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Base/SubCtxAssText.h"
#include "Base/TextScanHelper.h"
#include "Subtitle/CueTimeHelper.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

const QStringList &standardEventFields()
{
    static const QStringList fields = {
        QStringLiteral("Layer"), QStringLiteral("Start"), QStringLiteral("End"),
        QStringLiteral("Style"), QStringLiteral("Name"), QStringLiteral("MarginL"),
        QStringLiteral("MarginR"), QStringLiteral("MarginV"), QStringLiteral("Effect"),
        QStringLiteral("Text"),
    };
    return fields;
}

const QStringList &styleFields()
{
    static const QStringList fields = {
        QStringLiteral("Name"), QStringLiteral("Fontname"), QStringLiteral("Fontsize"),
        QStringLiteral("PrimaryColour"), QStringLiteral("SecondaryColour"),
        QStringLiteral("OutlineColour"), QStringLiteral("BackColour"), QStringLiteral("Bold"),
        QStringLiteral("Italic"), QStringLiteral("Underline"), QStringLiteral("StrikeOut"),
        QStringLiteral("ScaleX"), QStringLiteral("ScaleY"), QStringLiteral("Spacing"),
        QStringLiteral("Angle"), QStringLiteral("BorderStyle"), QStringLiteral("Outline"),
        QStringLiteral("Shadow"), QStringLiteral("Alignment"), QStringLiteral("MarginL"),
        QStringLiteral("MarginR"), QStringLiteral("MarginV"), QStringLiteral("Encoding"),
    };
    return fields;
}

// The style fields of SubStation Alpha's "[V4 Styles]" when no Format line
// names them.
const QStringList &olderStyleFields()
{
    static const QStringList fields = {
        QStringLiteral("Name"), QStringLiteral("Fontname"), QStringLiteral("Fontsize"),
        QStringLiteral("PrimaryColour"), QStringLiteral("SecondaryColour"),
        QStringLiteral("TertiaryColour"), QStringLiteral("BackColour"), QStringLiteral("Bold"),
        QStringLiteral("Italic"), QStringLiteral("BorderStyle"), QStringLiteral("Outline"),
        QStringLiteral("Shadow"), QStringLiteral("Alignment"), QStringLiteral("MarginL"),
        QStringLiteral("MarginR"), QStringLiteral("MarginV"), QStringLiteral("AlphaLevel"),
        QStringLiteral("Encoding"),
    };
    return fields;
}

// The older form's outline colour is its TertiaryColour.
QStringList withOutlineColour(QStringList fields, bool olderForm)
{
    const int tertiary = fields.indexOf(QStringLiteral("TertiaryColour"));
    if (olderForm && tertiary >= 0 && !fields.contains(QStringLiteral("OutlineColour")))
        fields[tertiary] = QStringLiteral("OutlineColour");
    return fields;
}

// Format lines are matched without regard to letter case ("start", "TEXT"):
// a field that names a known field in another case takes the usual spelling,
// so the later lookups of "Start", "End", "Text" and "Name" find it. "Actor"
// is what some tools call the "Name" field.
QString canonicalFieldName(const QString &name)
{
    static const QHash<QString, QString> known = [] {
        QHash<QString, QString> table;
        for (const QString &field : standardEventFields())
            table.insert(field.toLower(), field);
        for (const QString &field : styleFields())
            table.insert(field.toLower(), field);
        for (const char *field : {"Marked", "TertiaryColour", "AlphaLevel"})
            table.insert(QString::fromLatin1(field).toLower(), QString::fromLatin1(field));
        table.insert(QStringLiteral("actor"), QStringLiteral("Name"));
        return table;
    }();
    return known.value(name.toLower(), name);
}

// SubStation Alpha v4 numbers its alignments 1 to 3 along the bottom, plus 4
// for the top and plus 8 for the middle; v4.00+ uses the numeric keypad
// (7 to 9 top, 4 to 6 middle). Values that are neither stay as they are.
QString numpadAlignment(const QString &olderValue)
{
    bool ok = false;
    const int value = olderValue.toInt(&ok);
    if (!ok)
        return olderValue;
    switch (value) {
    case 5: return QStringLiteral("7");
    case 6: return QStringLiteral("8");
    case 7: return QStringLiteral("9");
    case 9: return QStringLiteral("4");
    case 10: return QStringLiteral("5");
    case 11: return QStringLiteral("6");
    default: return olderValue;
    }
}

QStringList splitFormat(const QStringRef &rest)
{
    QStringList fields;
    const QVector<QStringRef> parts = rest.split(QLatin1Char(','));
    for (const QStringRef &part : parts)
        fields.append(canonicalFieldName(part.trimmed().toString()));
    return fields;
}

bool isHeaderShaped(const QStringRef &trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('['))
        && trimmed.endsWith(QLatin1Char(']'));
}

enum class Section { None, ScriptInfo, CustomInfo, Styles, OlderStyles, Events };

Section knownSection(const QStringRef &trimmed)
{
    static const struct {
        const char *header;
        Section section;
    } headers[] = {
        {"[script info]", Section::ScriptInfo}, {"[custom info]", Section::CustomInfo},
        {"[v4+ styles]", Section::Styles},      {"[v4 styles]", Section::OlderStyles},
        {"[events]", Section::Events},
    };
    for (const auto &row : headers) {
        if (trimmed.compare(QLatin1String(row.header), Qt::CaseInsensitive) == 0)
            return row.section;
    }
    return Section::None;
}

// A header-shaped line that starts a section. "[Fonts]" and "[Graphics]"
// hold uuencoded data, whose alphabet ("!" to "`") includes "[" and "]", so a
// data line may look like a header. Real section names hold a blank or a
// lower-case letter, which that alphabet lacks; a line made only of that
// alphabet starts a section only when it names a known one ("[EVENTS]").
bool isSectionHeader(const QStringRef &trimmed)
{
    if (!isHeaderShaped(trimmed))
        return false;
    if (knownSection(trimmed) != Section::None
        || trimmed.compare(QLatin1String("[fonts]"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("[graphics]"), Qt::CaseInsensitive) == 0)
        return true;
    for (const QChar c : trimmed) {
        if (c.unicode() < 33 || c.unicode() > 96)
            return true;
    }
    return false;
}

bool readDigits(const QChar *text, int size, int &at, int minDigits, int maxDigits, qint64 &value)
{
    value = 0;
    int count = 0;
    while (at < size && count < maxDigits && text[at].unicode() >= '0' && text[at].unicode() <= '9') {
        // Far past any time the exact value no longer matters.
        value = qMin<qint64>(value * 10 + (text[at].unicode() - '0'), 1000000000000LL);
        ++at;
        ++count;
    }
    return count >= minDigits;
}

// "h:m:s.z": minutes and seconds of one or two digits below 60, a fraction of
// one to three digits read as a decimal fraction of a second. Hours may have
// any number of digits, so times of a day and more read back as written.
// Anything else reads as 0; a time past the int range as the largest int.
int readAssTime(const QStringRef &field)
{
    const QChar *text = field.unicode();
    const int size = field.size();
    // The form every writer uses, "h:mm:ss.cc", read directly.
    const auto digit = [text](int i) { return int(text[i].unicode()) - '0'; };
    const auto isDigitAt = [text](int i) { return text[i].unicode() >= '0' && text[i].unicode() <= '9'; };
    if (size == 10 && isDigitAt(0) && text[1] == QLatin1Char(':') && isDigitAt(2) && isDigitAt(3)
        && text[4] == QLatin1Char(':') && isDigitAt(5) && isDigitAt(6) && text[7] == QLatin1Char('.')
        && isDigitAt(8) && isDigitAt(9)) {
        const int minutes = digit(2) * 10 + digit(3);
        const int seconds = digit(5) * 10 + digit(6);
        if (minutes > 59 || seconds > 59)
            return 0;
        return digit(0) * 3600000 + minutes * 60000 + seconds * 1000 + (digit(8) * 10 + digit(9)) * 10;
    }
    int at = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 fraction = 0;
    if (!readDigits(text, size, at, 1, std::numeric_limits<int>::max(), hours) || at >= size
        || text[at] != QLatin1Char(':'))
        return 0;
    ++at;
    if (!readDigits(text, size, at, 1, 2, minutes) || at >= size || text[at] != QLatin1Char(':'))
        return 0;
    ++at;
    if (!readDigits(text, size, at, 1, 2, seconds) || at >= size || text[at] != QLatin1Char('.'))
        return 0;
    ++at;
    const int fractionStart = at;
    if (!readDigits(text, size, at, 1, 3, fraction) || at != size)
        return 0;
    if (minutes > 59 || seconds > 59)
        return 0;
    const int fractionDigits = at - fractionStart;
    const qint64 fractionMs = fractionDigits == 1 ? fraction * 100
                            : fractionDigits == 2 ? fraction * 10 : fraction;
    const qint64 total = hours * 3600000 + minutes * 60000 + seconds * 1000 + fractionMs;
    // As the SRT and WebVTT readers do, a time past the int range (596 hours)
    // is the largest one rather than the start.
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

// "h:mm:ss.cc", centiseconds cut rather than rounded. A time below 0 is
// written as 0 and hours have as many digits as they need, so the field is
// never empty and always reads back. Written backwards so that it ends just
// before buffer + at; returns where it starts.
int putAssTime(QChar *buffer, int at, int msecs)
{
    if (msecs < 0)
        msecs = 0;
    const auto put = [&buffer, &at](int digit) { buffer[--at] = QLatin1Char(char('0' + digit)); };
    const int centis = msecs % 1000 / 10;
    put(centis % 10);
    put(centis / 10);
    buffer[--at] = QLatin1Char('.');
    const int seconds = msecs / 1000 % 60;
    put(seconds % 10);
    put(seconds / 10);
    buffer[--at] = QLatin1Char(':');
    const int minutes = msecs / 60000 % 60;
    put(minutes % 10);
    put(minutes / 10);
    buffer[--at] = QLatin1Char(':');
    int hours = msecs / 3600000;
    do {
        put(hours % 10);
        hours /= 10;
    } while (hours > 0);
    return at;
}

// "start,end", built in a small buffer and appended once: this runs for
// every event.
void appendAssTimes(QString &out, int start, int end)
{
    QChar buffer[48];
    int at = int(sizeof(buffer) / sizeof(buffer[0]));
    at = putAssTime(buffer, at, end);
    buffer[--at] = QLatin1Char(',');
    at = putAssTime(buffer, at, start);
    out.append(buffer + at, int(sizeof(buffer) / sizeof(buffer[0])) - at);
}

// A value written into a comma-separated field. ASS has no escape for a comma
// inside a field: a comma would shift every later field when the script is
// read again, so it becomes ";". A line break would end the line, so it
// becomes a blank.
void appendFieldValue(QString &out, const QString &value, bool commaIsSeparator)
{
    const QChar *s = value.constData();
    const int n = value.size();
    const bool clean = commaIsSeparator
                         ? TextScanHelper::indexOfAny(s, 0, n, QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char(','))
                               == n
                         : TextScanHelper::indexOfAny(s, 0, n, QLatin1Char('\r'), QLatin1Char('\n')) == n;
    if (clean) {
        out += value;
        return;
    }
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (u == '\r' || u == '\n')
            out += QLatin1Char(' ');
        else if (commaIsSeparator && u == ',')
            out += QLatin1Char(';');
        else
            out += c;
    }
}

// Line feeds become the hard break "\N"; a carriage return would end the
// line and is dropped. ASS has no tags in angle brackets, so the marks that
// keep a literal bracket from reading as one are left out.
void appendEventText(QString &out, const QString &text)
{
    const QChar *s = text.constData();
    const int n = text.size();
    const QChar mark(CueTimeHelper::LiteralMark);
    int from = 0;
    for (int i = TextScanHelper::indexOfAny(s, 0, n, QLatin1Char('\n'), QLatin1Char('\r'), mark); i < n;
         i = TextScanHelper::indexOfAny(s, i + 1, n, QLatin1Char('\n'), QLatin1Char('\r'), mark)) {
        if (s[i] == mark && !CueTimeHelper::isLiteralMarkAt(s, n, i))
            continue;
        out.append(s + from, i - from);
        if (s[i] == QLatin1Char('\n'))
            out += QLatin1String("\\N");
        from = i + 1;
    }
    out.append(s + from, n - from);
}

// The pieces of an event text between its hard breaks "\N", into pieces
// (emptied first; its storage is kept for the next event).
void splitAtHardBreaks(const QStringRef &text, QStringList &pieces)
{
    pieces.erase(pieces.begin(), pieces.end());
    const QChar *s = text.unicode();
    const int n = text.size();
    int from = 0;
    for (int i = TextScanHelper::indexOf(s, 0, n, QLatin1Char('\\')); i + 1 < n;
         i = TextScanHelper::indexOf(s, i + 1, n, QLatin1Char('\\'))) {
        if (s[i + 1] == QLatin1Char('N')) {
            pieces.append(QString(s + from, i - from));
            from = i + 2;
            ++i;
        }
    }
    pieces.append(QString(s + from, n - from));
}

QStringList splitAtHardBreaks(const QStringRef &text)
{
    QStringList pieces;
    splitAtHardBreaks(text, pieces);
    return pieces;
}

// QStringRef equality without the library call: the event fields compared
// for every line are a few characters long.
bool sameText(const QString &a, const QStringRef &b)
{
    if (a.size() != b.size())
        return false;
    const QChar *x = a.constData();
    const QChar *y = b.unicode();
    for (int i = 0; i < a.size(); ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// QStringRef::startsWith(prefix, Qt::CaseInsensitive) for an ASCII prefix.
// The library folds case with Unicode's tables (U+017F folds to "s"), so a
// start that is not ASCII is still left to it.
bool startsWithNoCase(const QStringRef &text, QLatin1String prefix)
{
    const int n = prefix.size();
    if (text.size() < n)
        return false;
    const QChar *s = text.unicode();
    for (int i = 0; i < n; ++i) {
        const ushort u = s[i].unicode();
        if (u >= 0x80)
            return text.startsWith(prefix, Qt::CaseInsensitive);
        const auto lower = [](ushort c) { return c >= 'A' && c <= 'Z' ? ushort(c + 32) : c; };
        if (lower(u) != lower(uchar(prefix.data()[i])))
            return false;
    }
    return true;
}

const SubCtx::SubtitleDialog &prototypeDialog()
{
    static const SubCtx::SubtitleDialog dialog;
    return dialog;
}

} // namespace

const QMap<QString, QString> AssParser::defaultStyleValues = {
    {QStringLiteral("Bold"), QStringLiteral("0")},
    {QStringLiteral("Italic"), QStringLiteral("0")},
    {QStringLiteral("Underline"), QStringLiteral("0")},
    {QStringLiteral("StrikeOut"), QStringLiteral("0")},
    {QStringLiteral("ScaleX"), QStringLiteral("100")},
    {QStringLiteral("ScaleY"), QStringLiteral("100")},
    {QStringLiteral("Spacing"), QStringLiteral("0")},
    {QStringLiteral("Angle"), QStringLiteral("0")},
    {QStringLiteral("BorderStyle"), QStringLiteral("1")},
    {QStringLiteral("Outline"), QStringLiteral("1")},
    {QStringLiteral("Shadow"), QStringLiteral("1")},
    {QStringLiteral("Alignment"), QStringLiteral("2")},
    {QStringLiteral("MarginL"), QStringLiteral("0")},
    {QStringLiteral("MarginR"), QStringLiteral("0")},
    {QStringLiteral("MarginV"), QStringLiteral("0")},
    {QStringLiteral("Encoding"), QStringLiteral("1")},
};

// The field list of an events section and one attribute map per distinct
// combination of its events' fields. A script has few combinations of style,
// actor, margins and effect however long it is; every event with the same
// combination shares one map (QMap is implicitly shared), so a long script
// stays small and frees quickly.
struct AssParser::EventFields
{
    struct Attributes
    {
        QMap<QString, QVariant> map;
        QVector<QString> values; // the fields in Format order, times and text left out
        int invalidFields = 0;
        bool tagged = false;
    };

    QStringList names;
    int startIndex = -1;
    int endIndex = -1;
    int textIndex = -1;

    QVector<Attributes> interned; // one per distinct combination
    int last = -1;                // the last event's entry in interned
    // The first entry of interned with a hash of values, and for each entry
    // the next one with the same hash (-1 ends a chain).
    QHash<uint, int> firstWithHash;
    QVector<int> nextWithHash;

    QStringList textLines; // the pieces of the event being read

    void setNames(const QStringList &fields)
    {
        names = fields;
        startIndex = names.indexOf(QStringLiteral("Start"));
        endIndex = names.indexOf(QStringLiteral("End"));
        textIndex = names.indexOf(QStringLiteral("Text"));
        last = -1;
        interned.clear();
        firstWithHash.clear();
        nextWithHash.clear();
    }
};

AssParser::AssParser()
{
    subtitleType = SubCtx::Ass;
}

AssParser::~AssParser() = default;

// Lines are found one at a time as the sections read them, so each line is
// still in the cache when its fields are read.
void AssParser::nextLine()
{
    const QChar *s = sourceText->constData();
    const int n = sourceText->size();
    int i = nextLineStart;
    while (i < n && (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')))
        ++i;
    if (i >= n) {
        nextLineStart = n;
        haveLine = false;
        return;
    }
    const int start = i;
    nextLineStart = TextScanHelper::indexOfAny(s, i, n, QLatin1Char('\r'), QLatin1Char('\n'));
    currentSource = QStringRef(sourceText, start, nextLineStart - start);
    haveLine = true;
}

bool AssParser::parse(const QString &text, SubCtx::SubtitleData &data)
{
    document = SubCtx::SubtitleData();
    firstPendingComment = 0;
    document.type = SubCtx::Ass;
    errors.clear();

    sourceText = &text;
    // A byte-order mark left by the decoder is not part of the first header.
    nextLineStart = (!text.isEmpty() && text.at(0) == QChar(0xFEFF)) ? 1 : 0;
    nextLine();

    bool stylesSeen = false;
    bool eventsSeen = false;
    while (haveLine) {
        const QStringRef trimmed = TextScanHelper::trimmed(currentSource);
        if (!trimmed.startsWith(QLatin1Char('['))) {
            nextLine();
            continue;
        }
        switch (knownSection(trimmed)) {
        case Section::ScriptInfo:
            nextLine();
            commonParseKeyValue(document.scriptInfo, &document.scriptInfoLayout);
            break;
        case Section::CustomInfo:
            nextLine();
            commonParseKeyValue(document.customInfo);
            break;
        case Section::Styles:
        case Section::OlderStyles:
            nextLine();
            parseStyles(knownSection(trimmed) == Section::OlderStyles);
            stylesSeen = true;
            break;
        case Section::Events:
            nextLine();
            parseEvents();
            eventsSeen = true;
            break;
        case Section::None:
            if (isSectionHeader(trimmed))
                parseExtraSection(!stylesSeen && !eventsSeen, eventsSeen);
            else
                nextLine();
            break;
        }
    }

    sourceText = nullptr;
    currentSource = QStringRef();
    data = std::move(document);
    document = SubCtx::SubtitleData();
    firstPendingComment = 0;
    return true;
}

void AssParser::commonParseKeyValue(QMap<QString, QVariant> &map, QStringList *layout)
{
    for (; haveLine; nextLine()) {
        const QStringRef line = TextScanHelper::trimmed(currentSource);
        if (line.startsWith(QLatin1Char('[')))
            return;
        if (line.startsWith(QLatin1Char(';'))) {
            if (layout)
                layout->append(line.toString());
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed().toString();
        // A key given twice takes the later value in the earlier place.
        if (layout && !map.contains(key))
            layout->append(key);
        map.insert(key, line.mid(colon + 1).trimmed().toString());
    }
}

void AssParser::parseStyles(bool olderForm)
{
    // Until a Format line says otherwise, styles have the standard fields of
    // their form, as libass and other readers take them.
    QStringList fields = withOutlineColour(olderForm ? olderStyleFields() : styleFields(), olderForm);
    bool formatSeen = false;
    for (; haveLine; nextLine()) {
        const QStringRef source = currentSource;
        const QStringRef line = TextScanHelper::trimmed(source);
        if (line.startsWith(QLatin1Char('[')))
            return;
        if (!formatSeen && startsWithNoCase(source, QLatin1String("Format:"))) {
            fields = withOutlineColour(splitFormat(source.mid(7)), olderForm);
            formatSeen = true;
            continue;
        }
        if (!startsWithNoCase(line, QLatin1String("Style:")))
            continue;
        const QVector<QStringRef> values = line.mid(6).split(QLatin1Char(','));
        // Some tools leave out the last value (usually Encoding); such a style
        // is kept, the missing field taking its default.
        const bool lastMissing = values.size() == fields.size() - 1;
        if (values.size() != fields.size() && !lastMissing) {
            errors.append({SubCtx::ParseError::FieldCount, source.toString()});
            continue;
        }
        SubCtx::SubtitleStyle style;
        QString lineText; // one copy shared by all records of the line
        for (int i = 0; i < values.size(); ++i) {
            QString value = values.at(i).trimmed().toString();
            if (olderForm && fields.at(i) == QLatin1String("Alignment"))
                value = numpadAlignment(value);
            const SubCtx::ParseError error = validateAttribute(fields.at(i), value);
            if (error.code != SubCtx::ParseError::None) {
                if (lineText.isNull())
                    lineText = source.toString();
                errors.append({error.code, lineText});
            }
            style.attributes.insert(fields.at(i), value);
        }
        if (lastMissing && defaultStyleValues.contains(fields.last()))
            style.attributes.insert(fields.last(), defaultStyleValues.value(fields.last()));
        document.styles.append(style);
    }
}

void AssParser::parseEvents()
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    // Until a Format line says otherwise, events have the standard fields.
    EventFields fields;
    fields.setNames(standardEventFields());
    bool formatSeen = false;
    for (; haveLine; nextLine()) {
        const QStringRef source = currentSource;
        const QStringRef line = TextScanHelper::trimmed(source);
        if (line.startsWith(QLatin1Char('[')))
            return;
        if (!formatSeen && startsWithNoCase(source, QLatin1String("Format:"))) {
            // The Format line decides the fields, however many it names
            // ("Layer, Start, End, Text" from older tools).
            formatSeen = true;
            const QStringList names = splitFormat(source.mid(7));
            if (!names.join(QString()).isEmpty())
                fields.setNames(names);
            continue;
        }
        if (startsWithNoCase(line, QLatin1String("Dialogue:")))
            readEventLine(line, 9, fields, linguist.get(), false);
        else if (startsWithNoCase(line, QLatin1String("Comment:")))
            readEventLine(line, 8, fields, linguist.get(), true);
    }
}

bool AssParser::readEventLine(const QStringRef &line, int prefixLength, EventFields &fields,
                              SubtitleLinguistBase *linguist, bool comment)
{
    const QStringRef source = currentSource;
    const int fieldCount = fields.names.size();
    // The last field takes the rest of the line, commas and all, so the text
    // of an event keeps its commas.
    QVarLengthArray<QStringRef, 16> values;
    const QString *whole = line.string();
    const QChar *chars = whole->constData();
    const int size = line.position() + line.size();
    int from = line.position() + prefixLength;
    // A field trimmed as QStringRef::trimmed does, looking at its ends only.
    const auto field = [whole, chars](int begin, int end) {
        const QStringRef piece(whole, begin, end - begin);
        if (begin < end && (TextScanHelper::isSpace(chars[begin]) || TextScanHelper::isSpace(chars[end - 1])))
            return piece.trimmed();
        return piece;
    };
    for (int i = 0; i < fieldCount - 1; ++i) {
        const int comma = TextScanHelper::indexOf(chars, from, size, QLatin1Char(','));
        if (comma >= size) {
            errors.append({SubCtx::ParseError::FieldCount, source.toString()});
            return false;
        }
        values.append(field(from, comma));
        from = comma + 1;
    }
    values.append(field(from, size));

    // The fields other than the times and the text, compared with the last
    // event's, then with every combination seen so far.
    const auto isAttribute = [&fields](int i) {
        return i != fields.startIndex && i != fields.endIndex && i != fields.textIndex;
    };
    bool same = fields.last >= 0;
    int attributeIndex = 0;
    for (int i = 0; i < fieldCount && same; ++i) {
        if (isAttribute(i))
            same = sameText(fields.interned.at(fields.last).values.at(attributeIndex++), values.at(i));
    }
    if (!same) {
        uint hash = 0;
        for (int i = 0; i < fieldCount; ++i) {
            if (isAttribute(i))
                hash = hash * 31 + qHash(values.at(i));
        }
        const auto matches = [&](const EventFields::Attributes &candidate) {
            int at = 0;
            for (int i = 0; i < fieldCount; ++i) {
                if (isAttribute(i) && !sameText(candidate.values.at(at++), values.at(i)))
                    return false;
            }
            return true;
        };
        const auto first = fields.firstWithHash.constFind(hash);
        int found = first == fields.firstWithHash.constEnd() ? -1 : first.value();
        while (found >= 0 && !matches(fields.interned.at(found)))
            found = fields.nextWithHash.at(found);
        if (found < 0) {
            EventFields::Attributes attributes;
            attributes.map = prototypeDialog().attributes;
            for (int i = 0; i < fieldCount; ++i) {
                if (!isAttribute(i))
                    continue;
                const QString value = values.at(i).toString();
                const QString &name = fields.names.at(i);
                if (validateAttribute(name, value).code != SubCtx::ParseError::None)
                    ++attributes.invalidFields;
                attributes.map.insert(name, value);
                attributes.values.append(value);
            }
            attributes.tagged = attributes.map.value(QStringLiteral("Name")).toString()
                                == QLatin1String("tag");
            found = fields.interned.size();
            fields.interned.append(attributes);
            fields.nextWithHash.append(first == fields.firstWithHash.constEnd() ? -1 : first.value());
            fields.firstWithHash.insert(hash, found);
        }
        fields.last = found;
    }
    const EventFields::Attributes &attributes = fields.interned.at(fields.last);
    if (attributes.invalidFields > 0) {
        const QString lineText = source.toString();
        for (int i = 0; i < attributes.invalidFields; ++i)
            errors.append({SubCtx::ParseError::BadNumber, lineText});
    }

    // Built in its place in the document rather than copied there.
    SubCtx::SubtitleDialog *dialog;
    if (comment) {
        // Anchored when the dialog it stands in front of is read; one after
        // the last dialog keeps the anchor 0.
        document.commentEvents.append({0, prototypeDialog()});
        dialog = &document.commentEvents.last().event;
    } else {
        document.dialogs.append(prototypeDialog());
        dialog = &document.dialogs.last();
        dialog->id = SubCtx::newDialogId();
        for (int i = firstPendingComment; i < document.commentEvents.size(); ++i)
            document.commentEvents[i].beforeDialogId = dialog->id;
        firstPendingComment = document.commentEvents.size();
    }
    dialog->attributes = attributes.map;
    if (fields.startIndex >= 0)
        dialog->start = readAssTime(values.at(fields.startIndex));
    if (fields.endIndex >= 0)
        dialog->end = readAssTime(values.at(fields.endIndex));
    const QStringRef text = fields.textIndex >= 0 ? values.at(fields.textIndex) : QStringRef();

    if (comment) {
        dialog->text.original = text.toString();
        return true;
    }
    dialog->tag = attributes.tagged ? 1 : 0;
    splitAtHardBreaks(text, fields.textLines);
    linguist->parseDialogLines(fields.textLines, dialog->text);
    return true;
}

void AssParser::parseExtraSection(bool beforeStyles, bool afterEvents)
{
    SubCtx::ScriptSection section;
    section.header = TextScanHelper::trimmed(currentSource).toString();
    section.beforeStyles = beforeStyles;
    section.afterEvents = afterEvents;
    for (nextLine(); haveLine; nextLine()) {
        const QStringRef source = currentSource;
        if (isSectionHeader(source.trimmed()))
            break;
        section.lines.append(source.toString());
    }
    document.extraSections.append(section);
}

SubCtx::ParseError AssParser::validateAttribute(const QString &name, const QString &value)
{
    static const QSet<QString> decimalFields = {
        QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline"),
        QStringLiteral("StrikeOut"), QStringLiteral("ScaleX"), QStringLiteral("ScaleY"),
        QStringLiteral("Spacing"), QStringLiteral("Angle"), QStringLiteral("BorderStyle"),
        QStringLiteral("Outline"), QStringLiteral("Shadow"), QStringLiteral("MarginL"),
        QStringLiteral("MarginR"), QStringLiteral("MarginV"),
    };
    static const QSet<QString> integerFields = {
        QStringLiteral("Alignment"), QStringLiteral("Encoding"), QStringLiteral("Layer"),
    };
    SubCtx::ParseError result;
    bool ok = true;
    if (decimalFields.contains(name))
        value.toFloat(&ok);
    else if (integerFields.contains(name))
        value.toInt(&ok, 10);
    if (!ok) {
        result.code = SubCtx::ParseError::BadNumber;
        result.line = value;
    }
    return result;
}

bool AssParser::parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    dialogs.clear();
    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    static const char *const positionNames[] = {
        "Layer", nullptr, nullptr, "Style", "Name", "MarginL", "MarginR", "MarginV", "Effect",
    };
    const QVector<QStringRef> lines = text.splitRef(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                     Qt::SkipEmptyParts);
    for (const QStringRef &line : lines) {
        if (!startsWithNoCase(line, QLatin1String("Dialogue:")))
            continue;
        const QStringRef rest = line.mid(9);
        // Nine values before the text; a shorter pasted line has no reading.
        QVarLengthArray<QStringRef, 10> values;
        int from = 0;
        for (int i = 0; i < 9; ++i) {
            const int comma = rest.indexOf(QLatin1Char(','), from);
            if (comma < 0) {
                if (i == 8) {
                    values.append(rest.mid(from));
                    from = rest.size();
                }
                break;
            }
            values.append(rest.mid(from, comma - from));
            from = comma + 1;
        }
        if (values.size() < 9)
            continue;
        SubCtx::SubtitleDialog dialog;
        for (int i = 0; i < 9; ++i) {
            if (positionNames[i])
                dialog.attributes.insert(QString::fromLatin1(positionNames[i]), values.at(i).toString());
        }
        dialog.start = readAssTime(values.at(1).trimmed());
        dialog.end = readAssTime(values.at(2).trimmed());
        linguist->parseDialogLines(splitAtHardBreaks(rest.mid(from)), dialog.text);
        dialogs.append(dialog);
    }
    return true;
}

void AssParser::output(const SubCtx::SubtitleData &data, QString &text)
{
    const QString lineEnd = QStringLiteral("\r\n");
    // Generous: pages reserved and never written are never resident, while
    // growing a large text copies all of it. Style, actor, margins and
    // effect of an event take well under 160 characters.
    qsizetype estimate = 4096;
    for (const SubCtx::SubtitleDialog &dialog : data.dialogs)
        estimate += 160 + dialog.text.translation.size() + dialog.text.original.size();
    QString out;
    out.reserve(int(qMin<qsizetype>(estimate, std::numeric_limits<int>::max() / 2)));

    const auto writeKeyValue = [&](const QString &key, const QVariant &value) {
        appendFieldValue(out, key, false);
        out += QLatin1String(": ");
        appendFieldValue(out, value.toString(), false);
        out += lineEnd;
    };
    // The listed comment lines and keys first, as they stood; the map's
    // other keys after them.
    const auto writeKeyValues = [&](const QMap<QString, QVariant> &map, const QStringList &layout) {
        QSet<QString> written;
        for (const QString &entry : layout) {
            if (entry.startsWith(QLatin1Char(';'))) {
                appendFieldValue(out, entry, false);
                out += lineEnd;
                continue;
            }
            const auto it = map.constFind(entry);
            if (it == map.cend() || written.contains(entry))
                continue;
            writeKeyValue(it.key(), it.value());
            written.insert(entry);
        }
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!written.contains(it.key()))
                writeKeyValue(it.key(), it.value());
        }
        out += lineEnd;
    };
    // Sections stand where they stood: before the styles, between styles
    // and events, or after the events.
    enum Place { BeforeStyles, BeforeEvents, AfterEvents };
    const auto placeOf = [](const SubCtx::ScriptSection &section) {
        return section.afterEvents ? AfterEvents : section.beforeStyles ? BeforeStyles : BeforeEvents;
    };
    const auto writeSections = [&](Place place, bool eventsWritten) {
        for (const SubCtx::ScriptSection &section : data.extraSections) {
            if (placeOf(section) != place)
                continue;
            if (eventsWritten)
                out += lineEnd;
            appendFieldValue(out, section.header, false);
            out += lineEnd;
            for (const QString &line : section.lines) {
                appendFieldValue(out, line, false);
                out += lineEnd;
            }
            if (!eventsWritten)
                out += lineEnd;
        }
    };

    out += QLatin1String("[Script Info]") + lineEnd;
    QMap<QString, QVariant> scriptInfo = data.scriptInfo;
    scriptInfo.insert(QStringLiteral("ScriptType"), QStringLiteral("v4.00+"));
    writeKeyValues(scriptInfo, data.scriptInfoLayout);

    if (!data.customInfo.isEmpty()) {
        out += QLatin1String("[Custom Info]") + lineEnd;
        writeKeyValues(data.customInfo, {});
    }

    writeSections(BeforeStyles, false);

    if (!data.styles.isEmpty()) {
        out += QLatin1String("[V4+ Styles]") + lineEnd;
        out += QLatin1String("Format: ") + styleFields().join(QLatin1String(", ")) + lineEnd;
        for (const SubCtx::SubtitleStyle &style : data.styles) {
            out += QLatin1String("Style: ");
            bool first = true;
            for (const QString &field : styleFields()) {
                if (!first)
                    out += QLatin1Char(',');
                first = false;
                const auto it = style.attributes.constFind(field);
                appendFieldValue(out, it != style.attributes.cend() ? it.value().toString()
                                                                    : defaultStyleValues.value(field),
                                 true);
            }
            out += lineEnd;
        }
        out += lineEnd;
    }

    writeSections(BeforeEvents, false);

    if (data.dialogs.isEmpty() && data.commentEvents.isEmpty()) {
        // Without an events section there is nothing to stand after.
        writeSections(AfterEvents, false);
        text = out;
        return;
    }
    out += QLatin1String("[Events]") + lineEnd;
    out += QLatin1String("Format: ") + standardEventFields().join(QLatin1String(", ")) + lineEnd;

    // The fields of one attribute map, rendered once for all the events that
    // share that map: what stands before the times, and what stands between
    // them and the text. A map is known by the address of its first value,
    // which the events sharing it share too; the document stays unchanged
    // while it is written, so no address is reused.
    struct RenderedFields
    {
        QString dialogueHead;
        QString commentHead;
        QString commentMiddle;
        QString taggedMiddle;
        QString untaggedMiddle;
    };
    const auto renderFields = [](const QMap<QString, QVariant> &attributes) {
        const auto field = [&attributes](const char *key) {
            QString value;
            appendFieldValue(value, attributes.value(QLatin1String(key)).toString(), true);
            return value;
        };
        const QString layer = field("Layer");
        const QString style = field("Style");
        const QString name = field("Name");
        const QString marginsAndEffect = field("MarginL") + QLatin1Char(',') + field("MarginR") + QLatin1Char(',')
                                       + field("MarginV") + QLatin1Char(',') + field("Effect");
        // The Name field doubles as the tag mark: "tag" marks a line, so a
        // line whose mark was taken off must not write it back.
        const auto middle = [&](const QString &nameField) -> QString {
            return QLatin1Char(',') + style + QLatin1Char(',') + nameField + QLatin1Char(',') + marginsAndEffect
                 + QLatin1Char(',');
        };
        RenderedFields rendered;
        rendered.dialogueHead = QLatin1String("Dialogue: ") + layer + QLatin1Char(',');
        rendered.commentHead = QLatin1String("Comment: ") + layer + QLatin1Char(',');
        rendered.commentMiddle = middle(name);
        rendered.taggedMiddle = middle(QStringLiteral("tag"));
        rendered.untaggedMiddle = middle(name != QLatin1String("tag") ? name : QString());
        return rendered;
    };
    // QHash keeps each value where it was put, so current stays valid.
    QHash<const void *, RenderedFields> renderedMaps;
    const void *currentMap = nullptr;
    const RenderedFields *current = nullptr;
    const auto render = [&](const QMap<QString, QVariant> &attributes) -> const RenderedFields & {
        const void *identity = attributes.isEmpty() ? nullptr : &attributes.constBegin().value();
        if (current && identity == currentMap)
            return *current;
        auto found = renderedMaps.constFind(identity);
        if (found == renderedMaps.constEnd()) {
            // Lines edited one by one each hold a map of their own; the
            // cache then only costs memory, so it stays bounded.
            if (renderedMaps.size() >= 4096)
                renderedMaps.clear();
            found = renderedMaps.insert(identity, renderFields(attributes));
        }
        current = &found.value();
        currentMap = identity;
        return *current;
    };
    const auto writeEvent = [&](const SubCtx::SubtitleDialog &dialog, bool comment) {
        const RenderedFields &fields = render(dialog.attributes);
        out += comment ? fields.commentHead : fields.dialogueHead;
        appendAssTimes(out, dialog.start, dialog.end);
        out += comment ? fields.commentMiddle : dialog.tag == 1 ? fields.taggedMiddle : fields.untaggedMiddle;
        if (comment) {
            appendEventText(out, dialog.text.original);
        } else {
            // The two sides joined as joinSubtitleText does, written in place.
            const QString &firstSide = translation.translationFirst ? dialog.text.translation
                                                                    : dialog.text.original;
            const QString &secondSide = translation.translationFirst ? dialog.text.original
                                                                     : dialog.text.translation;
            appendEventText(out, firstSide);
            if (!firstSide.isEmpty() && !secondSide.isEmpty())
                out += QLatin1String("\\N");
            appendEventText(out, secondSide);
        }
        out += lineEnd;
    };

    // Each comment goes in front of the dialog whose id it is anchored to;
    // one whose dialog is not in the document (or anchored to none) goes
    // after the last dialog. Comments keep their order among themselves.
    QVector<QPair<int, int>> commentPlaces; // (dialog position, comment position)
    if (!data.commentEvents.isEmpty()) {
        QHash<quint64, int> positionOfId;
        positionOfId.reserve(data.dialogs.size());
        for (int i = 0; i < data.dialogs.size(); ++i) {
            if (data.dialogs.at(i).id != 0)
                positionOfId.insert(data.dialogs.at(i).id, i);
        }
        commentPlaces.reserve(data.commentEvents.size());
        for (int c = 0; c < data.commentEvents.size(); ++c) {
            const quint64 anchor = data.commentEvents.at(c).beforeDialogId;
            commentPlaces.append({anchor != 0 ? positionOfId.value(anchor, data.dialogs.size())
                                              : data.dialogs.size(),
                                  c});
        }
        std::stable_sort(commentPlaces.begin(), commentPlaces.end());
    }
    int nextComment = 0;
    for (int i = 0; i < data.dialogs.size(); ++i) {
        while (nextComment < commentPlaces.size() && commentPlaces.at(nextComment).first <= i)
            writeEvent(data.commentEvents.at(commentPlaces.at(nextComment++).second).event, true);
        writeEvent(data.dialogs.at(i), false);
    }
    while (nextComment < commentPlaces.size())
        writeEvent(data.commentEvents.at(commentPlaces.at(nextComment++).second).event, true);

    writeSections(AfterEvents, true);
    text = out;
}

QString AssParser::toPlainSubtitle(const QString &text)
{
    QString plain = text;
    SubCtx::clearAssStyleForLine(plain);
    return plain;
}
