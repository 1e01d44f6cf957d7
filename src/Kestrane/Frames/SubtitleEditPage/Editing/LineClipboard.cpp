#include "LineClipboard.h"

#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QMimeData>
#include <memory>

namespace {

// The smallest stream form of a line: start, end, two empty strings, an
// empty map and the tag, four bytes each. A count promising more lines than
// the bytes can hold is refused before anything is read.
constexpr int MinimumLineBytes = 6 * 4;
// No copy from this program comes near it; larger payloads are not read.
constexpr int MaximumPayloadBytes = 256 << 20;

} // namespace

const char *const LineClipboard::MimeType = "SubtitleDialog";

QMimeData *LineClipboard::mimeForLines(const QList<SubCtx::SubtitleDialog> &lines)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(lines.size());
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    for (const SubCtx::SubtitleDialog &line : lines) {
        stream << line;
        document.dialogs.append(line);
    }
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(SubCtx::Srt));
    QString text;
    writer->output(document, text);

    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(MimeType), bytes);
    mime->setText(text);
    return mime;
}

bool LineClipboard::decodeLines(const QByteArray &bytes, QList<SubCtx::SubtitleDialog> &lines)
{
    lines.clear();
    if (bytes.size() > MaximumPayloadBytes)
        return false;
    QDataStream stream(bytes);
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count <= 0 || count > (bytes.size() - 4) / MinimumLineBytes)
        return false;
    QList<SubCtx::SubtitleDialog> read;
    read.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        stream >> line;
        if (stream.status() != QDataStream::Ok)
            return false;
        read.append(line);
    }
    lines = read;
    return true;
}

QList<SubCtx::SubtitleDialog> LineClipboard::linesFromMime(const QMimeData *mime)
{
    QList<SubCtx::SubtitleDialog> lines;
    if (!mime)
        return lines;
    const QString type = QString::fromLatin1(MimeType);
    if (mime->hasFormat(type)) {
        // Another program may put anything under the name: a payload that
        // does not read cleanly pastes nothing rather than a guess.
        decodeLines(mime->data(type), lines);
        return lines;
    }
    if (mime->hasText()) {
        const QString text = mime->text();
        const bool assEvents = text.startsWith(QLatin1String("Dialogue:"));
        std::unique_ptr<SubtitleParserBase> reader(
            SubtitleParserFactory::create(assEvents ? SubCtx::Ass : SubCtx::Srt));
        reader->parseDialogs(text, lines);
    }
    return lines;
}

void LineClipboard::copyToClipboard(const QList<SubCtx::SubtitleDialog> &lines)
{
    if (lines.isEmpty())
        return;
    QApplication::clipboard()->setMimeData(mimeForLines(lines), QClipboard::Clipboard);
}

QList<SubCtx::SubtitleDialog> LineClipboard::linesFromClipboard()
{
    return linesFromMime(QApplication::clipboard()->mimeData(QClipboard::Clipboard));
}
