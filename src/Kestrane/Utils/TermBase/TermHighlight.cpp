/*
 * Flattens the terms of the given bases into two keyword lists and wraps each non-empty one in a
 * condition, originals before translations. Nothing is searched here, and equal keywords from
 * several terms or bases are kept as they come.
 */
#include "TermHighlight.h"

QList<HighlightHelper::HighlightCondition> TermHighlight::conditions(const QList<QList<TBCtx::Term>> &bases)
{
    QList<HighlightHelper::HighlightCondition> result;
    if (bases.isEmpty())
        return result;
    HighlightHelper::HighlightCondition originals;
    HighlightHelper::HighlightCondition translations;
    for (const QList<TBCtx::Term> &terms : bases) {
        for (const TBCtx::Term &term : terms) {
            if (!term.original.isEmpty())
                originals.keywords << term.original;
            // The forms count even when the term's own original is empty.
            for (const QString &form : term.declension)
                if (!form.isEmpty())
                    originals.keywords << form;
            if (!term.translation.isEmpty())
                translations.keywords << term.translation;
        }
    }
    originals.wholeWord = translations.wholeWord = true;
    originals.caseSensitive = translations.caseSensitive = false;
    originals.matchScope = SubCtx::OriginalScope;
    translations.matchScope = SubCtx::TranslationScope;
    originals.highlightType = translations.highlightType = TermHighlightType;
    // An empty keyword list would be the empty pattern, which marks every text.
    if (!originals.keywords.isEmpty())
        result << originals;
    // Terms that all lack a translation thus give the originals' condition alone.
    if (!translations.keywords.isEmpty())
        result << translations;
    return result;
}
