#pragma once

#include <QString>
#include <QStringList>

// The highlighted-words list file: one word per line, written as UTF-8
// without a byte-order mark, CR LF between words and none after the last.
class WordsListFile
{
public:
    WordsListFile() = delete;

    // Any encoding the charset detection knows, any mix of CR and LF; runs
    // of line breaks are one separator, so a break at either end gives one
    // empty entry there. False, with the reason, when the file cannot be read.
    static bool read(const QString &path, QStringList &words, QString *error);
    static bool write(const QString &path, const QStringList &words);
};
