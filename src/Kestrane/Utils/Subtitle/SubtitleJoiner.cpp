#include "Subtitle/SubtitleJoiner.h"

#include "Core/MediaTool.h"
#include "Core/TextCodecDetector.h"
#include "Media/Core.h"
#include "Subtitle/SubCtxAssStyle.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QFileInfo>

#include <limits>
#include <memory>

namespace {

// A video's length in ms, -1 when unknown. MP4 and Matroska state it in
// their headers, and libmediainfo reads it there in-process, giving what
// ffprobe gives for them; a run of ffprobe costs far more than the reading.
// For other containers (MPEG-TS among them, where the two estimate the
// length differently) and when the library cannot tell, ffprobe decides.
int durationOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile()) {
        Core media;
        if (media.Menu_File_Open_File(info.absoluteFilePath().toStdWString()) > 0) {
            const QString format =
                QString::fromStdWString(media.Get(0, MediaInfoDLL::Stream_General, 0, L"Format"));
            if (format == QLatin1String("MPEG-4") || format == QLatin1String("Matroska")) {
                bool ok = false;
                const double ms = QString::fromStdWString(media.Get(0, MediaInfoDLL::Stream_General, 0, L"Duration"))
                                      .toDouble(&ok);
                if (ok && ms > 0 && ms < double(std::numeric_limits<int>::max()))
                    return int(ms);
            }
        }
    }
    const auto facts = MediaTool::mediaInfo(path);
    const auto duration = facts.constFind(MediaTool::Duration);
    return duration != facts.constEnd() && duration.value().toInt() > 0 ? duration.value().toInt() : -1;
}

} // namespace

SubtitleJoiner::RowFacts SubtitleJoiner::readRow(const Row &row)
{
    RowFacts facts;
    QString text;
    const QString codec = TextCodecDetector::fileToString(row.subtitlePath, text, &facts.subtitleError);
    // An empty file has no character set to tell, yet it is a subtitle of no lines.
    const QFileInfo info(row.subtitlePath);
    facts.subtitleRead = !codec.isEmpty() || (info.isFile() && info.size() == 0);
    if (facts.subtitleRead) {
        facts.subtitleError.clear();
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(row.subtitlePath));
        // What the reader could not read is left out; the rest counts.
        parser->parse(text, facts.document);
    }
    facts.durationMs = durationOf(row.videoPath);
    return facts;
}

SubtitleJoiner::Faults SubtitleJoiner::faultsOf(const QList<RowFacts> &facts)
{
    Faults faults;
    for (int i = 0; i < facts.size(); ++i) {
        if (!facts.at(i).subtitleRead)
            faults.unreadableSubtitles << i;
        if (facts.at(i).durationMs < 0)
            faults.unknownDurations << i;
    }
    return faults;
}

SubCtx::SubtitleData SubtitleJoiner::join(const QList<Row> &rows, const QList<RowFacts> &facts, int *leftOut)
{
    SubCtx::SubtitleData joined;
    int runningShiftMs = 0;
    int dropped = 0;
    for (int i = 0; i < rows.size() && i < facts.size(); ++i) {
        const int shift = rows.at(i).offsetMs + runningShiftMs;
        for (SubCtx::SubtitleDialog line : facts.at(i).document.dialogs) {
            line.start += shift;
            line.end += shift;
            // A line moved wholly before the video's start would be shown
            // never; one that reaches past it keeps the part after 0.
            if (line.end <= 0) {
                ++dropped;
                continue;
            }
            line.start = qMax(0, line.start);
            joined.dialogs.append(line);
        }
        runningShiftMs += rows.at(i).offsetMs + qMax(0, facts.at(i).durationMs);
    }
    if (leftOut)
        *leftOut = dropped;
    return joined;
}

QByteArray SubtitleJoiner::render(const SubCtx::SubtitleData &joined, const SubCtx::SubtitleData &assTemplate,
                                  const QString &outputPath, const SubCtx::SubtitleTranslation &translation)
{
    const SubCtx::SubtitleType type = SubCtx::guessSubtitleType(outputPath);
    SubCtx::SubtitleData document = joined;
    if (type == SubCtx::Ass)
        SubCtx::applyAssTemplate(document, assTemplate, translation);
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(type));
    QString text;
    writer->output(document, text);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
