/*
 * Finds lines whose translation lacks the translation of a term their original holds. The
 * constructor files each term under one key of its folded original; run slides over each folded
 * line, looks up the keys at every position and so gets a short list of candidate terms. Only
 * these are then compared with the line and its neighbours. The index is not changed after
 * construction, and run works on its own copy of the lines.
 */
#include "TermsCheck.h"

#include "Base/SubCtxAssText.h"

#include <algorithm>
#include <climits>

namespace {

// Four 16-bit units fill the quint64 key exactly, and m_short has its four slots to match; the two
// must change together.
constexpr int Window = 4;

quint64 keyAt(const QChar *s, int length)
{
    quint64 key = 0;
    // A leading NUL unit leaves no trace in the key, so keys of different lengths can be equal;
    // hence one table per length.
    for (int i = 0; i < length; ++i)
        key = (key << 16) | s[i].unicode();
    return key;
}

} // namespace

TermsCheck::TermsCheck(const QList<TBCtx::Term> &terms) : m_terms(terms)
{
    m_foldedOriginals.reserve(m_terms.size());
    for (int i = 0; i < m_terms.size(); ++i) {
        const TBCtx::Term &term = m_terms.at(i);
        const QString folded = term.original.toCaseFolded();
        m_foldedOriginals.append(folded);
        // Every text holds the empty text: an empty translation is never missing.
        if (term.translation.isEmpty())
            continue;
        const int size = folded.size();
        if (size == 0) {
            m_everywhere.append(i);
        } else if (size < Window) {
            m_short[size][keyAt(folded.constData(), size)].append(i);
        } else {
            // The least used window keeps the lists short. After "the cat" is filed under "the ",
            // "the dog" finds one entry there and moves on to "he d" at offset 1. A window without
            // entries ends the search.
            int best = 0;
            int bestCount = INT_MAX;
            for (int offset = 0; offset + Window <= size && bestCount > 0; ++offset) {
                const auto it = m_windows.constFind(keyAt(folded.constData() + offset, Window));
                const int count = it == m_windows.constEnd() ? 0 : it.value().size();
                if (count < bestCount) {
                    bestCount = count;
                    best = offset;
                }
            }
            m_windows[keyAt(folded.constData() + best, Window)].append({i, best});
        }
    }
}

QVector<TermsCheck::Hit> TermsCheck::run(QVector<Line> lines, bool originalSpaced, bool translationSpaced,
                                         const std::function<bool()> &cancelled) const
{
    for (Line &line : lines) {
        SubCtx::clearAssStyleForLine(line.original);
        SubCtx::clearAssStyleForLine(line.translation);
    }
    const QString originalJoin = originalSpaced ? QStringLiteral(" ") : QString();
    const QString translationJoin = translationSpaced ? QStringLiteral(" ") : QString();

    QVector<Hit> hits;
    QVector<int> candidates;
    const int count = lines.size();
    for (int row = 0; row < count; ++row) {
        // Asked at row 0 and then every 1024 rows.
        if (cancelled && row % 1024 == 0 && cancelled())
            break;
        const Line &line = lines.at(row);
        const QString folded = line.original.toCaseFolded();
        const QStringView view(folded);
        candidates = m_everywhere;
        const QChar *s = folded.constData();
        const int size = folded.size();
        for (int i = 0; i < size; ++i) {
            for (int length = 1; length < Window && i + length <= size; ++length) {
                if (m_short[length].isEmpty())
                    continue;
                const auto it = m_short[length].constFind(keyAt(s + i, length));
                if (it != m_short[length].constEnd())
                    candidates += it.value();
            }
            if (i + Window > size)
                continue;
            const auto it = m_windows.constFind(keyAt(s + i, Window));
            if (it == m_windows.constEnd())
                continue;
            for (const Entry &entry : it.value()) {
                // The offset leads back to where the original would begin: "he d" at 5 in "see the
                // dog" gives 4.
                const int start = i - entry.offset;
                if (start >= 0 && view.mid(start).startsWith(m_foldedOriginals.at(entry.term)))
                    candidates.append(entry.term);
            }
        }
        if (candidates.isEmpty())
            continue;
        // Ascending indexes are term-base order, so the first failing term is the one reported.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

        QString joinedOriginal;
        QString joinedTranslation;
        for (int term : qAsConst(candidates)) {
            const TBCtx::Term &entry = m_terms.at(term);
            if (line.translation.contains(entry.translation, Qt::CaseInsensitive))
                continue;
            // Joined only when a term is missing from the line itself, which spares most work on
            // good lines.
            if (joinedOriginal.isNull()) {
                QStringList originals;
                QStringList translations;
                for (int r = qMax(0, row - 1); r <= qMin(count - 1, row + 1); ++r) {
                    originals << lines.at(r).original;
                    translations << lines.at(r).translation;
                }
                joinedOriginal = originals.join(originalJoin);
                joinedTranslation = translations.join(translationJoin);
            }
            if (joinedOriginal.contains(entry.original, Qt::CaseInsensitive)
                && !joinedTranslation.contains(entry.translation, Qt::CaseInsensitive)) {
                hits.append({row, term});
                break;
            }
        }
    }
    return hits;
}
