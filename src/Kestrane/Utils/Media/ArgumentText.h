#pragma once

#include <QString>
#include <QStringList>

// The one-line text form of a list of extra ffmpeg arguments, as a user types
// it: words split at blanks, a word in double quotes kept whole (blanks and
// all) once a blank or the start of the text comes before its opening quote
// and a blank or the end after its closing one.
namespace ArgumentText {

// Words split at U+0020 only, empty words dropped; a quoted word loses its
// quotes, and "" gives an empty argument. A line break is no separator.
QStringList split(const QString &text);

// The arguments joined by single blanks; an argument that split would not
// give back alone (empty, or holding a blank or a double quote) goes in
// double quotes, with no other escaping.
QString join(const QStringList &arguments);

} // namespace ArgumentText
