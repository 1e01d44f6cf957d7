/*
 * Writes one subtitle document as several files that differ in language content, Chinese script
 * and format. buildRows() lists the possible versions, and each row carries what run() needs to
 * make and name one file. run() first converts the Traditional Chinese texts on the calling
 * thread, then lets several threads make the version texts, counts what the codec cannot hold, and
 * only then writes. The conversion goes through convertAllKeepingAssCode(), which leaves ASS codes
 * alone and joins many short texts into few converter calls. Threads share the converted texts
 * read-only and take rows from one atomic counter.
 */
#include "Export/MultiLangExport.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Linguist/LanguageHelper.h"
#include "Text/OpenCCWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QVector>

#include <mutex>

namespace MultiLangExport {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MultiLangExport", text);
}

struct Descriptor
{
    QString name;
    QString code;
};

// If the language is not found, the descriptor stays as it was constructed. The code is put in
// upper case because it becomes part of the file name, for example "eng" as "ENG".
Descriptor describe(int language)
{
    LanguageHelper::LanguageDescriptor found;
    LanguageHelper::instance()->findLanguageDescriptor(Common::Language(language), found);
    return {found.name, found.code.toUpper()};
}

// Each arg() fills the lowest marker left, so the names must come in pattern order: "srt_%1_%2"
// with English and French gives "srt_English_French". Rows start as SRT; buildRows() derives the
// ASS ones.
ContentRow row(const QString &pattern, const QStringList &names, ContentType content, const QString &suffix)
{
    QString label = pattern;
    for (const QString &name : names)
        label = label.arg(name);
    return {label, SubCtx::Srt, content, suffix};
}

} // namespace

// Cutting by line takes precedence over the languages and ignores the Traditional option.
// Otherwise the rows depend on whether there is a translation language and whether one side is
// Chinese. Each case fills only SRT rows; the ASS rows are copied from them at the end.
QList<ContentRow> buildRows(const SubCtx::SubtitleTranslation &translation, bool traditional, bool byLine,
                            const LineChoice &first, const LineChoice &following)
{
    const QString one = QStringLiteral("srt_%1");
    const QString two = QStringLiteral("srt_%1_%2");
    const QString simplified = tr("SimpChinese");
    const QString trad = tr("TradChinese");
    const bool chineseSide = translation.originalLanguage == Common::Chinese
                             || translation.translationLanguage == Common::Chinese;
    // Traditional rows need a Chinese side to convert; without one the option has no effect.
    const bool withTrad = traditional && chineseSide;
    QList<ContentRow> rows;
    if (byLine) {
        rows = {row(one, {first.text}, FirstLine, first.data),
                row(one, {following.text}, FollowingLines, following.data),
                row(two, {first.text, following.text}, Bilingual,
                    first.data + QLatin1Char('&') + following.data)};
    } else if (translation.translationLanguage == Common::NoLanguage
               || translation.translationLanguage < 0) {
        // Without a translation language there is one version and no suffix, so base name film
        // gives film.srt.
        rows = {row(QStringLiteral("srt"), {}, Bilingual, QString())};
        if (withTrad)
            rows.append(row(QStringLiteral("srt_") + trad, {}, BilingualOriginalTraditional,
                            QStringLiteral("TRAD")));
    } else {
        const Descriptor o = describe(translation.originalLanguage);
        const Descriptor t = describe(translation.translationLanguage);
        const QString amp = QStringLiteral("&");
        if (!withTrad) {
            rows = {row(one, {o.name}, OriginalOnly, o.code), row(one, {t.name}, TranslationOnly, t.code),
                    row(two, {o.name, t.name}, Bilingual, o.code + amp + t.code)};
        } else if (translation.originalLanguage == Common::Chinese) {
            // With Chinese as original and a translation whose code is ENG, the suffixes are CHS,
            // CHT, ENG, CHS&ENG and CHT&ENG: five rows, ten with ASS. If both sides are Chinese
            // this branch applies as well, and only the original is converted.
            rows = {row(one, {simplified}, OriginalOnly, QStringLiteral("CHS")),
                    row(one, {trad}, OriginalTraditional, QStringLiteral("CHT")),
                    row(one, {t.name}, TranslationOnly, t.code),
                    row(two, {simplified, t.name}, Bilingual, QStringLiteral("CHS") + amp + t.code),
                    row(two, {trad, t.name}, BilingualOriginalTraditional, QStringLiteral("CHT") + amp + t.code)};
        } else {
            // Here the translation is the Chinese side, since withTrad needs one and the original
            // was ruled out above.
            rows = {row(one, {o.name}, OriginalOnly, o.code),
                    row(one, {simplified}, TranslationOnly, QStringLiteral("CHS")),
                    row(one, {trad}, TranslationTraditional, QStringLiteral("CHT")),
                    row(two, {o.name, simplified}, Bilingual, o.code + amp + QStringLiteral("CHS")),
                    row(two, {o.name, trad}, BilingualTranslationTraditional, o.code + amp + QStringLiteral("CHT"))};
        }
    }
    // The count is taken before the loop because the loop appends to the same list; testing
    // rows.size() would never end.
    const int srtRows = rows.size();
    for (int i = 0; i < srtRows; ++i) {
        ContentRow ass = rows.at(i);
        ass.type = SubCtx::Ass;
        // Relies on every label starting with the three letters "srt": "srt_English" becomes
        // "ass_English".
        ass.label.replace(0, 3, QStringLiteral("ass"));
        rows.append(ass);
    }
    return rows;
}

bool needsConversion(ContentType content)
{
    return content == OriginalTraditional || content == TranslationTraditional
           || content == BilingualOriginalTraditional || content == BilingualTranslationTraditional;
}

namespace {

// ASS override blocks, which are never converted.
const QRegularExpression &assBlock()
{
    // Braces inside a block are not matched, so in "{a{b}" only "{b}" is kept as a block and "{a"
    // counts as text. The static is built once, even when threads meet here.
    static const QRegularExpression block(QStringLiteral("\\{([^{}]*?)\\}"));
    return block;
}

// The text cut into what is converted and what is not: pieces outside the
// braces that are not blank are converted, braces and blank pieces kept.
struct Piece
{
    QString text;
    bool convert = false;
};

// Joined in order, the pieces give back the text exactly, which the reassembly relies on.
// "{\i1}Hi{\i0}" gives an empty piece, "{\i1}", "Hi", "{\i0}" and an empty piece, of which only
// "Hi" is converted. An empty text gives one empty piece.
QList<Piece> piecesOf(const QString &text)
{
    QList<Piece> pieces;
    auto outside = [&pieces](const QString &piece) {
        pieces.append({piece, !piece.trimmed().isEmpty()});
    };
    int from = 0;
    QRegularExpressionMatchIterator it = assBlock().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        outside(text.mid(from, match.capturedStart() - from));
        pieces.append({match.captured(0), false});
        from = match.capturedEnd();
    }
    outside(text.mid(from));
    return pieces;
}

// Joins pieces for one converter call. No dictionary entry holds a private
// use character, so no phrase is matched across it and each piece converts
// as it would alone.
const QChar PieceSeparator(0xE000);
// Text per converter call: large enough that the call's own cost vanishes,
// small enough to keep the converter's working memory modest.
constexpr int BatchChars = 1 << 18;

// Gives one converted text per piece, in the same order. An empty answer for a single piece means
// failure, which is why blank pieces must not be passed in. On false the list may hold a part of
// the results and is not to be used.
bool convertPieces(const QStringList &pieces, const OpenCCWrapper *converter, QStringList &converted)
{
    converted.clear();
    converted.reserve(pieces.size());
    int at = 0;
    while (at < pieces.size()) {
        int end = at;
        int chars = 0;
        // The first piece is taken whatever its size, so the loop moves on even with one above the
        // limit. With the limit of 262144, pieces of 200000 and 100000 characters go separately:
        // 200001 with the separator plus 100000 is too much.
        while (end < pieces.size() && (end == at || chars + pieces.at(end).size() < BatchChars)) {
            chars += pieces.at(end).size() + 1;
            ++end;
        }
        const QStringList batch = pieces.mid(at, end - at);
        const QString joined = batch.join(PieceSeparator);
        const QStringList parts = converter->convert(joined).split(PieceSeparator);
        // The answer can be shared out only if it has as many parts as went in, none of them
        // empty. Two pieces, one holding the separator, come back as three parts and are converted
        // one by one.
        bool whole = parts.size() == batch.size();
        for (int i = 0; whole && i < parts.size(); ++i)
            whole = !parts.at(i).isEmpty();
        if (whole) {
            converted += parts;
        } else {
            // A piece holding the separator itself, or a converter that
            // gave something unexpected: one call per piece decides.
            for (const QString &piece : batch) {
                const QString one = converter->convert(piece);
                if (one.isEmpty())
                    return false;
                converted.append(one);
            }
        }
        at = end;
    }
    return true;
}

} // namespace

// On failure the caller's result is left untouched; on success there is exactly one result for the
// one text.
bool convertKeepingAssCode(const QString &text, const OpenCCWrapper *converter, QString &result)
{
    QStringList results;
    if (!convertAllKeepingAssCode({text}, converter, results))
        return false;
    result = results.first();
    return true;
}

// All texts succeed or none: results is emptied first and filled only after every piece was
// converted. It then has one entry per text, at the same index.
bool convertAllKeepingAssCode(const QStringList &texts, const OpenCCWrapper *converter, QStringList &results)
{
    results.clear();
    if (!converter || !converter->isOpen())
        return false;
    QList<QList<Piece>> split;
    split.reserve(texts.size());
    QStringList toConvert;
    for (const QString &text : texts) {
        split.append(piecesOf(text));
        for (const Piece &piece : split.last())
            if (piece.convert)
                toConvert.append(piece.text);
    }
    QStringList converted;
    if (!convertPieces(toConvert, converter, converted))
        return false;
    results.reserve(texts.size());
    // Runs over the converted pieces of all texts together. It stays in step because both loops go
    // through texts and pieces in the same order and count only those marked for conversion.
    int next = 0;
    for (const QList<Piece> &pieces : split) {
        QString result;
        for (const Piece &piece : pieces)
            result += piece.convert ? converted.at(next++) : piece.text;
        results.append(result);
    }
    return true;
}

namespace {

// Versions written at the same time: each holds a copy of the document.
constexpr int MaxWriters = 4;

// Each side's Traditional texts, converted once for every row that needs them.
struct TraditionalTexts
{
    // Refers to the document and does not copy it, so the document must outlive this object.
    const SubCtx::SubtitleData &document;
    const OpenCCWrapper *converter;
    QStringList originals;
    QStringList translations;
    bool originalsDone = false;
    bool translationsDone = false;

    // Converts a side on the first request and answers later ones from the stored list. The first
    // request changes members without a lock, so it must come before several threads ask. The
    // pointer is valid as long as this object; null means that the conversion failed.
    const QStringList *side(bool original)
    {
        bool &done = original ? originalsDone : translationsDone;
        QStringList &texts = original ? originals : translations;
        if (!done) {
            QStringList sources;
            sources.reserve(document.dialogs.size());
            for (const SubCtx::SubtitleDialog &dialog : document.dialogs)
                sources.append(original ? dialog.text.original : dialog.text.translation);
            // Set before the outcome is known, so a failed conversion is not tried again for each
            // row. The emptied list then differs in size from the dialogs and gives null.
            done = true;
            if (!convertAllKeepingAssCode(sources, converter, texts))
                texts.clear();
        }
        return texts.size() == document.dialogs.size() ? &texts : nullptr;
    }
};

bool applyContentWith(SubCtx::SubtitleData &document, ContentType content, bool translationFirst,
                      TraditionalTexts &traditional)
{
    const bool originalSide = content == OriginalTraditional || content == BilingualOriginalTraditional;
    // Fetched before the loop changes a dialog: in applyContent() the texts are read from the very
    // document being edited. A failure therefore returns with the document unchanged.
    const QStringList *converted = needsConversion(content) ? traditional.side(originalSide) : nullptr;
    if (needsConversion(content) && !converted)
        return false;
    for (int i = 0; i < document.dialogs.size(); ++i) {
        SubCtx::SubtitleText &text = document.dialogs[i].text;
        switch (content) {
        case OriginalOnly:
            text.translation.clear();
            break;
        case OriginalTraditional:
            text.translation.clear();
            text.original = converted->at(i);
            break;
        case TranslationOnly:
            text.original.clear();
            break;
        case TranslationTraditional:
            text.original.clear();
            text.translation = converted->at(i);
            break;
        case FirstLine:
        case FollowingLines: {
            const QString joined = SubCtx::joinSubtitleText(text, translationFirst);
            // "Hello\nBonjour\nHola" gives "Hello" as first line and "Bonjour\nHola" as the
            // following ones. Without a line break cut is -1: left(-1) returns the whole text, and
            // the following lines are empty.
            const int cut = joined.indexOf(QLatin1Char('\n'));
            text.original = content == FirstLine ? joined.left(cut) : (cut < 0 ? QString() : joined.mid(cut + 1));
            text.translation.clear();
            break;
        }
        case Bilingual:
            break;
        case BilingualOriginalTraditional:
            text.original = converted->at(i);
            break;
        case BilingualTranslationTraditional:
            text.translation = converted->at(i);
            break;
        }
    }
    return true;
}

} // namespace

bool applyContent(SubCtx::SubtitleData &document, ContentType content, bool translationFirst,
                  const OpenCCWrapper *converter)
{
    TraditionalTexts traditional{document, converter, {}, {}, false, false};
    return applyContentWith(document, content, translationFirst, traditional);
}

// The suffix CHS&ENG on an SRT row gives ".CHS&ENG.srt"; an empty suffix leaves out its dot as
// well.
QString nameTail(const ContentRow &row)
{
    QString tail = row.suffix.isEmpty() ? QString() : QLatin1Char('.') + row.suffix;
    return tail + (row.type == SubCtx::Ass ? QStringLiteral(".ass") : QStringLiteral(".srt"));
}

QString outputPath(const Job &job, const ContentRow &row)
{
    return QDir::toNativeSeparators(job.folder + QLatin1Char('/') + job.baseName + nameTail(row));
}

// File names that more than one row would write, each listed once. This happens when two rows of
// one format have equal suffixes, for example when both line choices carry the same data.
QStringList sharedNames(const Job &job)
{
    QSet<QString> seen;
    QStringList shared;
    for (const ContentRow &row : job.rows) {
        const QString name = job.baseName + nameTail(row);
        if (seen.contains(name) && !shared.contains(name))
            shared.append(name);
        seen.insert(name);
    }
    return shared;
}

QStringList existingOutputs(const Job &job)
{
    QStringList existing;
    for (const ContentRow &row : job.rows) {
        const QString path = outputPath(job, row);
        // A link counts too: the write would replace what it points at.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            existing.append(path);
    }
    return existing;
}

Result run(const Job &job, const OpenCCWrapper *converter, const std::atomic_bool *cancel,
           const std::function<void(int, int)> &progress)
{
    // The converter serves one thread: every Traditional text is converted
    // here first, then the versions are written side by side.
    TraditionalTexts traditional{job.document, converter, {}, {}, false, false};
    // side() is called for every row that needs it, so the worker threads find the work done and
    // only read. A failed conversion does not end the run; it fails just the rows that depend on
    // it.
    for (const ContentRow &row : job.rows) {
        if (needsConversion(row.content))
            traditional.side(row.content == OriginalTraditional || row.content == BilingualOriginalTraditional);
    }
    const int total = job.rows.size();
    if (progress)
        progress(0, total);
    struct Outcome
    {
        bool started = false;
        bool converted = false;
        bool written = false;
        QString text;
        SubtitleExport::WriteFailure failure;
    };
    // Sized in full beforehand, and each index goes to one thread at a time, so the entries need
    // no lock.
    QVector<Outcome> outcomes(total);
    std::atomic_int next{0};
    std::mutex progressMutex;
    int done = 0;
    // Every version's text is made before any is written: what the encoding
    // lacks is counted over all of them first, and a No writes nothing.
    auto convertRows = [&]() {
        // next++ hands every row to exactly one thread. A thread that sees the cancel flag leaves
        // its row with started false, which the result later reads as cancelled.
        for (int at = next++; at < total; at = next++) {
            if (cancel && *cancel)
                return;
            Outcome &outcome = outcomes[at];
            outcome.started = true;
            const ContentRow &row = job.rows.at(at);
            // Each row edits its own copy, as applying the content clears or replaces texts that
            // other rows still need.
            SubCtx::SubtitleData copy = job.document;
            if (!applyContentWith(copy, row.content, job.translation.translationFirst, traditional)) {
                outcome.failure = {outputPath(job, row), QCoreApplication::translate(
                                                             "SubtitleExport", "The Traditional Chinese conversion failed.")};
                const std::lock_guard<std::mutex> lock(progressMutex);
                ++done;
                if (progress)
                    progress(done, total);
                continue;
            }
            copy = SubtitleExport::adaptForFormat(copy, row.type, job.keepAssCode, &job.assTemplate, job.translation);
            outcome.text = SubtitleExport::documentText(copy, row.type, job.translation);
            outcome.converted = true;
            // Under the lock, so that the counts arrive in order.
            const std::lock_guard<std::mutex> lock(progressMutex);
            ++done;
            if (progress)
                progress(done, total);
        }
    };
    // Every version made before a cancel is written: those rows had started.
    auto writeRows = [&]() {
        // Does not look at the cancel flag. Rows whose conversion failed keep the failure recorded
        // for them.
        for (int at = next++; at < total; at = next++) {
            Outcome &outcome = outcomes[at];
            if (outcome.converted)
                outcome.written = SubtitleExport::writeText(outputPath(job, job.rows.at(at)), outcome.text, job.codec,
                                                            &outcome.failure);
        }
    };
    // Ten rows on eight cores give 4 threads, two rows give 2, and an empty list still gives 1.
    const int threads = qBound(1, qMin(total, QThread::idealThreadCount()), MaxWriters);
    auto onAll = [threads](const std::function<void()> &work) {
        QThreadPool pool;
        // The calling thread does a share of the work itself, so the pool holds one thread less;
        // with a single thread it starts nothing.
        pool.setMaxThreadCount(threads - 1);
        for (int i = 1; i < threads; ++i)
            pool.start(work);
        work();
        // The work refers to local variables of run(), so no pool thread may outlast this call.
        pool.waitForDone();
    };
    onAll(convertRows);

    int unencodable = 0;
    // After the user's consent nothing is counted, and the total of 0 leads on to the writing.
    if (!job.unencodableAccepted) {
        for (const Outcome &outcome : qAsConst(outcomes))
            unencodable += FileHelper::unencodableCount(outcome.text, job.codec);
    }
    if (unencodable > 0) {
        Result asking;
        asking.unencodable = unencodable;
        asking.cancelled = cancel && *cancel;
        return asking;
    }
    // The first pass left the counter at or beyond the rows it handed out; without the reset the
    // second would write nothing after a full pass.
    next = 0;
    onAll(writeRows);

    Result result;
    for (int i = 0; i < total; ++i) {
        const Outcome &outcome = outcomes.at(i);
        // A cancel that comes after the last row has started leaves no row out, so the result is
        // not marked as cancelled.
        if (!outcome.started)
            result.cancelled = true;
        else if (outcome.written)
            result.written.append(outputPath(job, job.rows.at(i)));
        else
            result.failures.append(outcome.failure);
    }
    return result;
}

} // namespace MultiLangExport
