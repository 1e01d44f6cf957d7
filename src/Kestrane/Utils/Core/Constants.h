#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Process-wide constants shared by every subsystem; immutable after static
// initialisation.
extern const QByteArray Utf8Bom;              // EF BB BF, written ahead of UTF-8 text files
extern const QStringList MediaFilePatterns;   // 13 audio then 36 video name patterns of the playlist
extern const QString NullDevice;              // output of ffmpeg runs that write no file
extern const QString DefaultAudioCodec;       // "aac"
