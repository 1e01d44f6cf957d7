// The cloud term-base operations of ServerRequest.
#include "Network/ServerRequest.h"

#include "Network/CustomUrlQuery.h"
#include "TermBase/TBCtx.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

void postJsonObject(const QString &path, const QJsonObject &object, ServerRequest::Success success,
                    ServerRequest::Error error)
{
    ServerRequest::postJson(path, QJsonDocument(object).toJson(QJsonDocument::Compact),
                            QStringLiteral("application/json"), std::move(success), std::move(error));
}

QJsonArray numbers(const QList<int> &values)
{
    QJsonArray array;
    for (int value : values)
        array.append(value);
    return array;
}

void putTermTexts(QJsonObject *object, const TBCtx::Term &term)
{
    object->insert(QStringLiteral("originalText"), term.original);
    object->insert(QStringLiteral("translateText"), term.translation);
    object->insert(QStringLiteral("category"), term.category);
    object->insert(QStringLiteral("remark"), term.remark);
    object->insert(QStringLiteral("reference"), term.reference);
}

} // namespace

void ServerRequest::queryAllTermBases(Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryMemTermBases"), CustomUrlQuery(), std::move(success), std::move(error));
}

void ServerRequest::queryTerms(const QList<int> &baseIds, Success success, Error error)
{
    postJsonObject(QStringLiteral("/pc/queryTermDetail"), {{QStringLiteral("baseIds"), numbers(baseIds)}},
                   std::move(success), std::move(error));
}

void ServerRequest::queryAttachedTermBasesOfTask(int taskId, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("taskId"), QString::number(taskId));
    postForm(QStringLiteral("/pc/queryTaskRefTermBases"), query, std::move(success), std::move(error));
}

void ServerRequest::modifyAttachedTermBasesOfTask(int taskId, const QList<int> &baseIds, Success success,
                                                  Error error)
{
    postJsonObject(QStringLiteral("/pc/modifyTaskRefTermBase"),
                   {{QStringLiteral("taskId"), taskId}, {QStringLiteral("baseIds"), numbers(baseIds)}},
                   std::move(success), std::move(error));
}

void ServerRequest::queryTermByOriginalForConflict(const TBCtx::Term &term, int baseId, int termId,
                                                   Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("orig"), term.original);
    query.addQueryItem(QStringLiteral("trans"), term.translation);
    query.addQueryItem(QStringLiteral("category"), term.category);
    query.addQueryItem(QStringLiteral("reference"), term.reference);
    query.addQueryItem(QStringLiteral("baseId"), QString::number(baseId));
    if (termId > 0)
        query.addQueryItem(QStringLiteral("termId"), QString::number(termId));
    postForm(QStringLiteral("/pc/queryTerm4Orig"), query, std::move(success), std::move(error));
}

void ServerRequest::addTerm(int baseId, const TBCtx::Term &term, Success success, Error error)
{
    QJsonObject object{{QStringLiteral("baseId"), baseId}};
    putTermTexts(&object, term);
    postJsonObject(QStringLiteral("/pc/saveTerm"), object, std::move(success), std::move(error));
}

void ServerRequest::modifyTerm(int termId, const TBCtx::Term &term, Success success, Error error)
{
    QJsonObject object{{QStringLiteral("termId"), termId}};
    putTermTexts(&object, term);
    object.insert(QStringLiteral("objection"), term.objection);
    postJsonObject(QStringLiteral("/pc/saveTerm"), object, std::move(success), std::move(error));
}

void ServerRequest::removeTerms(const QList<int> &termIds, Success success, Error error)
{
    postJsonObject(QStringLiteral("/pc/removeTerms"), {{QStringLiteral("termIds"), numbers(termIds)}},
                   std::move(success), std::move(error));
}
