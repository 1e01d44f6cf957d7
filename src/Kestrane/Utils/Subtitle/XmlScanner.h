#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// A small pull reader for XML subtitle documents: elements, attributes and
// text, nothing else. Names are compared as written (no namespace
// processing). A DOCTYPE is passed over unread, so no entity it declares is
// ever expanded and nothing outside the text is loaded; the five predefined
// entities and character references are decoded, any other entity reference
// reads as nothing. Comments and processing instructions are skipped. The
// scanner stops at the first well-formedness fault it sees and reports it.
// The text must outlive the scanner; views it returns hold until next().
class XmlScanner
{
public:
    enum Token {
        StartElement, // name() and attribute() describe it
        EndElement,   // also follows a self-closing start tag at once
        Characters,   // text() holds decoded text or a CDATA section
        EndDocument,  // after the root element closed
        Error,        // errorString(), lineNumber() and columnNumber() say why and where
    };

    explicit XmlScanner(const QString &text);

    Token next();
    bool hasError() const { return !m_error.isEmpty(); }

    QStringView name() const { return m_name; }
    bool hasAttribute(QLatin1String name) const;
    // The decoded value; a null string when the attribute is absent.
    QString attribute(QLatin1String name) const;
    QStringView text() const { return m_text; }
    // Skips the rest of the element whose start tag was just read.
    void skipCurrentElement();

    QString errorString() const { return m_error; }
    int lineNumber() const;
    int columnNumber() const;

private:
    struct Attribute
    {
        QStringView name;
        QStringView value; // raw, references not yet decoded
    };

    Token fail(const char *message);
    bool skipPast(const char *terminator);
    bool skipDoctype();
    Token readStartTag();
    Token readEndTag();
    Token readText();
    Token readCdata();
    QStringView readName();
    void skipSpace();
    // Decodes references and normalises line ends into m_buffer; false when a
    // character reference names no character.
    bool decode(QStringView raw, QString &out, bool attributeValue) const;

    const QChar *m_begin;
    const QChar *m_pos;
    const QChar *m_end;
    const QChar *m_errorPos = nullptr;
    QVector<QStringView> m_open;
    QVector<Attribute> m_attributes;
    QStringView m_name;
    QStringView m_text;
    QString m_buffer;
    QString m_error;
    bool m_pendingEnd = false;
    bool m_rootSeen = false;
    bool m_done = false;
};
