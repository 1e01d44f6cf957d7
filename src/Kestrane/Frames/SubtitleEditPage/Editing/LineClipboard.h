#pragma once

#include "Base/SubCtx.h"

class QMimeData;

// The clipboard form of subtitle lines: a private "SubtitleDialog" stream
// that keeps every field of a line, beside the same lines as SRT text for
// other programs. Reading accepts what any program may have put there.
class LineClipboard
{
public:
    LineClipboard() = delete;

    static const char *const MimeType;

    // The caller owns the result (QClipboard::setMimeData takes it).
    static QMimeData *mimeForLines(const QList<SubCtx::SubtitleDialog> &lines);
    // The lines a clipboard content offers: the private stream when present,
    // else text read as ASS events (when it begins with "Dialogue:") or SRT.
    // A private stream that is malformed in any way gives no line at all.
    static QList<SubCtx::SubtitleDialog> linesFromMime(const QMimeData *mime);
    static bool decodeLines(const QByteArray &bytes, QList<SubCtx::SubtitleDialog> &lines);

    static void copyToClipboard(const QList<SubCtx::SubtitleDialog> &lines);
    static QList<SubCtx::SubtitleDialog> linesFromClipboard();
};
