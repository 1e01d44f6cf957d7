#pragma once

#include "Base/Language.h"
#include "Base/OrderedMap.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>

// Term bases as plain values: one term, one term base, and the kinds of file
// they are kept in. A base is used by one thread at a time; its readers may
// run anywhere.
namespace TBCtx {

struct Term
{
    int id = -1; // -1 until a term base numbers it
    QString original;
    QStringList declension; // further source-language forms
    QString translation;
    QString category;
    QString remark;
    QString reference;
    QString objection;
    int status = 1;
    QString statusStr;
    QString status4TransStr;
};

// A term's identity is its id: texts play no part, so a term reached through
// two lists counts once in a set.
inline bool operator==(const Term &a, const Term &b) { return a.id == b.id; }
inline bool operator!=(const Term &a, const Term &b) { return a.id != b.id; }
inline uint qHash(const Term &term, uint seed = 0) { return ::qHash(term.id, seed); }

struct TermBase
{
    TermBase();

    int localId;
    QString name;
    Common::Language originalLanguage = Common::NoLanguage;
    Common::Language translationLanguage = Common::NoLanguage;
    OrderedMap<int, Term> terms;

    // Process-wide, never saved: every run numbers from the same first values.
    // Atomic, as a reader in the thread pool numbers terms while the page does.
    static std::atomic<int> s_localBaseIdCounter;
    static std::atomic<int> s_localTermIdCounter;

    // A term without an id (-1) is stored as a copy under the next local term
    // id; any other id replaces the term stored under it, which moves to the
    // end. Returns the id the term is stored under.
    int addTerm(const Term &term);
    void removeTerm(int id);
    // In place, only when a term with the id exists and the new term carries it.
    void modifyTerm(int id, const Term &term);
    // False (out untouched) for an absent id.
    bool term(int id, Term &out) const;
    void clear();
    QList<Term> termList() const;
};

enum TermBaseType { Tbx = 0, Xlsx = 1, Text = 2 };

// By the path's suffix, any case: ".tbx", ".xlsx", else Text.
TermBaseType guessTermBaseType(const QString &path);

} // namespace TBCtx

Q_DECLARE_METATYPE(TBCtx::Term)
