#include "Export/MultiLangExport.h"

#include "Base/SubCtxAssText.h"
#include "Linguist/LanguageHelper.h"
#include "Text/OpenCCWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace MultiLangExport {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportMultiLangsDialog", text);
}

struct Descriptor
{
    QString name;
    QString code;
};

Descriptor describe(int language)
{
    LanguageHelper::LanguageDescriptor found;
    LanguageHelper::instance()->findLanguageDescriptor(Common::Language(language), found);
    return {found.name, found.code.toUpper()};
}

ContentRow row(const QString &pattern, const QStringList &names, ContentType content, const QString &suffix)
{
    QString label = pattern;
    for (const QString &name : names)
        label = label.arg(name);
    return {label, SubCtx::Srt, content, suffix};
}

} // namespace

QList<ContentRow> buildRows(const SubCtx::SubtitleTranslation &translation, bool traditional, bool byLine,
                            const LineChoice &first, const LineChoice &following)
{
    const QString one = QStringLiteral("srt_%1");
    const QString two = QStringLiteral("srt_%1_%2");
    const QString simplified = tr("SimpChinese");
    const QString trad = tr("TradChinese");
    const bool chineseSide = translation.originalLanguage == Common::Chinese
                             || translation.translationLanguage == Common::Chinese;
    const bool withTrad = traditional && chineseSide;
    QList<ContentRow> rows;
    if (byLine) {
        rows = {row(one, {first.text}, FirstLine, first.data),
                row(one, {following.text}, FollowingLines, following.data),
                row(two, {first.text, following.text}, Bilingual,
                    first.data + QLatin1Char('&') + following.data)};
    } else if (translation.translationLanguage == Common::NoLanguage
               || translation.translationLanguage < 0) {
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
            rows = {row(one, {simplified}, OriginalOnly, QStringLiteral("CHS")),
                    row(one, {trad}, OriginalTraditional, QStringLiteral("CHT")),
                    row(one, {t.name}, TranslationOnly, t.code),
                    row(two, {simplified, t.name}, Bilingual, QStringLiteral("CHS") + amp + t.code),
                    row(two, {trad, t.name}, BilingualOriginalTraditional, QStringLiteral("CHT") + amp + t.code)};
        } else {
            rows = {row(one, {o.name}, OriginalOnly, o.code),
                    row(one, {simplified}, TranslationOnly, QStringLiteral("CHS")),
                    row(one, {trad}, TranslationTraditional, QStringLiteral("CHT")),
                    row(two, {o.name, simplified}, Bilingual, o.code + amp + QStringLiteral("CHS")),
                    row(two, {o.name, trad}, BilingualTranslationTraditional, o.code + amp + QStringLiteral("CHT"))};
        }
    }
    const int srtRows = rows.size();
    for (int i = 0; i < srtRows; ++i) {
        ContentRow ass = rows.at(i);
        ass.type = SubCtx::Ass;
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

bool convertKeepingAssCode(const QString &text, const OpenCCWrapper *converter, QString &result)
{
    static const QRegularExpression block(QStringLiteral("\\{([^{}]*?)\\}"));
    result.clear();
    if (!converter || !converter->isOpen())
        return false;
    int from = 0;
    auto convertPiece = [&](const QString &piece) {
        if (piece.trimmed().isEmpty()) {
            result += piece;
            return true;
        }
        const QString converted = converter->convert(piece);
        if (converted.isEmpty())
            return false;
        result += converted;
        return true;
    };
    QRegularExpressionMatchIterator it = block.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!convertPiece(text.mid(from, match.capturedStart() - from)))
            return false;
        result += match.captured(0);
        from = match.capturedEnd();
    }
    return convertPiece(text.mid(from));
}

bool applyContent(SubCtx::SubtitleData &document, ContentType content, bool translationFirst,
                  const OpenCCWrapper *converter)
{
    for (SubCtx::SubtitleDialog &dialog : document.dialogs) {
        SubCtx::SubtitleText &text = dialog.text;
        QString converted;
        switch (content) {
        case OriginalOnly:
            text.translation.clear();
            break;
        case OriginalTraditional:
            text.translation.clear();
            if (!convertKeepingAssCode(text.original, converter, converted))
                return false;
            text.original = converted;
            break;
        case TranslationOnly:
            text.original.clear();
            break;
        case TranslationTraditional:
            text.original.clear();
            if (!convertKeepingAssCode(text.translation, converter, converted))
                return false;
            text.translation = converted;
            break;
        case FirstLine:
        case FollowingLines: {
            const QString joined = SubCtx::joinSubtitleText(text, translationFirst);
            const int cut = joined.indexOf(QLatin1Char('\n'));
            text.original = content == FirstLine ? joined.left(cut) : (cut < 0 ? QString() : joined.mid(cut + 1));
            text.translation.clear();
            break;
        }
        case Bilingual:
            break;
        case BilingualOriginalTraditional:
            if (!convertKeepingAssCode(text.original, converter, converted))
                return false;
            text.original = converted;
            break;
        case BilingualTranslationTraditional:
            if (!convertKeepingAssCode(text.translation, converter, converted))
                return false;
            text.translation = converted;
            break;
        }
    }
    return true;
}

QString nameTail(const ContentRow &row)
{
    QString tail = row.suffix.isEmpty() ? QString() : QLatin1Char('.') + row.suffix;
    return tail + (row.type == SubCtx::Ass ? QStringLiteral(".ass") : QStringLiteral(".srt"));
}

QString outputPath(const Job &job, const ContentRow &row)
{
    return QDir::toNativeSeparators(job.folder + QLatin1Char('/') + job.baseName + nameTail(row));
}

Result run(const Job &job, const OpenCCWrapper *converter, const std::atomic_bool *cancel,
           const std::function<void(int, int)> &progress)
{
    Result result;
    const int total = job.rows.size();
    for (int done = 0; done < total; ++done) {
        if (cancel && *cancel) {
            result.cancelled = true;
            break;
        }
        if (progress)
            progress(done, total);
        const ContentRow &row = job.rows.at(done);
        const QString path = outputPath(job, row);
        SubCtx::SubtitleData copy = job.document;
        if (!applyContent(copy, row.content, job.translation.translationFirst, converter)) {
            result.failures.append({path, QCoreApplication::translate(
                                              "SubtitleExport", "The Traditional Chinese conversion failed.")});
            continue;
        }
        copy = SubtitleExport::adaptForFormat(copy, row.type, job.keepAssCode, &job.assTemplate, job.translation);
        SubtitleExport::WriteFailure failure;
        if (SubtitleExport::writeText(path, SubtitleExport::documentText(copy, row.type, job.translation),
                                      job.codec, &failure))
            result.written.append(path);
        else
            result.failures.append(failure);
    }
    if (progress && !result.cancelled)
        progress(total, total);
    return result;
}

} // namespace MultiLangExport
