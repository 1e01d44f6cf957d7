#pragma once

#include "Base/SubCtx.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The override tags of one line as the visual editor changes them: the text
// is cut into pieces (a block of tags, the text after it, or a drawing), one
// tag is set or toggled in the piece under the cursor, and the line is
// written back from the pieces. Nothing is kept between calls.
//
// A piece is {"tags": [...], "text": ..., "drawing": [[...], ...]}. A tag is
// a one-member object {name: value} in the forms of SubCtx::parseAssTag.
// What the tag parse does not understand (a comment such as "{TL note}", an
// unknown tag, a tag whose argument is not what its name takes) is a string
// element holding its text exactly as typed, backslash included, so a
// rewrite gives it back in its block and place. Elements that are neither
// (the number 0 that replacing a tag leaves) write nothing.
namespace AssTagModel {

QJsonArray parse(const QString &text);

// General notation, at most six significant digits.
QString numberText(double value);

// The piece whose text range holds `position` (offsets of the written
// line), or -1 past the end; inText is set when the position lies in a
// piece's plain text, both ends included, and left alone otherwise.
int pieceAt(const QJsonArray &parsed, int position, bool &inText);
// Placement tags (pos, org, rotations, scales) always go to the first piece.
int fixTagIndex(int index, const QString &tag);
// Replaces (the old one becomes 0) or toggles one tag; the changed tag goes
// to the end of its block.
void setTagValue(QJsonArray &tags, const QString &tag, const QString &value);
void updateTextPiece(QJsonArray &parsed, int index, const QString &tag, const QString &value);

// The written text of every piece.
QStringList textPieces(const QJsonArray &parsed);
QString writeLine(const QJsonArray &parsed);
// mode "tags" writes a block, mode "t" the contents of a transform.
QString tagArrayText(const QJsonArray &tags, const QString &mode);
// Name and written text of one tag object.
QPair<QString, QString> tagObjectText(const QJsonObject &tag);
// A transform's flat contents grouped at each nested transform.
QList<QJsonArray> timeTags(const QJsonArray &tags);
QString timeTagsText(const QList<QJsonArray> &groups);

// One edit of the line `text` with the cursor at `cursor`. When the cursor
// stands in plain text and a tag is given, the result is a new block to
// insert at the cursor (`block`, with its braces) and the line is left as
// it is; otherwise `text` is the rewritten line, trimmed.
struct Edit
{
    QString text;
    QString block;
};
Edit apply(const QString &text, int cursor, const QString &tag, const QString &value);

// The line carries \pos or \move in some piece (transforms not searched).
bool isMoved(const QJsonArray &parsed);

// The row's text as the editor shows it: both sides joined in the document's
// order, each line break as "\N".
QString lineText(const SubCtx::SubtitleDialog &dialog, bool translationFirst);

// What the overlay is told about a line, in the order the tags stand; later
// pieces overwrite earlier ones. Positions in normalised coordinates.
struct OverlayCall
{
    enum Kind { Position, Origin, Value };
    Kind kind = Value;
    QString tag;
    float x = 0;
    float y = 0;
    int value = 0;
};
QList<OverlayCall> overlayCalls(const QJsonArray &parsed, int playResX, int playResY);

// The tag values the overlay's signals become.
QString xRotationValue(int angle);
QString yRotationValue(int angle);
QString zRotationValue(float angle);
// Normalised (x, y) as script "X:Y" with one decimal each.
QString pointValue(float x, float y, int playResX, int playResY);
QString scaleValue(float factor);

} // namespace AssTagModel
