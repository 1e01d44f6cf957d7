/*
 * Builds a mask from plain values and prints it as one comparable line of text, for tests that
 * pass masks through data tables.
 */
#pragma once

#include "Subtitle/AssMaskContext.h"

#include <QMetaType>
#include <QString>

// QTest's addColumn and QFETCH need this; it has to stand at global scope.
Q_DECLARE_METATYPE(AssMaskContext)

inline AssMaskContext makeMask(int from, int to, const QColor &color, int left, int top, int right, int bottom)
{
    AssMaskContext mask;
    mask.from = from;
    mask.to = to;
    mask.color = color;
    mask.left = left;
    mask.top = top;
    mask.right = right;
    mask.bottom = bottom;
    return mask;
}

// Every field in one line, so that a QCOMPARE names what differs.
inline QString describeMask(const AssMaskContext &mask)
{
    return QStringLiteral("%1-%2 ms %3 (%4, %5)-(%6, %7)")
        .arg(mask.from)
        .arg(mask.to)
        .arg(mask.color.name(QColor::HexArgb))
        .arg(mask.left)
        .arg(mask.top)
        .arg(mask.right)
        .arg(mask.bottom);
}
