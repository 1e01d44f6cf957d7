#pragma once

#include "Base/SubCtx.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The 39 quality checks of a subtitle document: one table of rows (what each
// check is called, how it is shown, its parameter and its predicate), the
// settings document that stores which checks are on and their parameters,
// and a run of the enabled checks over a snapshot of the lines.
//
// Nothing here reads a widget or a setting: a run is given everything it
// reads, so it may go to the thread pool (call LanguageHelper::instance()
// once on the GUI thread before the first run).
class QualityCheckTable
{
public:
    enum ParameterKind {
        NoParameter,
        TimeParameter,     // "time": milliseconds
        LimitParameter,    // "limit": lines, characters or characters per second
        CountParameter,    // "count": a run of white space
        ContentsParameter, // "contents": a list of texts
    };

    // A check's parameter: `value` for time, limit and count, `contents`
    // for the six lists.
    struct Parameter
    {
        int value = 0;
        QStringList contents;
    };

    // What a run reads: the lines in table order, the document's language
    // pair and the East-Asian group size of the character count.
    struct Input
    {
        QVector<SubCtx::SubtitleDialog> dialogs;
        SubCtx::SubtitleTranslation pair;
        int charsPerCount = 2;
    };

    // The prepared lines of one run (the cleared sides are made once and
    // shared by every check that reads them).
    struct Lines;
    using Predicate = QList<int> (*)(const Lines &lines, const Parameter &parameter);

    struct Row
    {
        int index;
        const char *key;      // member name in the settings document
        const char *stem;     // object names of the row's widgets: stem + "Check", "Button", ...
        const char *color;    // default colour, "#rrggbb"
        const char *title;    // shown with each hit; context "CheckErrorDialog"
        const char *leadText; // shown beside the check box; context "CheckErrorDialog"
        const char *unitText; // after the parameter, or null; context "CheckErrorDialog"
        int tab;              // 0 timeline, 1 text content
        ParameterKind kind;
        int defaultValue;
        int minimum;
        int maximum;
        Predicate predicate;
    };

    struct Settings
    {
        QVector<bool> enabled;          // one per row
        QVector<Parameter> parameters;  // one per row
    };

    struct Hit
    {
        int check; // row of the table
        int row;   // row of the input
    };

    QualityCheckTable() = delete;

    static const QVector<Row> &rows();
    static int count() { return rows().size(); }
    // The row of a key; -1 for none.
    static int indexOfKey(const QString &key);
    // The member a kind is stored under ("time", "limit", ...); empty for none.
    static QString memberName(ParameterKind kind);

    // Every check off, every parameter at its default, every list empty.
    static Settings defaults();
    // One member per check, named by its key: {"enabled": bool, member: value}.
    static QJsonObject toJson(const Settings &settings);
    // Applies the members that name a check and leaves the other checks as
    // they are. A member that is no object reads as an empty one: the check
    // goes off and its parameter is read as missing (0, raised to the
    // minimum; an empty list). Values are held to the parameter's range.
    static void applyJson(const QJsonObject &document, Settings &settings);

    // Rows per chunk of a run: the chunks are checked at once over the
    // global thread pool.
    static constexpr int kChunkRows = 4096;

    // A check template holds a few dozen settings; anything larger is no
    // template and is never taken in (it would end up whole in the settings).
    static constexpr qint64 MaxTemplateBytes = 1024 * 1024;
    enum TemplateProblem { TemplateOk = 0, TemplateTooLarge = 1, TemplateNotAnObject = 2 };
    // Applies a template file's bytes as applyJson does; settings are left
    // as they are when it gives a problem.
    static TemplateProblem readTemplate(const QByteArray &bytes, Settings &settings);

    // The hits of the enabled checks, grouped by check in table order and
    // ascending by row within a check, the same as one pass over the rows.
    // `cancelled`, when given, is asked between checks from several threads
    // at once; a cancelled run answers part of what it found.
    static QVector<Hit> run(const Input &input, const Settings &settings,
                            const std::function<bool()> &cancelled = {});
    // The hit rows of one check, in one pass on the calling thread.
    static QList<int> runOne(const Input &input, int check, const Parameter &parameter);

    // Smallest and largest character count of the lines of a text.
    static int shortestLineChars(const QString &text, Common::Language language, int charsPerCount);
    static int longestLineChars(const QString &text, Common::Language language, int charsPerCount);
};
