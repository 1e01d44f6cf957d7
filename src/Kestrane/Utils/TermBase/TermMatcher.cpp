/*
 * Indexes the keywords of a term base by hash and looks up each piece of a line in it. Whole-word
 * keywords are found by cutting the text into word runs, other keywords by trying each position
 * whose first unit is known. The find of each side appends raw hits with repeats; match puts them
 * in order and drops the repeats, and collect merges the matches of several bases.
 */
#include "TermMatcher.h"
#include "Text/AsciiWords.h"

#include <QSet>

#include <algorithm>

using namespace AsciiWords;

void TermMatcher::Index::add(const QString &keyword, int term)
{
    if (keyword.isEmpty())
        return;
    if (isWholeWordKeyword(keyword)) {
        // A keyword made of word characters only, between two boundaries,
        // is exactly one whole run of word characters of the text.
        QVector<int> &terms = words[asciiLower(keyword)];
        // The constructor adds all keywords of one term in a row, so looking at the last entry is
        // enough to keep a term with the forms "run" and "Run" from being listed twice.
        if (terms.isEmpty() || terms.last() != term)
            terms.append(term);
        return;
    }
    const QString folded = keyword.toCaseFolded();
    // "C++" is filed as "c++" under "c"; find must fold the text the same way.
    pieces[folded.at(0).unicode()].append({folded, term});
}

void TermMatcher::Index::find(const QString &text, QVector<int> &hits) const
{
    const int n = text.size();
    if (!words.isEmpty()) {
        const QChar *s = text.constData();
        int i = 0;
        while (i < n) {
            if (!isWordUnit(s[i].unicode())) {
                ++i;
                continue;
            }
            const int start = i;
            while (i < n && isWordUnit(s[i].unicode()))
                ++i;
            const auto it = words.constFind(asciiLower(QStringView(s + start, i - start)));
            if (it != words.constEnd())
                hits += it.value();
        }
    }
    if (!pieces.isEmpty()) {
        const QString folded = text.toCaseFolded();
        const QStringView view(folded);
        for (int i = 0; i < folded.size(); ++i) {
            const auto it = pieces.constFind(folded.at(i).unicode());
            if (it == pieces.constEnd())
                continue;
            for (const auto &piece : it.value()) {
                if (view.mid(i).startsWith(piece.first))
                    hits.append(piece.second);
            }
        }
    }
}

TermMatcher::TermMatcher(const QList<TBCtx::Term> &terms) : m_terms(terms)
{
    for (int i = 0; i < m_terms.size(); ++i) {
        const TBCtx::Term &term = m_terms.at(i);
        m_original.add(term.original, i);
        for (const QString &form : term.declension)
            m_original.add(form, i);
        m_translation.add(term.translation, i);
    }
}

QVector<int> TermMatcher::match(const QString &original, const QString &translation) const
{
    QVector<int> hits;
    m_original.find(original, hits);
    if (!translation.isEmpty())
        m_translation.find(translation, hits);
    // A term hit by its original and its translation stands here twice; unique removes only
    // neighbours, so the sort comes first.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

QList<TBCtx::Term> TermMatcher::collect(const QVector<const TermMatcher *> &matchers, const QString &original,
                                        const QString &translation)
{
    QList<TBCtx::Term> result;
    QSet<int> ids;
    for (const TermMatcher *matcher : matchers) {
        for (int index : matcher->match(original, translation)) {
            const TBCtx::Term &term = matcher->m_terms.at(index);
            if (!ids.contains(term.id)) {
                ids.insert(term.id);
                result.append(term);
            }
        }
    }
    // The stable sort keeps terms with equal originals in the order of the bases.
    std::stable_sort(result.begin(), result.end(),
                     [](const TBCtx::Term &a, const TBCtx::Term &b) { return a.original < b.original; });
    return result;
}
