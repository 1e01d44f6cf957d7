#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class WatermarkMaskEdit;

// The ffmpeg and ffplay command lines of logo removal, built from the mask's
// rectangles (origin rectangles in video pixels, time slices as
// "hh:mm:ss,zzz" texts). Pure functions, so the page and the tests share them.
class WatermarkRemoveCommand
{
    Q_DECLARE_TR_FUNCTIONS(VideoWatermarkRemovePage)

public:
    WatermarkRemoveCommand() = delete;

    // The span an ffplay preview shows, in whole seconds.
    struct PreviewSpan
    {
        int startSeconds = 0;
        int lengthSeconds = 0;
    };

    // Milliseconds of a "hh:mm:ss,zzz" text; 0 for a text that does not read.
    static int sliceMs(const QString &text);
    // "between(t,S,E)" with the start truncated and the end rounded up to seconds.
    static QString betweenTerm(const QString &start, const QString &end);
    // One "delogo" element per included rectangle (every one for a picture,
    // those with a time slice for a video), joined by ",". The rectangle is
    // kept off the outer pixel rows and columns (x, y at least 1, right and
    // bottom at most size - 2), because delogo needs a pixel around it.
    static QString filterChain(const QList<WatermarkMaskEdit *> &edits, bool picture, int videoWidth, int videoHeight);
    // Five seconds before the earliest and after the latest slice, within the
    // video; the first rectangle's first slice seeds both ends, so a preview
    // whose slices all lie in later rectangles starts at 0.
    static PreviewSpan previewSpan(const QList<WatermarkMaskEdit *> &edits, bool picture, int durationMs);

    static QStringList removalArguments(const QString &input, const QString &chain, const QString &output);
    static QStringList previewArguments(const QString &input, const PreviewSpan &span, const QString &chain);

    // The input's folder, its complete base name, "_removewatermark", "." and
    // the suffix, absolute; empty for an empty input.
    static QString suggestedOutputPath(const QString &input, const QString &suffix);
    // A typed path made absolute; a relative one is taken from the folder of
    // the video (or of the working directory when the video is relative too).
    static QString resolvedPath(const QString &typed, const QString &videoPath);
};
