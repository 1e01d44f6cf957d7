#pragma once

#include "Core/MediaTool.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// One encoding job as a value record, the codec and container tables, and
// the static operations that turn a job into an ffmpeg argument list or an
// AviSynth script. No instances and no state of its own.
//
// Times are milliseconds, bit rates bit/s, sizes pixels. The generators never
// change the record they are given: they prepare a private copy. Preparation
// probes every input with ffprobe synchronously, so callers on the GUI
// thread run the generators in the thread pool.
class FFmpegContext
{
public:
    FFmpegContext() = delete;

    enum EncodeMode { Gpu = 0, Abr = 1, Crf = 2, TwoPass = 3 };
    enum VideoCodecType {
        H264 = 0,
        H265 = 1,
        MPEG4 = 2,
        VP8 = 3,
        VP9 = 4,
        HuffYUV = 5,
        MPEG2 = 6,
        H263 = 7,
        FlashSV = 8,
        FlashSV2 = 9,
        H263P = 10,
        MJPEG = 11,
        RawVideo = 12,
        Cinepak = 13,
        MSMPEG4 = 14,
        MSVideo1 = 15,
        XVID = 16,
        SorensonVideo1 = 17
    };
    enum AudioCodecType {
        AAC = 0,
        OggVorbis = 1,
        Opus = 2,
        PCM = 3,
        MP3 = 4,
        MP2 = 5,
        ADPCM_MS = 6,
        PCM_ALAW = 7,
        PCM_MULAW = 8,
        ADPCM_IMA_WAV = 9,
        AMR_NB = 10
    };
    enum MuxFormat { Mp4 = 0, Webm = 1, Mkv = 2, Mpg = 3, Flv = 4, F4v = 5, Avi = 6, Mov = 7, Ts = 8 };
    enum AvsFilter { FFmpegSource = 0, LSMASHSource = 1 };

    using TimeRange = QPair<int, int>; // (start, end) ms; an end of -1 runs to the end
    using MediaInfo = QMap<MediaTool::KnownAttribute, QVariant>;

    // One overlay picture. A GIF is animated and looped.
    struct Watermark
    {
        bool enabled = false;
        QString imageFile;
        bool alignLeft = true; // xMargin counts from the left edge, else from the right
        bool alignTop = true;  // yMargin counts from the top edge, else from the bottom
        int xMargin = -1;
        int yMargin = -1;
        bool scaled = false; // shown at width x height, else at its own size
        int width = -1;
        int height = -1;
        QList<TimeRange> showRanges; // empty: shown all the time

        bool operator==(const Watermark &other) const;
        bool operator!=(const Watermark &other) const { return !(*this == other); }
    };

    // Head and tail videos with their subtitles (AviSynth path only) and an
    // extra overlay picture (both paths).
    struct Advertisement
    {
        QString headVideo;
        int headVideoVolume = -1; // percent; -1 leaves it
        QString headSubtitle;
        int headSubtitleStart = 0; // ms shift of headSubtitle
        QString bodySubtitle;
        int bodySubtitleStart = 0;
        QString tailVideo;
        int tailSubtitleStart = 0;
        QString tailSubtitle;
        int tailVideoVolume = -1;
        Watermark watermark; // used only when enabled

        bool operator==(const Advertisement &other) const;
        bool operator!=(const Advertisement &other) const { return !(*this == other); }
    };

    // What prepare works out once per job.
    struct PreparedParams
    {
        bool isPrepared = false;
        bool mediaProbed = false;         // the summaries below are filled; prepare probes no more
        QList<MediaInfo> inputMediaInfos; // one per entry of Params::inputs
        MediaInfo headAdMediaInfo;
        MediaInfo tailAdMediaInfo;
        QList<Watermark> effectiveWatermarks; // the job's, then the advertisement's

        bool operator==(const PreparedParams &other) const;
        bool operator!=(const PreparedParams &other) const { return !(*this == other); }
    };

    struct Params
    {
        QList<QPair<QString, QString>> inputs; // (video, subtitle burnt into it or empty), in playing order
        QString outputFile;                    // its suffix chooses the container
        int encodeMode = Abr;                  // EncodeMode
        int crf = 23;
        QString preset;
        int videoCodec = H264; // VideoCodecType
        int audioCodec = AAC;  // AudioCodecType
        int pass = 0;          // TwoPass: 0 while building the first pass, 1 for the second
        int videoBitRate = -1; // bit/s; not above 0: not given
        int audioBitRate = -1;
        int videoWidth = -1;
        int videoHeight = -1;
        int volumePercent = -1; // loudness target 0..100; -1 leaves the volume
        float volumeGainDb = 0;
        QList<TimeRange> timeRanges; // parts of the joined input to keep; empty: all
        int rotation = 0;            // quarter turns clockwise
        QList<Watermark> watermarks;
        bool adEnabled = false;
        Advertisement advertisement;
        bool useAvs = false;
        QString avsFile;
        int avsVideoFilter = FFmpegSource; // AvsFilter
        int avsAudioFilter = LSMASHSource;
        QStringList extraArguments; // one element per word
        PreparedParams prepared;

        bool operator==(const Params &other) const;
        bool operator!=(const Params &other) const { return !(*this == other); }
    };

    // One hardware encoder candidate.
    struct HWCodec
    {
        int codec = H264; // VideoCodecType served
        QString encoder;

        bool operator==(const HWCodec &other) const { return codec == other.codec && encoder == other.encoder; }
    };

    // Tables, built on first use (display names in the language active then).
    // A value outside its enumeration gives empty results.
    static QPair<QString, QString> videoCodecContext(VideoCodecType codec); // (encoder, display name)
    static QPair<QString, QString> audioCodecContext(AudioCodecType codec);
    static QString muxFileType(MuxFormat format); // suffix without dot
    static QList<MuxFormat> supportedMuxFormats();
    static QPair<QList<VideoCodecType>, QList<AudioCodecType>> muxFormatSupportedCodecs(MuxFormat format);

    // Text form "hh:mm:ss,zzz-hh:mm:ss,zzz;..."; an end of -1 is written empty.
    static void parseTimeRanges(const QString &text, QList<TimeRange> &ranges);
    static QString timeRangesToString(const QList<TimeRange> &ranges);

    // Expected output duration in ms; probes the files (blocking) unless the
    // record is prepared, whose summaries it then reads.
    static int calDuration(const Params &params);
    static int calDuration(const QStringList &arguments);

    // A UTF-8 copy (with a byte-order mark) of the subtitle in the cache
    // folder, shifted by offsetMs. Returns the copy's path, or empty text and
    // the reason, naming the user's file, in *error.
    static QString relocateSubtitle(const QString &path, int offsetMs, QString *error = nullptr);
    // A new braced UUID, "." and the suffix of path.
    static QString uuidFileName(const QString &path);

    // Fills params.prepared once and points subtitles and pictures at cache
    // copies. False, with the reason naming the user's file, when a subtitle
    // cannot be read or a picture cannot be copied; params is then not marked
    // prepared.
    static bool prepare(Params &params, QString *error = nullptr);
    // Fills the media summaries of params.prepared unless they are there
    // already (prepared or probed): each distinct file is probed once, several
    // side by side in the thread pool. Blocks while ffprobe runs.
    static void probeMedia(Params &params);
    // The name a probe is made and kept under: one file named twice, however
    // spelt, is one probe.
    static QString probeKey(const QString &video);

    // The arguments of one ffmpeg run (program excluded). Empty, with the
    // reason in *error, when the job cannot run. A TwoPass job at pass 0
    // gives the statistics pass ("-f null" to /dev/null), at pass 1 the
    // encode. An open range end keeps the rest of the joined input; joined
    // inputs without sound get silence of their length; "-deinterlace" among
    // the extra arguments becomes a yadif filter. Paths go to ffmpeg as given:
    // a "\" is part of a file name here.
    static QStringList generateArguments(const Params &params, QString *error = nullptr);
    // The AviSynth script's text. Empty, with the reason in *error, when a
    // file name cannot be written into a script or preparation fails.
    static QString generateAvs(const Params &params, QString *error = nullptr);
    // Whether the job goes through AviSynth (useAvs, or a first input that is
    // a script); such a job needs an ffmpeg with the avisynth demuxer.
    static bool needsAviSynth(const Params &params);

    // A file name as it goes between the single quotes of a filter's
    // arguments, "subtitles='RESULT:charenc=UTF-8'": every character the
    // graph or the option parser would take ("'", "=", ":", ",", "[", "]",
    // ";", "\") reaches the filter as part of the name.
    static QString escapeFilterPath(const QString &path);
    // "[name]" to "name"; anything else unchanged.
    static QString filterLabelName(const QString &label);
    // "between(t,S,E)" per range joined with "+" (seconds); an open end gives "gte(t,S)".
    static QString rangesToEnableExpression(const QList<TimeRange> &ranges);

    // A default record; nothing reads an argument list back into a job.
    static Params parseArguments(const QStringList &arguments);
};

Q_DECLARE_METATYPE(FFmpegContext::Params)
