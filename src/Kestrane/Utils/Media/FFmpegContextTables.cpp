// The records' comparisons and the codec and container tables.
#include "Media/FFmpegContext.h"

#include <QCoreApplication>

namespace {

// A row carries no enumeration value of its own: its position is its key, because the lookups
// below index the built table with int(codec). A row inserted, removed or moved here without the
// same change in the enumeration shifts every later codec onto a wrong encoder, and the compiler
// says nothing.
struct CodecRow
{
    const char *encoder;
    // Holds the untranslated source text, since QT_TRANSLATE_NOOP just marks a literal for
    // extraction. buildCodecTable does the actual lookup, and its context "FFmpeg" has to match
    // the one in the marks or no translation is found.
    const char *displayName;
};

// Rows in enumeration order. The display names are ours to translate, yet
// they are the codecs' own names in every language.
const CodecRow videoCodecRows[] = {
    {"libx264", QT_TRANSLATE_NOOP("FFmpeg", "H264")},
    {"libx265", QT_TRANSLATE_NOOP("FFmpeg", "H265")},
    {"mpeg4", QT_TRANSLATE_NOOP("FFmpeg", "MPEG4")},
    {"libvpx", QT_TRANSLATE_NOOP("FFmpeg", "VP8")},
    {"libvpx-vp9", QT_TRANSLATE_NOOP("FFmpeg", "VP9")},
    {"huffyuv", QT_TRANSLATE_NOOP("FFmpeg", "HuffYUV")},
    {"mpeg2video", QT_TRANSLATE_NOOP("FFmpeg", "MPEG2")},
    // Flash's H.263 variant: plain "h263" refuses most frame sizes.
    {"flv", QT_TRANSLATE_NOOP("FFmpeg", "H263")},
    {"flashsv", QT_TRANSLATE_NOOP("FFmpeg", "FlashSV")},
    {"flashsv2", QT_TRANSLATE_NOOP("FFmpeg", "FlashSV2")},
    {"h263p", QT_TRANSLATE_NOOP("FFmpeg", "H263P")},
    {"mjpeg", QT_TRANSLATE_NOOP("FFmpeg", "MJPEG")},
    {"rawvideo", QT_TRANSLATE_NOOP("FFmpeg", "RawVideo")},
    {"cinepak", QT_TRANSLATE_NOOP("FFmpeg", "Cinepak")},
    {"msmpeg4", QT_TRANSLATE_NOOP("FFmpeg", "MSMPEG4")},
    {"msvideo1", QT_TRANSLATE_NOOP("FFmpeg", "MSVideo1")},
    {"libxvid", QT_TRANSLATE_NOOP("FFmpeg", "XVID")},
    {"svq1", QT_TRANSLATE_NOOP("FFmpeg", "SorensonVideo1")},
};

// Indexed by the audio enumeration in the same way, counting from zero: value 4 gives "libmp3lame"
// with "MP3".
const CodecRow audioCodecRows[] = {
    {"aac", QT_TRANSLATE_NOOP("FFmpeg", "AAC")},
    {"libvorbis", QT_TRANSLATE_NOOP("FFmpeg", "OggVorbis")},
    {"libopus", QT_TRANSLATE_NOOP("FFmpeg", "Opus")},
    {"pcm_s16le", QT_TRANSLATE_NOOP("FFmpeg", "PCM")},
    {"libmp3lame", QT_TRANSLATE_NOOP("FFmpeg", "MP3")},
    {"libtwolame", QT_TRANSLATE_NOOP("FFmpeg", "MP2")},
    {"adpcm_ms", QT_TRANSLATE_NOOP("FFmpeg", "ADPCM_MS")},
    {"pcm_alaw", QT_TRANSLATE_NOOP("FFmpeg", "PCM_ALAW")},
    {"pcm_mulaw", QT_TRANSLATE_NOOP("FFmpeg", "PCM_MULAW")},
    {"adpcm_ima_wav", QT_TRANSLATE_NOOP("FFmpeg", "ADPCM_IMA_WAV")},
    {"libopencore_amrnb", QT_TRANSLATE_NOOP("FFmpeg", "AMR_NB")},
};

// Taking the array by reference lets the compiler deduce N, so the table's length follows the
// rows. A plain pointer parameter would lose the length and the range loop would not compile.
template<std::size_t N>
QList<QPair<QString, QString>> buildCodecTable(const CodecRow (&rows)[N])
{
    QList<QPair<QString, QString>> table;
    for (const CodecRow &row : rows)
        table.append({QString::fromLatin1(row.encoder), QCoreApplication::translate("FFmpeg", row.displayName)});
    return table;
}

// Unlike a CodecRow, this row names its format and is found by searching, so its position does not
// affect the lookups by format. It does set the order that supportedMuxFormats returns.
struct MuxRow
{
    FFmpegContext::MuxFormat format;
    const char *suffix;
    // muxFormatSupportedCodecs hands both lists on as written, so their order here is the order
    // its callers receive.
    QList<FFmpegContext::VideoCodecType> video;
    QList<FFmpegContext::AudioCodecType> audio;
};

const QList<MuxRow> &muxRows()
{
    using F = FFmpegContext;
    // Built on the first call, which C++ guards against concurrent first use, and unchanged
    // afterwards. The returned reference therefore stays valid for later callers.
    static const QList<MuxRow> rows = {
        {F::Mp4, "mp4", {F::H264, F::H265, F::MPEG4}, {F::AAC}},
        {F::Webm, "webm", {F::VP8, F::VP9}, {F::OggVorbis, F::Opus}},
        {F::Mkv, "mkv", {F::H264, F::H265, F::MPEG4, F::VP8, F::VP9, F::HuffYUV},
         {F::AAC, F::PCM, F::MP3, F::Opus, F::OggVorbis}},
        {F::Mpg, "mpg", {F::MPEG2}, {F::MP2, F::MP3}},
        {F::Flv, "flv", {F::H264, F::H263, F::FlashSV, F::FlashSV2}, {F::AAC, F::PCM, F::MP3}},
        {F::F4v, "f4v", {F::H264}, {F::AAC}},
        {F::Avi, "avi",
         {F::MPEG4, F::H264, F::H263P, F::MJPEG, F::MPEG2, F::HuffYUV, F::RawVideo, F::Cinepak, F::MSMPEG4,
          F::MSVideo1, F::XVID},
         {F::PCM, F::ADPCM_MS, F::PCM_ALAW, F::PCM_MULAW, F::ADPCM_IMA_WAV, F::MP3, F::MP2}},
        {F::Mov, "mov", {F::MPEG4, F::H264, F::H263P, F::SorensonVideo1, F::MJPEG},
         {F::PCM, F::PCM_ALAW, F::PCM_MULAW, F::ADPCM_IMA_WAV, F::MP3, F::AAC, F::AMR_NB}},
        {F::Ts, "ts", {F::MPEG2, F::H264}, {F::MP2}},
    };
    return rows;
}

} // namespace

// Every setting counts even when enabled is false: two disabled watermarks with different margins
// are unequal. A field added to the struct must be added here too, or a change to it goes
// unnoticed.
bool FFmpegContext::Watermark::operator==(const Watermark &other) const
{
    return enabled == other.enabled && imageFile == other.imageFile && alignLeft == other.alignLeft
           && alignTop == other.alignTop && xMargin == other.xMargin && yMargin == other.yMargin
           && scaled == other.scaled && width == other.width && height == other.height
           && showRanges == other.showRanges;
}

bool FFmpegContext::Advertisement::operator==(const Advertisement &other) const
{
    return headVideo == other.headVideo && headVideoVolume == other.headVideoVolume
           && headSubtitle == other.headSubtitle && headSubtitleStart == other.headSubtitleStart
           && bodySubtitle == other.bodySubtitle && bodySubtitleStart == other.bodySubtitleStart
           && tailVideo == other.tailVideo && tailSubtitleStart == other.tailSubtitleStart
           && tailSubtitle == other.tailSubtitle && tailVideoVolume == other.tailVideoVolume
           && watermark == other.watermark;
}

// The probe results take part, so a record before probing differs from the same one once it is
// filled in.
bool FFmpegContext::PreparedParams::operator==(const PreparedParams &other) const
{
    return isPrepared == other.isPrepared && mediaProbed == other.mediaProbed
           && inputMediaInfos == other.inputMediaInfos
           && headAdMediaInfo == other.headAdMediaInfo && tailAdMediaInfo == other.tailAdMediaInfo
           && effectiveWatermarks == other.effectiveWatermarks;
}

// Job state is compared along with the user's settings: pass, volumeGainDb and prepared.
// FFmpegWork sets pass from 0 to 1 between the two passes, so its parameters then no longer equal
// a copy taken at the start.
bool FFmpegContext::Params::operator==(const Params &other) const
{
    return inputs == other.inputs && outputFile == other.outputFile && encodeMode == other.encodeMode
           && crf == other.crf && preset == other.preset && videoCodec == other.videoCodec
           && audioCodec == other.audioCodec && pass == other.pass && videoBitRate == other.videoBitRate
           && audioBitRate == other.audioBitRate && videoWidth == other.videoWidth
           && videoHeight == other.videoHeight && volumePercent == other.volumePercent
           && volumeGainDb == other.volumeGainDb && timeRanges == other.timeRanges && rotation == other.rotation
           && watermarks == other.watermarks && adEnabled == other.adEnabled
           && advertisement == other.advertisement && useAvs == other.useAvs && avsFile == other.avsFile
           && avsVideoFilter == other.avsVideoFilter && avsAudioFilter == other.avsAudioFilter
           && extraArguments == other.extraArguments && prepared == other.prepared;
}

QPair<QString, QString> FFmpegContext::videoCodecContext(VideoCodecType codec)
{
    // The display names are translated once, when this table is first built. A translator has to
    // be installed before that first call for its texts to appear here.
    static const QList<QPair<QString, QString>> table = buildCodecTable(videoCodecRows);
    // value() checks the index, so a number outside the table gives a pair of empty strings where
    // at() would assert. Index 4, for example, gives "libvpx-vp9" and "VP9".
    return table.value(int(codec));
}

QPair<QString, QString> FFmpegContext::audioCodecContext(AudioCodecType codec)
{
    static const QList<QPair<QString, QString>> table = buildCodecTable(audioCodecRows);
    // An index past the last row gives an empty pair here as well, so an empty encoder name means
    // the codec is unknown.
    return table.value(int(codec));
}

// The suffix comes without a dot, as in "mp4"; a caller building a file name adds it.
QString FFmpegContext::muxFileType(MuxFormat format)
{
    for (const MuxRow &row : muxRows()) {
        if (row.format == format)
            return QString::fromLatin1(row.suffix);
    }
    // A format with no row ends up here with a null string, which isEmpty() detects.
    return QString();
}

QList<FFmpegContext::MuxFormat> FFmpegContext::supportedMuxFormats()
{
    QList<MuxFormat> formats;
    // Table order is kept, from Mp4 first to Ts last.
    for (const MuxRow &row : muxRows())
        formats.append(row.format);
    return formats;
}

QPair<QList<FFmpegContext::VideoCodecType>, QList<FFmpegContext::AudioCodecType>>
FFmpegContext::muxFormatSupportedCodecs(MuxFormat format)
{
    for (const MuxRow &row : muxRows()) {
        if (row.format == format)
            return {row.video, row.audio};
    }
    // Both lists are empty for a format with no row, so a caller taking the first codec must check
    // for that.
    return {};
}

FFmpegContext::Params FFmpegContext::parseArguments(const QStringList &)
{
    return Params();
}
