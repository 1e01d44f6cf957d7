/*
 * Walks one cursor over the caller's characters and hands out a token for each call of next(),
 * copying text only where decoding changes it. next() looks at what stands under the cursor and
 * passes to the reader of a start tag, end tag, text run or CDATA section. The stack of open names
 * ties these together: start tags push, end tags must match the top and pop it, and the document
 * is done when the stack runs empty. Attribute values stay raw until attribute() is asked for
 * them. A fault is final: after fail() has stored a message, next() returns Error from then on.
 */
#include "XmlScanner.h"

namespace {

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r');
}

// "<" and the quotes end a name too, so a tag that was never closed shows up as a fault: in
// "<p<b>" the name is "p", and the "<" then gives an empty attribute name, which readStartTag()
// refuses.
bool endsName(QChar c)
{
    return isXmlSpace(c) || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('=')
        || c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The end is tested before each character is read, so a text cut off inside a marker gives false.
bool startsWith(const QChar *pos, const QChar *end, const char *what)
{
    for (; *what; ++what, ++pos) {
        if (pos >= end || pos->unicode() != uchar(*what))
            return false;
    }
    return true;
}

// A character that XML 1.0 allows in a document.
bool isXmlChar(uint code)
{
    if (code < 0x20)
        return code == 0x9 || code == 0xA || code == 0xD;
    // Surrogate halves name no character by themselves, so "&#xD800;" is refused.
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// Takes what follows the "#": "x41" is read as hexadecimal and "65" as decimal, and both give
// 0x41. False for a character that XML does not allow, even when the digits are sound.
bool readCharacterReference(QStringView digits, uint &code)
{
    int base = 10;
    if (digits.startsWith(QLatin1Char('x'))) {
        base = 16;
        digits = digits.mid(1);
    }
    // Eight digits cannot overflow the sum: the largest, 0xFFFFFFFF, just fits 32 bits.
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    code = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() >= '0' && c.unicode() <= '9' ? c.unicode() - '0'
            : base == 16 && c.unicode() >= 'a' && c.unicode() <= 'f' ? c.unicode() - 'a' + 10
            : base == 16 && c.unicode() >= 'A' && c.unicode() <= 'F' ? c.unicode() - 'A' + 10
            : -1;
        if (digit < 0)
            return false;
        code = code * base + uint(digit);
    }
    return isXmlChar(code);
}

} // namespace

XmlScanner::XmlScanner(const QString &text)
    : m_begin(text.constData()), m_pos(text.constData()), m_end(text.constData() + text.size())
{
}

// Returns Error so that a reader can leave with "return fail(...)". The fault is placed at the
// cursor, so a reader that has moved past it must set m_pos back first. The message must not be
// empty, because an empty m_error means no fault.
XmlScanner::Token XmlScanner::fail(const char *message)
{
    m_error = QString::fromLatin1(message);
    m_errorPos = m_pos;
    return Error;
}

// Counted from the start of the text on each call, so scanning itself keeps no line count. Without
// a fault it tells the line of the cursor.
int XmlScanner::lineNumber() const
{
    const QChar *at = m_errorPos ? m_errorPos : m_pos;
    int line = 1;
    for (const QChar *p = m_begin; p < at; ++p) {
        if (*p == QLatin1Char('\n'))
            ++line;
    }
    return line;
}

int XmlScanner::columnNumber() const
{
    const QChar *at = m_errorPos ? m_errorPos : m_pos;
    const QChar *lineStart = at;
    while (lineStart > m_begin && lineStart[-1] != QLatin1Char('\n'))
        --lineStart;
    // Counts UTF-16 units from 1: in "ab\ncd" the "d" is at index 4 and its line starts at 3,
    // which gives column 2.
    return int(at - lineStart) + 1;
}

// When the terminator is not found the cursor stays where it was, so the error then points at the
// start of the unfinished construct and not at the end of the text.
bool XmlScanner::skipPast(const char *terminator)
{
    for (const QChar *p = m_pos; p < m_end; ++p) {
        if (startsWith(p, m_end, terminator)) {
            m_pos = p + qstrlen(terminator);
            return true;
        }
    }
    return false;
}

// Quoted literals may hold ">" and "]", and comments in the internal subset
// may hold quotes, so all three are followed to find the closing ">".
bool XmlScanner::skipDoctype()
{
    QChar quote;
    int depth = 0;
    // 9 is the length of "<!DOCTYPE". In <!DOCTYPE a [<!ENTITY b "]>">]> the quoted "]>" is passed
    // over, the next ">" is ignored at depth 1, the "]" brings the depth to 0 and the last ">"
    // ends the search.
    for (const QChar *p = m_pos + 9; p < m_end; ++p) {
        const QChar c = *p;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']')) {
            if (depth > 0)
                --depth;
        } else if (depth > 0 && startsWith(p, m_end, "<!--")) {
            // skipPast() searches from m_pos, so the cursor has to follow p into the comment.
            m_pos = p + 4;
            if (!skipPast("-->"))
                return false;
            // The loop's ++p then lands on the first character after the comment.
            p = m_pos - 1;
        } else if (c == QLatin1Char('>') && depth == 0) {
            m_pos = p + 1;
            return true;
        }
    }
    return false;
}

void XmlScanner::skipSpace()
{
    while (m_pos < m_end && isXmlSpace(*m_pos))
        ++m_pos;
}

// May return an empty view. Start tags and attributes test for that themselves; in an end tag it
// fails the comparison, since an open name is never empty.
QStringView XmlScanner::readName()
{
    const QChar *start = m_pos;
    while (m_pos < m_end && !endsName(*m_pos))
        ++m_pos;
    return QStringView(start, m_pos - start);
}

XmlScanner::Token XmlScanner::next()
{
    if (!m_error.isEmpty())
        return Error;
    // A self-closing tag was reported as StartElement by the call before, and its name is still on
    // the stack. "<a/>" as root thus gives StartElement, EndElement, EndDocument.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_name = m_open.takeLast();
        m_done = m_open.isEmpty();
        return EndElement;
    }
    if (m_done)
        return EndDocument;

    // Goes round again after what yields no token: comments, processing instructions, a DOCTYPE
    // and blanks outside the root.
    for (;;) {
        if (m_pos >= m_end) {
            if (!m_open.isEmpty())
                return fail("the document ends inside an element");
            return fail("no root element");
        }
        if (*m_pos != QLatin1Char('<')) {
            if (!m_open.isEmpty())
                return readText();
            skipSpace();
            if (m_pos < m_end && *m_pos != QLatin1Char('<'))
                return fail("text outside the root element");
            continue;
        }
        // The start tag is the fallback, so the longer markers must be tested before it; otherwise
        // "<!--" would be read as an element named "!--".
        if (startsWith(m_pos, m_end, "<?")) {
            if (!skipPast("?>"))
                return fail("unterminated processing instruction");
        } else if (startsWith(m_pos, m_end, "<!--")) {
            if (!skipPast("-->"))
                return fail("unterminated comment");
        } else if (startsWith(m_pos, m_end, "<![CDATA[")) {
            if (m_open.isEmpty())
                return fail("CDATA section outside the root element");
            return readCdata();
        } else if (startsWith(m_pos, m_end, "<!DOCTYPE")) {
            if (m_rootSeen)
                return fail("DOCTYPE inside the document");
            if (!skipDoctype())
                return fail("unterminated DOCTYPE");
        } else if (startsWith(m_pos, m_end, "</")) {
            return readEndTag();
        } else {
            return readStartTag();
        }
    }
}

XmlScanner::Token XmlScanner::readStartTag()
{
    ++m_pos;
    const QStringView name = readName();
    if (name.isEmpty())
        return fail("invalid start tag");
    // Cleared only here, so the attributes of an element can be read until the next start tag.
    m_attributes.clear();
    bool selfClosing = false;
    for (;;) {
        skipSpace();
        if (m_pos >= m_end)
            return fail("unterminated start tag");
        if (*m_pos == QLatin1Char('>')) {
            ++m_pos;
            break;
        }
        if (*m_pos == QLatin1Char('/')) {
            if (m_pos + 1 >= m_end || m_pos[1] != QLatin1Char('>'))
                return fail("invalid start tag");
            m_pos += 2;
            selfClosing = true;
            break;
        }
        const QStringView attributeName = readName();
        if (attributeName.isEmpty())
            return fail("invalid attribute");
        skipSpace();
        if (m_pos >= m_end || *m_pos != QLatin1Char('='))
            return fail("attribute without a value");
        ++m_pos;
        skipSpace();
        if (m_pos >= m_end || (*m_pos != QLatin1Char('"') && *m_pos != QLatin1Char('\'')))
            return fail("attribute value without quotes");
        const QChar quote = *m_pos++;
        const QChar *valueStart = m_pos;
        // Only the quote that opened the value ends it; the other kind may stand inside.
        while (m_pos < m_end && *m_pos != quote)
            ++m_pos;
        if (m_pos >= m_end)
            return fail("unterminated attribute value");
        m_attributes.append({attributeName, QStringView(valueStart, m_pos - valueStart)});
        ++m_pos;
    }
    m_name = name;
    m_open.append(name);
    m_rootSeen = true;
    // The name is pushed even for a self-closing tag, and next() takes it off again, so callers
    // see "<br/>" just as "<br></br>".
    m_pendingEnd = selfClosing;
    return StartElement;
}

XmlScanner::Token XmlScanner::readEndTag()
{
    m_pos += 2;
    const QStringView name = readName();
    skipSpace();
    if (m_pos >= m_end || *m_pos != QLatin1Char('>'))
        return fail("unterminated end tag");
    if (m_open.isEmpty() || m_open.last() != name)
        return fail("end tag does not match the open element");
    ++m_pos;
    m_open.removeLast();
    m_name = name;
    m_done = m_open.isEmpty();
    return EndElement;
}

XmlScanner::Token XmlScanner::readText()
{
    const QChar *start = m_pos;
    // Text without "&" or a carriage return needs no change and is returned as a view of the
    // source.
    bool plain = true;
    while (m_pos < m_end && *m_pos != QLatin1Char('<')) {
        if (*m_pos == QLatin1Char('&') || *m_pos == QLatin1Char('\r'))
            plain = false;
        ++m_pos;
    }
    const QStringView raw(start, m_pos - start);
    if (plain) {
        m_text = raw;
    } else {
        if (!decode(raw, m_buffer, false)) {
            // The cursor already stands at the next "<", so it goes back to have the fault
            // reported at the start of this text run.
            m_pos = start;
            return fail("invalid character reference");
        }
        m_text = m_buffer;
    }
    return Characters;
}

XmlScanner::Token XmlScanner::readCdata()
{
    m_pos += 9;
    const QChar *start = m_pos;
    if (!skipPast("]]>"))
        return fail("unterminated CDATA section");
    // The cursor is behind "]]>", whose 3 characters are taken off again. References inside the
    // section are left as written.
    const QStringView raw(start, m_pos - 3 - start);
    if (raw.contains(QLatin1Char('\r'))) {
        m_buffer = raw.toString();
        // Pairs are replaced first; the other way round "\r\n" would become two line feeds.
        m_buffer.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_text = m_buffer;
    } else {
        m_text = raw;
    }
    return Characters;
}

// With attributeValue set, raw line ends and tabs become blanks, while a referenced one such as
// "&#10;" stays a line feed because it is appended without passing those tests.
bool XmlScanner::decode(QStringView raw, QString &out, bool attributeValue) const
{
    out.clear();
    // Enough for the whole result: a reference is longer than what it stands for.
    out.reserve(raw.size());
    const QChar *p = raw.begin();
    const QChar *end = raw.end();
    while (p < end) {
        const QChar c = *p;
        if (c == QLatin1Char('\r')) {
            if (p + 1 < end && p[1] == QLatin1Char('\n'))
                ++p;
            out.append(attributeValue ? QLatin1Char(' ') : QLatin1Char('\n'));
            ++p;
            continue;
        }
        if (attributeValue && (c == QLatin1Char('\n') || c == QLatin1Char('\t'))) {
            out.append(QLatin1Char(' '));
            ++p;
            continue;
        }
        if (c != QLatin1Char('&')) {
            out.append(c);
            ++p;
            continue;
        }
        const QChar *semicolon = p + 1;
        // The limit keeps a text full of bare ampersands from being searched to its end for each
        // of them.
        while (semicolon < end && semicolon - p <= 32 && *semicolon != QLatin1Char(';'))
            ++semicolon;
        if (semicolon >= end || *semicolon != QLatin1Char(';')) {
            // A bare ampersand stays as it is.
            out.append(c);
            ++p;
            continue;
        }
        const QStringView reference(p + 1, semicolon - p - 1);
        if (reference.startsWith(QLatin1Char('#'))) {
            uint code = 0;
            if (!readCharacterReference(reference.mid(1), code))
                return false;
            // A QChar holds 16 bits, so 0x1F600 is stored as the pair 0xD83D, 0xDE00.
            if (QChar::requiresSurrogates(code)) {
                out.append(QChar(QChar::highSurrogate(code)));
                out.append(QChar(QChar::lowSurrogate(code)));
            } else {
                out.append(QChar(code));
            }
        } else if (reference == QLatin1String("lt")) {
            out.append(QLatin1Char('<'));
        } else if (reference == QLatin1String("gt")) {
            out.append(QLatin1Char('>'));
        } else if (reference == QLatin1String("amp")) {
            out.append(QLatin1Char('&'));
        } else if (reference == QLatin1String("apos")) {
            out.append(QLatin1Char('\''));
        } else if (reference == QLatin1String("quot")) {
            out.append(QLatin1Char('"'));
        }
        // Any other entity has no declaration that will ever be read.
        p = semicolon + 1;
    }
    return true;
}

bool XmlScanner::hasAttribute(QLatin1String name) const
{
    for (const Attribute &attribute : m_attributes) {
        if (attribute.name == name)
            return true;
    }
    return false;
}

QString XmlScanner::attribute(QLatin1String name) const
{
    for (const Attribute &attribute : m_attributes) {
        if (attribute.name != name)
            continue;
        const QStringView value = attribute.value;
        bool plain = true;
        for (const QChar c : value) {
            // Blanks count as not plain because decode() turns tabs and line ends into blanks.
            if (c == QLatin1Char('&') || isXmlSpace(c)) {
                plain = false;
                break;
            }
        }
        if (plain)
            return value.toString();
        QString decoded;
        // A bad reference in a value does not stop the scan, unlike one in text.
        if (!decode(value, decoded, true))
            return QLatin1String("");
        return decoded;
    }
    return QString();
}

// Call it right after StartElement. It also consumes the matching EndElement, so the caller never
// sees that token. After "<a>" in "<a><b/></a>" the depth runs 1, 2, 1, 0. A fault ends it early
// and is met again at the next call of next().
void XmlScanner::skipCurrentElement()
{
    int depth = 1;
    while (depth > 0) {
        const Token token = next();
        if (token == StartElement)
            ++depth;
        else if (token == EndElement)
            --depth;
        else if (token == Error || token == EndDocument)
            return;
    }
}
