/*
 * Reads a word list from a text file and writes one back.
 */
#include "WordsListFile.h"

#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"

#include <QRegularExpression>

bool WordsListFile::read(const QString &path, QStringList &words, QString *error)
{
    QString text;
    QString reason;
    TextCodecDetector::fileToString(path, text, &reason);
    // The reason text alone decides failure; `words` is then left untouched.
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    // Empty entries are kept, so an empty file gives one empty word.
    words = text.split(lineBreaks);
    return true;
}

bool WordsListFile::write(const QString &path, const QStringList &words)
{
    return FileHelper::writeToFile(path, words.join(QStringLiteral("\r\n")).toUtf8());
}
