#pragma once

#include "Base/SubCtx.h"
#include "TermBase/TBCtx.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TermBaseParserBase;

class TermBaseParserFactory
{
public:
    TermBaseParserFactory() = delete;

    // Null for a kind without a parser; the caller owns the parser.
    static std::unique_ptr<TermBaseParserBase> create(TBCtx::TermBaseType type);

    struct FileRead
    {
        bool ok = false;
        TBCtx::TermBase base;
        QString error;       // for the user, when not ok
        QStringList keptOut; // what the file holds and the base does not
    };
    // Reads a term-base file of any kind into a copy of `base` (its name and
    // languages set): a TBX for the document's pair, a workbook by the
    // columns given (empty: the default order). Any thread may call it;
    // shared, since a base of many terms is costly to copy on the GUI thread.
    static std::shared_ptr<FileRead> readFile(const QString &path, TBCtx::TermBase base,
                                              const SubCtx::SubtitleTranslation &pair,
                                              const QList<int> &xlsxColumns);
    // Why a workbook cannot be read at all, found without reading its
    // terms, or empty; for other kinds always empty. For refusing a file
    // before anything is asked about it.
    static QString quickRefusal(const QString &path);
};
