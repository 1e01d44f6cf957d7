#pragma once

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// What every reader of outside XML shares: the document type declaration is
// found first and handed to the real read as blanks, so no declared entity is
// ever expanded (the "billion laughs") and no external one fetched; entities
// the document never declared read as nothing.
namespace SafeXml {

// Files come from anywhere: an entity the document does not declare
// (and, as the declarations are blanked, every custom one) reads as nothing.
// The reader only asks for entities it cannot resolve itself, so nothing is
// ever expanded into more text or fetched from outside.
class EmptyEntityResolver : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &) override
    {
        // Must not be a null string: null means "unresolved" to the reader.
        return QString(QLatin1String(""));
    }
};

// "line:column: message", as the readers report XML faults.
QString positionedError(qint64 line, qint64 column, const QString &message);

// The walks below take any reader that feeds its QXmlStreamReader `xml` a
// piece at a time and hands out the tokens through next(); each starts on
// the start tag of an element just read.

// Reads past the end of the element, handing `onText` each piece of text
// inside it, at any depth.
template <typename Reader, typename OnText>
void readElement(Reader &reader, OnText &&onText)
{
    int depth = 1;
    while (depth > 0) {
        const QXmlStreamReader::TokenType token = reader.next();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference)
            onText(reader.xml.text());
        else if (token == QXmlStreamReader::Invalid)
            return;
    }
}

template <typename Reader>
void skipElement(Reader &reader)
{
    readElement(reader, [](const QStringRef &) {});
}

// Reads past the end of the element and returns all the text inside it.
template <typename Reader>
QString elementText(Reader &reader)
{
    QString text;
    readElement(reader, [&text](const QStringRef &piece) {
        // The usual single piece is copied at its size, not into a grown
        // buffer; never shared through toString(), which may hand out the
        // reader's whole buffer.
        if (text.isNull()) {
            if (!piece.isEmpty())
                text = QString(piece.unicode(), piece.size());
        } else {
            text += piece;
        }
    });
    return text;
}

// Moves to the start tag of the next child element of the element being
// read: false at that element's end tag, or on a fault.
template <typename Reader>
bool nextChildElement(Reader &reader)
{
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.next();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid
            || token == QXmlStreamReader::EndDocument)
            return false;
    }
}

// A reader fed from the text a piece at a time: the reader then never holds
// a second copy of a whole large file, in UTF-8 and decoded again, and works
// on memory that stays in the cache. A range of the text can be handed over
// as blanks (line ends kept, so positions still hold).
class ChunkedReader
{
public:
    ChunkedReader(const QString &text, QXmlStreamEntityResolver *resolver)
        : m_text(text),
          // The reader would drop a leading byte order mark itself; leaving it
          // out here keeps its character offsets in step with the text.
          m_base(text.startsWith(QChar(0xFEFF)) ? 1 : 0),
          m_pos(m_base)
    {
        // Off for the first look at the prolog; a reader that wants
        // namespaces turns them on.
        xml.setNamespaceProcessing(false);
        xml.setEntityResolver(resolver);
    }

    void blank(int start, int end)
    {
        m_blankStart = start;
        m_blankEnd = end;
    }

    // The next token; more text is fed whenever the reader runs out.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token != QXmlStreamReader::Invalid || xml.error() != QXmlStreamReader::PrematureEndOfDocumentError
                || m_pos >= m_text.size())
                return token;
            feed();
        }
    }

    // Reads past the end of the element whose start tag was just read.
    void skipCurrentElement() { skipElement(*this); }

    // Where the reader stands, as an index into the text.
    qint64 textOffset() const { return xml.characterOffset() + m_base; }

    QString errorText() const { return positionedError(xml.lineNumber(), xml.columnNumber(), xml.errorString()); }

    QXmlStreamReader xml;

private:
    static constexpr int ChunkSize = 16384;

    void feed()
    {
        int size = qMin(ChunkSize, m_text.size() - m_pos);
        // A surrogate pair must not be cut in two: each piece is encoded alone.
        if (m_pos + size < m_text.size() && m_text.at(m_pos + size - 1).isHighSurrogate())
            ++size;
        QString chunk = m_text.mid(m_pos, size);
        const int from = qMax(m_blankStart, m_pos);
        const int to = qMin(m_blankEnd, m_pos + size);
        if (from < to) {
            QChar *data = chunk.data();
            for (int i = from; i < to; ++i) {
                QChar &c = data[i - m_pos];
                if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                    c = QLatin1Char(' ');
            }
        }
        xml.addData(chunk);
        m_pos += size;
    }

    const QString &m_text;
    const int m_base;
    int m_pos;
    int m_blankStart = -1;
    int m_blankEnd = -1;
};

// The reader expands the entities a DOCTYPE declares, and declarations nest
// (the "billion laughs"). So a first reader that stops at the root element
// finds the declaration, and the real read gets it as blanks. Returns false
// with an error message when a DOCTYPE is there but cannot be placed in the
// text; start and end stay -1 when there is none.
bool findDoctype(const QString &text, int &start, int &end, QString &error);

} // namespace SafeXml
