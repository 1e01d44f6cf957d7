/*
 * Loads fixture files into subtitle data and turns a model back into text, so that tests can
 * compare whole documents as strings. Reading picks the parser by file name, writing by the type
 * stored in the data.
 */
#pragma once

#include "SubtitleModelBase.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "TestSupport.h"

#include <QFile>
#include <QScopedPointer>
#include <QString>
#include <QTest>

// Fixtures of this folder, read through the parser of their suffix.
inline QString fixturePath(const QString &name)
{
    return QStringLiteral(KESTRANE_TEST_DATA "/data/") + name;
}

inline SubCtx::SubtitleData readFixture(const QString &name,
                                        const SubCtx::SubtitleTranslation &translation = {})
{
    QFile file(fixturePath(name));
    // qFatal aborts the test program, so a missing fixture cannot pass for an empty document.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open fixture %s", qPrintable(name));
    QScopedPointer<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(name));
    parser->setSubtitleTranslation(translation);
    SubCtx::SubtitleData data;
    if (!parser->parse(QString::fromUtf8(file.readAll()), data))
        qFatal("cannot read fixture %s", qPrintable(name));
    return data;
}

// The document a model holds, written in its format as a save would.
inline QString writeBack(const SubtitleModelBase &model)
{
    SubCtx::SubtitleData data;
    model.output(data);
    QScopedPointer<SubtitleParserBase> parser(SubtitleParserFactory::create(data.type));
    // Takes the language pair from the model, where readFixture() is handed it by the caller.
    parser->setSubtitleTranslation(model.textSettings().translation);
    QString text;
    parser->output(data, text);
    return text;
}
