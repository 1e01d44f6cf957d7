/*
 * Converts a list of subtitle files to another format in two passes. The first pass of run()
 * reads, parses and converts each input and keeps the finished texts in memory; the second writes
 * them, and is reached only if the codec can hold every character or the user has accepted the
 * loss. refusal() and existingOutputs() are questions to ask before a run. They and run() share
 * outputPaths() and sameFileKey(), so the files the user is asked about are named by the same
 * rules as those written.
 */
#include "Export/BatchConversion.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"
#include "Subtitle/SubCtxAssStyle.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>

namespace BatchConversion {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BatchConversion", text);
}

// A name the file system would treat as the same file, alike before and
// after the file exists: the whole path resolved with its links followed
// when it resolves, so a name that is a link is known by its target;
// otherwise the folder's canonical path plus the name, so an output folder
// reached through a symbolic link gives the same key as its real path.
QString sameFileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty())
        return target;
    // A file that is not there yet has no canonical path, but its folder has. If /out links to
    // /data/subs, both /out/a.srt and /data/subs/a.srt get the key /data/subs/a.srt.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
}

QSet<QString> listedKeys(const Job &job)
{
    QSet<QString> listed;
    for (const QString &input : job.inputs)
        listed.insert(sameFileKey(input));
    return listed;
}

} // namespace

// The folder is looked up last, after the checks that need no disk. Equal languages would give the
// first and the second version one name. An empty input list is not refused; run() then returns an
// empty result.
QString refusal(const Job &job)
{
    if (job.outputFolder.trimmed().isEmpty())
        return tr("Output dir is empty!");
    if (!job.dualVersion && !job.firstVersion && !job.secondVersion)
        return tr("Please select a language version at least!");
    if (job.firstLanguage == job.secondLanguage)
        return tr("Two languages are same!");
    if (job.sourceType == job.destinationType)
        return tr("Source subtitle type and destination are same!");
    if (!QFileInfo(job.outputFolder).isDir())
        return tr("The output folder does not exist.");
    return QString();
}

// Only the last extension is dropped: film.s01.ass with the suffix ".srt" and first language "en"
// gives film.s01.srt and film.s01.en.srt. run() pairs these paths with its versions by position,
// so the order here must match the order there.
QStringList outputPaths(const Job &job, const QString &input)
{
    const QString base = QDir(job.outputFolder).absoluteFilePath(QFileInfo(input).completeBaseName());
    const QString suffix = SubtitleExport::suffixOf(job.destinationType);
    QStringList paths;
    if (job.dualVersion)
        paths.append(base + suffix);
    if (job.firstVersion)
        paths.append(base + QLatin1Char('.') + job.firstLanguage + suffix);
    if (job.secondVersion)
        paths.append(base + QLatin1Char('.') + job.secondLanguage + suffix);
    return paths;
}

QStringList existingOutputs(const Job &job)
{
    const QSet<QString> listed = listedKeys(job);
    QSet<QString> seen;
    QStringList existing;
    for (const QString &input : job.inputs) {
        // The inputs run() would skip, and below the outputs it would refuse, are left out, so the
        // user is not asked about files that stay as they are.
        if (SubCtx::guessSubtitleType(input) != job.sourceType)
            continue;
        for (const QString &output : outputPaths(job, input)) {
            const QString key = sameFileKey(output);
            if (listed.contains(key) || seen.contains(key))
                continue;
            seen.insert(key);
            // exists() follows links and is false for one whose target is missing; isSymLink()
            // still finds it.
            const QFileInfo info(output);
            if (info.exists() || info.isSymLink())
                existing.append(QDir::toNativeSeparators(output));
        }
    }
    return existing;
}

Result run(const Job &job, const std::atomic_bool *cancel, const std::function<void(int, int)> &progress)
{
    Result result;
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::create(job.sourceType));
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(job.destinationType));
    const QSet<QString> listed = listedKeys(job);
    // Keys of the outputs planned so far. /a/film.ass and /b/film.ass both lead to film.srt in the
    // output folder, so the later one is refused.
    QSet<QString> claimed;
    // Converted in full before anything is written: the count of what the
    // encoding lacks must be known first.
    struct Planned
    {
        // texts and paths run in parallel: the text at v goes to the path at v.
        QString shown;
        QStringList paths;
        QStringList texts;
    };
    QList<Planned> planned;
    const int total = job.inputs.size();
    for (int i = 0; i < total; ++i) {
        // The flag is looked at only here, between inputs; the writing pass does not stop for it.
        if (cancel && cancel->load()) {
            result.cancelled = true;
            break;
        }
        const QString input = job.inputs.at(i);
        const QString shown = QDir::toNativeSeparators(input);
        // Called on every way through the loop body except the cancel, so skipped and failed
        // inputs count as done too.
        auto report = [&] {
            if (progress)
                progress(i + 1, total);
        };
        if (SubCtx::guessSubtitleType(input) != job.sourceType) {
            ++result.skipped;
            report();
            continue;
        }
        const QStringList outputs = outputPaths(job, input);
        QString clash;
        // One clashing version refuses the whole input, so no partial set of its versions is
        // planned.
        for (const QString &output : outputs) {
            const QString key = sameFileKey(output);
            if (listed.contains(key))
                clash = tr("Its output %1 would replace a listed file.").arg(QDir::toNativeSeparators(output));
            else if (claimed.contains(key))
                clash = tr("Its output %1 would replace another output of this run.")
                            .arg(QDir::toNativeSeparators(output));
            if (!clash.isEmpty())
                break;
        }
        if (!clash.isEmpty()) {
            result.failures.append({shown, clash});
            report();
            continue;
        }
        QString text;
        QString error;
        // An empty character-set name is the sign of failure; an empty text alone is not, and is
        // caught by the dialog check after parsing.
        if (TextCodecDetector::fileToString(input, text, &error).isEmpty()) {
            result.failures.append({shown, error.isEmpty() ? tr("The file could not be read.") : error});
            report();
            continue;
        }
        SubCtx::SubtitleData document;
        reader->parse(text, document);
        if (document.dialogs.isEmpty()) {
            result.failures.append({shown, tr("No subtitle line could be read from the file.")});
            report();
            continue;
        }
        if (job.destinationType == SubCtx::Ass) {
            if (!job.assTemplate.styles.isEmpty())
                SubCtx::applyAssTemplate(document, job.assTemplate, job.translation);
            document.type = SubCtx::Ass;
        } else {
            // WebVTT output loses the ASS codes whatever keepAssCode says; the option counts only
            // for the remaining formats.
            if (job.destinationType == SubCtx::Vtt || !job.keepAssCode)
                SubCtx::clearAssStyleForDialogs(document.dialogs);
            document.type = job.destinationType;
        }
        QList<SubCtx::SubtitleData> versions;
        // Dual, first, second, as in outputPaths(): a different order would write a version under
        // another one's name.
        if (job.dualVersion)
            versions.append(document);
        if (job.firstVersion) {
            SubCtx::SubtitleData copy = document;
            for (SubCtx::SubtitleDialog &dialog : copy.dialogs)
                dialog.text.original.clear();
            versions.append(copy);
        }
        if (job.secondVersion) {
            SubCtx::SubtitleData copy = document;
            for (SubCtx::SubtitleDialog &dialog : copy.dialogs)
                dialog.text.translation.clear();
            versions.append(copy);
        }
        Planned plan{shown, outputs.mid(0, versions.size()), {}};
        for (int v = 0; v < versions.size(); ++v) {
            // Claimed only after the input was read and parsed, so a failed input does not block a
            // later one with the same output name.
            claimed.insert(sameFileKey(outputs.at(v)));
            QString out;
            writer->output(versions.at(v), out);
            // Once the loss is accepted nothing is counted, the total stays 0 and the check below
            // lets the writing go ahead.
            if (!job.unencodableAccepted)
                result.unencodable += FileHelper::unencodableCount(out, job.codec);
            plan.texts.append(out);
        }
        planned.append(plan);
        report();
    }
    // Nothing is written until the user has agreed to lose what the
    // encoding cannot hold, so a No leaves the folder as it was.
    if (result.unencodable > 0)
        return result;
    for (const Planned &plan : qAsConst(planned)) {
        // converted counts inputs, not files. If one of three versions fails, the other two are
        // still listed as written, but the input is not counted.
        bool allWritten = true;
        for (int v = 0; v < plan.paths.size(); ++v) {
            SubtitleExport::WriteFailure failure;
            if (SubtitleExport::writeText(plan.paths.at(v), plan.texts.at(v), job.codec, &failure)) {
                result.written.append(QDir::toNativeSeparators(plan.paths.at(v)));
            } else {
                result.failures.append({plan.shown, failure.path + QStringLiteral(": ") + failure.reason});
                allWritten = false;
            }
        }
        if (allWritten)
            ++result.converted;
    }
    return result;
}

} // namespace BatchConversion
