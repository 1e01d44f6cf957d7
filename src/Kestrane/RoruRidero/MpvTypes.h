#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// Value records of the media file open in a player core. Positions inside the
// player core are seconds; these records carry what libmpv reports.
namespace Mpv {

// Callers compare the numbers: > 0 a file is loaded, < 0 idle or stopped.
enum PlayState {
    Stopped = -2, // end of file, stop, or a file that failed to open
    Idle = -1,
    Loaded = 1,
    Started = 2,
    Playing = 3,
    Paused = 4
};

struct VideoParams {
    QString codec;
    int width = 0;
    int height = 0;
    int dwidth = 0;
    int dheight = 0;
    int aspect = 0;
};

struct AudioParams {
    QString codec;
    int samplerate = 0;
    int channels = 0;
};

struct Track {
    int id = 0;
    QString type;
    int srcId = 0;
    QString title;
    QString lang;
    bool albumart : 1;
    bool isDefault : 1;
    bool external : 1;
    QString externalFilename;
    QString codec;

    Track() : albumart(false), isDefault(false), external(false) {}
};

struct Chapter {
    QString title;
    int time = 0; // seconds, truncated toward zero
};

struct FileInfo {
    QString mediaTitle;
    double length = 0; // seconds; 0 when libmpv reports no duration
    QMap<QString, QString> metadata;
    VideoParams videoParams;
    AudioParams audioParams;
    QList<Track> tracks;
    QList<Chapter> chapters;
};

} // namespace Mpv

Q_DECLARE_METATYPE(Mpv::PlayState)
Q_DECLARE_METATYPE(Mpv::VideoParams)
Q_DECLARE_METATYPE(Mpv::AudioParams)
Q_DECLARE_METATYPE(Mpv::Track)
Q_DECLARE_METATYPE(Mpv::Chapter)
Q_DECLARE_METATYPE(Mpv::FileInfo)
