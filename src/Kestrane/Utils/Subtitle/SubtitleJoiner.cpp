#include "Subtitle/SubtitleJoiner.h"

#include "Core/MediaTool.h"
#include "Core/TextCodecDetector.h"
#include "Subtitle/SubCtxAssStyle.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QFileInfo>

#include <memory>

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
    const auto media = MediaTool::mediaInfo(row.videoPath);
    const auto duration = media.constFind(MediaTool::Duration);
    if (duration != media.constEnd() && duration.value().toInt() > 0)
        facts.durationMs = duration.value().toInt();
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

SubCtx::SubtitleData SubtitleJoiner::join(const QList<Row> &rows, const QList<RowFacts> &facts)
{
    SubCtx::SubtitleData joined;
    int runningShiftMs = 0;
    for (int i = 0; i < rows.size() && i < facts.size(); ++i) {
        const int shift = rows.at(i).offsetMs + runningShiftMs;
        for (SubCtx::SubtitleDialog line : facts.at(i).document.dialogs) {
            line.start += shift;
            line.end += shift;
            joined.dialogs.append(line);
        }
        runningShiftMs += rows.at(i).offsetMs + qMax(0, facts.at(i).durationMs);
    }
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
