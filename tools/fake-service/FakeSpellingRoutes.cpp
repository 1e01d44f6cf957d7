// The stand-in's spelling-check routes.
#include "FakeService.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString formField(const QByteArray &body, const QString &key)
{
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        if (QUrl::fromPercentEncoding(pair.left(equals)) == key)
            return QUrl::fromPercentEncoding(pair.mid(equals + 1));
    }
    return QString();
}

struct Misspelling
{
    const char *word;
    const char *replacement;
};

const Misspelling kMisspellings[] = {
    {"teh", "the"},
    {"recieve", "receive"},
    {"wrold", "world"},
    {"Straße", "Strasse"},
};

QJsonArray findMisspellings(const QString &text)
{
    QJsonArray findings;
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        for (const Misspelling &entry : kMisspellings) {
            if (match.captured() != QString::fromUtf8(entry.word))
                continue;
            findings.append(QJsonObject{
                {QStringLiteral("fromPos"), match.capturedStart()},
                {QStringLiteral("toPos"), match.capturedEnd()},
                {QStringLiteral("replacement"), QString::fromUtf8(entry.replacement)},
                {QStringLiteral("message"),
                 QStringLiteral("Possible spelling mistake: did you mean <suggestion>%1</suggestion>?")
                     .arg(QString::fromUtf8(entry.replacement))}});
        }
    }
    return findings;
}

} // namespace

void FakeService::installSpellingRoutes()
{
    addRoute("POST", QStringLiteral("/pc/spellCheckTxt"), [this](const FakeRequest &request) {
        ++m_spellingRequests;
        const auto refusal = m_spellingRefusals.constFind(m_spellingRequests);
        if (refusal != m_spellingRefusals.cend())
            return serviceReply(refusal->first, refusal->second);
        const QString text = formField(request.body, QStringLiteral("txt"));
        const auto scripted = m_spellingFindings.constFind(text);
        return serviceReply(200, QStringLiteral("success"),
                            scripted != m_spellingFindings.cend() ? *scripted : findMisspellings(text));
    });
    addRoute("POST", QStringLiteral("/pc/querySpellCheckLcode"), [](const FakeRequest &request) {
        const QString lang = formField(request.body, QStringLiteral("lang"));
        QJsonArray dialects;
        auto add = [&dialects](const char *key, const char *value) {
            dialects.append(QJsonObject{{QStringLiteral("key"), QString::fromLatin1(key)},
                                        {QStringLiteral("value"), QString::fromLatin1(value)}});
        };
        if (lang == QLatin1String("en")) {
            add("en-US", "English (US)");
            add("en-GB", "English (GB)");
        } else if (lang == QLatin1String("de")) {
            add("de-DE", "German (Germany)");
        }
        return serviceReply(200, QStringLiteral("success"), dialects);
    });
}
