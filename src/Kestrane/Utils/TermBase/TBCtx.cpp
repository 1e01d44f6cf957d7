/*
 * Keeps terms in a map keyed by their own id, drawing missing ids from process-wide counters, and
 * picks a file kind from a path.
 */
#include "TBCtx.h"

namespace TBCtx {

std::atomic<int> TermBase::s_localBaseIdCounter{50000000};
std::atomic<int> TermBase::s_localTermIdCounter{80000000};

// Only default construction draws a number; a copied base keeps its source's localId.
TermBase::TermBase() : localId(s_localBaseIdCounter++)
{
    static const int registered = qRegisterMetaType<TBCtx::Term>("TBCtx::Term");
    Q_UNUSED(registered)
}

int TermBase::addTerm(const Term &term)
{
    if (term.id != -1) {
        terms.insert(term.id, term);
        return term.id;
    }
    Term numbered = term;
    // The atomic increment gives threads distinct ids: the first such term gets 80000000, the next
    // 80000001.
    numbered.id = s_localTermIdCounter++;
    terms.insert(numbered.id, numbered);
    return numbered.id;
}

void TermBase::removeTerm(int id)
{
    terms.remove(id);
}

void TermBase::modifyTerm(int id, const Term &term)
{
    // A differing id would leave the term under a key that is not its own.
    if (term.id != id || !terms.contains(id))
        return;
    terms[id] = term;
}

bool TermBase::term(int id, Term &out) const
{
    if (!terms.contains(id))
        return false;
    out = terms.value(id);
    return true;
}

void TermBase::clear()
{
    terms.clear();
}

QList<Term> TermBase::termList() const
{
    return terms.values();
}

TermBaseType guessTermBaseType(const QString &path)
{
    if (path.endsWith(QLatin1String(".tbx"), Qt::CaseInsensitive))
        return Tbx;
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return Xlsx;
    // "a.TBX" gives Tbx, "a.tbx.bak" Text.
    return Text;
}

} // namespace TBCtx
