#pragma once

#include "Base/SubCtx.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Names a translation still carries in the original language, listed in a
// plain-text file of two-line blocks (the text to find, its replacement) and
// replaced back. Pure functions; any thread.
namespace NamePlaceholders {

// The pattern of ":/regex/name_list.re" under the service's language code;
// empty for a code the table does not have.
QString patternFor(const QString &languageCode);

// Every match of `pattern` in the translations without ASS codes and
// markup, trimmed, repeats dropped, in order of first appearance.
QStringList extractNames(const QList<SubCtx::SubtitleDialog> &lines, const QRegularExpression &pattern);

// UTF-8 with a byte-order mark: each name, CR LF, the name again, CR LF, CR LF.
QByteArray listFileBytes(const QStringList &names);

// Blocks split at runs of two or more CR LF; of each block the first two
// lines form a pair. A block whose text to find is empty gives nothing:
// replacing "" would put the replacement between every character.
QList<QPair<QString, QString>> readPairs(QString text);

// Replaces, pair by pair in order, every occurrence of the first text by the
// second, letter case ignored. True when the text changed.
bool replaceNames(QString &text, const QList<QPair<QString, QString>> &pairs);

} // namespace NamePlaceholders
