/*
 * Copies the fields of JSON objects into term and term-base values, and compares times to tell
 * which bases are out of date. The functions share no state and report no errors: an absent or
 * mistyped field takes the default of its Qt conversion. Only the language codes need a lookup
 * elsewhere, in LanguageHelper.
 */
#include "CloudTermBaseReply.h"

#include "Linguist/LanguageHelper.h"

#include <QJsonValue>

namespace {

Common::Language languageOf(const QJsonValue &code)
{
    LanguageHelper::LanguageDescriptor descriptor;
    if (!LanguageHelper::instance()->findLanguageByDescriptor(code.toString(), descriptor))
        return Common::NoLanguage;
    return descriptor.id;
}

} // namespace

QStringList CloudTermBaseReply::declensionForms(const QString &declension)
{
    QStringList forms = declension.split(QLatin1Char('\n'));
    // split() returns at least one entry even for an empty text, so there is a first one to
    // remove. "a\nb\n\nc" gives "b", "" and "c".
    forms.removeFirst();
    return forms;
}

TBCtx::Term CloudTermBaseReply::term(const QJsonObject &object)
{
    TBCtx::Term term;
    term.id = object.value(QStringLiteral("termId")).toInt();
    term.original = object.value(QStringLiteral("originalText")).toString();
    term.translation = object.value(QStringLiteral("translateText")).toString();
    term.category = object.value(QStringLiteral("category")).toString();
    term.remark = object.value(QStringLiteral("remark")).toString();
    term.reference = object.value(QStringLiteral("reference")).toString();
    term.objection = object.value(QStringLiteral("objection")).toString();
    term.status = object.value(QStringLiteral("status")).toInt();
    term.statusStr = object.value(QStringLiteral("statusStr")).toString();
    term.status4TransStr = object.value(QStringLiteral("status4TransStr")).toString();
    term.declension = declensionForms(object.value(QStringLiteral("declension")).toString());
    return term;
}

TBCtx::TermBase CloudTermBaseReply::termBase(const QJsonObject &object)
{
    TBCtx::TermBase base;
    base.localId = object.value(QStringLiteral("baseId")).toInt();
    base.name = object.value(QStringLiteral("tname")).toString();
    base.originalLanguage = languageOf(object.value(QStringLiteral("sourceLang")));
    base.translationLanguage = languageOf(object.value(QStringLiteral("targetLang")));
    return base;
}

qint64 CloudTermBaseReply::lastModifiedMs(const QJsonObject &termBase)
{
    // Read as a double because a present-day time in milliseconds, such as 1700000000000, is
    // beyond the int range, where toInt() would give 0.
    return qint64(termBase.value(QStringLiteral("lastModifyTimeNum")).toDouble());
}

QList<int> CloudTermBaseReply::basesToRefresh(const QList<QPair<int, qint64>> &held,
                                              const QMap<int, qint64> &serviceTimes)
{
    QList<int> ids;
    for (const auto &base : held) {
        // Equal times count as up to date. With 5 held, a service time of 6 asks again, while 5 or
        // an unmentioned base does not.
        if (serviceTimes.value(base.first, 0) > base.second)
            ids.append(base.first);
    }
    return ids;
}
