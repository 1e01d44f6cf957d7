/*
 * Runs svg2ass on a file and returns its result code, the text it wrote and the messages it
 * reported as one SvgRun. The output callback has no user pointer, so the pieces gather in a
 * per-thread string that convertPath empties before and after each run; messages go straight into
 * the run.
 */
#pragma once

#include "Picture/SvgToAss.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

// Runs the converter on a real file and keeps what it wrote and said.
struct SvgRun
{
    int result = 0;
    QByteArray text;
    QStringList messages;
};

namespace SvgTest {

inline std::string &collected()
{
    static thread_local std::string text;
    return text;
}

inline int collect(const char *piece)
{
    collected() += piece;
    return 0;
}

inline void note(int severity, const char *message, void *user)
{
    static_cast<QStringList *>(user)->append(QString::number(severity) + " " + QString::fromUtf8(message));
}

inline SvgRun convertPath(const QString &path, int precision = 1)
{
    SvgRun run;
    collected().clear();
    svg2ass_options options;
    options.precision = precision;
    options.start_time = "0:00:00.00";
    options.end_time = "0:00:01.00";
    options.callback = collect;
    options.report = note;
    options.report_user = &run.messages;
    run.result = svg2ass(QFile::encodeName(path).constData(), &options);
    run.text = QByteArray::fromStdString(collected());
    collected().clear();
    collected().shrink_to_fit();
    return run;
}

inline SvgRun convertText(const QByteArray &svg, int precision = 1)
{
    // The directory and its file vanish on return, which is fine because the run holds copies.
    QTemporaryDir dir;
    return convertPath(writeTestFile(dir.path(), "picture.svg", svg), precision);
}

// Only the drawings, one per line, joined by "|".
inline QByteArray drawings(const QByteArray &text)
{
    QList<QByteArray> out;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        // Cuts between the two tags: "{\p1}m 0 0{\p0}" gives "m 0 0". A line lacking either tag
        // becomes "?", so it still shows.
        const int from = line.indexOf("\\p1}");
        const int to = line.lastIndexOf("{\\p0}");
        out.append(from < 0 || to < 0 ? QByteArray("?") : line.mid(from + 4, to - from - 4));
    }
    return out.join('|');
}

} // namespace SvgTest
