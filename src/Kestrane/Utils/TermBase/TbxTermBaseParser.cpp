#include "TbxTermBaseParser.h"

#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"
#include "Text/SafeXmlReader.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamWriter>

namespace {

const QLatin1String LangAttribute("xml:lang");
const QLatin1String TemplatePath(":/tbx/template.tbx");

// The language of a code is decided by its primary subtag, so "en-US" and
// "EN" are the same language, as are the sides of a TBX-Basic file that
// writes regions.
QString primarySubtag(const QString &code)
{
    const int cut = code.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    return (cut < 0 ? code : code.left(cut)).toLower();
}

QString parserText(const char *text)
{
    return QCoreApplication::translate("TermBaseParser", text);
}

// XML 1.0 cannot carry most control characters, U+FFFE, U+FFFF or a lone
// surrogate, not even as character references; a file holding one would not
// read back. They are left out of what is written.
QString xmlSafe(const QString &text)
{
    QString out;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            if (out.isNull())
                out = text.left(i);
            out.append(c).append(text.at(++i));
            continue;
        }
        const bool bad = (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate();
        if (bad && out.isNull())
            out = text.left(i);
        else if (!bad && !out.isNull())
            out.append(c);
    }
    return out.isNull() ? text : out;
}

struct Row
{
    Common::Language language;
    const char *codes[3];
};

const Row LanguageRows[] = {
    {-1, {""}},    {0, {"en"}},   {16, {"zh", "cn", "ch"}}, {8, {"ja"}},   {54, {"ar"}},  {27, {"bg"}},
    {17, {"cs"}},  {1, {"da"}},   {5, {"de"}},   {18, {"el"}},  {14, {"es"}},  {24, {"et"}},  {3, {"fi"}},
    {4, {"fr"}},   {23, {"hu"}},  {7, {"it"}},   {9, {"ko"}},   {2, {"nl"}},   {11, {"pl"}},  {12, {"pt"}},
    {22, {"ro"}},  {13, {"ru"}},  {63, {"sl"}},  {15, {"sv"}},  {53, {"th"}},  {66, {"vi"}},  {35, {"hi"}},
    {40, {"ms"}},  {34, {"uk"}},  {38, {"id"}},  {96, {"mn"}},  {105, {"bo"}}, {617, {"ug"}}, {33, {"tr"}},
    {50, {"ur"}},
};

using SafeXml::elementText;
using SafeXml::nextChildElement;

// The text of the first "term" of the first "tig" of a langSet (empty when
// missing); the reader ends after the langSet. `more` is set when the set
// holds anything else (synonyms, notes, definitions).
QString langSetTerm(SafeXml::ChunkedReader &reader, bool &more)
{
    QString text;
    bool seenTig = false;
    while (nextChildElement(reader)) {
        if (seenTig || reader.xml.qualifiedName() != QLatin1String("tig")) {
            more = true;
            reader.skipCurrentElement();
            continue;
        }
        seenTig = true;
        bool seenTerm = false;
        while (nextChildElement(reader)) {
            if (!seenTerm && reader.xml.qualifiedName() == QLatin1String("term")) {
                seenTerm = true;
                text = elementText(reader);
            } else {
                more = true;
                reader.skipCurrentElement();
            }
        }
    }
    return text;
}

// The text of an element with its runs of blanks made one, to compare a
// file's header with the one this program writes.
QString simplifiedText(SafeXml::ChunkedReader &reader)
{
    return elementText(reader).simplified();
}

const QString &ownHeaderText()
{
    static const QString text = [] {
        QByteArray bytes;
        if (!FileHelper::readWholeFile(TemplatePath, bytes))
            return QString();
        const QString source = QString::fromUtf8(bytes);
        SafeXml::ChunkedReader reader(source, nullptr);
        while (!reader.xml.atEnd()) {
            if (reader.next() == QXmlStreamReader::StartElement
                && reader.xml.qualifiedName() == QLatin1String("martifHeader"))
                return simplifiedText(reader);
        }
        return QString();
    }();
    return text;
}

// XML text is decoded by what the file says of itself: a byte order mark,
// else the declaration's encoding, else UTF-8. Bytes that are no character
// in that encoding refuse the file: read on, they would become replacement
// characters and be written back so.
bool decodeXml(const QByteArray &bytes, QString &text, QString &error)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))) {
        const int skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        static const QRegularExpression declared(
            QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        const QString head = QString::fromLatin1(bytes.mid(skip, 256));
        const QRegularExpressionMatch match = declared.match(head);
        const QString name = match.hasMatch() ? match.captured(1) : QStringLiteral("UTF-8");
        if (skip > 0 || name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0) {
            const size_t length = size_t(bytes.size() - skip);
            const size_t valid = TextCodecDetector::validUtf8Prefix(bytes.constData() + skip, length);
            if (valid != length) {
                error = parserText(QT_TRANSLATE_NOOP("TermBaseParser",
                                                     "The file is not valid UTF-8 text: the bytes at offset %1 are no character."))
                            .arg(qint64(valid) + skip);
                return false;
            }
            text = QString::fromUtf8(bytes.constData() + skip, int(length));
            return true;
        }
        QTextCodec *codec = QTextCodec::codecForName(name.toLatin1());
        if (!codec) {
            error = parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is written in %1, an encoding this program cannot read."))
                        .arg(name);
            return false;
        }
        QTextCodec::ConverterState state;
        text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars > 0 || state.remainingChars > 0) {
            error = parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not valid %1 text.")).arg(name);
            return false;
        }
        return true;
    }
    QTextCodec *codec = QTextCodec::codecForName(bytes.startsWith("\xFF\xFE") ? "UTF-16LE" : "UTF-16BE");
    QTextCodec::ConverterState state;
    text = codec->toUnicode(bytes.constData() + 2, bytes.size() - 2, &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        error = parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not valid %1 text."))
                    .arg(QString::fromLatin1(codec->name()));
        return false;
    }
    return true;
}

// A fault of the XML reader in a sentence of ours, its own words after it.
QString xmlFault(const SafeXml::ChunkedReader &reader)
{
    return parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not well-formed XML (line %1, column %2): %3"))
        .arg(reader.xml.lineNumber())
        .arg(reader.xml.columnNumber())
        .arg(reader.xml.errorString());
}

// One termEntry as read: its language sets by code, in file order.
struct EntryRead
{
    TBCtx::Term term;
    QVector<QPair<QString, QString>> sets; // lower-case code, text
};

} // namespace

TbxTermBaseParser::TbxTermBaseParser()
{
    initLangs();
}

void TbxTermBaseParser::initLangs()
{
    for (const Row &row : LanguageRows) {
        m_codes.insert(row.language, QString::fromLatin1(row.codes[0]));
        for (const char *code : row.codes) {
            if (code)
                m_languages.insert(QString::fromLatin1(code), row.language);
        }
    }
}

Common::Language TbxTermBaseParser::languageOf(const QString &code) const
{
    const QString lower = code.toLower();
    const auto it = m_languages.constFind(lower);
    if (it != m_languages.constEnd())
        return it.value();
    return m_languages.value(primarySubtag(lower), Common::NoLanguage);
}

void TbxTermBaseParser::setDocumentLanguages(Common::Language original, Common::Language translation)
{
    m_documentOriginal = original;
    m_documentTranslation = translation;
}

bool TbxTermBaseParser::parse(const QString &path, TBCtx::TermBase &termBase)
{
    clearError();
    QByteArray bytes;
    QString readError;
    if (!FileHelper::readWholeFile(path, bytes, &readError))
        return fail(readError);
    QString text;
    if (!decodeXml(bytes, text, readError))
        return fail(readError);
    bytes = QByteArray();

    int doctypeStart = -1;
    int doctypeEnd = -1;
    QString doctypeError;
    if (!SafeXml::findDoctype(text, doctypeStart, doctypeEnd, doctypeError))
        return fail(doctypeError);
    QStringList more;
    if (doctypeStart >= 0)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "a document type declaration"));
    SafeXml::EmptyEntityResolver resolver;
    SafeXml::ChunkedReader reader(text, &resolver);
    reader.blank(doctypeStart, doctypeEnd);
    QXmlStreamReader &xml = reader.xml;

    QXmlStreamReader::TokenType token = reader.next();
    while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::Invalid
           && token != QXmlStreamReader::EndDocument)
        token = reader.next();
    if (token != QXmlStreamReader::StartElement)
        return fail(xml.hasError() ? xmlFault(reader) : parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file holds no XML element.")));

    const QString rootCode = xml.attributes().value(LangAttribute).toString().toLower();
    QVector<EntryRead> entries;
    QStringList codes; // primary subtags in the order first met
    bool seenText = false;
    bool seenBody = false;
    bool otherHeader = false;
    bool entryData = false;
    bool setData = false;

    // Depth 1 is the root's children, 2 those of text, 3 the entries.
    for (;;) {
        token = reader.next();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue; // only the root's own end tag comes here as an end
        if (seenText || xml.qualifiedName() != QLatin1String("text")) {
            if (xml.qualifiedName() == QLatin1String("martifHeader")) {
                // An empty header, or ours, is what the writer puts back.
                const QString header = simplifiedText(reader);
                otherHeader = otherHeader || (!header.isEmpty() && header != ownHeaderText());
            } else {
                entryData = true;
                reader.skipCurrentElement();
            }
            continue;
        }
        seenText = true;
        while (nextChildElement(reader)) {
            if (seenBody || xml.qualifiedName() != QLatin1String("body")) {
                entryData = true;
                reader.skipCurrentElement();
                continue;
            }
            seenBody = true;
            // Every element child of body is an entry, whatever its tag.
            while (nextChildElement(reader)) {
                EntryRead entry;
                TBCtx::Term &term = entry.term;
                while (nextChildElement(reader)) {
                    const QStringRef name = xml.qualifiedName();
                    if (name == QLatin1String("langSet")) {
                        const QString code =
                            primarySubtag(xml.attributes().value(LangAttribute).toString());
                        if (!codes.contains(code))
                            codes << code;
                        entry.sets.append({code, langSetTerm(reader, setData)});
                    } else if (name == QLatin1String("category")) {
                        term.category = elementText(reader);
                    } else if (name == QLatin1String("remark")) {
                        term.remark = elementText(reader);
                    } else if (name == QLatin1String("reference")) {
                        term.reference = elementText(reader);
                    } else if (name == QLatin1String("objection")) {
                        term.objection = elementText(reader);
                    } else {
                        entryData = true;
                        reader.skipCurrentElement();
                    }
                }
                entries.append(entry);
            }
        }
    }
    if (xml.hasError())
        return fail(xmlFault(reader));
    if (!seenBody) {
        termBase.originalLanguage = languageOf(rootCode);
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file has no text body of term entries.")));
    }

    // The sides are the document's pair where the file has them; else the
    // root's language and the first other one met.
    const auto codeIn = [&](Common::Language language) {
        for (const QString &code : qAsConst(codes))
            if (language != Common::NoLanguage && languageOf(code) == language)
                return code;
        return QString();
    };
    QString originalCode = codeIn(m_documentOriginal);
    if (originalCode.isNull())
        originalCode = codes.contains(primarySubtag(rootCode)) || codes.isEmpty() ? primarySubtag(rootCode) : codes.first();
    QString translationCode = codeIn(m_documentTranslation);
    if (translationCode.isNull() || translationCode == originalCode) {
        translationCode = originalCode; // a second set in the same language, as written for unknown ones
        for (const QString &code : qAsConst(codes)) {
            if (code != originalCode) {
                translationCode = code;
                break;
            }
        }
    }
    QStringList otherCodes;
    for (const QString &code : qAsConst(codes))
        if (code != originalCode && code != translationCode)
            otherCodes << code;

    termBase.originalLanguage = languageOf(originalCode == primarySubtag(rootCode) ? rootCode : originalCode);
    if (translationCode != originalCode)
        termBase.translationLanguage = languageOf(translationCode);
    for (EntryRead &entry : entries) {
        int originalSet = -1;
        for (int i = 0; i < entry.sets.size() && originalSet < 0; ++i)
            if (entry.sets.at(i).first == originalCode)
                originalSet = i;
        if (originalSet >= 0)
            entry.term.original = entry.sets.at(originalSet).second;
        for (int i = 0; i < entry.sets.size(); ++i) {
            if (i != originalSet && entry.sets.at(i).first == translationCode) {
                entry.term.translation = entry.sets.at(i).second;
                break;
            }
        }
        termBase.addTerm(entry.term);
    }

    if (!otherCodes.isEmpty())
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "terms in other languages (%1)")).arg(otherCodes.join(QStringLiteral(", ")));
    if (setData)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "synonyms and notes on terms"));
    if (entryData)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "definitions and notes of entries"));
    if (otherHeader)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "a header of its own"));
    setKeptOut(more);
    return true;
}

bool TbxTermBaseParser::output(const TBCtx::TermBase &termBase, const QString &path)
{
    clearError();
    QByteArray templateBytes;
    QString templateError;
    if (!FileHelper::readWholeFile(TemplatePath, templateBytes, &templateError))
        return fail(templateError);

    const QString originalCode = codeOf(termBase.originalLanguage);
    const QString translationCode = codeOf(termBase.translationLanguage);
    const QList<TBCtx::Term> terms = termBase.termList();

    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));

    const auto writeLangSet = [&writer](const QString &code, const QString &text) {
        writer.writeStartElement(QStringLiteral("langSet"));
        writer.writeAttribute(LangAttribute, code.toUpper());
        writer.writeStartElement(QStringLiteral("tig"));
        writer.writeTextElement(QStringLiteral("term"), xmlSafe(text));
        writer.writeEndElement();
        writer.writeEndElement();
    };

    // The template is copied token by token; the root gets the language and
    // the body the entries.
    QXmlStreamReader source(templateBytes);
    int depth = 0;
    bool bodyFound = false;
    while (!source.atEnd()) {
        const QXmlStreamReader::TokenType token = source.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            writer.writeStartElement(source.qualifiedName().toString());
            QXmlStreamAttributes attributes = source.attributes();
            if (depth == 1) {
                QXmlStreamAttributes rootAttributes;
                for (const QXmlStreamAttribute &attribute : qAsConst(attributes)) {
                    if (attribute.qualifiedName() != LangAttribute)
                        rootAttributes.append(attribute.qualifiedName().toString(), attribute.value().toString());
                }
                rootAttributes.append(LangAttribute, originalCode.toLower());
                attributes = rootAttributes;
            }
            for (const QXmlStreamAttribute &attribute : qAsConst(attributes))
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (depth == 3 && source.qualifiedName() == QLatin1String("body")) {
                bodyFound = true;
                for (int i = 0; i < terms.size(); ++i) {
                    const TBCtx::Term &term = terms.at(i);
                    writer.writeStartElement(QStringLiteral("termEntry"));
                    writer.writeAttribute(QStringLiteral("id"), QStringLiteral("i%1").arg(i + 1));
                    writeLangSet(originalCode, term.original);
                    writeLangSet(translationCode, term.translation);
                    writer.writeTextElement(QStringLiteral("category"), xmlSafe(term.category));
                    writer.writeTextElement(QStringLiteral("remark"), xmlSafe(term.remark));
                    writer.writeTextElement(QStringLiteral("reference"), xmlSafe(term.reference));
                    writer.writeTextElement(QStringLiteral("objection"), xmlSafe(term.objection));
                    writer.writeEndElement();
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            writer.writeEndElement();
        } else if (token == QXmlStreamReader::Characters && !source.isWhitespace()) {
            writer.writeCharacters(source.text().toString());
        }
    }
    if (source.hasError() || !bodyFound)
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The term base template is damaged.")));
    writer.writeEndDocument();
    if (!FileHelper::writeToFile(path, bytes))
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file could not be written.")));
    return true;
}
