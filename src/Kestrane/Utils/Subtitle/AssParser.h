#pragma once

#include "SubtitleParserBase.h"

#include <QMap>
#include <QStringRef>
#include <QVector>

class SubtitleLinguistBase;

// Reads Advanced SubStation Alpha scripts and the older SubStation Alpha
// form, and writes any document as an ASS script of type "v4.00+". Besides
// script info, custom info, styles and dialogue events it keeps comment
// events and sections it does not know ("[Fonts]", "[Graphics]" ...), so a
// script read and written back keeps what other tools rely on.
class AssParser : public SubtitleParserBase
{
public:
    AssParser();
    ~AssParser() override;

    // Always true; problems of single lines are in parseErrors():
    // code 1 a field count that does not fit the Format line (line skipped),
    // code 2 a numeric field that is not a number (value kept as text).
    bool parse(const QString &text, SubCtx::SubtitleData &data) override;
    // Bare "Dialogue:" lines (pasted text), read by position. Always true.
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) override;
    void output(const SubCtx::SubtitleData &data, QString &text) override;
    QString toPlainSubtitle(const QString &text) override;

    // Values the writer uses for style fields a style lacks.
    static const QMap<QString, QString> defaultStyleValues;

private:
    struct EventFields;

    // Keys and values up to the next section; the order of keys and the
    // comment lines go into `layout` when given.
    void commonParseKeyValue(QMap<QString, QVariant> &map, QStringList *layout = nullptr);
    // olderForm: a "[V4 Styles]" section of SubStation Alpha.
    void parseStyles(bool olderForm);
    void parseEvents();
    void parseExtraSection(bool beforeStyles, bool afterEvents);
    bool readEventLine(const QStringRef &line, int prefixLength, EventFields &fields,
                       SubtitleLinguistBase *linguist, bool comment);
    SubCtx::ParseError validateAttribute(const QString &name, const QString &value);

    // Moves to the next non-empty line of the text being read; haveLine is
    // false past its end.
    void nextLine();

    // The line being read, without its line end; it points into the caller's
    // text and lives only during parse().
    const QString *sourceText = nullptr;
    QStringRef currentSource;
    int nextLineStart = 0;
    bool haveLine = false;
    SubCtx::SubtitleData document;
    // Comments from here on wait for the dialog they stand in front of.
    int firstPendingComment = 0;
};
