/*
 * Finds the streams of a media file with ffprobe and builds the ffmpeg arguments that write chosen
 * streams into files of their own. Data travels as text: ffprobe's JSON becomes string fields, a
 * stream's fields become a one-line label, and a label is parsed back into a record with the
 * stream's index, kind and file extension. The label's writer and its parser must therefore agree
 * on separators and field order. Failures come back as codes inside the returned values. Probing
 * blocks the calling thread, while the ffmpeg arguments are only built here, not run. Calls share
 * nothing but a constant table.
 */
#include "StreamExtraction.h"

#include "Core/ProgramLocator.h"
#include "Media/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <limits>

namespace StreamExtraction {

namespace {

// A JSON member as text the way a variant converts: strings unchanged,
// numbers in their shortest form, booleans as words, the rest empty.
QString memberText(const QJsonValue &value)
{
    // ffprobe writes a stream's index as a JSON number, so 1 has to become "1" here before it can
    // stand in a label.
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return value.toVariant().toString();
    // Nested objects such as "tags" land here too: their key stays in the fields with an empty
    // text.
    default:
        return QString();
    }
}

// Flattens one level only. What lies inside a nested object is lost, which is why parseProbe()
// fetches the language tag separately.
Fields fieldsOf(const QJsonObject &object)
{
    Fields fields;
    for (auto it = object.begin(); it != object.end(); ++it)
        fields.insert(it.key(), memberText(it.value()));
    return fields;
}

// The letter ffmpeg takes after "-c:" for this kind of stream. An empty result, as for "data" or
// "attachment", makes arguments() leave the stream out.
QString specifierOf(const QString &type)
{
    if (type == QLatin1String("video"))
        return QStringLiteral("v");
    if (type == QLatin1String("audio"))
        return QStringLiteral("a");
    if (type == QLatin1String("subtitle"))
        return QStringLiteral("s");
    return QString();
}

} // namespace

// Works on the text alone, so it needs neither a file nor ffprobe. Without at least one stream it
// returns a Probe as newly made, its failure untouched.
Probe parseProbe(const QString &json)
{
    Probe probe;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Broken or empty text gives a null document, which is no object either, so parse errors leave
    // here as well.
    if (!document.isObject())
        return probe;
    const QJsonObject root = document.object();
    // toArray() gives an empty array when the member is missing or of another type, so "{ }" ends
    // at the next check.
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    if (streams.isEmpty())
        return probe;
    // Set only once a stream is known to exist; moved further up, it would report success for text
    // without streams.
    probe.failure = Probe::None;
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        // An entry that is no object gives empty fields but is still appended, so positions in the
        // list match those in the JSON array.
        Fields fields = fieldsOf(stream);
        const QJsonObject tags = stream.value(QLatin1String("tags")).toObject();
        // Stored under the key that streamLabel() reads. Without this check an untagged stream
        // would get the key with an empty text, since memberText() turns an undefined value into
        // one.
        if (tags.contains(QLatin1String("language")))
            fields.insert(QStringLiteral("TAG:language"), memberText(tags.value(QLatin1String("language"))));
        probe.streams.append(fields);
    }
    // A missing "format" gives empty fields; the duration then fails to convert and durationMs
    // stays as it was.
    probe.format = fieldsOf(root.value(QLatin1String("format")).toObject());
    bool ok = false;
    const double seconds = probe.format.value(QStringLiteral("duration")).toDouble(&ok);
    if (ok && seconds > 0 && seconds * 1000.0 < double(std::numeric_limits<int>::max()))
        probe.durationMs = int(seconds * 1000.0);
    return probe;
}

// Blocks without handling events for up to 30 seconds, and up to 3 more while a killed ffprobe is
// awaited, so a caller on the GUI thread would freeze the window for that time. The path is
// checked first, so that a wrong path is told apart from a failing ffprobe.
Probe probeFile(const QString &path)
{
    Probe probe;
    const QFileInfo info(path);
    // exists() follows symbolic links, so a link whose target is gone counts as missing.
    if (!info.exists()) {
        probe.failure = Probe::Missing;
        return probe;
    }
    if (!info.isFile()) {
        probe.failure = Probe::NotAFile;
        return probe;
    }
    // Absolute, so that a name beginning with "-" is not read as an option.
    const ProcessRunner::Outcome outcome = ProcessRunner::runAndWait(
        ProgramLocator::find(QStringLiteral("ffprobe")),
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
         QStringLiteral("-show_streams"), QStringLiteral("-show_format"), info.absoluteFilePath()},
        QProcessEnvironment::systemEnvironment(), 30000, 30000);
    // Must come before the time check: a failed start also leaves finishedInTime false and would
    // otherwise be reported as a timeout.
    if (!outcome.started) {
        probe.failure = Probe::NotStarted;
        return probe;
    }
    // runAndWait() empties the output when it kills the program, so half-written JSON does not
    // reach the parser.
    if (!outcome.finishedInTime) {
        probe.failure = Probe::TimedOut;
        return probe;
    }
    // The exit code says nothing more: a file that is no media gives "{ }"
    // and 1, a damaged one may give its streams and 1.
    return parseProbe(QString::fromUtf8(outcome.standardOutput));
}

// Index 1, "eng", "audio" and "aac" give "Stream:#1:(eng):audio:aac"; an absent field leaves its
// place empty but keeps its separators. parseLabel() relies on the index coming first after "#"
// and on type and codec coming last. All texts go into one arg() call, so a "%1" inside a tag is
// not replaced again.
QString streamLabel(const Fields &stream)
{
    return QStringLiteral("Stream:#%1:(%2):%3:%4")
        .arg(stream.value(QStringLiteral("index")), stream.value(QStringLiteral("TAG:language")),
             stream.value(QStringLiteral("codec_type")), stream.value(QStringLiteral("codec_name")));
}

// Maps a format or codec name, case-sensitively, to a comma-separated list of extensions.
// parseLabel() uses only the first of them, so the order within a value decides the file name. An
// empty value acts there like a missing key: the name itself becomes the extension.
const QMap<QString, QString> &formatMap()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. If a key is ever repeated, the later entry wins.
    static const QMap<QString, QString> table{
        // Containers named after their extension.
        {QStringLiteral("ac3"), QStringLiteral("ac3")},
        {QStringLiteral("adx"), QStringLiteral("adx")},
        {QStringLiteral("amr"), QStringLiteral("amr")},
        {QStringLiteral("apng"), QStringLiteral("apng")},
        {QStringLiteral("ast"), QStringLiteral("ast")},
        {QStringLiteral("au"), QStringLiteral("au")},
        {QStringLiteral("avi"), QStringLiteral("avi")},
        {QStringLiteral("bit"), QStringLiteral("bit")},
        {QStringLiteral("caf"), QStringLiteral("caf")},
        {QStringLiteral("dts"), QStringLiteral("dts")},
        {QStringLiteral("dv"), QStringLiteral("dv")},
        {QStringLiteral("eac3"), QStringLiteral("eac3")},
        {QStringLiteral("f4v"), QStringLiteral("f4v")},
        {QStringLiteral("ffm"), QStringLiteral("ffm")},
        {QStringLiteral("fits"), QStringLiteral("fits")},
        {QStringLiteral("flac"), QStringLiteral("flac")},
        {QStringLiteral("flv"), QStringLiteral("flv")},
        {QStringLiteral("g722"), QStringLiteral("g722")},
        {QStringLiteral("gif"), QStringLiteral("gif")},
        {QStringLiteral("gsm"), QStringLiteral("gsm")},
        {QStringLiteral("gxf"), QStringLiteral("gxf")},
        {QStringLiteral("h261"), QStringLiteral("h261")},
        {QStringLiteral("h263"), QStringLiteral("h263")},
        {QStringLiteral("ico"), QStringLiteral("ico")},
        {QStringLiteral("ivf"), QStringLiteral("ivf")},
        {QStringLiteral("lrc"), QStringLiteral("lrc")},
        {QStringLiteral("m4v"), QStringLiteral("m4v")},
        {QStringLiteral("mlp"), QStringLiteral("mlp")},
        {QStringLiteral("mmf"), QStringLiteral("mmf")},
        {QStringLiteral("mov"), QStringLiteral("mov")},
        {QStringLiteral("mp3"), QStringLiteral("mp3")},
        {QStringLiteral("mp4"), QStringLiteral("mp4")},
        {QStringLiteral("dvd"), QStringLiteral("dvd")},
        {QStringLiteral("vob"), QStringLiteral("vob")},
        {QStringLiteral("mxf"), QStringLiteral("mxf")},
        {QStringLiteral("nut"), QStringLiteral("nut")},
        {QStringLiteral("oga"), QStringLiteral("oga")},
        {QStringLiteral("ogg"), QStringLiteral("ogg")},
        {QStringLiteral("ogv"), QStringLiteral("ogv")},
        {QStringLiteral("oma"), QStringLiteral("oma")},
        {QStringLiteral("opus"), QStringLiteral("opus")},
        {QStringLiteral("roq"), QStringLiteral("roq")},
        {QStringLiteral("rso"), QStringLiteral("rso")},
        {QStringLiteral("scc"), QStringLiteral("scc")},
        {QStringLiteral("sox"), QStringLiteral("sox")},
        {QStringLiteral("spx"), QStringLiteral("spx")},
        {QStringLiteral("spdif"), QStringLiteral("spdif")},
        {QStringLiteral("srt"), QStringLiteral("srt")},
        {QStringLiteral("sup"), QStringLiteral("sup")},
        {QStringLiteral("swf"), QStringLiteral("swf")},
        {QStringLiteral("3g2"), QStringLiteral("3g2")},
        {QStringLiteral("3gp"), QStringLiteral("3gp")},
        {QStringLiteral("tta"), QStringLiteral("tta")},
        {QStringLiteral("vc1"), QStringLiteral("vc1")},
        {QStringLiteral("voc"), QStringLiteral("voc")},
        {QStringLiteral("w64"), QStringLiteral("w64")},
        {QStringLiteral("wav"), QStringLiteral("wav")},
        {QStringLiteral("webm"), QStringLiteral("webm")},
        {QStringLiteral("webp"), QStringLiteral("webp")},
        {QStringLiteral("wtv"), QStringLiteral("wtv")},
        {QStringLiteral("wv"), QStringLiteral("wv")},
        // Formats that write no file of their own kind.
        {QStringLiteral("avm2"), QString()},
        {QStringLiteral("crc"), QString()},
        {QStringLiteral("dash"), QString()},
        {QStringLiteral("data"), QString()},
        {QStringLiteral("fifo"), QString()},
        {QStringLiteral("framecrc"), QString()},
        {QStringLiteral("framehash"), QString()},
        {QStringLiteral("framemd5"), QString()},
        {QStringLiteral("g726"), QString()},
        {QStringLiteral("g726le"), QString()},
        {QStringLiteral("hash"), QString()},
        {QStringLiteral("hds"), QString()},
        {QStringLiteral("image2pipe"), QString()},
        {QStringLiteral("md5"), QString()},
        {QStringLiteral("vcd"), QString()},
        {QStringLiteral("mxf_d10"), QString()},
        {QStringLiteral("null"), QString()},
        {QStringLiteral("f64be"), QString()},
        {QStringLiteral("f64le"), QString()},
        {QStringLiteral("f32be"), QString()},
        {QStringLiteral("f32le"), QString()},
        {QStringLiteral("s32be"), QString()},
        {QStringLiteral("s32le"), QString()},
        {QStringLiteral("s24be"), QString()},
        {QStringLiteral("s24le"), QString()},
        {QStringLiteral("s16be"), QString()},
        {QStringLiteral("u32be"), QString()},
        {QStringLiteral("u32le"), QString()},
        {QStringLiteral("u24be"), QString()},
        {QStringLiteral("u24le"), QString()},
        {QStringLiteral("u16be"), QString()},
        {QStringLiteral("rtp"), QString()},
        {QStringLiteral("rtp_mpegts"), QString()},
        {QStringLiteral("rtsp"), QString()},
        {QStringLiteral("sap"), QString()},
        {QStringLiteral("segment"), QString()},
        {QStringLiteral("stream_segment,ssegment"), QString()},
        {QStringLiteral("singlejpeg"), QString()},
        {QStringLiteral("smjpeg"), QString()},
        {QStringLiteral("smoothstreaming"), QString()},
        {QStringLiteral("tee"), QString()},
        {QStringLiteral("mkvtimestamp_v2"), QString()},
        {QStringLiteral("uncodedframecrc"), QString()},
        // Everything else, codec names last; "matroska" ends as audio-only "mka".
        {QStringLiteral("a64"), QStringLiteral("a64, A64")},
        {QStringLiteral("adts"), QStringLiteral("aac,adts")},
        {QStringLiteral("aiff"), QStringLiteral("aif,aiff,afc,aifc")},
        {QStringLiteral("asf"), QStringLiteral("asf,wmv,wma")},
        {QStringLiteral("ass"), QStringLiteral("ass,ssa")},
        {QStringLiteral("asf_stream"), QStringLiteral("asf,wmv,wma")},
        {QStringLiteral("cavsvideo"), QStringLiteral("cavs")},
        {QStringLiteral("daud"), QStringLiteral("302")},
        {QStringLiteral("dirac"), QStringLiteral("drc,vc2")},
        {QStringLiteral("dnxhd"), QStringLiteral("dnxhd,dnxhr")},
        {QStringLiteral("ffmetadata"), QStringLiteral("ffmeta")},
        {QStringLiteral("filmstrip"), QStringLiteral("flm")},
        {QStringLiteral("g723_1"), QStringLiteral("tco,rco")},
        {QStringLiteral("h264"), QStringLiteral("h264,264")},
        {QStringLiteral("hevc"), QStringLiteral("hevc,h265,265")},
        {QStringLiteral("hls"), QStringLiteral("m3u8")},
        {QStringLiteral("ilbc"), QStringLiteral("lbc")},
        {QStringLiteral("ipod"), QStringLiteral("m4v,m4a")},
        {QStringLiteral("ircam"), QStringLiteral("sf,ircam")},
        {QStringLiteral("ismv"), QStringLiteral("ismv,isma")},
        {QStringLiteral("jacosub"), QStringLiteral("jss,js")},
        {QStringLiteral("latm"), QStringLiteral("latm,loas")},
        {QStringLiteral("matroska"), QStringLiteral("mka")},
        {QStringLiteral("microdvd"), QStringLiteral("sub")},
        {QStringLiteral("mjpeg"), QStringLiteral("mjpg,mjpeg")},
        {QStringLiteral("mp2"), QStringLiteral("mp2,m2a,mpa")},
        {QStringLiteral("mpeg"), QStringLiteral("mpg,mpeg")},
        {QStringLiteral("mpeg1video"), QStringLiteral("mpg,mpeg,m1v")},
        {QStringLiteral("svcd"), QStringLiteral("vob")},
        {QStringLiteral("mpeg2video"), QStringLiteral("m2v")},
        {QStringLiteral("mpegts"), QStringLiteral("ts,m2t,m2ts,mts")},
        {QStringLiteral("mpjpeg"), QStringLiteral("mjpg")},
        {QStringLiteral("mxf_opatom"), QStringLiteral("mxf")},
        {QStringLiteral("alaw"), QStringLiteral("al")},
        {QStringLiteral("mulaw"), QStringLiteral("ul")},
        {QStringLiteral("s16le"), QStringLiteral("sw")},
        {QStringLiteral("s8"), QStringLiteral("sb")},
        {QStringLiteral("u16le"), QStringLiteral("uw")},
        {QStringLiteral("u8"), QStringLiteral("ub")},
        {QStringLiteral("psp"), QStringLiteral("mp4,psp")},
        {QStringLiteral("rawvideo"), QStringLiteral("yuv,rgb")},
        {QStringLiteral("rm"), QStringLiteral("rm,ra")},
        {QStringLiteral("truehd"), QStringLiteral("thd")},
        {QStringLiteral("vc1test"), QStringLiteral("rcv")},
        {QStringLiteral("webm_dash_manifest"), QStringLiteral("xml")},
        {QStringLiteral("webm_chunk"), QStringLiteral("chk")},
        {QStringLiteral("webvtt"), QStringLiteral("vtt")},
        {QStringLiteral("yuv4mpegpipe"), QStringLiteral("y4m")},
        {QStringLiteral("flv1"), QStringLiteral("flv")},
        {QStringLiteral("subrip"), QStringLiteral("srt")},
        {QStringLiteral("hdmv_pgs_subtitle"), QStringLiteral("sup")},
        {QStringLiteral("mpeg4"), QStringLiteral("mp4")},
        {QStringLiteral("vp9"), QStringLiteral("webm")},
        {QStringLiteral("vp8"), QStringLiteral("webm")},
        {QStringLiteral("wmv2"), QStringLiteral("wmv")},
        {QStringLiteral("wmv3"), QStringLiteral("wmv")},
        {QStringLiteral("wmav2"), QStringLiteral("wmv")},
        {QStringLiteral("cinepak"), QStringLiteral("avi")},
        {QStringLiteral("vp3"), QStringLiteral("mp4")},
        {QStringLiteral("metasound"), QStringLiteral("wav")},
        {QStringLiteral("adpcm_ms"), QStringLiteral("wav")},
        {QStringLiteral("pcm_s16le"), QStringLiteral("wav")},
        {QStringLiteral("vorbis"), QStringLiteral("ogg")},
        {QStringLiteral("mov_text"), QStringLiteral("srt")},
    };
    return table;
}

// Takes apart what streamLabel() wrote. "Stream:#1:(eng):audio:aac" gives index "1", type "audio"
// and suffix "aac"; the table has no "aac", so realSuffix is "aac" too. On an error only the error
// field is set.
Record parseLabel(const QString &label)
{
    Record record;
    if (label.isEmpty()) {
        record.error = Record::EmptyLabel;
        return record;
    }
    const QStringList parts = label.split(QLatin1Char('#'));
    // A label without "#" comes back from split() as a single part.
    if (parts.size() < 2) {
        record.error = Record::ParseError;
        return record;
    }
    const QStringList fields = parts.last().split(QLatin1Char(':'));
    // Index, type and codec are the least that is needed; the language may be absent, as in
    // "#0:video:h264". Type and codec are counted from the end, so a colon inside the language
    // does not shift them.
    if (fields.size() < 3) {
        record.error = Record::ParseError;
        return record;
    }
    const QString codec = fields.last();
    // "hevc" finds "hevc,h265,265" and becomes "hevc"; "subrip" becomes "srt".
    QString extension = formatMap().value(codec).section(QLatin1Char(','), 0, 0);
    // Covers names the table lacks as well as those it lists with an empty value, such as "g726".
    if (extension.isEmpty())
        extension = codec;
    if (extension == QLatin1String("unknown")) {
        record.error = Record::Unsupported;
        return record;
    }
    record.index = fields.first();
    record.type = fields.at(fields.size() - 2);
    // The codec name is kept beside the extension because "mov_text" and "subrip" both end as
    // "srt", and arguments() has to convert the first but copy the second.
    record.suffix = codec;
    record.realSuffix = extension;
    return record;
}

// Folder "/out", base name "film", index 1 and extension "aac" give "/out/film_stream#1.aac". The
// index keeps two streams of the same codec from sharing a file.
QString outputPath(const QString &folder, const QString &baseName, const Record &record)
{
    return QDir(folder).absoluteFilePath(QStringLiteral("%1_stream#%2.%3")
                                             .arg(baseName)
                                             .arg(record.index.toInt())
                                             .arg(record.realSuffix));
}

// Builds one command with an output per usable record, so ffmpeg opens the input once for all of
// them. Record 1 of "film.mp4" adds "-c:a copy -map 0:1 -y /out/film_stream#1.aac". ffmpeg applies
// "-c" and "-map" to the next output named, so they must stand before their path. With no usable
// record the list holds only "-i" and the input.
QStringList arguments(const QString &input, const QString &folder, const QString &baseName,
                      const QList<Record> &records)
{
    QStringList list{QStringLiteral("-i"), input};
    for (const Record &record : records) {
        // The error is looked at first, since a record that failed to parse has no type filled in.
        const QString specifier = record.error == Record::None ? specifierOf(record.type) : QString();
        // Skipped without notice, so there may be fewer outputs than records.
        if (specifier.isEmpty())
            continue;
        // MP4's timed text has no file of its own; SRT holds the same cues.
        list << QStringLiteral("-c:") + specifier
             << (record.suffix == QLatin1String("mov_text") ? QStringLiteral("srt") : QStringLiteral("copy"))
             << QStringLiteral("-map") << QStringLiteral("0:%1").arg(record.index.toInt()) << QStringLiteral("-y")
             << outputPath(folder, baseName, record);
    }
    return list;
}

} // namespace StreamExtraction
