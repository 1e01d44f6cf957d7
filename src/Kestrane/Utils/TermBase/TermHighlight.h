#pragma once

#include "Base/SubCtx.h"
#include "TermBase/TBCtx.h"
#include "Text/HighlightHelper.h"

#include <QList>

// What the subtitle table marks of the open term bases: one condition for
// the originals with their declension forms on original lines, one for the
// translations on translation lines, both whole words and not case
// sensitive, in kind 2. A side without any keyword gives no condition.
class TermHighlight
{
public:
    TermHighlight() = delete;

    static constexpr int TermHighlightType = 2;

    // `bases` in the work area's order, each base's terms in their order.
    static QList<HighlightHelper::HighlightCondition> conditions(const QList<QList<TBCtx::Term>> &bases);
};
