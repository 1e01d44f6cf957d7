#pragma once

#include "Base/SubCtx.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Reading a subtitle file into a document and writing a document back, as
// the editing page does it: whole files, UTF-8 with a byte-order mark on
// output, writes that replace the file atomically. Failures come back as a
// sentence for the user; nothing here asks or shows anything. Any thread.
class SubtitleFileIO
{
public:
    SubtitleFileIO() = delete;

    // A subtitle or text file this large is no subtitle: a 100,000-line file
    // is about 10 MB. Larger files are refused before anything reads them.
    static constexpr qint64 MaxSubtitleBytes = qint64(64) << 20;
    // Empty when the file may be opened, else the reason for the user.
    static QString checkOpenable(const QString &path);
    // Empty when the file can be read and its head is text, else the reason
    // (the system's word for a failed open or read, or "not a text file").
    // Reads at most TextCheckBytes, so it may run before any question.
    static constexpr qint64 TextCheckBytes = 64 * 1024;
    static QString checkReadableText(const QString &path);

    struct ReadResult
    {
        SubCtx::SubtitleData document;
        QList<SubCtx::ParseError> errors;
        QString codecName;      // the character set the text was decoded with
        QDateTime modifiedTime; // of the file as it was read
    };

    // Reads, decodes and parses the file with the reader its name selects.
    // An empty codec name detects the character set; a named one is decoded
    // by the toolkit or, failing that, by iconv. A translation, when given,
    // is the reader's language pair. False, with the reason, when the file
    // cannot be read, the bytes do not decode, or they are not text; the
    // document is then never a half-decoded stand-in for the file.
    static bool readSubtitle(const QString &path, const QString &codecName,
                             const SubCtx::SubtitleTranslation *translation, ReadResult &out,
                             QString *error);
    // The same for a text already decoded (the preview's).
    static bool parseSubtitle(const QString &path, const QString &text,
                              const SubCtx::SubtitleTranslation *translation, ReadResult &out,
                              QString *error);
    static bool decodeBytes(const QByteArray &bytes, const QString &codecName, QString &text,
                            QString *usedCodec, QString *error);

    // What a partly read file must tell the user: empty when the reader met
    // nothing that cost lines, else one sentence naming where it stopped or
    // what it skipped.
    static QString partialReadWarning(const QList<SubCtx::ParseError> &errors);

    // The document in its own format (or the given type when it is not
    // negative) as the page saves it: EF BB BF and the writer's UTF-8 text.
    static QByteArray subtitleBytes(const SubCtx::SubtitleData &document,
                                    const SubCtx::SubtitleTranslation &translation, int type = -1);
    // Writes the bytes in place of the file through a temporary file, so the
    // file is always either the old or the new version. False with a reason
    // ("the folder cannot be written", "the disk is full") on failure.
    static bool writeBytes(const QString &path, const QByteArray &bytes, QString *error);
    static bool writeSubtitle(const QString &path, const SubCtx::SubtitleData &document,
                              const SubCtx::SubtitleTranslation &translation, QString *error);

private:
    static bool parseSubtitle(const QString &path, const QString &text,
                              const SubCtx::SubtitleTranslation *translation, ReadResult &out, QString *error,
                              const QDateTime &modified, const QString &usedCodec);

public:
    // The backup copy kept beside a subtitle with unsaved changes.
    static QString backupPath(const QString &subtitlePath) { return subtitlePath + QStringLiteral(".~a~"); }
};
