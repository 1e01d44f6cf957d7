#pragma once

// Streams of a finished output as ffprobe lists them, and drops sent to a
// window as the desktop sends them, for the joining tools' tests.

#include "../../../Utils/Media/EncoderTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

struct ProbedStream
{
    QString type;       // "video", "audio", "subtitle"
    double startSeconds = 0;
    QString codec;
};

inline QList<ProbedStream> probeStreams(const QString &path)
{
    QList<ProbedStream> streams;
    const ToolRun run = runTool(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("quiet"),
                                                            QStringLiteral("-of"), QStringLiteral("json"),
                                                            QStringLiteral("-show_streams"), path});
    const QJsonArray list = QJsonDocument::fromJson(run.output).object().value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject stream = value.toObject();
        streams.append({stream.value(QStringLiteral("codec_type")).toString(),
                        stream.value(QStringLiteral("start_time")).toString().toDouble(),
                        stream.value(QStringLiteral("codec_name")).toString()});
    }
    return streams;
}

inline int streamCount(const QList<ProbedStream> &streams, const QString &type)
{
    int count = 0;
    for (const ProbedStream &stream : streams)
        count += stream.type == type ? 1 : 0;
    return count;
}

// Drops the files on the widget: enter, then drop, as a drag ends.
inline void dropFiles(QWidget *widget, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint centre = widget->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}
