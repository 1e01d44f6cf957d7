/*
 * Turns subtitle files into documents and back, with no state kept between calls. Reading runs a
 * refusal check on the path, loads the bytes, decodes them, rejects text with NUL characters and
 * hands the rest to the parser chosen by the file name. Writing goes the other way: a writer
 * chosen by type renders text, which becomes UTF-8 bytes and then replaces the file. Each failing
 * step returns early with a translated sentence, and the error pointer may be null throughout.
 */
#include "SubtitleFileIO.h"

#include "Core/FileHelper.h"
#include "Core/SystemReason.h"
#include "Core/TextCodecDetector.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <memory>

namespace {

// The class has no tr() of its own, so this supplies one. The context string is part of the lookup
// key: changing it would orphan existing translations of these sentences.
QString tr(const char *text)
{
    return QCoreApplication::translate("SubtitleFileIO", text);
}

} // namespace

// Text and usedCodec are set only on success, so a caller's earlier values survive a failed
// decode.
bool SubtitleFileIO::decodeBytes(const QByteArray &bytes, const QString &codecName, QString &text,
                                 QString *usedCodec, QString *error)
{
    QString decoded;
    QString codec = codecName;
    if (codecName.isEmpty()) {
        codec = TextCodecDetector::bytesToString(bytes, decoded);
        // An empty file gives the detector nothing to recognise, so a missing codec name counts as
        // failure only when there are bytes. Empty input therefore succeeds with empty text.
        if (codec.isEmpty() && !bytes.isEmpty()) {
            if (error)
                *error = tr("The character encoding of the file could not be recognised.");
            return false;
        }
    } else if (!TextCodecDetector::bytesToStringWithCodec(bytes, codecName.toLatin1(), decoded)) {
        if (error)
            *error = tr("The file cannot be read as %1.").arg(codecName);
        return false;
    }
    text = decoded;
    if (usedCodec)
        *usedCodec = codec;
    return true;
}

QString SubtitleFileIO::checkOpenable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return tr("%1 does not exist.").arg(QDir::toNativeSeparators(path));
    if (!info.isFile())
        return tr("%1 is not a file.").arg(QDir::toNativeSeparators(path));
    // A file of exactly the limit still passes. The shift rounds the shown size down to whole
    // units of 1,048,576 bytes: 70,000,000 bytes is reported as 66 MB.
    if (info.size() > MaxSubtitleBytes)
        return tr("%1 is %2 MB, too large for a subtitle or text file.")
            .arg(QDir::toNativeSeparators(path))
            .arg(info.size() >> 20);
    return QString();
}

QString SubtitleFileIO::checkReadableText(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("%1 cannot be read: %2").arg(shown, SystemReason::ofFile(file));
    const QByteArray head = file.read(TextCheckBytes);
    // An empty head is ambiguous: a failed read and an empty file both give one. Only the file's
    // error state tells them apart, and an empty file passes as text.
    if (head.isEmpty() && file.error() != QFileDevice::NoError)
        return tr("%1 cannot be read: %2").arg(shown, SystemReason::ofFile(file));
    // Most text has no NUL byte at all; a wide encoding has, and is text
    // once decoded. A cut at the end of the head costs at most one character.
    if (!head.contains('\0'))
        return QString();
    QString text;
    // In UTF-16 the letter A is the bytes 41 00, so the raw head holds a NUL but the decoded text
    // does not. A NUL that survives decoding marks binary content.
    if (!decodeBytes(head, QString(), text, nullptr, nullptr) || text.contains(QChar(0)))
        return tr("%1 is not a text file.").arg(shown);
    return QString();
}

bool SubtitleFileIO::readSubtitle(const QString &path, const QString &codecName,
                                  const SubCtx::SubtitleTranslation *translation, ReadResult &out,
                                  QString *error)
{
    const QString refusal = checkOpenable(path);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    const QFileInfo info(path);
    // Taken before the bytes are read, so a write that lands during or after the read carries a
    // later time than the recorded one and can be noticed by comparing.
    const QDateTime modified = info.lastModified();
    QByteArray bytes;
    if (!FileHelper::readWholeFile(path, bytes, error))
        return false;
    QString text;
    QString usedCodec;
    if (!decodeBytes(bytes, codecName, text, &usedCodec, error))
        return false;
    // Drops the raw bytes before parsing, so they need not stay in memory beside the text and the
    // growing document.
    bytes.clear();
    return parseSubtitle(path, text, translation, out, error, modified, usedCodec);
}

bool SubtitleFileIO::parseSubtitle(const QString &path, const QString &text,
                                   const SubCtx::SubtitleTranslation *translation, ReadResult &out, QString *error)
{
    // Without a file read here, the time is whatever the path has now and the codec name stays
    // empty.
    return parseSubtitle(path, text, translation, out, error, QFileInfo(path).lastModified(), QString());
}

bool SubtitleFileIO::parseSubtitle(const QString &path, const QString &text,
                                   const SubCtx::SubtitleTranslation *translation, ReadResult &out, QString *error,
                                   const QDateTime &modified, const QString &usedCodec)
{
    // NUL characters never stand in a subtitle or a text; a wide encoding
    // has been decoded by now, so they mean binary content.
    if (text.contains(QChar(0))) {
        if (error)
            *error = tr("The file is not a text file.");
        return false;
    }
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(SubCtx::guessSubtitleType(path)));
    // The language pair must be set before parse(), because a parser may consult it while
    // splitting lines, as the SRT one does.
    if (translation)
        parser->setSubtitleTranslation(*translation);
    // Filled locally and moved out at the end, so a rejected text leaves the caller's result
    // untouched. Parse errors do not make the call fail; they travel in the result for
    // partialReadWarning to judge.
    ReadResult result;
    parser->parse(text, result.document);
    result.errors = parser->parseErrors();
    result.codecName = usedCodec;
    result.modifiedTime = modified;
    out = std::move(result);
    return true;
}

QString SubtitleFileIO::partialReadWarning(const QList<SubCtx::ParseError> &errors)
{
    for (const SubCtx::ParseError &error : errors) {
        if (error.code == SubCtx::ParseError::XmlFault)
            return tr("The file could be read only up to a fault (%1). The lines after it were not read.")
                .arg(error.line);
    }
    for (const SubCtx::ParseError &error : errors) {
        if (error.code == SubCtx::ParseError::FieldCount)
            return tr("Events attributes error, please fix!");
    }
    return QString();
}

QByteArray SubtitleFileIO::subtitleBytes(const SubCtx::SubtitleData &document,
                                         const SubCtx::SubtitleTranslation &translation, int type)
{
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(type < 0 ? document.type : type));
    writer->setSubtitleTranslation(translation);
    QString text;
    // The writer should see a document whose type matches its own format, and the caller's is
    // const, so the type is changed on a copy.
    if (type >= 0 && type != document.type) {
        SubCtx::SubtitleData copy = document;
        copy.type = type;
        writer->output(copy, text);
    } else {
        writer->output(document, text);
    }
    // toUtf8() adds no byte-order mark, so it is prepended here. An SRT document without dialogs
    // becomes just these three bytes.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool SubtitleFileIO::writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    if (FileHelper::writeToFile(path, bytes))
        return true;
    // The cause is worked out after the failure by probing the path, and the first match wins, so
    // the order runs from missing name and folder to the general sentence.
    if (error) {
        const QFileInfo info(path);
        const QString folder = info.absolutePath();
        const QStorageInfo storage(folder);
        if (path.isEmpty())
            *error = tr("No file name was given.");
        else if (!QFileInfo(folder).isDir())
            *error = tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
        else if (storage.isValid() && storage.isReadOnly())
            *error = tr("The disk holding %1 is read-only.").arg(QDir::toNativeSeparators(folder));
        else if (storage.isValid() && storage.bytesAvailable() < bytes.size() + 4096)
            *error = tr("The disk holding %1 is full.").arg(QDir::toNativeSeparators(folder));
        else if (!QFileInfo(folder).isWritable())
            *error = tr("The folder %1 cannot be written.").arg(QDir::toNativeSeparators(folder));
        else
            *error = tr("%1 could not be written.").arg(QDir::toNativeSeparators(path));
    }
    return false;
}

bool SubtitleFileIO::writeSubtitle(const QString &path, const SubCtx::SubtitleData &document,
                                   const SubCtx::SubtitleTranslation &translation, QString *error)
{
    return writeBytes(path, subtitleBytes(document, translation), error);
}
