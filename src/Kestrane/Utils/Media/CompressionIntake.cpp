/*
 * Pairs dropped files with subtitles or videos found in a folder and derives output paths from a
 * source path. The candidate functions collect the files, and takeMatch then compares base names
 * by edit distance and takes a match out of the list.
 */
#include "Media/CompressionIntake.h"

#include "Core/FileHelper.h"
#include "Text/TextHelper.h"

#include <QDir>

QStringList CompressionIntake::videoFileFilters()
{
    static const QStringList filters{
        "*.asf",  "*.avi",  "*.wm",   "*.wmp",   "*.wmv",  "*.ram",  "*.rm",   "*.rmvb", "*.rp",   "*.rpm",
        "*.rt",   "*.smi",  "*.smil", "*.dat",   "*.m1v",  "*.m2p",  "*.m2t",  "*.m2ts", "*.m2v",  "*.mp2v",
        "*.mpe",  "*.mpeg", "*.mpg",  "*.mpv2",  "*.pss",  "*.pva",  "*.tp",   "*.tpr",  "*.ts",   "*.m4b",
        "*.m4p",  "*.m4v",  "*.mp4",  "*.mpeg4", "*.3g2",  "*.3gp",  "*.3gp2", "*.3gpp", "*.mov",  "*.qt",
        "*.f4v",  "*.flv",  "*.hlv",  "*.swf",   "*.ifo",  "*.vob",  "*.amv",  "*.bik",  "*.csf",  "*.divx",
        "*.evo",  "*.ivm",  "*.mkv",  "*.mxf",   "*.mod",  "*.mts",  "*.ogm",  "*.pmp",  "*.scm",  "*.tod",
        "*.vp6",  "*.webm", "*.xlmv"};
    return filters;
}

float CompressionIntake::similarity(const QString &givenBaseName, const QString &candidateBaseName)
{
    if (candidateBaseName.isEmpty())
        return 0.0f;
    // The distance is divided by the candidate's length alone: 1 against four characters gives
    // 0.75, 2 gives 0.5. A distance greater than the length gives a negative result, and an empty
    // candidate would divide by zero.
    const float distance = float(TextHelper::calEditDistance(givenBaseName, candidateBaseName));
    return 1.0f - distance / float(candidateBaseName.size());
}

QString CompressionIntake::takeMatch(const QString &file, QList<QFileInfo> &candidates)
{
    const QString given = QFileInfo(file).completeBaseName();
    for (int i = 0; i < candidates.size(); ++i) {
        // The first candidate over the bar wins, not the most similar one.
        if (similarity(given, candidates.at(i).completeBaseName()) > 0.6f) {
            const QString path = QDir::toNativeSeparators(candidates.at(i).absoluteFilePath());
            // Removed from the caller's list, so the next file cannot be paired with the same
            // candidate.
            candidates.removeAt(i);
            return path;
        }
    }
    return QString();
}

QList<QFileInfo> CompressionIntake::subtitleCandidates(const QString &folder)
{
    // One walk, split by suffix: the same order as an ".ass" walk followed
    // by an ".srt" walk.
    QList<QFileInfo> ass;
    QList<QFileInfo> srt;
    const QList<QFileInfo> files =
        FileHelper::enumFilesRecursively(folder, {QStringLiteral("*.ass"), QStringLiteral("*.srt")});
    for (const QFileInfo &info : files) {
        if (info.suffix().compare(QLatin1String("ass"), Qt::CaseInsensitive) == 0)
            ass.append(info);
        else
            srt.append(info);
    }
    // takeMatch stops at the first candidate over the bar, so with this order an ".ass" file is
    // preferred to an ".srt" file that also passes.
    return ass + srt;
}

QList<QFileInfo> CompressionIntake::videoCandidates(const QString &folder)
{
    return FileHelper::enumFilesRecursively(folder, videoFileFilters());
}

QString CompressionIntake::outputFileFor(const QString &path)
{
    // Only the last suffix is replaced: "a.b.mkv" gives "a.b", then the translated ending and
    // ".mp4".
    const QFileInfo info(path);
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                    + tr("_compressed") + QStringLiteral(".mp4"));
}

QString CompressionIntake::fileNameNoSuffix(const QString &path)
{
    const QFileInfo info(path);
    // baseName ends at the first dot, so "a.b.mkv" gives "a" here, while outputFileFor keeps
    // "a.b".
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.baseName());
}
