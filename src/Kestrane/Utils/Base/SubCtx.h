#pragma once

#include "Base/Language.h"

#include <QDataStream>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// Value types of one subtitle document and the small functions on them.
namespace SubCtx {

enum SubtitleType : int {
    Srt = 0, // also the answer for every unrecognised name or number
    Ass = 1,
    Vtt = 2,
    Ttml = 3,
    Txt = 4,
    Csv = 5, // written only
};

enum SubtitleScope : int {
    TranslationScope = 1,
    OriginalScope = 2,
};

struct SubtitleText
{
    QString translation;
    QString original;
};

struct SubtitleDialog
{
    SubtitleDialog();

    QMap<QString, QVariant> attributes;
    QList<SubtitleText> textHistory; // newest first, at most five; never written out
    int subIndex = 0;
    int transId = 0;
    int start = 0; // milliseconds; may be negative after time shifts
    int end = 0;
    int tag = 0;
    SubtitleText text;
    // The line's identity while the process runs: 0 until a reader or a
    // model gives one (newDialogId). Never written to files and not part of
    // operator==; copies keep it, so an undo that puts a copy back puts the
    // same line back.
    quint64 id = 0;
};

struct SubtitleStyle
{
    QMap<QString, QVariant> attributes;
};

// A section of an ASS script that the document has no field for ("[Fonts]",
// "[Graphics]", a tool's own section): its header and lines as read, kept so
// that a script written back loses nothing.
struct ScriptSection
{
    QString header;
    QStringList lines;
    bool beforeStyles = false; // stood before the styles section
    bool afterEvents = false; // stood after the "[Events]" section
};

// An ASS "Comment:" event. It is not a line of the document (never shown,
// counted, checked or exported to other formats), but the ASS writer puts it
// back in front of the dialog it preceded. It is anchored to that dialog's
// id, not its position, so inserting, removing or sorting lines keeps it in
// front of its line. The whole event text is kept, unsplit, in
// `event.text.original`.
struct CommentEvent
{
    quint64 beforeDialogId = 0; // id of the dialog it stood in front of; 0: after the last one
    SubtitleDialog event;
};

struct SubtitleData
{
    int type = Srt;
    QMap<QString, QVariant> scriptInfo;
    // The "[Script Info]" lines as the ASS reader met them, so that the
    // writer keeps the user's order and comment lines: an entry beginning
    // with ";" is a comment line, any other names a key of scriptInfo. Keys
    // not listed here (added since) are written after them.
    QStringList scriptInfoLayout;
    QMap<QString, QVariant> customInfo;
    QList<SubtitleStyle> styles;
    QList<SubtitleDialog> dialogs;
    // Only the ASS reader fills these; only the ASS writer writes them.
    QList<ScriptSection> extraSections;
    QList<CommentEvent> commentEvents;
};

struct SubtitleTranslation
{
    int originalLanguage = Common::English;
    int translationLanguage = Common::Chinese;
    bool translationFirst = true;
};

// A fault a reader met and read past. The numbers are the readers' own
// and stay as they are: FieldCount and BadNumber come from the ASS reader (a
// "Dialogue" line with fewer fields than its "Format" line names, a field
// that should hold a number and does not), XmlFault from the TTML reader.
struct ParseError
{
    enum Code { None = 0, FieldCount = 1, BadNumber = 2, XmlFault = 3 };
    Code code = None;
    QString line;
};

void fillDefaultDialogAttributes(SubtitleDialog &dialog);
// A line id no other line of this process has had; never 0. Any thread.
quint64 newDialogId();

bool operator==(const SubtitleDialog &a, const SubtitleDialog &b);
bool operator<(const SubtitleDialog &a, const SubtitleDialog &b);
QDataStream &operator<<(QDataStream &stream, const SubtitleDialog &dialog);
QDataStream &operator>>(QDataStream &stream, SubtitleDialog &dialog);

// The format a file name's suffix names (Base/SubtitleFormat.h); SRT for any
// other name, ".txt" and ".csv" included.
SubtitleType guessSubtitleType(const QString &fileName);

// "hh:mm:ss,zzz" or "hh:mm:ss.zz" to milliseconds; 0 for anything else.
int timeStringToMSecs(const QString &text);
// Milliseconds to "hh:mm:ss" + separator + "zzz"; negative parts keep their sign.
QString msecsToTimeString(int msecs, const QString &separator);

// The display and output form of a bilingual text: the non-empty sides joined
// by "\n", in the order the flag gives.
QString joinSubtitleText(const SubtitleText &text, bool translationFirst);
// The 0-based line numbers each side occupies in joinSubtitleText's result.
void pickSubtitleLines(const SubtitleText &text, bool translationFirst,
                       QSet<int> &translationLines, QSet<int> &originalLines);

} // namespace SubCtx

Q_DECLARE_METATYPE(SubCtx::SubtitleDialog)
Q_DECLARE_METATYPE(SubCtx::SubtitleData)
