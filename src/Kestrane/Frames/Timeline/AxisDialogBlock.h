#pragma once

#include <QMetaType>
#include <QString>

// One subtitle line on the timeline. The key is the caller's identity of the
// line (the table's row id); the timeline never interprets it.
struct AxisDialogBlock
{
    qint64 key = 0;
    int start = 0; // ms
    int end = 0;   // ms
    QString text;
};

Q_DECLARE_METATYPE(AxisDialogBlock *)
