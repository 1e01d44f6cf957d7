#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The find-and-replace pair list as a text file: UTF-8 behind a byte-order
// mark, each pair as its from-text, a line break, its to-text and a blank
// line. Reading accepts "\r\n", "\n" or "\r" line breaks.
namespace FindReplaceTemplate {

using Pairs = QList<QPair<QString, QString>>;

QByteArray toBytes(const Pairs &pairs);
// The pairs of a template text. A block of one line is a pair with an empty
// to-text, which is how such a pair is written.
Pairs parse(const QString &text);
// False with the reason for the user when the file cannot be read;
// `pairs` is only filled on success.
bool read(const QString &path, Pairs *pairs, QString *error);
// Replaces the file atomically; false with the reason when it fails.
bool write(const QString &path, const Pairs &pairs, QString *error);

} // namespace FindReplaceTemplate
