/*
 * Turns mask rectangles and their time slices into argument lists for ffmpeg and ffplay. Slice
 * texts pass through sliceMs and are widened to whole seconds, both for the enable terms of
 * filterChain and for previewSpan, so the two agree on when a slice runs. The chain and the span
 * are then handed to removalArguments or previewArguments. The path helpers are independent of
 * this and only work out where the output goes.
 */
#include "WatermarkRemoveCommand.h"

#include "WatermarkMaskEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace {

const QString SliceFormat = QStringLiteral("hh:mm:ss,zzz");

bool included(const WatermarkMaskEdit *edit, bool picture)
{
    return picture || edit->getTimeSliceCount() > 0;
}

int secondsDown(int ms)
{
    return ms / 1000;
}

// Adding 999 before the int division rounds up: 3200 gives 4, while 3000 stays 3.
int secondsUp(int ms)
{
    return (ms + 999) / 1000;
}

} // namespace

int WatermarkRemoveCommand::sliceMs(const QString &text)
{
    const QTime time = QTime::fromString(text, SliceFormat);
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

// "00:00:01,500" to "00:00:03,200" gives "between(t,1,4)", so the widened span still covers the
// whole slice.
QString WatermarkRemoveCommand::betweenTerm(const QString &start, const QString &end)
{
    return QStringLiteral("between(t,%1,%2)").arg(secondsDown(sliceMs(start))).arg(secondsUp(sliceMs(end)));
}

QString WatermarkRemoveCommand::filterChain(const QList<WatermarkMaskEdit *> &edits, bool picture, int videoWidth,
                                            int videoHeight)
{
    QStringList elements;
    for (const WatermarkMaskEdit *edit : edits) {
        // A video rectangle without slices is left out, which also avoids an empty enable
        // expression. When no rectangle is included, the result is an empty string.
        if (!included(edit, picture))
            continue;
        const QRect origin = edit->getOriginRect();
        // The limits are applied to the inclusive sides, and the size is derived afterwards with +
        // 1. A rectangle over the full width of a 1920 pixel video (0 to 1919) becomes x 1, right
        // 1918 and w 1918.
        const int x = qMax(origin.left(), 1);
        const int y = qMax(origin.top(), 1);
        const int right = qMin(origin.right(), videoWidth - 2);
        const int bottom = qMin(origin.bottom(), videoHeight - 2);
        QString element = QStringLiteral("delogo=x=%1:y=%2:w=%3:h=%4")
                              .arg(x)
                              .arg(y)
                              .arg(right - x + 1)
                              .arg(bottom - y + 1);
        // Each between term is 1 inside its span and 0 outside, so the sum is non-zero while at
        // least one slice runs. The single quotes keep the commas inside between from being read
        // as separators of the filter chain.
        if (!picture) {
            QStringList terms;
            for (const auto &slice : edit->timeSlices())
                terms << betweenTerm(slice.first, slice.second);
            element += QStringLiteral(":enable='") + terms.join(QLatin1Char('+')) + QLatin1Char('\'');
        }
        elements << element;
    }
    return elements.join(QLatin1Char(','));
}

WatermarkRemoveCommand::PreviewSpan WatermarkRemoveCommand::previewSpan(const QList<WatermarkMaskEdit *> &edits,
                                                                        bool picture, int durationMs)
{
    int first = 0;
    int last = 0;
    if (!picture) {
        for (int i = 0; i < edits.size(); ++i) {
            const WatermarkMaskEdit *edit = edits.at(i);
            const auto slices = edit->timeSlices();
            for (int j = 0; j < slices.size(); ++j) {
                const int start = secondsDown(sliceMs(slices.at(j).first));
                const int end = secondsUp(sliceMs(slices.at(j).second));
                if (i == 0 && j == 0) {
                    first = start;
                    last = end;
                } else {
                    first = qMin(first, start);
                    last = qMax(last, end);
                }
            }
        }
    }
    PreviewSpan span;
    // One slice from 12.5 to 20.2 seconds in a 60 second video gives first 12 and last 21, so the
    // preview starts at 7, ends at 26 and lasts 19. For a picture both stay 0 and the span covers
    // at most five seconds.
    span.startSeconds = qMax(first - 5, 0);
    const int end = qMin(last + 5, secondsUp(durationMs));
    span.lengthSeconds = end - span.startSeconds;
    return span;
}

QStringList WatermarkRemoveCommand::removalArguments(const QString &input, const QString &chain, const QString &output)
{
    // Each list item reaches the program as one argument, so blanks in paths and the quotes in the
    // chain need no shell quoting. Audio is copied unchanged, and -y overwrites an existing output
    // without asking.
    return {QStringLiteral("-i"),   input,           QStringLiteral("-vf"), chain, QStringLiteral("-c:a"),
            QStringLiteral("copy"), QStringLiteral("-y"), output};
}

QStringList WatermarkRemoveCommand::previewArguments(const QString &input, const PreviewSpan &span,
                                                     const QString &chain)
{
    return {QStringLiteral("-i"), input, QStringLiteral("-ss"), QString::number(span.startSeconds),
            QStringLiteral("-t"), QString::number(span.lengthSeconds), QStringLiteral("-vf"), chain};
}

QString WatermarkRemoveCommand::suggestedOutputPath(const QString &input, const QString &suffix)
{
    if (input.isEmpty())
        return QString();
    const QFileInfo info(input);
    // The tag goes through tr, so the proposed name can differ with the interface language.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + tr("_removewatermark")
           + QLatin1Char('.') + suffix;
}

QString WatermarkRemoveCommand::resolvedPath(const QString &typed, const QString &videoPath)
{
    // An empty text stays empty; resolved like a relative path it would turn into the base folder.
    // With the video "/v/in.mp4", "out/../a.mp4" becomes "/v/a.mp4".
    if (typed.isEmpty() || QDir::isAbsolutePath(typed))
        return typed.isEmpty() ? typed : QDir::cleanPath(typed);
    const QString base = videoPath.isEmpty() ? QDir::currentPath() : QFileInfo(videoPath).absolutePath();
    return QDir::cleanPath(QDir(base).absoluteFilePath(typed));
}
