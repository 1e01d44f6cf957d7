#pragma once

#include <QRegularExpression>
#include <QString>
#include <QVector>

// A subtitle text as the user reads it: without the marks that keep a
// literal "<" or ">" from reading as a tag (CueTimeHelper::LiteralMark), so
// that a search for "<i>" finds the text "<i>" a WebVTT file wrote as
// "&lt;i&gt;". Positions map both ways between the text as read and the text
// as stored, where the editor and the undo steps work.
class ReadableText
{
public:
    explicit ReadableText(const QString &stored);

    // The text as read.
    const QString &text() const { return m_text; }
    bool hasMarks() const { return !m_readAt.isEmpty(); }

    // The position in the text as read of a stored position; a mark's own
    // position maps to that of the character after it.
    int fromStored(int position) const;
    // The stored span [*from, *to) of the span [start, end) as read: from
    // the stored place of its first character to just past its last one, so
    // that marks next to it stay outside.
    void toStored(int start, int end, int *from, int *to) const;

    // Replaces every match of `expression` in `stored`, as read, by `to`
    // (with "\1" to "\99" for the captured groups, as QString::replace
    // takes them); what a group captured is put in as stored, marks and all.
    // False, with `stored` untouched, when nothing matches.
    static bool replace(QString &stored, const QRegularExpression &expression, const QString &to);

private:
    int storedPositionOf(int readPosition) const;

    QString m_text;
    // For each mark left out, in order: the position in the text as read of
    // the character that follows it.
    QVector<int> m_readAt;
};
