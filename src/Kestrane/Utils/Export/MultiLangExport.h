#pragma once

#include "Base/SubCtx.h"
#include "Export/SubtitleExport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class OpenCCWrapper;

// Language and format versions of one document: the rows a user can choose
// (what each file holds, its format and its name's suffix), the text change
// each row stands for, and the writing of all chosen versions. No widget.
// run() may work on any thread, with a converter opened beforehand that no
// other thread uses meanwhile.
namespace MultiLangExport {

enum ContentType {
    OriginalOnly = 0,
    OriginalTraditional = 1,
    TranslationOnly = 2,
    TranslationTraditional = 3,
    FirstLine = 4,
    FollowingLines = 5,
    Bilingual = 6,
    BilingualOriginalTraditional = 7,
    BilingualTranslationTraditional = 8,
};

struct ContentRow
{
    QString label;
    int type = SubCtx::Srt; // SRT or ASS
    ContentType content = Bilingual;
    QString suffix;         // may be empty
};

// A language choice of the line mode: the text shown and the suffix it gives.
struct LineChoice
{
    QString text;
    QString data;
};

// The rows for the document's pair: the SRT rows, then the same as ASS.
// traditional asks for Traditional Chinese versions (only honoured when one
// side is Chinese and converting is possible); byLine names the first and the
// following lines by the two choices instead of by the pair.
QList<ContentRow> buildRows(const SubCtx::SubtitleTranslation &translation, bool traditional, bool byLine,
                            const LineChoice &first, const LineChoice &following);

// Whether the content needs a Simplified-to-Traditional conversion.
bool needsConversion(ContentType content);

// Converts to Traditional Chinese everything outside "{...}" blocks, which
// stay as they are. False when the converter is missing or closed, or gives
// nothing back for a text that has something to convert.
bool convertKeepingAssCode(const QString &text, const OpenCCWrapper *converter, QString &result);
// The same for many texts at once, with few converter calls: results[i] is
// what convertKeepingAssCode gives for texts[i]. False (results cleared)
// when any conversion fails.
bool convertAllKeepingAssCode(const QStringList &texts, const OpenCCWrapper *converter, QStringList &results);

// Changes the texts of every line as the content says. False (document
// partly changed) when a conversion fails.
bool applyContent(SubCtx::SubtitleData &document, ContentType content, bool translationFirst,
                  const OpenCCWrapper *converter);

// The file name's tail: "." and the suffix when there is one, then ".srt" or ".ass".
QString nameTail(const ContentRow &row);

struct Job
{
    SubCtx::SubtitleData document;
    QList<ContentRow> rows; // the chosen ones, in order
    QString folder;
    QString baseName;
    QString codec;
    bool keepAssCode = true;
    SubCtx::SubtitleData assTemplate; // without styles: keep the document's own
    SubCtx::SubtitleTranslation translation;
    // The user agreed that characters the codec lacks become "?".
    bool unencodableAccepted = false;
};

struct Result
{
    QStringList written; // native separators, row order
    QList<SubtitleExport::WriteFailure> failures;
    bool cancelled = false; // some rows were never started; what is listed was done
    // Characters the codec lacks over all versions; when above zero nothing
    // was written and the user is to be asked (then run again with
    // unencodableAccepted).
    int unencodable = 0;
};

// The path of a row's file, in native separators.
QString outputPath(const Job &job, const ContentRow &row);

// The file names two or more of the job's rows would write (the same
// language chosen for the first and the following lines gives two), once
// each in row order. Such a job must not run: its writers would race for
// one file and one version would be lost.
QStringList sharedNames(const Job &job);

// The rows' files that exist already, in native separators and row order:
// files the run would replace.
QStringList existingOutputs(const Job &job);

// Makes every row's version, then writes them, several at a time (progress
// is then called from those threads, in order: (0, total) first, then once
// per row made). A row whose conversion or write fails is listed and the
// others are still written. A set cancel flag starts no further row; those
// made are written.
Result run(const Job &job, const OpenCCWrapper *converter, const std::atomic_bool *cancel = nullptr,
           const std::function<void(int, int)> &progress = {});

} // namespace MultiLangExport
