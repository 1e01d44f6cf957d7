#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// How videos and subtitles enter the compression queue: the name patterns
// that collect pairing candidates, the name-similarity rule that pairs a
// video with a subtitle of its folder tree, and the output name of a task
// made from a file. No state; safe on any thread.
class CompressionIntake
{
    Q_DECLARE_TR_FUNCTIONS(CompressionIntake)

public:
    CompressionIntake() = delete;

    // The 63 patterns of files that may be paired as videos. Whether one path
    // is a video is FileHelper::isVideoFile's answer, a different list.
    static QStringList videoFileFilters();

    // 1 - d / n in single precision, d the edit distance of the two complete
    // base names and n the candidate's length; 0 for an empty candidate.
    static float similarity(const QString &givenBaseName, const QString &candidateBaseName);
    // The first candidate more similar than 0.6 to file's complete base name,
    // taken out of the list, as an absolute path with native separators;
    // empty when none qualifies.
    static QString takeMatch(const QString &file, QList<QFileInfo> &candidates);

    // Every ".ass" file of the tree, then every ".srt" file, in walk order.
    static QList<QFileInfo> subtitleCandidates(const QString &folder);
    static QList<QFileInfo> videoCandidates(const QString &folder);

    // folder/complete-base-name + "_compressed" + ".mp4", native separators.
    static QString outputFileFor(const QString &path);
    // folder/base name up to the first dot, native separators.
    static QString fileNameNoSuffix(const QString &path);
};
