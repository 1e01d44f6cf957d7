#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Finds the keywords of one highlight condition in a text as the regular
// expression of HighlightHelper::makeKeywordsRegExp would, without its cost:
// built once per set of keywords, a search then costs the text's length and
// the keywords' depth, not their number (the table repaints every visible
// line with the terms of every open term base).
//
// The leftmost match wins; where several keywords match at one place the
// first listed wins. A whole-word keyword (ASCII letters and digits only, of a
// whole-word condition) matches a whole run of ASCII word characters; any
// other keyword matches anywhere. Without case sensitivity texts compare by
// simple case folding. Immutable after construction: any thread may search.
class KeywordMatcher
{
public:
    KeywordMatcher() = default;
    KeywordMatcher(const QStringList &keywords, bool wholeWord, bool caseSensitive, int highlightType);

    bool isEmpty() const { return m_words.isEmpty() && m_pieces.isEmpty(); }
    int highlightType() const { return m_highlightType; }

    // The first match at or after `from`: its start and length in `text`.
    // False when there is none.
    bool find(const QString &text, int from, int *start, int *length) const;

private:
    struct Piece
    {
        QString key; // case-folded unless case sensitive
        int priority;
    };
    // The best (lowest) priority of the pieces starting at `position` of
    // `subject`, and its length; -1 for none.
    int pieceAt(const QString &subject, int position, int *length) const;

    bool m_caseSensitive = false;
    int m_highlightType = 0;
    QHash<QString, int> m_words;  // whole words (ASCII lower case unless case sensitive) -> priority
    QVector<Piece> m_pieces;      // sorted by key, each key once
};
