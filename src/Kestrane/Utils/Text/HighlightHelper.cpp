/*
 * Cuts a text into typed segments by passing it through an ordered list of matchers, and
 * separately builds a regular expression from one condition. Conditions become matchers in
 * compile, and both cutForWords overloads end in the recursive cut, starting at the first matcher.
 * Nothing is kept between calls.
 */
#include "Text/HighlightHelper.h"

#include "Linguist/LanguageHelper.h"

#include <QSet>

namespace {

// Recursion depth is the matcher index: "abcd" with a match on "bc" hands "a" to the next matcher,
// appends "bc", then hands on "d", so segments come out in text order. An empty text yields no
// segment once a non-empty matcher is reached.
void cut(const QString &text, const QVector<KeywordMatcher> &matchers, int first,
         QList<HighlightHelper::Segment> &out)
{
    if (first >= matchers.size()) {
        out << HighlightHelper::Segment(text, 0);
        return;
    }
    const KeywordMatcher &matcher = matchers.at(first);
    if (matcher.isEmpty()) {
        cut(text, matchers, first + 1, out);
        return;
    }
    int position = 0;
    while (position < text.size()) {
        int start = 0;
        int length = 0;
        // Every keyword is non-empty, so a match is never empty; the length
        // test only guards the loop's progress.
        if (!matcher.find(text, position, &start, &length) || length == 0) {
            // The rest goes on as a string of its own, so later matchers treat its edges as the
            // edges of a text.
            cut(text.mid(position), matchers, first + 1, out);
            return;
        }
        if (start > position)
            cut(text.mid(position, start - position), matchers, first + 1, out);
        out << HighlightHelper::Segment(text.mid(start, length), matcher.highlightType());
        position = start + length;
    }
}

} // namespace

QRegularExpression HighlightHelper::makeKeywordsRegExp(const HighlightCondition &condition)
{
    QStringList alternatives;
    QSet<QString> listed;
    for (const QString &keyword : condition.keywords) {
        if (keyword.isEmpty())
            continue;
        QString alternative = QRegularExpression::escape(keyword);
        // Word boundaries are ASCII ones, so they would only get in the way of
        // phrases, accented words and Chinese or Japanese words.
        if (condition.wholeWord && !LanguageHelper::containsWholeWordUnsupportedCharacters(keyword))
            alternative = QStringLiteral("\\b") + alternative + QStringLiteral("\\b");
        // Compared as finished patterns, case included. "Cat" and "cat" both stay even when case
        // is ignored, but the first listed is tried first.
        if (!listed.contains(alternative)) {
            listed.insert(alternative);
            alternatives << alternative;
        }
    }
    QRegularExpression expression(alternatives.join(QLatin1Char('|')));
    if (!condition.caseSensitive)
        expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    return expression;
}

QList<HighlightHelper::Segment> HighlightHelper::cutForWords(const QString &text,
                                                             const QList<HighlightCondition> &conditions)
{
    return cutForWords(text, compile(conditions));
}

QVector<KeywordMatcher> HighlightHelper::compile(const QList<HighlightCondition> &conditions)
{
    QVector<KeywordMatcher> matchers;
    matchers.reserve(conditions.size());
    // A condition without usable keywords still gets a matcher, which keeps indexes aligned; cut
    // passes over it.
    for (const HighlightCondition &condition : conditions)
        matchers.append(KeywordMatcher(condition.keywords, condition.wholeWord, condition.caseSensitive,
                                       condition.highlightType));
    return matchers;
}

QList<HighlightHelper::Segment> HighlightHelper::cutForWords(const QString &text,
                                                             const QVector<KeywordMatcher> &matchers)
{
    QList<Segment> segments;
    cut(text, matchers, 0, segments);
    return segments;
}
