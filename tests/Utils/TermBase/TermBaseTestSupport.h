#pragma once

#include "TermBase/TBCtx.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes a file for a test; a failed write stops the test run.
inline QString writeTermFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline TBCtx::Term makeTerm(const QString &original, const QString &translation, int id = -1)
{
    TBCtx::Term term;
    term.id = id;
    term.original = original;
    term.translation = translation;
    return term;
}

// "original=translation" pairs of a base, in its order, for QCOMPARE.
inline QStringList termPairs(const TBCtx::TermBase &base)
{
    QStringList pairs;
    for (const TBCtx::Term &term : base.termList())
        pairs << term.original + QLatin1Char('=') + term.translation;
    return pairs;
}
