#pragma once

#include "TermBase/TBCtx.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

// Finds the terms of one term base in a subtitle line, as the matched-terms
// window lists them: a term matches when its original or one of its
// declension forms occurs in the line's original, or its translation in a
// non-empty line translation, ignoring case. A keyword of ASCII letters and
// digits only must stand as a whole word (ASCII word boundaries, as "\b"
// gives); any other keyword matches anywhere, inside words too.
//
// Built once when the base's terms change; a line then costs its own length,
// not the number of terms. Immutable after construction: any thread may match.
class TermMatcher
{
public:
    TermMatcher() = default;
    explicit TermMatcher(const QList<TBCtx::Term> &terms);

    // Indexes into terms() of the matching terms, ascending, each once.
    QVector<int> match(const QString &original, const QString &translation) const;
    const QList<TBCtx::Term> &terms() const { return m_terms; }

    // The matches of several bases (in the order given) for one line: a term
    // id met twice counts once (the first stays); sorted by original, by
    // UTF-16 code units, ties in base order.
    static QList<TBCtx::Term> collect(const QVector<const TermMatcher *> &matchers, const QString &original,
                                      const QString &translation);

private:
    // Keywords of one side of the line.
    struct Index
    {
        QHash<QString, QVector<int>> words; // lower-case ASCII word -> terms
        // Case-folded keyword by its first UTF-16 unit.
        QHash<ushort, QVector<QPair<QString, int>>> pieces;

        void add(const QString &keyword, int term);
        void find(const QString &text, QVector<int> &hits) const;
    };

    QList<TBCtx::Term> m_terms;
    Index m_original;
    Index m_translation;
};
