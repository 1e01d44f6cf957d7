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
    QVector<int> m_everywhere; // empty originals: in every line
    // Each original of four or more units is filed under one of its
    // four-unit windows (the one shared by the fewest originals so far),
    // with the window's offset; shorter originals under themselves, by length.
    struct Entry
    {
        int term;
        int offset;
    };
    QHash<quint64, QVector<Entry>> m_windows;
    QHash<quint64, QVector<int>> m_short[4];
};
