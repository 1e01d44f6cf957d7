#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One text of a Qt Linguist catalogue: the class (or context) it is shown in,
// its English source and the disambiguation comment that tells apart two
// equal sources of one context. The extra comment for translators is not part
// of the key, as in Qt's own look-up.
struct TranslationKey {
    QString context;
    QString source;
    QString comment;

    bool operator==(const TranslationKey &other) const
    {
        return context == other.context && source == other.source && comment == other.comment;
    }
};

inline uint qHash(const TranslationKey &key, uint seed = 0)
{
    return qHash(key.context, seed) ^ qHash(key.source, seed + 1) ^ qHash(key.comment, seed + 2);
}

struct TranslationEntry {
    TranslationKey key;
    bool finished = false; // a non-empty translation not marked unfinished, vanished or obsolete
    QString translation;   // the text, or the plural forms joined
};

// Reads the messages of a .ts file (lupdate's output or a catalogue). Returns
// false with the reason in *error when the file cannot be opened or is not
// well-formed XML.
bool readTranslationFile(const QString &path, QList<TranslationEntry> *entries, QString *error);

// The texts of `wanted` that no catalogue translates: a text is covered when
// at least one catalogue holds a finished translation for its key. The result
// keeps the order of `wanted`, each key once.
QList<TranslationKey> missingTranslations(const QList<TranslationEntry> &wanted,
                                          const QList<QList<TranslationEntry>> &catalogues);

// The finished entries whose translation does not hold the same arg()
// markers (%0 to %99) as the source, so that arg() would fill the wrong
// places or leave a marker standing.
QList<TranslationKey> placeholderMismatches(const QList<TranslationEntry> &catalogue);

// A key that more than one catalogue holds (or one catalogue twice). Only the
// translator installed last is asked for it, so a second copy is never shown
// and drifts apart unseen. `catalogues` names each holder, in the order given.
struct DuplicatedMessage {
    TranslationKey key;
    QStringList catalogues;
};

// The keys held more than once across `catalogues`, each named after the
// entry of `names` at the same index; in the order of their first holder.
QList<DuplicatedMessage> duplicatedMessages(const QStringList &names,
                                            const QList<QList<TranslationEntry>> &catalogues);

// A context whose messages stand in more than one catalogue. A context is
// kept whole in one catalogue, so that its texts are read, changed and
// reviewed in one place; `catalogues` names each holder once, in the order
// given.
struct SplitContext {
    QString context;
    QStringList catalogues;
};

// The contexts held by more than one of `catalogues`, each named after the
// entry of `names` at the same index; in the order of their first holder.
QList<SplitContext> splitContexts(const QStringList &names, const QList<QList<TranslationEntry>> &catalogues);

// The entries of `catalogue` that nothing shows: neither a text of `wanted`
// (the sources' own) nor, when `libraryText` holds the bytes of the
// libraries whose windows the catalogue translates, a text those libraries
// carry (their context and their source each as a string there). Such an
// entry is never looked up, or is looked up under another spelling. In the
// catalogue's order.
QList<TranslationKey> shownNowhere(const QList<TranslationEntry> &catalogue, const QList<TranslationEntry> &wanted,
                                   const QByteArray &libraryText);
