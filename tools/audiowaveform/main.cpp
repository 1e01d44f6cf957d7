// audiowaveform: draws the waveform of a media file's audio as a PNG, one
// column per pixel holding the lowest and highest sample of that column's
// time span, for the timeline of the editing page.
//
//   audiowaveform -i INPUT -o OUTPUT.png [--pixels-per-second N] [-w W] [-h H]
//                 [--no-axis-labels] [--waveform-color RRGGBB[AA]]
//                 [--background-color RRGGBB[AA]]
//
// The audio is decoded as a stream: only the peaks of the column being filled
// and the finished columns' two rows are kept, so a film of hours needs a few
// megabytes. The picture is a two-entry palette PNG written row by row.
// Decoding takes most of a run, so it has the main thread to itself: each
// decoded frame is handed to a second thread that mixes it down and folds it
// into the columns, and that thread draws the picture once the audio ends.
// Any error prints one line on stderr and exits with a non-zero code; no
// partial picture is left behind.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long kMaxWidth = 20000000;   // 80 MB of column rows at most
constexpr long kMaxHeight = 8192;
constexpr long kMaxPixelsPerSecond = 1000000;

struct Options
{
    std::string input;
    std::string output;
    long pixelsPerSecond = 100;
    long width = 800;
    long height = 250;
    uint32_t waveformColor = 0x989898ff;   // RGBA
    uint32_t backgroundColor = 0xffffffff; // RGBA
};

// The picture being written, removed again when the run fails.
std::string g_partialPath;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "audiowaveform: %s\n", message.c_str());
    if (!g_partialPath.empty())
        std::remove(g_partialPath.c_str());
    std::exit(1);
}

std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

long parseNumber(const std::string &option, const std::string &value, long low, long high)
{
    if (value.empty() || value.size() > 12)
        fail("invalid value for " + option + ": \"" + value + "\"");
    char *end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < low || number > high)
        fail("invalid value for " + option + ": \"" + value + "\" (expected " + std::to_string(low)
             + " to " + std::to_string(high) + ")");
    return number;
}

// "rrggbb" is opaque; "rrggbbaa" carries its own alpha.
uint32_t parseColor(const std::string &option, const std::string &value)
{
    const bool hex = !value.empty()
        && std::all_of(value.begin(), value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex || (value.size() != 6 && value.size() != 8))
        fail("invalid colour for " + option + ": \"" + value + "\" (expected rrggbb or rrggbbaa)");
    const uint32_t number = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
    return value.size() == 6 ? (number << 8) | 0xffu : number;
}

Options parseArguments(int argc, char **argv)
{
    Options options;
    bool haveInput = false;
    bool haveOutput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-axis-labels")
            continue; // the picture never carries axis labels
        const bool known = option == "-i" || option == "-o" || option == "--pixels-per-second"
            || option == "-w" || option == "-h" || option == "--waveform-color"
            || option == "--background-color";
        if (!known)
            fail("unknown option: \"" + option + "\"");
        if (i + 1 >= argc)
            fail("missing value for " + option);
        const std::string value = argv[++i];
        if (option == "-i") {
            options.input = value;
            haveInput = true;
        } else if (option == "-o") {
            options.output = value;
            haveOutput = true;
        } else if (option == "--pixels-per-second") {
            options.pixelsPerSecond = parseNumber(option, value, 1, kMaxPixelsPerSecond);
        } else if (option == "-w") {
            options.width = parseNumber(option, value, 1, kMaxWidth);
        } else if (option == "-h") {
            options.height = parseNumber(option, value, 1, kMaxHeight);
        } else if (option == "--waveform-color") {
            options.waveformColor = parseColor(option, value);
        } else {
            options.backgroundColor = parseColor(option, value);
        }
    }
    if (!haveInput || options.input.empty())
        fail("no input file given (-i)");
    if (!haveOutput || options.output.empty())
        fail("no output file given (-o)");
    return options;
}

// Collects the mono mix of the decoded samples into columns. A column ends
// after ceil((column + 1) * rate / pixelsPerSecond) samples from the start,
// so columns never drift however long the audio is.
class ColumnPeaks
{
public:
    ColumnPeaks(long width, long height, long pixelsPerSecond, int sampleRate)
        : m_width(width), m_height(height), m_pixelsPerSecond(pixelsPerSecond),
          m_sampleRate(sampleRate), m_top(static_cast<size_t>(width), 1),
          m_bottom(static_cast<size_t>(width), 0)
    {
        m_columnEnd = boundary(0);
    }

    bool full() const { return m_column >= m_width; }

    // Takes n mono samples scaled to the 16-bit range, as -32768 to 32767.
    void add(const int32_t *samples, long n)
    {
        while (n > 0 && !full()) {
            const long take = static_cast<long>(std::min<int64_t>(n, m_columnEnd - m_position));
            int32_t low = m_low;
            int32_t high = m_high;
            for (long i = 0; i < take; ++i) {
                low = std::min(low, samples[i]);
                high = std::max(high, samples[i]);
            }
            m_low = low;
            m_high = high;
            if (take > 0) {
                m_last = samples[take - 1];
                m_haveLast = true;
            }
            samples += take;
            n -= take;
            m_position += take;
            if (m_position == m_columnEnd)
                finishColumn();
        }
    }

    // A column the audio only partly reached still shows its samples.
    void flush()
    {
        if (!full() && m_low <= m_high)
            finishColumn();
    }

    const std::vector<uint16_t> &top() const { return m_top; }
    const std::vector<uint16_t> &bottom() const { return m_bottom; }

private:
    int64_t boundary(long column) const
    {
        const int64_t num = static_cast<int64_t>(column + 1) * m_sampleRate;
        return (num + m_pixelsPerSecond - 1) / m_pixelsPerSecond;
    }

    // Row of a sample value: full scale up to row 0, full scale down to the
    // last row, silence on the middle row.
    uint16_t row(int32_t value) const
    {
        const double centre = (m_height - 1) / 2.0;
        const double y = std::floor(centre - value * centre / 32768.0 + 0.5);
        return static_cast<uint16_t>(std::clamp<double>(y, 0, m_height - 1));
    }

    void finishColumn()
    {
        // More columns than samples per second: a column between two samples
        // holds the last one, so the picture has no gaps.
        if (m_low > m_high && m_haveLast)
            m_low = m_high = m_last;
        if (m_low <= m_high) {
            m_top[static_cast<size_t>(m_column)] = row(m_high);
            m_bottom[static_cast<size_t>(m_column)] = row(m_low);
        }
        ++m_column;
        m_low = INT32_MAX;
        m_high = INT32_MIN;
        m_columnEnd = boundary(m_column);
    }

    long m_width;
    long m_height;
    long m_pixelsPerSecond;
    int m_sampleRate;
    std::vector<uint16_t> m_top;    // first drawn row per column; top > bottom: nothing
    std::vector<uint16_t> m_bottom; // last drawn row per column
    long m_column = 0;
    int64_t m_position = 0;  // samples consumed so far
    int64_t m_columnEnd = 0; // sample count at which the current column ends
    int32_t m_low = INT32_MAX;
    int32_t m_high = INT32_MIN;
    int32_t m_last = 0; // the latest sample taken
    bool m_haveLast = false;
};

template <typename T>
int32_t toSixteen(T value);
template <>
int32_t toSixteen(uint8_t value) { return (static_cast<int32_t>(value) - 128) << 8; }
template <>
int32_t toSixteen(int16_t value) { return value; }
template <>
int32_t toSixteen(int32_t value) { return value >> 16; }
template <>
int32_t toSixteen(int64_t value) { return static_cast<int32_t>(value >> 48); }
template <>
int32_t toSixteen(float value)
{
    return static_cast<int32_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
}
template <>
int32_t toSixteen(double value)
{
    return static_cast<int32_t>(std::clamp(value, -1.0, 1.0) * 32767.0);
}

// Mixes one decoded frame to mono into out (frame->nb_samples values).
template <typename T>
void mixFrame(const AVFrame *frame, int channels, bool planar, int32_t *out)
{
    const int n = frame->nb_samples;
    if (planar) {
        const T *first = reinterpret_cast<const T *>(frame->extended_data[0]);
        for (int i = 0; i < n; ++i)
            out[i] = toSixteen(first[i]);
        for (int c = 1; c < channels; ++c) {
            const T *plane = reinterpret_cast<const T *>(frame->extended_data[c]);
            for (int i = 0; i < n; ++i)
                out[i] += toSixteen(plane[i]);
        }
    } else {
        const T *data = reinterpret_cast<const T *>(frame->extended_data[0]);
        if (channels == 2) {
            for (int i = 0; i < n; ++i)
                out[i] = toSixteen(data[2 * i]) + toSixteen(data[2 * i + 1]);
        } else {
            for (int i = 0; i < n; ++i) {
                int32_t sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += toSixteen(data[i * channels + c]);
                out[i] = sum;
            }
        }
    }
    // The usual stereo divides by a constant, which the compiler turns into
    // a shift and a sign fix; the result is the same division.
    if (channels == 2) {
        for (int i = 0; i < n; ++i)
            out[i] /= 2;
    } else if (channels > 1) {
        for (int i = 0; i < n; ++i)
            out[i] /= channels;
    }
}

bool mixAnyFrame(const AVFrame *frame, int channels, int32_t *out)
{
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8: mixFrame<uint8_t>(frame, channels, planar, out); return true;
    case AV_SAMPLE_FMT_S16: mixFrame<int16_t>(frame, channels, planar, out); return true;
    case AV_SAMPLE_FMT_S32: mixFrame<int32_t>(frame, channels, planar, out); return true;
    case AV_SAMPLE_FMT_S64: mixFrame<int64_t>(frame, channels, planar, out); return true;
    case AV_SAMPLE_FMT_FLT: mixFrame<float>(frame, channels, planar, out); return true;
    case AV_SAMPLE_FMT_DBL: mixFrame<double>(frame, channels, planar, out); return true;
    default: return false;
    }
}

struct Decoder
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    int stream = -1;

    ~Decoder()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

void openDecoder(const std::string &path, Decoder &d)
{
    int rc = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
    if (rc < 0)
        fail("cannot open input \"" + path + "\": " + avError(rc));
    rc = avformat_find_stream_info(d.format, nullptr);
    if (rc < 0)
        fail("cannot read the streams of \"" + path + "\": " + avError(rc));
    const AVCodec *codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec)
        fail("no decodable audio stream in \"" + path + "\"");
    for (unsigned i = 0; i < d.format->nb_streams; ++i) {
        if (static_cast<int>(i) != d.stream)
            d.format->streams[i]->discard = AVDISCARD_ALL;
    }
    d.codec = avcodec_alloc_context3(codec);
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame)
        fail("out of memory");
    rc = avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar);
    // A decoder that can work on several frames at once (FLAC can) gets the
    // machine's cores for it, as ffmpeg's own decoding does; its frames come
    // out in order and with the same samples.
    d.codec->thread_count = 0;
    d.codec->thread_type = FF_THREAD_FRAME;
    if (rc >= 0)
        rc = avcodec_open2(d.codec, codec, nullptr);
    if (rc < 0)
        fail("cannot open the audio decoder: " + avError(rc));
    if (d.codec->sample_rate <= 0 || d.codec->ch_layout.nb_channels <= 0)
        fail("the audio stream of \"" + path + "\" has no sample rate or channels");
}

bool mixableFormat(int format)
{
    switch (av_get_packed_sample_fmt(static_cast<AVSampleFormat>(format))) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S64:
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_DBL: return true;
    default: return false;
    }
}

// Decoded frames on their way from the decoding thread to the folding one,
// and the emptied frames on their way back, so a run allocates a handful of
// frames whatever its length. Bounded: a decoder far ahead of the folding
// waits rather than holding the film in memory.
class FrameQueue
{
public:
    static constexpr size_t kDepth = 32;

    FrameQueue()
    {
        for (size_t i = 0; i < kDepth; ++i) {
            AVFrame *frame = av_frame_alloc();
            if (!frame)
                fail("out of memory");
            m_free.push_back(frame);
        }
    }
    ~FrameQueue()
    {
        for (AVFrame *frame : m_free)
            av_frame_free(&frame);
        for (AVFrame *frame : m_full)
            av_frame_free(&frame);
    }

    // An empty frame to decode into; waits while every frame is in flight.
    AVFrame *takeEmpty()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_free.empty(); });
        AVFrame *frame = m_free.front();
        m_free.pop_front();
        return frame;
    }
    void giveEmpty(AVFrame *frame)
    {
        av_frame_unref(frame);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_free.push_back(frame);
        }
        m_changed.notify_all();
    }
    void giveFull(AVFrame *frame)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_full.push_back(frame);
        }
        m_changed.notify_all();
    }
    // No frame follows; the folding ends once it has taken the last one.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_all();
    }
    // The next decoded frame, or null once the decoding has finished and
    // every frame has been taken.
    AVFrame *takeFull()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_full.empty() || m_finished; });
        if (m_full.empty())
            return nullptr;
        AVFrame *frame = m_full.front();
        m_full.pop_front();
        return frame;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<AVFrame *> m_free;
    std::deque<AVFrame *> m_full;
    bool m_finished = false;
};

// The folding thread's side: mixes each frame down and adds it to the
// columns until the queue ends. Every frame was checked by the decoding side,
// so nothing here can fail.
void foldFrames(FrameQueue &queue, int channels, ColumnPeaks &peaks, std::atomic<bool> &full)
{
    std::vector<int32_t> mono;
    while (AVFrame *frame = queue.takeFull()) {
        if (!peaks.full()) {
            mono.resize(static_cast<size_t>(frame->nb_samples));
            mixAnyFrame(frame, channels, mono.data());
            peaks.add(mono.data(), frame->nb_samples);
            if (peaks.full())
                full.store(true, std::memory_order_relaxed);
        }
        queue.giveEmpty(frame);
    }
    peaks.flush();
}

// Decodes until the audio ends or the folding side has filled the picture,
// handing every frame over to it.
void decodeInto(Decoder &d, FrameQueue &queue, const std::atomic<bool> &full)
{
    const int channels = d.codec->ch_layout.nb_channels;
    auto drain = [&]() {
        for (;;) {
            AVFrame *frame = queue.takeEmpty();
            const int rc = avcodec_receive_frame(d.codec, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) {
                queue.giveEmpty(frame);
                return;
            }
            if (rc < 0)
                fail("cannot decode the audio: " + avError(rc));
            if (frame->ch_layout.nb_channels != channels)
                fail("the audio changes its channel count midway");
            if (!mixableFormat(frame->format))
                fail("unsupported sample format");
            queue.giveFull(frame);
        }
    };
    while (!full.load(std::memory_order_relaxed)) {
        const int rc = av_read_frame(d.format, d.packet);
        if (rc == AVERROR_EOF)
            break;
        if (rc < 0)
            fail("cannot read the input: " + avError(rc));
        if (d.packet->stream_index == d.stream) {
            const int sent = avcodec_send_packet(d.codec, d.packet);
            // A damaged packet loses its samples, as a player would; the rest is drawn.
            if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN))
                fail("cannot decode the audio: " + avError(sent));
        }
        av_packet_unref(d.packet);
        drain();
    }
    if (!full.load(std::memory_order_relaxed)) {
        avcodec_send_packet(d.codec, nullptr);
        drain();
    }
}

struct PngFile
{
    FILE *file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string path;
};

void pngError(png_structp, png_const_charp message)
{
    fail(std::string("cannot write the picture: ") + message);
}

void pngWarning(png_structp, png_const_charp) {}

// Written beside the target and renamed over it, so a failed run never leaves
// a truncated picture where the caller looks for one.
void writePng(const Options &options, const ColumnPeaks &peaks)
{
    PngFile out;
    out.path = options.output + ".part";
    g_partialPath = out.path;
    out.file = std::fopen(out.path.c_str(), "wb");
    if (!out.file)
        fail("cannot write \"" + options.output + "\": " + std::strerror(errno));
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (out.png)
        out.info = png_create_info_struct(out.png);
    if (!out.png || !out.info)
        fail("out of memory");
    png_init_io(out.png, out.file);
    const auto width = static_cast<png_uint_32>(options.width);
    const auto height = static_cast<png_uint_32>(options.height);
    png_set_IHDR(out.png, out.info, width, height, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2];
    png_byte alpha[2];
    const uint32_t colors[2] = { options.backgroundColor, options.waveformColor };
    for (int i = 0; i < 2; ++i) {
        palette[i].red = static_cast<png_byte>(colors[i] >> 24);
        palette[i].green = static_cast<png_byte>(colors[i] >> 16);
        palette[i].blue = static_cast<png_byte>(colors[i] >> 8);
        alpha[i] = static_cast<png_byte>(colors[i]);
    }
    png_set_PLTE(out.png, out.info, palette, 2);
    if (alpha[0] != 0xff || alpha[1] != 0xff)
        png_set_tRNS(out.png, out.info, alpha, 2, nullptr);
    png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(out.png, out.info);

    // One bit per pixel: 1 where the column's span covers the row.
    std::vector<png_byte> row(static_cast<size_t>((options.width + 7) / 8));
    const std::vector<uint16_t> &top = peaks.top();
    const std::vector<uint16_t> &bottom = peaks.bottom();
    for (long y = 0; y < options.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (long x = 0; x < options.width; ++x) {
            const auto ux = static_cast<size_t>(x);
            if (top[ux] <= y && y <= bottom[ux])
                row[ux >> 3] |= static_cast<png_byte>(0x80u >> (ux & 7));
        }
        png_write_row(out.png, row.data());
    }
    png_write_end(out.png, out.info);
    png_destroy_write_struct(&out.png, &out.info);
    out.png = nullptr;
    const int closed = std::fclose(out.file);
    out.file = nullptr;
    if (closed != 0)
        fail("cannot write \"" + options.output + "\": " + std::strerror(errno));
    if (std::rename(out.path.c_str(), options.output.c_str()) != 0)
        fail("cannot write \"" + options.output + "\": " + std::strerror(errno));
    g_partialPath.clear();
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseArguments(argc, argv);
    av_log_set_level(AV_LOG_QUIET);
    Decoder decoder;
    openDecoder(options.input, decoder);
    ColumnPeaks peaks(options.width, options.height, options.pixelsPerSecond,
                      decoder.codec->sample_rate);
    const int channels = decoder.codec->ch_layout.nb_channels;
    FrameQueue queue;
    std::atomic<bool> full(false);
    std::thread folding([&] {
        foldFrames(queue, channels, peaks, full);
        writePng(options, peaks);
    });
    decodeInto(decoder, queue, full);
    queue.finish();
    folding.join();
    return 0;
}
