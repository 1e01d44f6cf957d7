/*
 * Reads Qt translation files into flat lists of entries and compares such lists with each other
 * and with the bytes of a library. The readers are nested like the XML: file, context, message,
 * translation, and each has to leave the stream at the end of its own element for its caller to go
 * on. The checks work on the lists alone, comparing entries by key or context. A translation's
 * finished flag, set while reading, decides whether it counts as covering a text and whether its
 * markers are checked.
 */
#include "TranslationCatalogue.h"

#include <QFile>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// A <translation> element: its own text, or for plural forms the text of
// each <numerusform>; every form must be filled for the entry to count.
bool readTranslation(QXmlStreamReader &xml, QString *translation)
{
    // Read before the loop, while the reader stands on the start element; its attributes are gone
    // after the next readNext().
    const QStringRef type = xml.attributes().value(QLatin1String("type"));
    const bool marked = type == QLatin1String("unfinished") || type == QLatin1String("vanished")
                        || type == QLatin1String("obsolete");
    QString text;
    bool hasForms = false;
    bool formsFilled = true;
    // Malformed or cut-off input ends the loop through Invalid, and the error stays in the reader
    // for readTranslationFile() to report.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
            break;
        if (xml.isCharacters())
            text += xml.text();
        if (xml.isStartElement() && (xml.name() == QLatin1String("numerusform")
                                     || xml.name() == QLatin1String("lengthvariant"))) {
            hasForms = true;
            // This reads past the form's end tag, so its text does not also land in `text`. Forms
            // are joined: "%1 file" and "%1 files" become "%1 file%1 files", whose set of markers
            // is still just 1.
            const QString form = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (form.trimmed().isEmpty())
                formsFilled = false;
            *translation += form;
        }
    }
    // With forms present, `text` holds no more than what stood between them, such as line breaks,
    // and is dropped. The translation is filled in even for a marked entry, which is then reported
    // as not finished.
    if (!hasForms)
        *translation = text;
    if (marked)
        return false;
    return hasForms ? formsFilled : !text.trimmed().isEmpty();
}

void readMessage(QXmlStreamReader &xml, const QString &context, QList<TranslationEntry> *entries)
{
    TranslationEntry entry;
    entry.key.context = context;
    // The loop ends at the message's end tag, which works because every branch consumes its whole
    // element, unknown ones through skipCurrentElement().
    while (xml.readNextStartElement()) {
        const QStringRef name = xml.name();
        if (name == QLatin1String("source"))
            entry.key.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("comment"))
            entry.key.comment = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("translation"))
            entry.finished = readTranslation(xml, &entry.translation);
        else
            xml.skipCurrentElement();
    }
    entries->append(entry);
}

void readContext(QXmlStreamReader &xml, QList<TranslationEntry> *entries)
{
    // Messages take the name read so far, so <name> has to come before them; one placed earlier
    // would get an empty context.
    QString context;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            readMessage(xml, context, entries);
        else
            xml.skipCurrentElement();
    }
}

// Gives the distinct numbers of the %1 to %99 style markers, sorted, so that order and repeats do
// not matter: "%2 of %1, %1" gives 1 and 2. They are sorted as text, "10" before "2", which does
// no harm when two such lists are compared. A plural %n is not matched.
QStringList markers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2})"));
    QStringList found;
    QRegularExpressionMatchIterator it = marker.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    found.sort();
    found.removeDuplicates();
    return found;
}

// The keys (as `keyOf` makes them of an entry) held more than once, each
// with its holders named after `names`, in the order of their first holder.
// With `countEachCopy` a second copy within one catalogue counts as another
// holder; without it each catalogue is named once.
template <typename Key, typename KeyOf>
QList<QPair<Key, QStringList>> holders(const QStringList &names, const QList<QList<TranslationEntry>> &catalogues,
                                       KeyOf keyOf, bool countEachCopy)
{
    // Maps a key to its position in `held`: the hash makes the lookup quick, the list keeps the
    // order of first appearance.
    QHash<Key, int> indexOf;
    QList<QPair<Key, QStringList>> held;
    for (int i = 0; i < catalogues.size(); ++i) {
        for (const TranslationEntry &entry : catalogues.at(i)) {
            const Key key = keyOf(entry);
            auto found = indexOf.constFind(key);
            if (found == indexOf.constEnd()) {
                indexOf.insert(key, held.size());
                held.append({key, {names.value(i)}});
            } else if (countEachCopy || !held.at(found.value()).second.contains(names.value(i))) {
                // For a key twice in A and once in B the holders are A, A, B when copies count and
                // A, B when not. Twice in A alone gives A, A, which is reported, or a single A,
                // which the size check below drops.
                held[found.value()].second.append(names.value(i));
            }
        }
    }
    QList<QPair<Key, QStringList>> several;
    for (const auto &one : held) {
        if (one.second.size() > 1)
            several.append(one);
    }
    return several;
}

} // namespace

// Entries are appended as they are read, so after a failure the list may hold those that came
// before the error. `error` is written only when the result is false.
bool readTranslationFile(const QString &path, QList<TranslationEntry> *entries, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    // A wrong root element in well-formed XML gets its own message. An empty or broken file has
    // set the reader's error instead and falls through to the check below.
    if (xml.readNextStartElement() && xml.name() == QLatin1String("TS")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("context"))
                readContext(xml, entries);
            else
                xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        *error = QStringLiteral("%1: not a translation file (no <TS> element)").arg(path);
        return false;
    }
    // The loops above stop in the same way at an end tag and at an error, so only this check tells
    // a complete file from a damaged one.
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

// A key is covered when at least one catalogue holds it finished; an unfinished entry does not
// count. The finished flag of the wanted entries themselves plays no part. Each missing key is
// given once, in the order of `wanted`.
QList<TranslationKey> missingTranslations(const QList<TranslationEntry> &wanted,
                                          const QList<QList<TranslationEntry>> &catalogues)
{
    QSet<TranslationKey> covered;
    for (const QList<TranslationEntry> &catalogue : catalogues) {
        for (const TranslationEntry &entry : catalogue) {
            if (entry.finished)
                covered.insert(entry.key);
        }
    }
    QList<TranslationKey> missing;
    QSet<TranslationKey> reported;
    for (const TranslationEntry &entry : wanted) {
        if (covered.contains(entry.key) || reported.contains(entry.key))
            continue;
        reported.insert(entry.key);
        missing.append(entry.key);
    }
    return missing;
}

// "%1 of %2" matches "%2 / %1", while a translation that lost %2 or gained a %3 is listed.
// Unfinished entries are passed over, and an entry held twice is listed twice.
QList<TranslationKey> placeholderMismatches(const QList<TranslationEntry> &catalogue)
{
    QList<TranslationKey> mismatches;
    for (const TranslationEntry &entry : catalogue) {
        if (entry.finished && markers(entry.key.source) != markers(entry.translation))
            mismatches.append(entry.key);
    }
    return mismatches;
}

QList<DuplicatedMessage> duplicatedMessages(const QStringList &names,
                                            const QList<QList<TranslationEntry>> &catalogues)
{
    QList<DuplicatedMessage> duplicated;
    const auto keyOf = [](const TranslationEntry &entry) { return entry.key; };
    // Key appears only in the return type of holders(), so it cannot be deduced and has to be
    // named. Copies are counted one by one, which also finds a message repeated inside a single
    // catalogue.
    for (const auto &held : holders<TranslationKey>(names, catalogues, keyOf, true))
        duplicated.append(DuplicatedMessage{held.first, held.second});
    return duplicated;
}

QList<SplitContext> splitContexts(const QStringList &names, const QList<QList<TranslationEntry>> &catalogues)
{
    QList<SplitContext> split;
    const auto contextOf = [](const TranslationEntry &entry) { return entry.key.context; };
    // A context usually has many messages in one catalogue. Counting copies would report every
    // such context, so each catalogue counts once and only contexts spread over two or more
    // remain.
    for (const auto &held : holders<QString>(names, catalogues, contextOf, false))
        split.append(SplitContext{held.first, held.second});
    return split;
}

QList<TranslationKey> shownNowhere(const QList<TranslationEntry> &catalogue, const QList<TranslationEntry> &wanted,
                                   const QByteArray &libraryText)
{
    QSet<TranslationKey> used;
    for (const TranslationEntry &entry : wanted)
        used.insert(entry.key);
    // A library keeps its texts as C strings, short ones often as the end of
    // a longer one: a text is there when its bytes end at a terminating zero.
    const auto carried = [&libraryText](const QString &text) {
        // "Open" is found at the end of "ReOpen" but not in "Open file", where no zero follows it.
        // An empty text is ruled out first, since its pattern would be a lone zero byte and match
        // almost anywhere.
        return !text.isEmpty() && libraryText.contains(text.toUtf8() + '\0');
    };
    QList<TranslationKey> unseen;
    for (const TranslationEntry &entry : catalogue) {
        if (used.contains(entry.key))
            continue;
        // Context and source are looked for separately, so both must be in the library but need
        // not stand together. The comment part of the key is not looked for.
        if (carried(entry.key.context) && carried(entry.key.source))
            continue;
        unseen.append(entry.key);
    }
    return unseen;
}
