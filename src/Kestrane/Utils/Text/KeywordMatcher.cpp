/*
 * Finds the leftmost place in a text where a listed keyword matches, the earliest listed winning
 * there. The constructor splits the keywords into a hash of whole words and a sorted array of
 * pieces, each with its list index as priority. At each position find looks up the word run in the
 * hash, asks pieceAt about the pieces and keeps the lower index.
 */
#include "Text/KeywordMatcher.h"
#include "Text/AsciiWords.h"

#include <algorithm>

using namespace AsciiWords;

// Indexes count skipped empty keywords too: with wholeWord, {"", "cat", "a b"} gives the word
// "cat" priority 1 and the piece "a b" priority 2.
KeywordMatcher::KeywordMatcher(const QStringList &keywords, bool wholeWord, bool caseSensitive, int highlightType)
    : m_caseSensitive(caseSensitive), m_highlightType(highlightType)
{
    QHash<QString, int> pieces;
    for (int i = 0; i < keywords.size(); ++i) {
        const QString &keyword = keywords.at(i);
        if (keyword.isEmpty())
            continue;
        // The first listed of keywords that match alike keeps its place.
        if (wholeWord && isWholeWordKeyword(keyword)) {
            // Must be lowered the same way as the run in find, or the lookup misses.
            const QString key = caseSensitive ? keyword : asciiLower(keyword);
            if (!m_words.contains(key))
                m_words.insert(key, i);
            continue;
        }
        const QString key = caseSensitive ? keyword : keyword.toCaseFolded();
        if (!pieces.contains(key))
            pieces.insert(key, i);
    }
    m_pieces.reserve(pieces.size());
    for (auto it = pieces.cbegin(); it != pieces.cend(); ++it)
        m_pieces.append(Piece{it.key(), it.value()});
    // The hash has no useful order; pieceAt's binary searches need keys sorted by UTF-16 unit, a
    // prefix before its extensions.
    std::sort(m_pieces.begin(), m_pieces.end(), [](const Piece &a, const Piece &b) { return a.key < b.key; });
}

// With keys "a" (priority 2), "ab" (0) and "b" (1), the subject "abc" at 0 records "a" at depth 1,
// then "ab" at depth 2, and returns 0 with length 2. Returns -1 and leaves length alone when no
// key matches.
int KeywordMatcher::pieceAt(const QString &subject, int position, int *length) const
{
    // The keys in [low, high) share their first `depth` units with the
    // subject at `position`; sorted, so the one equal to that prefix comes
    // first and the rest are ordered by their next unit.
    int low = 0;
    int high = m_pieces.size();
    int best = -1;
    for (int depth = 0;; ++depth) {
        if (low < high && m_pieces.at(low).key.size() == depth) {
            if (best < 0 || m_pieces.at(low).priority < best) {
                best = m_pieces.at(low).priority;
                *length = depth;
            }
            // Keys are unique, so those left in the range are longer than depth and key.at(depth)
            // below stays in bounds.
            ++low;
        }
        // Tested after the length check so that a key ending on the subject's last unit is still
        // recorded.
        if (low >= high || position + depth >= subject.size())
            break;
        const ushort unit = subject.at(position + depth).unicode();
        const auto begin = m_pieces.cbegin() + low;
        const auto end = m_pieces.cbegin() + high;
        const auto first = std::lower_bound(begin, end, unit, [depth](const Piece &piece, ushort value) {
            return piece.key.at(depth).unicode() < value;
        });
        const auto last = std::upper_bound(first, end, unit, [depth](ushort value, const Piece &piece) {
            return value < piece.key.at(depth).unicode();
        });
        low = int(first - m_pieces.cbegin());
        high = int(last - m_pieces.cbegin());
    }
    return best;
}

bool KeywordMatcher::find(const QString &text, int from, int *start, int *length) const
{
    if (isEmpty())
        return false;
    // Simple case folding keeps every unit in place, so positions in the
    // folded text are positions in the text.
    QString folded;
    if (!m_caseSensitive && !m_pieces.isEmpty()) {
        folded = text.toCaseFolded();
        if (folded.size() != text.size())
            folded = text;
    }
    const QString &subject = m_caseSensitive || m_pieces.isEmpty() ? text : folded;
    const int size = text.size();
    for (int position = std::max(0, from); position < size; ++position) {
        int best = -1;
        int bestLength = 0;
        const ushort unit = text.at(position).unicode();
        // Looks at the unit before position even when that lies before from, so a search resumed
        // inside a word does not match its tail.
        if (!m_words.isEmpty() && isWordUnit(unit) && (position == 0 || !isWordUnit(text.at(position - 1).unicode()))) {
            int end = position;
            while (end < size && isWordUnit(text.at(end).unicode()))
                ++end;
            const QStringView run(text.constData() + position, end - position);
            const auto it = m_words.constFind(m_caseSensitive ? run.toString() : asciiLower(run));
            if (it != m_words.cend()) {
                best = it.value();
                bestLength = end - position;
            }
        }
        if (!m_pieces.isEmpty()) {
            int pieceLength = 0;
            const int priority = pieceAt(subject, position, &pieceLength);
            // Priority decides, not length. The two indexes never tie, as a keyword goes into just
            // one of the tables.
            if (priority >= 0 && (best < 0 || priority < best)) {
                best = priority;
                bestLength = pieceLength;
            }
        }
        if (best >= 0) {
            *start = position;
            *length = bestLength;
            return true;
        }
    }
    return false;
}
