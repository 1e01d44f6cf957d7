/*
 * Defines the shared constants during static initialisation, so static initialisers in other
 * source files must not rely on them being ready.
 */
#include "Constants.h"

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Each pattern covers the whole suffix, so related types need their own entries: "a.m2ts" matches
// "*.m2ts" but not "*.ts". The header states how many audio and video entries there are; keep it
// in step when adding one.
const QStringList MediaFilePatterns = {
    // audio
    QStringLiteral("*.mp3"), QStringLiteral("*.ogg"), QStringLiteral("*.wav"), QStringLiteral("*.wma"),
    QStringLiteral("*.m4a"), QStringLiteral("*.aac"), QStringLiteral("*.ac3"), QStringLiteral("*.ape"),
    QStringLiteral("*.flac"), QStringLiteral("*.ra"), QStringLiteral("*.mka"), QStringLiteral("*.dts"),
    QStringLiteral("*.opus"),
    // video
    QStringLiteral("*.avi"), QStringLiteral("*.divx"), QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"),
    QStringLiteral("*.m1v"), QStringLiteral("*.m2v"), QStringLiteral("*.mpv"), QStringLiteral("*.dv"),
    QStringLiteral("*.3gp"), QStringLiteral("*.mov"), QStringLiteral("*.mp4"), QStringLiteral("*.m4v"),
    QStringLiteral("*.mqv"), QStringLiteral("*.dat"), QStringLiteral("*.vcd"), QStringLiteral("*.ogm"),
    QStringLiteral("*.ogv"), QStringLiteral("*.asf"), QStringLiteral("*.wmv"), QStringLiteral("*.vob"),
    QStringLiteral("*.mkv"), QStringLiteral("*.ram"), QStringLiteral("*.flv"), QStringLiteral("*.rm"),
    QStringLiteral("*.ts"), QStringLiteral("*.rmvb"), QStringLiteral("*.dvr-ms"), QStringLiteral("*.m2t"),
    QStringLiteral("*.m2ts"), QStringLiteral("*.rec"), QStringLiteral("*.f4v"), QStringLiteral("*.hdmov"),
    QStringLiteral("*.webm"), QStringLiteral("*.vp8"), QStringLiteral("*.letv"), QStringLiteral("*.hlv"),
};

// A Unix path without a suffix: ffmpeg cannot infer an output format from it, so such runs must
// name one.
const QString NullDevice = QStringLiteral("/dev/null");
const QString DefaultAudioCodec = QStringLiteral("aac");
