#pragma once

#include "Base/SubCtx.h"
#include "Export/SubtitleExport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Converting a list of subtitle files into another format in one run, as a
// bilingual version and the two single-language versions. The job is a
// complete copy of everything the run needs (list, template, language pair),
// taken before it starts, so the run can work on any thread.
namespace BatchConversion {

struct Job
{
    QStringList inputs;
    int sourceType = SubCtx::Ass;      // SRT or ASS; the others are skipped
    int destinationType = SubCtx::Srt; // SRT, ASS or WebVTT
    QString codec = QStringLiteral("UTF-8");
    bool keepAssCode = false;
    SubCtx::SubtitleData assTemplate;  // applied to ASS output when it has styles
    SubCtx::SubtitleTranslation translation; // the open document's, for the template
    QString outputFolder;
    bool dualVersion = true;
    bool firstVersion = false;  // keeps the translation texts
    bool secondVersion = false; // keeps the original texts
    QString firstLanguage;
    QString secondLanguage;
    // The user agreed that characters the codec lacks become "?".
    bool unencodableAccepted = false;
};

struct Failure
{
    QString path;   // the input, native separators
    QString reason; // a sentence for the user
};

struct Result
{
    int converted = 0;
    int skipped = 0;     // not of the source type
    bool cancelled = false;
    // Characters the codec lacks in what the run would write; when above
    // zero nothing was written and the user is to be asked (then run again
    // with unencodableAccepted).
    int unencodable = 0;
    QStringList written; // native separators
    QList<Failure> failures;
};

// Why the job cannot start (the first reason, for the user), or empty.
QString refusal(const Job &job);

// The output names of one input, in version order (dual, first, second).
QStringList outputPaths(const Job &job, const QString &input);

// The outputs of the job's inputs that exist already and are not listed
// (a listed file is never replaced: its input is refused), once each, in
// native separators: the files a run would replace, for the user to agree to.
QStringList existingOutputs(const Job &job);

// Converts the inputs in order, then writes them. progress(done, total)
// follows every input; a set cancel flag stops the run after the current
// input, and what was converted until then is written.
Result run(const Job &job, const std::atomic_bool *cancel = nullptr,
           const std::function<void(int, int)> &progress = {});

} // namespace BatchConversion
