// Held replies, which tests release when an answer must come late, and the
// cloud term bases with their operations.
#include "FakeService.h"

#include <QJsonDocument>
#include <QSet>
#include <QTcpSocket>
#include <QUrlQuery>

#include <algorithm>

int FakeService::heldCount(const QString &path) const
{
    int count = 0;
    for (const auto &held : m_held)
        count += held.second.path == path && held.first ? 1 : 0;
    return count;
}

void FakeService::releaseHeld(const QString &path, int index)
{
    releaseHeldAs(path, index, FakeFault::None);
}

void FakeService::releaseHeldAs(const QString &path, int index, FakeFault fault)
{
    int seen = 0;
    for (int i = 0; i < m_held.size();) {
        if (m_held.at(i).second.path != path || !m_held.at(i).first) {
            ++i;
            continue;
        }
        if (index >= 0 && seen++ != index) {
            ++i;
            continue;
        }
        const auto held = m_held.takeAt(i);
        answer(held.first, held.second, fault);
        if (index >= 0)
            return;
    }
}

namespace {

QJsonObject jsonBody(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QString formValue(const FakeRequest &request, const QString &name)
{
    return QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(name, QUrl::FullyDecoded);
}

FakeReply ok(const QJsonValue &data)
{
    return FakeService::serviceReply(200, QStringLiteral("success"), data);
}

FakeReply refused()
{
    return FakeService::serviceReply(404, QStringLiteral("no such term base"));
}

} // namespace

void FakeService::addTermBase(int baseId, const QString &name, const QString &sourceLang, const QString &targetLang,
                              qint64 lastModifiedMs)
{
    TermBase base;
    base.name = name;
    base.sourceLang = sourceLang;
    base.targetLang = targetLang;
    base.lastModifiedMs = lastModifiedMs;
    m_termBases.insert(baseId, base);
}

void FakeService::addServiceTerm(int baseId, const QJsonObject &term)
{
    m_termBases[baseId].terms.append(term);
}

QJsonArray FakeService::serviceTerms(int baseId) const
{
    QJsonArray terms;
    for (const QJsonObject &term : m_termBases.value(baseId).terms)
        terms.append(term);
    return terms;
}

qint64 FakeService::termBaseTime(int baseId) const
{
    return m_termBases.value(baseId).lastModifiedMs;
}

void FakeService::installTermRoutes()
{
    // The conflict page keeps every argument of _resetTermConflict exactly
    // as it arrived (window.received) and what JSON made of it.
    addRoute("GET", QStringLiteral("/pc-html/term-conflict.html"), [](const FakeRequest &) {
        FakeReply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = QByteArrayLiteral(
            "<!DOCTYPE html><html><head><meta charset='utf-8'><title>术语冲突</title>"
            "<script src='/qwebchannel.js'></script><script>"
            "window.bridge = null; window.received = []; window.parsed = null; window.parseError = '';"
            "function send(o) { window.bridge.notify(JSON.stringify(o)); }"
            "function _resetTermConflict(text) {"
            "  received.push(text);"
            "  try { parsed = JSON.parse(text); parseError = '';"
            "    document.getElementById('orig').textContent = parsed.origText;"
            "    document.getElementById('trans').textContent = parsed.transText;"
            "  } catch (e) { parsed = null; parseError = String(e); }"
            "}"
            "function settle() {"
            "  var done = function () { send({action: 'termConflictProcessDone', done: true}); };"
            "  if (!parsed) { done(); return; }"
            "  fetch('/pc/settleTermConflict', {method: 'POST', headers: {'Content-Type': 'application/json'},"
            "    body: JSON.stringify(parsed)}).then(done, done);"
            "}"
            "if (window.qt && qt.webChannelTransport)"
            "  new QWebChannel(qt.webChannelTransport, function (c) { window.bridge = c.objects.bridge;"
            "    send({action: 'termConflictPageResize', width: 600, height: 300}); });"
            "</script><style>body{font-family:sans-serif;background:#2b2b2b;color:#ddd}button{margin:4px}</style>"
            "</head><body><h3>术语冲突</h3>"
            "<p>原文：<span id='orig'></span></p><p>译文：<span id='trans'></span></p>"
            "<button id='settle' onclick='settle()'>已处理</button>"
            "<button id='leave' onclick=\"send({action:'termConflictProcessDone',done:false})\">暂不处理</button>"
            "<p><a id='mail' href='mailto:desk@example.invalid'>mail</a> "
            "<a id='custom' href='kestranetest://open'>program link</a></p>"
            "</body></html>");
        return page;
    });
    const auto header = [this](int baseId) {
        const TermBase &base = m_termBases[baseId];
        return QJsonObject{{QStringLiteral("baseId"), baseId},
                           {QStringLiteral("tname"), base.name},
                           {QStringLiteral("sourceLang"), base.sourceLang},
                           {QStringLiteral("targetLang"), base.targetLang},
                           {QStringLiteral("lastModifyTimeNum"), double(base.lastModifiedMs)}};
    };
    addRoute("POST", QStringLiteral("/pc/queryMemTermBases"), [this, header](const FakeRequest &) {
        QJsonArray bases;
        for (auto it = m_termBases.constBegin(); it != m_termBases.constEnd(); ++it)
            bases.append(header(it.key()));
        return ok(bases);
    });
    addRoute("POST", QStringLiteral("/pc/queryTermDetail"), [this, header](const FakeRequest &request) {
        QJsonArray data;
        for (const QJsonValue &id : jsonBody(request).value(QStringLiteral("baseIds")).toArray()) {
            if (!m_termBases.contains(id.toInt()))
                continue;
            data.append(QJsonObject{{QStringLiteral("termBase"), header(id.toInt())},
                                    {QStringLiteral("terms"), serviceTerms(id.toInt())}});
        }
        return ok(data);
    });
    addRoute("POST", QStringLiteral("/pc/queryTaskRefTermBases"), [this, header](const FakeRequest &request) {
        QJsonArray data;
        for (int id : m_attachedTermBases.value(formValue(request, QStringLiteral("taskId")).toInt())) {
            QJsonObject base = header(id);
            base.remove(QStringLiteral("lastModifyTimeNum"));
            data.append(base);
        }
        return ok(data);
    });
    addRoute("POST", QStringLiteral("/pc/modifyTaskRefTermBase"), [this](const FakeRequest &request) {
        const QJsonObject body = jsonBody(request);
        QList<int> ids;
        for (const QJsonValue &id : body.value(QStringLiteral("baseIds")).toArray())
            ids.append(id.toInt());
        m_attachedTermBases.insert(body.value(QStringLiteral("taskId")).toInt(), ids);
        return ok(QJsonValue::Undefined);
    });
    addRoute("POST", QStringLiteral("/pc/queryTerm4Orig"), [this](const FakeRequest &request) {
        const int baseId = formValue(request, QStringLiteral("baseId")).toInt();
        const QString termId = formValue(request, QStringLiteral("termId"));
        if (!m_termBases.contains(baseId))
            return refused();
        int type = m_termConflictType;
        if (type == 0) {
            // As the service answers: another term with this original is a
            // conflict (2), unless a new term repeats one exactly (1).
            type = termId.isEmpty() ? 3 : 1;
            for (const QJsonObject &term : m_termBases.value(baseId).terms) {
                if (term.value(QStringLiteral("originalText")).toString() != formValue(request, QStringLiteral("orig"))
                    || QString::number(term.value(QStringLiteral("termId")).toInt()) == termId)
                    continue;
                const bool same =
                    term.value(QStringLiteral("translateText")).toString() == formValue(request, QStringLiteral("trans"));
                type = termId.isEmpty() && same ? 1 : 2;
                break;
            }
        }
        return ok(QJsonObject{{QStringLiteral("type"), type}});
    });
    addRoute("POST", QStringLiteral("/pc/saveTerm"), [this](const FakeRequest &request) {
        QJsonObject term = jsonBody(request);
        if (term.contains(QStringLiteral("baseId"))) {
            const int baseId = term.take(QStringLiteral("baseId")).toInt();
            if (!m_termBases.contains(baseId))
                return refused();
            TermBase &base = m_termBases[baseId];
            term.insert(QStringLiteral("termId"), ++m_nextTermId);
            term.insert(QStringLiteral("declension"), term.value(QStringLiteral("originalText")).toString());
            base.terms.append(term);
            base.lastModifiedMs += 1000;
            return ok(QJsonObject{{QStringLiteral("termId"), m_nextTermId},
                                  {QStringLiteral("declension"), term.value(QStringLiteral("declension"))},
                                  {QStringLiteral("lastModifyTimeNum"), double(base.lastModifiedMs)}});
        }
        const int termId = term.value(QStringLiteral("termId")).toInt();
        for (auto it = m_termBases.begin(); it != m_termBases.end(); ++it) {
            for (QJsonObject &stored : it->terms) {
                if (stored.value(QStringLiteral("termId")).toInt() != termId)
                    continue;
                for (auto field = term.constBegin(); field != term.constEnd(); ++field)
                    stored.insert(field.key(), field.value());
                it->lastModifiedMs += 1000;
                return ok(QJsonObject{{QStringLiteral("declension"), stored.value(QStringLiteral("declension"))},
                                      {QStringLiteral("lastModifyTimeNum"), double(it->lastModifiedMs)}});
            }
        }
        return refused();
    });
    // The conflict page's choice: the term it showed replaces the base's
    // term with that original (or joins the base when there is none).
    addRoute("POST", QStringLiteral("/pc/settleTermConflict"), [this](const FakeRequest &request) {
        const QJsonObject choice = jsonBody(request);
        const int baseId = choice.value(QStringLiteral("baseId")).toInt();
        if (!m_termBases.contains(baseId))
            return refused();
        TermBase &base = m_termBases[baseId];
        const QString original = choice.value(QStringLiteral("origText")).toString();
        auto held = std::find_if(base.terms.begin(), base.terms.end(), [&original](const QJsonObject &term) {
            return term.value(QStringLiteral("originalText")).toString() == original;
        });
        if (held == base.terms.end()) {
            base.terms.append(QJsonObject{{QStringLiteral("termId"), ++m_nextTermId},
                                          {QStringLiteral("originalText"), original}});
            held = base.terms.end() - 1;
        }
        held->insert(QStringLiteral("translateText"), choice.value(QStringLiteral("transText")));
        held->insert(QStringLiteral("category"), choice.value(QStringLiteral("type")));
        held->insert(QStringLiteral("reference"), choice.value(QStringLiteral("ref")));
        held->insert(QStringLiteral("remark"), choice.value(QStringLiteral("remark")));
        base.lastModifiedMs += 1000;
        return ok(QJsonValue::Undefined);
    });
    addRoute("POST", QStringLiteral("/pc/removeTerms"), [this](const FakeRequest &request) {
        QSet<int> ids;
        for (const QJsonValue &id : jsonBody(request).value(QStringLiteral("termIds")).toArray())
            ids.insert(id.toInt());
        qint64 time = 0;
        for (auto it = m_termBases.begin(); it != m_termBases.end(); ++it) {
            const int before = it->terms.size();
            for (int i = it->terms.size() - 1; i >= 0; --i) {
                if (ids.contains(it->terms.at(i).value(QStringLiteral("termId")).toInt()))
                    it->terms.removeAt(i);
            }
            if (it->terms.size() != before) {
                it->lastModifiedMs += 1000;
                time = it->lastModifiedMs;
            }
        }
        return ok(double(time));
    });
}
