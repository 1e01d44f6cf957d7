#include "TermsCheck.h"

#include "Base/SubCtxAssText.h"

#include <algorithm>

namespace {

quint32 pairKey(ushort a, ushort b)
{
    return (quint32(a) << 16) | b;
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
        if (folded.isEmpty())
            m_everywhere.append(i);
        else if (folded.size() == 1)
            m_single[folded.at(0).unicode()].append(i);
        else
            m_byPrefix[pairKey(folded.at(0).unicode(), folded.at(1).unicode())].append(i);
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
        if (cancelled && row % 1024 == 0 && cancelled())
            break;
        const Line &line = lines.at(row);
        const QString folded = line.original.toCaseFolded();
        const QStringView view(folded);
        candidates = m_everywhere;
        for (int i = 0; i < folded.size(); ++i) {
            const ushort first = folded.at(i).unicode();
            const auto single = m_single.constFind(first);
            if (single != m_single.constEnd())
                candidates += single.value();
            if (i + 1 >= folded.size())
                continue;
            const auto pair = m_byPrefix.constFind(pairKey(first, folded.at(i + 1).unicode()));
            if (pair == m_byPrefix.constEnd())
                continue;
            for (int term : pair.value()) {
                if (view.mid(i).startsWith(m_foldedOriginals.at(term)))
                    candidates.append(term);
            }
        }
        if (candidates.isEmpty())
            continue;
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

        QString joinedOriginal;
        QString joinedTranslation;
        for (int term : qAsConst(candidates)) {
            const TBCtx::Term &entry = m_terms.at(term);
            if (line.translation.contains(entry.translation, Qt::CaseInsensitive))
                continue;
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
