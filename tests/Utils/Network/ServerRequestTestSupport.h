#pragma once

// What the tests of the service operations share: a record of what one
// request's callbacks saw, and a run of an operation against the fake
// service on loopback.

#include "Network/ServerRequest.h"

#include <QJsonDocument>
#include <QMetaType>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>

struct Outcome
{
    int successCalls = 0;
    int errorCalls = 0;
    QJsonDocument document;
    int code = -1;
    QString message;
};

// An operation with its arguments bound, waiting for its two callbacks.
using Operation = std::function<void(ServerRequest::Success, ServerRequest::Error)>;
Q_DECLARE_METATYPE(Operation)

// Callbacks that count their calls into `outcome` and keep what they got.
inline ServerRequest::Success recordSuccess(const std::shared_ptr<Outcome> &outcome)
{
    return [outcome](const QJsonDocument &document) {
        ++outcome->successCalls;
        outcome->document = document;
    };
}

inline ServerRequest::Error recordError(const std::shared_ptr<Outcome> &outcome)
{
    return [outcome](int code, const QString &message) {
        ++outcome->errorCalls;
        outcome->code = code;
        outcome->message = message;
    };
}

// Runs the operation and waits up to 30 s until `done` holds (by default:
// until a callback has run), then `settleMs` longer for calls that should
// not come. Answers come through the event loop only: a callback run inside
// the call itself gives an empty outcome, as does no answer in time, each
// with a warning.
inline Outcome runOperation(const Operation &operation, const std::function<bool()> &done = {}, int settleMs = 0)
{
    auto outcome = std::make_shared<Outcome>();
    operation(recordSuccess(outcome), recordError(outcome));
    if (outcome->successCalls + outcome->errorCalls != 0) {
        qWarning("callback ran inside the call");
        return Outcome();
    }
    const auto answered = [outcome] { return outcome->successCalls + outcome->errorCalls > 0; };
    if (!QTest::qWaitFor(done ? done : std::function<bool()>(answered), 30000))
        qWarning("no answer in time");
    if (settleMs > 0)
        QTest::qWait(settleMs);
    return *outcome;
}
