/*
 * Refills a copy of each job's base from its JSON terms and writes it to the job's path, one pool
 * task per job.
 */
#include "TermBase/CloudTermsTakeOver.h"

#include "TermBase/CloudTermBaseReply.h"
#include "TermBase/TermBaseParserBase.h"
#include "TermBase/TermBaseParserFactory.h"

#include <QtConcurrent/QtConcurrentMap>

#include <memory>

namespace CloudTermsTakeOver {

Result run(const Job &job)
{
    Result result;
    result.serial = job.serial;
    // The copy keeps the base's localId, name and languages; clearing drops just the terms, so
    // ones absent from the reply disappear.
    result.base = job.base;
    result.base.clear();
    for (const QJsonValue &term : job.terms)
        result.base.addTerm(CloudTermBaseReply::term(term.toObject()));
    std::unique_ptr<TermBaseParserBase> writer = TermBaseParserFactory::create(TBCtx::guessTermBaseType(job.copyPath));
    result.written = writer->output(result.base, job.copyPath);
    // A failed write still returns the refilled base.
    if (!result.written)
        result.error = writer->errorString();
    return result;
}

QVector<Result> runAll(const QVector<Job> &jobs)
{
    // The bases are independent of each other: one thread each.
    return QtConcurrent::blockingMapped<QVector<Result>>(jobs, &run);
}

} // namespace CloudTermsTakeOver
