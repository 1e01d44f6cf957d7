/*
 * Carries a document value through an export: a copy is fitted to the target format, cut into
 * parts if wanted, rendered to text by a parser object made for that format and written through
 * FileHelper. The functions share no variables; each takes what the previous step returned, so the
 * caller decides the order. Adapting has to come before rendering, because documentText hands the
 * document to its writer as it receives it.
 */
#include "Export/SubtitleExport.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Subtitle/SubCtxAssStyle.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace SubtitleExport {

QStringList encodings()
{
    return {QStringLiteral("UTF-8"), QStringLiteral("ANSI"), QStringLiteral("EUC-JP"),
            QStringLiteral("EUC-KR"), QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16BE")};
}

QString suffixOf(int type)
{
    switch (type) {
    case SubCtx::Ass: return QStringLiteral(".ass");
    case SubCtx::Vtt: return QStringLiteral(".vtt");
    case SubCtx::Ttml: return QStringLiteral(".ttml");
    case SubCtx::Txt: return QStringLiteral(".txt");
    case SubCtx::Csv: return QStringLiteral(".csv");
    default: return QStringLiteral(".srt");
    }
}

SubCtx::SubtitleData adaptForFormat(const SubCtx::SubtitleData &document, int type, bool keepAssCode,
                                    const SubCtx::SubtitleData *assTemplate,
                                    const SubCtx::SubtitleTranslation &translation)
{
    SubCtx::SubtitleData copy = document;
    // ASS returns before the clearing step below, so keepAssCode has no effect on it.
    if (type == SubCtx::Ass) {
        if (assTemplate && !assTemplate->styles.isEmpty())
            SubCtx::applyAssTemplate(copy, *assTemplate, translation);
        copy.type = SubCtx::Ass;
        return copy;
    }
    // Only SRT with keepAssCode set skips the clearing; for the other formats reaching this line
    // the flag changes nothing.
    if (!(type == SubCtx::Srt && keepAssCode))
        SubCtx::clearAssStyleForDialogs(copy.dialogs);
    copy.type = type;
    return copy;
}

QList<SubCtx::SubtitleData> splitParts(const SubCtx::SubtitleData &document, int n)
{
    if (n < 2)
        return {document};
    // Each part starts from this shell, so it keeps the document's remaining fields, such as its
    // styles, while comment events go into no part.
    SubCtx::SubtitleData empty = document;
    empty.dialogs.clear();
    empty.commentEvents.clear();
    const int size = document.dialogs.size() / n;
    QList<SubCtx::SubtitleData> parts;
    for (int k = 0; k < n; ++k) {
        SubCtx::SubtitleData part = empty;
        const int from = k * size;
        // Ten lines in three parts give a size of 3 and parts of 3, 3 and 4. Two lines in three
        // parts give a size of 0, so the first two parts are empty and the last holds both.
        const int count = k == n - 1 ? document.dialogs.size() - from : size;
        part.dialogs = document.dialogs.mid(from, count);
        parts.append(part);
    }
    return parts;
}

QStringList partPaths(const QString &chosenPath, int n)
{
    const QFileInfo info(chosenPath);
    QStringList paths;
    // Numbers start at 1, so path k belongs to element k - 1 of splitParts. "film.en.srt" gives
    // "film.en_part1.srt", since completeBaseName cuts only at the last dot.
    for (int k = 1; k <= n; ++k)
        paths.append(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                     + QStringLiteral("_part") + QString::number(k) + QLatin1Char('.') + info.suffix());
    return paths;
}

QString documentText(const SubCtx::SubtitleData &document, int type,
                     const SubCtx::SubtitleTranslation &translation)
{
    // The writer is owned here and lives for one call, so the language pair set on it cannot leak
    // into another export.
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(type));
    writer->setSubtitleTranslation(translation);
    QString text;
    writer->output(document, text);
    return text;
}

QString writeFailureReason(const QString &path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    // The tests run from the general to the particular: a missing folder would fail the later ones
    // too and get a less exact reason. They look at the disk after the failed write, so the last
    // sentence covers whatever they cannot explain.
    if (!folder.exists())
        return QCoreApplication::translate("SubtitleExport", "The folder does not exist.");
    if (!folder.isDir())
        return QCoreApplication::translate("SubtitleExport", "The folder is not a folder.");
    if (!folder.isWritable())
        return QCoreApplication::translate("SubtitleExport", "The folder does not accept new files.");
    if (info.isDir())
        return QCoreApplication::translate("SubtitleExport", "A folder has this name.");
    return QCoreApplication::translate("SubtitleExport", "The file could not be written.");
}

bool writeText(const QString &path, const QString &text, const QString &codec, WriteFailure *failure)
{
    if (FileHelper::writeToFileWithCodec(path, text, codec))
        return true;
    // A caller that passes null learns of the failure from the return value alone; on success the
    // struct is left untouched.
    if (failure) {
        failure->path = QDir::toNativeSeparators(path);
        failure->reason = writeFailureReason(path);
    }
    return false;
}

QString describeFailures(const QList<WriteFailure> &failures)
{
    QStringList lines;
    for (const WriteFailure &failure : failures)
        lines.append(failure.path + QStringLiteral(": ") + failure.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace SubtitleExport
