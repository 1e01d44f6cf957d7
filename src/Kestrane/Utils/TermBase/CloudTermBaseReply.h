#pragma once

#include "TermBase/TBCtx.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>

// Reading the service's term-base replies into term-base values.
namespace CloudTermBaseReply {

// A term object ("termId", "originalText", "translateText", "category",
// "remark", "reference", "status", "statusStr", "status4TransStr",
// "objection", "declension"); a missing string reads as empty, a missing
// number as 0.
TBCtx::Term term(const QJsonObject &object);
// The further forms of "declension": its lines after the first, empty lines
// kept; none for a text without a line break.
QStringList declensionForms(const QString &declension);
// A "termBase" object, or an entry of a task's attached bases: the base id
// becomes the base's id, the language codes are looked up in the language
// table (an unknown code gives no language). No terms.
TBCtx::TermBase termBase(const QJsonObject &object);
// "lastModifyTimeNum" in whole milliseconds (a fraction is dropped).
qint64 lastModifiedMs(const QJsonObject &termBase);

// The bases whose terms must be asked for again after a status answer:
// those whose service time is later than the time of the terms held, in the
// order held. A base the answer does not mention counts as time 0.
QList<int> basesToRefresh(const QList<QPair<int, qint64>> &held, const QMap<int, qint64> &serviceTimes);

} // namespace CloudTermBaseReply
