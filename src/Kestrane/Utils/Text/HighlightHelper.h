#pragma once

#include "Text/KeywordMatcher.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Finds keywords in subtitle text for the table's highlighting, the
// highlighted-rows filter and the matched-terms search.
class HighlightHelper
{
public:
    HighlightHelper() = delete;

    struct HighlightCondition
    {
        QStringList keywords;     // in order of priority; empty ones are skipped
        bool wholeWord = false;   // only for keywords of ASCII letters and digits
        bool caseSensitive = false;
        int matchScope = 0;       // 1 translation lines, 2 original lines; read by the caller
        int highlightType = 0;    // given to every matched segment; 0 is plain text
    };

    // Segment: a piece of the text and its type (0 plain, else the highlightType
    // of the condition that matched it).
    using Segment = QPair<QString, int>;

    // Matches any keyword of the condition; where several match at one place
    // the first listed wins. No non-empty keyword gives the empty pattern.
    static QRegularExpression makeKeywordsRegExp(const HighlightCondition &condition);
    // The text cut into consecutive segments whose strings join back to the
    // text. Earlier conditions take precedence: later ones only see the text
    // between the earlier ones' matches.
    static QList<Segment> cutForWords(const QString &text, const QList<HighlightCondition> &conditions);

    // The conditions made ready for searching, in their order: build them once
    // per set of conditions and cut every text with them.
    static QVector<KeywordMatcher> compile(const QList<HighlightCondition> &conditions);
    static QList<Segment> cutForWords(const QString &text, const QVector<KeywordMatcher> &matchers);
};
