#pragma once

#include "TermBase/TBCtx.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

// The terms check: a line is listed when its original holds a term's original
// while its translation, joined with the translations of the lines before and
// after it, lacks the term's translation (both ignoring case). A line is
// listed once, for the first such term in term-base order. Texts are compared
// with their ASS override codes removed.
//
// The terms are indexed when the check is built, so a line costs its own
// length plus the terms it holds. run may be called from any thread.
class TermsCheck
{
public:
    struct Line
    {
        QString original;
        QString translation;
    };
    struct Hit
    {
        int row;
        int term; // index into the terms given
    };

    explicit TermsCheck(const QList<TBCtx::Term> &terms);

    // originalSpaced / translationSpaced: whether the document's languages
    // put a blank between words, which joins neighbouring lines. cancelled,
    // when given, is asked now and then; a cancelled run returns what it found.
    QVector<Hit> run(QVector<Line> lines, bool originalSpaced, bool translationSpaced,
                     const std::function<bool()> &cancelled = {}) const;

private:
    QList<TBCtx::Term> m_terms;
    QVector<QString> m_foldedOriginals;
    QVector<int> m_everywhere;               // empty originals: in every line
    QHash<quint32, QVector<int>> m_byPrefix; // first two folded units -> terms
    QHash<quint32, QVector<int>> m_single;   // one-unit originals
};
