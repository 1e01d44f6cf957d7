#pragma once

#include "TermBase/TBCtx.h"

#include <QJsonArray>
#include <QString>
#include <QVector>

// The heavy half of taking over a queryTerms reply: each element's terms read
// into its base and the base's TBX copy rewritten. Works on values only, so
// it runs in the thread pool; the page then puts the bases into their cards.
namespace CloudTermsTakeOver {

struct Job
{
    TBCtx::TermBase base; // the card's base; its terms are replaced
    QJsonArray terms;     // the element's "terms"
    QString copyPath;     // the card's TBX copy
    quint64 serial = 0;   // handed back, to tell a late result from a newer one
};

struct Result
{
    TBCtx::TermBase base;
    bool written = false;
    QString error; // why the copy could not be written
    quint64 serial = 0;
};

// Any thread. Terms are stored under their "termId", as a card stores them.
Result run(const Job &job);
// The jobs in the global thread pool, results in the jobs' order; blocks, so
// call it from a thread of another pool.
QVector<Result> runAll(const QVector<Job> &jobs);

} // namespace CloudTermsTakeOver
