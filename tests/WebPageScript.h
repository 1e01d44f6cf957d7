#pragma once

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

// Runs a script in a web page and waits up to 10 s for its answer; an empty
// value when none came.
inline QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool answered = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
        return {};
    return result;
}
