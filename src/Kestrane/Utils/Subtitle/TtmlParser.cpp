#include "TtmlParser.h"

#include "Core/FileHelper.h"
#include "Subtitle/CueTimeHelper.h"
#include "Text/SafeXmlReader.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"

#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <climits>
#include <memory>

namespace {

const QLatin1String BodyName("body");
const QLatin1String DivName("div");
const QLatin1String BrName("br");
const QLatin1String ParagraphName("p");
const QLatin1String SpanName("span");

// TTML's namespace, and the one of the DFXP drafts that files still carry.
const QLatin1String TtmlNamespace("http://www.w3.org/ns/ttml");
const QLatin1String DfxpNamespace("http://www.w3.org/2006/10/ttaf1");

// Elements are TTML's by their namespace, under whatever prefix ("tt:p");
// files that declare no namespace at all are read too.
bool isTtmlNamespace(const QStringRef &uri)
{
    return uri.isEmpty() || uri == TtmlNamespace || uri == DfxpNamespace;
}

bool isTtmlElement(const QXmlStreamReader &xml, QLatin1String localName)
{
    return xml.name() == localName && isTtmlNamespace(xml.namespaceUri());
}

// An attribute of TTML's parameter namespace ("ttp:frameRate"); a null
// reference when absent.
QStringRef parameterValue(const QXmlStreamAttributes &attributes, QLatin1String localName)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() != localName)
            continue;
        const QStringRef uri = attribute.namespaceUri();
        if (uri.endsWith(QLatin1String("#parameter")) && isTtmlNamespace(uri.left(uri.size() - 10)))
            return attribute.value();
    }
    return QStringRef();
}

// The prefixes TTML documents use by convention, for files that use them
// without declaring them; a declaration in the file takes precedence.
void declareConventionalPrefixes(QXmlStreamReader &xml)
{
    const QString ttml(TtmlNamespace);
    xml.addExtraNamespaceDeclaration(QXmlStreamNamespaceDeclaration(QStringLiteral("tt"), ttml));
    xml.addExtraNamespaceDeclaration(QXmlStreamNamespaceDeclaration(QStringLiteral("ttp"), ttml + QLatin1String("#parameter")));
    xml.addExtraNamespaceDeclaration(QXmlStreamNamespaceDeclaration(QStringLiteral("tts"), ttml + QLatin1String("#styling")));
    xml.addExtraNamespaceDeclaration(QXmlStreamNamespaceDeclaration(QStringLiteral("ttm"), ttml + QLatin1String("#metadata")));
}

using SafeXml::ChunkedReader;
using SafeXml::EmptyEntityResolver;
using SafeXml::findDoctype;
using SafeXml::positionedError;

// Gathers the lines of one paragraph. The storage is kept from paragraph to
// paragraph; only the finished lines are new strings.
class LineBuilder
{
public:
    // preserve: xml:space "preserve", where line feeds of the source break
    // lines and blanks stay; otherwise every run of XML white space, line
    // feeds included, is one blank, and only br elements break lines.
    void reset(bool preserve)
    {
        m_preserve = preserve;
        m_used = 0;
        openLine(true);
    }

    void addText(QStringView text)
    {
        if (!m_preserve) {
            addCollapsed(text);
            return;
        }
        int from = 0;
        for (;;) {
            const int feed = text.indexOf(QLatin1Char('\n'), from);
            if (feed < 0) {
                addPiece(text.mid(from));
                return;
            }
            addPiece(text.mid(from, feed - from));
            // A line feed that follows nothing but blanks only lays out the
            // source, as after a br element or the opening tag.
            if (m_lines[m_used - 1].hasContent)
                openLine(false);
            from = feed + 1;
        }
    }

    void addBreak() { openLine(true); }

    // Line feeds and indentation that only lay out the XML source make no
    // lines of their own; empty lines made by br elements inside the
    // paragraph stay.
    void finish(QStringList &result) const
    {
        result.clear();
        int first = 0;
        int last = m_used - 1;
        while (first <= last && !m_lines[first].hasContent)
            ++first;
        while (last >= first && !m_lines[last].hasContent)
            --last;
        for (int i = first; i <= last; ++i) {
            const Line &line = m_lines[i];
            if (line.hasContent)
                result.append(QStringView(line.text).trimmed().toString());
            else if (line.fromBreak)
                result.append(QString());
        }
    }

private:
    struct Line
    {
        QString text;
        bool fromBreak = false;  // started by a br element (or the paragraph's first line)
        bool hasContent = false; // holds more than blanks
    };

    static bool isXmlSpace(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }

    void addCollapsed(QStringView text)
    {
        Line &line = m_lines[m_used - 1];
        for (const QChar c : text) {
            if (isXmlSpace(c)) {
                // Blanks ahead of a line's first word are dropped, and so are
                // those at its end, as the next word never comes.
                m_pendingBlank = line.hasContent;
                continue;
            }
            if (m_pendingBlank)
                line.text.append(QLatin1Char(' '));
            m_pendingBlank = false;
            line.text.append(c);
            line.hasContent = true;
        }
    }

    void openLine(bool fromBreak)
    {
        m_pendingBlank = false;
        if (m_used == m_lines.size())
            m_lines.append(Line());
        Line &line = m_lines[m_used++];
        line.text.resize(0); // keeps the capacity
        line.fromBreak = fromBreak;
        line.hasContent = false;
    }

    void addPiece(QStringView piece)
    {
        Line &line = m_lines[m_used - 1];
        bool blank = true;
        for (const QChar c : piece) {
            if (!c.isSpace()) {
                blank = false;
                break;
            }
        }
        // Blanks ahead of a line's first word are trimmed anyway.
        if (blank && !line.hasContent)
            return;
        line.text.append(piece.data(), piece.size());
        line.hasContent = line.hasContent || !blank;
    }

    QVector<Line> m_lines;
    int m_used = 0;
    bool m_preserve = false;
    bool m_pendingBlank = false;
};

// Reads a run of decimal digits; false when there is none or it overflows.
bool readDigits(const QChar *&p, const QChar *end, qint64 &value)
{
    const QChar *begin = p;
    qint64 v = 0;
    while (p < end && p->unicode() >= '0' && p->unicode() <= '9') {
        if (v > (LLONG_MAX - 9) / 10)
            return false;
        v = v * 10 + (p->unicode() - '0');
        ++p;
    }
    value = v;
    return p != begin;
}

int toMsecs(__int128 value)
{
    return value < 0 || value > INT_MAX ? 0 : int(value);
}

// The rates a time expression is read by. Frames run at rate times
// multiplierNumerator / multiplierDenominator per second.
struct TimeRates
{
    int frameRate = 24;
    int multiplierNumerator = 1;
    int multiplierDenominator = 1;
    // Ticks per second = tickNumerator / tickDenominator.
    qint64 tickNumerator = 1;
    qint64 tickDenominator = 1;
};

int readTime(QStringView expression, const TimeRates &rates)
{
    const int frameRate = rates.frameRate;
    // The frame rate as a fraction: frames per second = framesNumerator / framesDenominator.
    const qint64 framesNumerator = qint64(frameRate) * rates.multiplierNumerator;
    const qint64 framesDenominator = rates.multiplierDenominator;
    const QStringView trimmed = expression.trimmed();
    const QChar *p = trimmed.data();
    const QChar *end = p + trimmed.size();
    if (p == end)
        return 0;

    int colons = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char(':'))
            ++colons;
    }
    if (colons == 2 || colons == 3) {
        qint64 hours = 0, minutes = 0, seconds = 0;
        if (!readDigits(p, end, hours) || p == end || *p++ != QLatin1Char(':') || !readDigits(p, end, minutes)
            || p == end || *p++ != QLatin1Char(':') || !readDigits(p, end, seconds))
            return 0;
        if (minutes > 59 || seconds > 59)
            return 0;
        qint64 fraction = 0;
        if (colons == 2 && p != end) {
            // A decimal fraction of a second; digits past the milliseconds are cut.
            if (*p++ != QLatin1Char('.') || p == end)
                return 0;
            int scale = 100;
            for (; p < end && p->unicode() >= '0' && p->unicode() <= '9'; ++p) {
                fraction += (p->unicode() - '0') * scale;
                scale /= 10;
            }
            if (p != end)
                return 0;
        } else if (colons == 3) {
            qint64 frames = 0;
            if (p == end || *p++ != QLatin1Char(':') || !readDigits(p, end, frames) || p != end)
                return 0;
            // A frame count must lie inside its second, and needs a rate.
            if (frameRate <= 0 || frames >= frameRate)
                return 0;
            fraction = qint64(__int128(frames) * 1000 * framesDenominator / framesNumerator);
        } else if (p != end) {
            return 0;
        }
        return toMsecs(__int128(hours) * 3600000 + minutes * 60000 + seconds * 1000 + fraction);
    }
    if (colons != 0)
        return 0;

    // Offset time: a count with an optional fraction, then its metric.
    qint64 whole = 0;
    if (!readDigits(p, end, whole))
        return 0;
    qint64 fractionDigits = 0;
    __int128 scale = 1;
    if (p != end && *p == QLatin1Char('.')) {
        ++p;
        const QChar *fractionStart = p;
        while (p < end && p->unicode() >= '0' && p->unicode() <= '9')
            ++p;
        if (p == fractionStart)
            return 0;
        // Nine decimals are far below a millisecond at any metric.
        for (const QChar *d = fractionStart; d < p && d - fractionStart < 9; ++d) {
            fractionDigits = fractionDigits * 10 + (d->unicode() - '0');
            scale *= 10;
        }
    }
    const __int128 count = __int128(whole) * scale + fractionDigits;
    const QStringView metric(p, int(end - p));
    __int128 numerator = 0;
    __int128 denominator = scale;
    if (metric == QLatin1String("h")) {
        numerator = count * 3600000;
    } else if (metric == QLatin1String("m")) {
        numerator = count * 60000;
    } else if (metric == QLatin1String("s")) {
        numerator = count * 1000;
    } else if (metric == QLatin1String("ms")) {
        numerator = count;
    } else if (metric == QLatin1String("f")) {
        if (frameRate <= 0)
            return 0;
        numerator = count * 1000 * framesDenominator;
        denominator *= framesNumerator;
    } else if (metric == QLatin1String("t")) {
        if (rates.tickNumerator <= 0)
            return 0;
        numerator = count * 1000 * rates.tickDenominator;
        denominator *= rates.tickNumerator;
    } else {
        return 0;
    }
    return toMsecs(numerator / denominator);
}

// The active interval of a timed element in milliseconds from the start of
// the document; end -1 while no end is known.
struct TimeScope
{
    qint64 begin = 0;
    qint64 end = -1;
};

// An element's interval inside its parent's, whose begin its times count
// from and whose end it cannot outlast. "dur" gives the end when "end" is
// absent; with both, the earlier end holds. Without either the element ends
// with its parent.
TimeScope scopeOf(const QXmlStreamAttributes &attributes, const TimeScope &parent, const TimeRates &rates)
{
    const QStringRef beginValue = attributes.value(QLatin1String("begin"));
    const QStringRef endValue = attributes.value(QLatin1String("end"));
    const QStringRef durValue = attributes.value(QLatin1String("dur"));
    TimeScope scope;
    scope.begin = parent.begin + (beginValue.isNull() ? 0 : readTime(beginValue, rates));
    if (!endValue.isNull())
        scope.end = parent.begin + readTime(endValue, rates);
    if (!durValue.isNull()) {
        const qint64 byDuration = scope.begin + readTime(durValue, rates);
        scope.end = scope.end < 0 ? byDuration : qMin(scope.end, byDuration);
    }
    if (parent.end >= 0)
        scope.end = scope.end < 0 ? parent.end : qMin(scope.end, parent.end);
    return scope;
}

int scopeMsecs(qint64 msecs)
{
    return msecs < 0 ? 0 : int(qMin<qint64>(msecs, INT_MAX));
}

// xml:space of an element: its own value, else the one it inherits.
bool preservesSpace(const QXmlStreamAttributes &attributes, bool inherited)
{
    const QStringRef value = attributes.value(QLatin1String("xml:space"));
    if (value == QLatin1String("preserve"))
        return true;
    if (value == QLatin1String("default"))
        return false;
    return inherited;
}

class TtmlReader
{
public:
    TtmlReader(ChunkedReader &reader, SubtitleLinguistBase &linguist, QList<SubCtx::SubtitleDialog> &dialogs,
               const TimeRates &rates, bool preserveSpace)
        : m_reader(reader), m_xml(reader.xml), m_linguist(linguist), m_dialogs(dialogs), m_rates(rates),
          m_rootPreservesSpace(preserveSpace)
    {
    }

    // At the start tag of body: reads every paragraph below it, through
    // nested divs. Only paragraphs (and spans standing alone) are lines:
    // metadata, animation and any other element are passed over with all
    // they hold. Returns whether the body held a div, paragraph or span.
    bool readBody()
    {
        bool hasElement = false;
        // The body and each open div, counted rather than recursed into:
        // nesting depth is the file's choice.
        struct Container
        {
            TimeScope scope;
            bool preserveSpace;
        };
        QVector<Container> open;
        const QXmlStreamAttributes bodyAttributes = m_xml.attributes();
        open.append({scopeOf(bodyAttributes, TimeScope(), m_rates),
                     preservesSpace(bodyAttributes, m_rootPreservesSpace)});
        for (;;) {
            const QXmlStreamReader::TokenType token = m_reader.next();
            if (token == QXmlStreamReader::EndElement) {
                open.removeLast();
                if (open.isEmpty())
                    break;
            } else if (token == QXmlStreamReader::StartElement) {
                const Container &parent = open.last();
                if (isTtmlElement(m_xml, DivName)) {
                    hasElement = true;
                    const QXmlStreamAttributes attributes = m_xml.attributes();
                    open.append({scopeOf(attributes, parent.scope, m_rates),
                                 preservesSpace(attributes, parent.preserveSpace)});
                } else if (isTtmlElement(m_xml, ParagraphName) || isTtmlElement(m_xml, SpanName)) {
                    hasElement = true;
                    readParagraph(parent.scope, parent.preserveSpace);
                } else {
                    m_reader.skipCurrentElement();
                }
            } else if (!isPassedOver(token)) {
                break;
            }
        }
        return hasElement;
    }

private:
    // Text between paragraphs, comments and processing instructions.
    static bool isPassedOver(QXmlStreamReader::TokenType token)
    {
        return token == QXmlStreamReader::Characters || token == QXmlStreamReader::Comment
            || token == QXmlStreamReader::ProcessingInstruction;
    }

    void readParagraph(const TimeScope &parent, bool inheritedPreserve)
    {
        // A copy of one default line shares its attribute map; building the
        // defaults for every line costs more than reading its XML.
        SubCtx::SubtitleDialog dialog = m_defaultDialog;
        bool preserve = false;
        {
            // The attribute views hold only until the next token: read the
            // times now, and let go of the list before the reader reuses it.
            const QXmlStreamAttributes attributes = m_xml.attributes();
            const TimeScope scope = scopeOf(attributes, parent, m_rates);
            dialog.start = scopeMsecs(scope.begin);
            dialog.end = scopeMsecs(scope.end);
            preserve = preservesSpace(attributes, inheritedPreserve);
        }

        m_builder.reset(preserve);
        int depth = 0;
        for (;;) {
            const QXmlStreamReader::TokenType token = m_reader.next();
            if (token == QXmlStreamReader::Characters) {
                m_builder.addText(m_xml.text());
            } else if (token == QXmlStreamReader::StartElement) {
                if (m_xml.name().compare(BrName, Qt::CaseInsensitive) == 0 && isTtmlNamespace(m_xml.namespaceUri())) {
                    m_builder.addBreak();
                    m_reader.skipCurrentElement();
                } else if (isTtmlElement(m_xml, SpanName)) {
                    ++depth;
                } else {
                    // Metadata and animation inside a paragraph are no text.
                    m_reader.skipCurrentElement();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (depth == 0)
                    break;
                --depth;
            } else if (!isPassedOver(token)) {
                break;
            }
        }
        // A paragraph cut off by an XML error is not a line that was read.
        if (m_xml.hasError())
            return;

        m_builder.finish(m_lines);
        // A paragraph's text holds no markup: a "<" in it that would open
        // a tag in the document is text.
        for (QString &line : m_lines)
            CueTimeHelper::markLiteralBrackets(line);
        m_linguist.parseDialogLines(m_lines, dialog.text);
        m_dialogs.append(dialog);
    }

    ChunkedReader &m_reader;
    QXmlStreamReader &m_xml;
    const SubCtx::SubtitleDialog m_defaultDialog;
    SubtitleLinguistBase &m_linguist;
    QList<SubCtx::SubtitleDialog> &m_dialogs;
    const TimeRates m_rates;
    const bool m_rootPreservesSpace;
    LineBuilder m_builder;
    QStringList m_lines;
};

// "numerator denominator", two positive integers; 1 and 1 when absent or
// not of that form. Real multipliers are near 1 ("1000 1001"); parts above a
// million are refused, which keeps the time arithmetic inside its range.
void readFrameRateMultiplier(const QStringRef &value, int &numerator, int &denominator)
{
    numerator = denominator = 1;
    const QVector<QStringRef> parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return;
    bool numeratorOk = false;
    bool denominatorOk = false;
    const int n = parts.at(0).toInt(&numeratorOk);
    const int d = parts.at(1).toInt(&denominatorOk);
    constexpr int largest = 1000000;
    if (numeratorOk && denominatorOk && n > 0 && d > 0 && n <= largest && d <= largest) {
        numerator = n;
        denominator = d;
    }
}

// A rate attribute's value; fallback when absent, 0 when not an integer.
int rateValue(const QStringRef &value, int fallback)
{
    if (value.isNull())
        return fallback;
    bool ok = false;
    const int rate = value.toInt(&ok);
    return ok ? rate : 0;
}

QString formatTime(int msecs)
{
    // Negative times have no TTML form; they are written as the start, as
    // the other writers do.
    if (msecs < 0)
        msecs = 0;
    // Hours take as many digits as they need, so 24 h and more stay exact.
    return QString::asprintf("%02d:%02d:%02d.%03d", msecs / 3600000, msecs / 60000 % 60, msecs / 1000 % 60,
                             msecs % 1000);
}

// XML 1.0 has no form, not even a character reference, for the C0 controls
// other than tab, line feed and carriage return, nor for U+FFFE, U+FFFF and
// unpaired surrogates. They are dropped so that the file stays well formed.
bool isXmlChar(const QChar *p, const QChar *begin, const QChar *end)
{
    const ushort c = p->unicode();
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(c))
        return p + 1 < end && QChar::isLowSurrogate(p[1].unicode());
    if (QChar::isLowSurrogate(c))
        return p > begin && QChar::isHighSurrogate(p[-1].unicode());
    return true;
}

QString xmlCharacters(const QString &text)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *p = begin;
    while (p < end && isXmlChar(p, begin, end))
        ++p;
    if (p == end)
        return text;
    QString kept;
    kept.reserve(text.size());
    kept.append(begin, int(p - begin));
    for (; p < end; ++p) {
        if (isXmlChar(p, begin, end))
            kept.append(*p);
    }
    return kept;
}

// Whether a reader would change the text by folding white space: a tab, or
// two blanks in a row, inside a line. Blanks at either end of a line are
// dropped in both readings.
bool needsPreservedSpace(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r'))
            return true;
        if (c == QLatin1Char(' ') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char(' '))
            return true;
    }
    return false;
}

void writeParagraphs(QXmlStreamWriter &writer, const SubCtx::SubtitleData &document, bool translationFirst)
{
    const QString pName = QStringLiteral("p");
    const QString brName = QStringLiteral("br");
    const QString beginName = QStringLiteral("begin");
    const QString endName = QStringLiteral("end");
    const QString idName = QStringLiteral("xml:id");
    const QString spaceName = QStringLiteral("xml:space");
    for (int i = 0; i < document.dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog &dialog = document.dialogs.at(i);
        // Attributes in one fixed order, so equal documents give equal files.
        writer.writeStartElement(pName);
        writer.writeAttribute(beginName, formatTime(dialog.start));
        writer.writeAttribute(endName, formatTime(dialog.end));
        writer.writeAttribute(idName, QLatin1Char('p') + QString::number(i + 1));
        const QString joined = xmlCharacters(
            CueTimeHelper::withoutLiteralMarks(SubCtx::joinSubtitleText(dialog.text, translationFirst)));
        if (needsPreservedSpace(joined))
            writer.writeAttribute(spaceName, QStringLiteral("preserve"));
        int from = 0;
        for (;;) {
            const int feed = joined.indexOf(QLatin1Char('\n'), from);
            // Written even when empty: text keeps the writer from indenting a
            // following br, which would add blanks to the paragraph.
            writer.writeCharacters(joined.mid(from, feed < 0 ? -1 : feed - from));
            if (feed < 0)
                break;
            writer.writeEmptyElement(brName);
            from = feed + 1;
        }
        writer.writeEndElement();
    }
}

} // namespace

TtmlParser::TtmlParser()
{
    subtitleType = SubCtx::Ttml;
}

bool TtmlParser::parse(const QString &text, SubCtx::SubtitleData &document)
{
    document.type = SubCtx::Ttml;
    errors.clear();

    int doctypeStart = -1;
    int doctypeEnd = -1;
    QString doctypeError;
    if (!findDoctype(text, doctypeStart, doctypeEnd, doctypeError)) {
        errors.append({XmlErrorCode, doctypeError});
        return false;
    }

    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    EmptyEntityResolver resolver;
    ChunkedReader reader(text, &resolver);
    reader.blank(doctypeStart, doctypeEnd);
    QXmlStreamReader &xml = reader.xml;
    xml.setNamespaceProcessing(true);
    declareConventionalPrefixes(xml);

    bool accepted = false;
    QXmlStreamReader::TokenType token = reader.next();
    while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::Invalid
           && token != QXmlStreamReader::EndDocument)
        token = reader.next();
    if (token == QXmlStreamReader::StartElement) {
        const QXmlStreamAttributes rootAttributes = xml.attributes();
        const QStringRef frameRateValue = parameterValue(rootAttributes, QLatin1String("frameRate"));
        const QStringRef tickRateValue = parameterValue(rootAttributes, QLatin1String("tickRate"));
        frameRate = rateValue(frameRateValue, 24);
        readFrameRateMultiplier(parameterValue(rootAttributes, QLatin1String("frameRateMultiplier")),
                                frameRateMultiplierNumerator, frameRateMultiplierDenominator);
        if (!tickRateValue.isNull()) {
            tickRateNumerator = rateValue(tickRateValue, 0);
            tickRateDenominator = 1;
        } else if (!frameRateValue.isNull()) {
            // Without a tick rate a tick is a frame at the effective frame rate.
            tickRateNumerator = qint64(frameRate) * frameRateMultiplierNumerator;
            tickRateDenominator = frameRateMultiplierDenominator;
        } else {
            tickRateNumerator = tickRateDenominator = 1;
        }
        for (;;) {
            token = reader.next();
            if (token == QXmlStreamReader::StartElement) {
                if (isTtmlElement(xml, BodyName)) {
                    const TimeRates rates{frameRate, frameRateMultiplierNumerator,
                                          frameRateMultiplierDenominator, tickRateNumerator,
                                          tickRateDenominator};
                    TtmlReader body(reader, *linguist, document.dialogs, rates,
                                    preservesSpace(rootAttributes, false));
                    accepted = body.readBody();
                    break;
                }
                reader.skipCurrentElement();
            } else if (token != QXmlStreamReader::Characters && token != QXmlStreamReader::Comment
                       && token != QXmlStreamReader::ProcessingInstruction) {
                break;
            }
        }
    }
    if (xml.hasError())
        errors.append({XmlErrorCode, reader.errorText()});
    return accepted;
}

bool TtmlParser::parseDialogs(const QString &, QList<SubCtx::SubtitleDialog> &)
{
    return true;
}

void TtmlParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    const QString layout = FileHelper::readFromFile(QStringLiteral(":/ttml/template.ttml"), QString());

    // The template is copied element by element with its attributes in the
    // order it gives them, and the paragraphs go into the first element
    // inside its body.
    QString written = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QXmlStreamWriter writer(&written);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    QXmlStreamReader source(layout);
    source.setNamespaceProcessing(false);
    int depth = 0;
    bool inBody = false;
    bool filled = false;
    while (!source.atEnd()) {
        switch (source.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            writer.writeStartElement(source.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : source.attributes())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (depth == 2 && source.qualifiedName() == BodyName) {
                inBody = true;
            } else if (depth == 3 && inBody && !filled) {
                writeParagraphs(writer, document, translation.translationFirst);
                filled = true;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == 2)
                inBody = false;
            --depth;
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // The writer lays the lines out itself.
            if (!source.isWhitespace())
                writer.writeCharacters(source.text().toString());
            break;
        case QXmlStreamReader::Comment:
            writer.writeComment(source.text().toString());
            break;
        default:
            break;
        }
    }
    if (source.hasError() || !filled || writer.hasError())
        return;
    writer.writeEndDocument();
    text = written;
}

int TtmlParser::parseTtmlTime(const QString &expression) const
{
    return readTime(expression, {frameRate, frameRateMultiplierNumerator, frameRateMultiplierDenominator,
                                 tickRateNumerator, tickRateDenominator});
}
