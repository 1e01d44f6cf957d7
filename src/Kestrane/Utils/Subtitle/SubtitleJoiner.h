#pragma once

#include "Base/SubCtx.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Joins the subtitle files of the consecutive pieces of one video: the lines
// of each piece move by the running length of the pieces before it (each
// piece's offset plus its video's duration) plus the piece's own offset.
// readRow blocks on reading the video's length (libmediainfo for MP4 and
// Matroska, else one ffprobe run) and may be called from any thread, one
// row per call; the rest is plain computation.
class SubtitleJoiner
{
public:
    struct Row
    {
        QString subtitlePath;
        QString videoPath;
        int offsetMs = 0;
    };

    // What one row's files gave.
    struct RowFacts
    {
        SubCtx::SubtitleData document; // as read, before any shift
        bool subtitleRead = false;
        QString subtitleError; // why the subtitle could not be read
        int durationMs = -1;   // -1: the video's duration could not be found
    };

    // The rows that cannot take part, in row order (0-based).
    struct Faults
    {
        QList<int> unreadableSubtitles;
        QList<int> unknownDurations;
        bool isEmpty() const { return unreadableSubtitles.isEmpty() && unknownDurations.isEmpty(); }
    };

    SubtitleJoiner() = delete;

    static RowFacts readRow(const Row &row);
    static Faults faultsOf(const QList<RowFacts> &facts);
    // The joined lines (no header, no styles), in row order, unsorted. A
    // line that ends at or before 0 once moved is left out (counted in
    // leftOut); one that starts before 0 and ends after it starts at 0.
    static SubCtx::SubtitleData join(const QList<Row> &rows, const QList<RowFacts> &facts, int *leftOut = nullptr);
    // The file's bytes for the output name's format: the UTF-8 byte-order
    // mark and the text. An ASS output takes its header and styles from the
    // template; its line styles come from the template's custom info when
    // that names them, else each line keeps its own.
    static QByteArray render(const SubCtx::SubtitleData &joined, const SubCtx::SubtitleData &assTemplate,
                             const QString &outputPath, const SubCtx::SubtitleTranslation &translation);
};
