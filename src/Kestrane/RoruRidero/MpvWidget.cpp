/*
 * Runs a libmpv core inside a Qt widget: methods send commands and properties to it, and its
 * events come back as Qt signals. libmpv's threads only post on_wakeup, and on_mpv_events then
 * drains the event queue on the widget's thread. m_playState decides whether speed, volume and
 * mute go to the core at once or are kept until a file has loaded. In callback mode the picture is
 * drawn through a render context made in initializeGL, and files asked for earlier wait in
 * m_pendingFile; in the other modes libmpv draws into the native window.
 */
#include "MpvWidget.h"
#include "MpvLibrary.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QtGlobal>

#include <clocale>
#include <cmath>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

// The one mode in which this widget paints the picture itself; callbackMode() compares with it.
const QString kCallbackMode = QStringLiteral("opengl-cb");

// Reply ids of asynchronous requests; the replies are not examined.
constexpr quint64 kCommandReply = 1;
// handle_mpv_event acts on replies with the volume and seek ids below, and passes over those with
// this one.
constexpr quint64 kPropertyReply = 2;
// Volume sets get their own id: libmpv 2.x does not notify every change of
// "ao-volume", so the level is read back when such a set is done.
constexpr quint64 kVolumeReply = 3;
// Seeks are counted until libmpv has taken them, so that a restart of an
// earlier seek is not taken for the landing of a later one.
constexpr quint64 kSeekReply = 4;

// Speeds, volumes and loop points are written like "%g" (6 significant
// digits), as libmpv's own messages show them.
QString numberText(double value)
{
    // Also hides the error of repeated additions: a speed of 1.2000000000000002 is sent as "1.2".
    return QString::number(value, 'g', 6);
}

// Seek targets keep microseconds: six significant digits would round a
// position past 1000 s to 10 ms and past 10,000 s to 100 ms, which misses
// the exact frame a frame step asks for.
QString positionText(double seconds)
{
    // A position of 1234.567 is written "1234.567000", where six significant digits would give
    // "1234.57".
    return QString::number(seconds, 'f', 6);
}

// A command as libmpv takes it: UTF-8 texts ending in a null pointer, alive
// as long as this object.
class CommandArgs
{
public:
    explicit CommandArgs(const QStringList &args)
    {
        // All texts are stored before any pointer is taken, and the list is not changed
        // afterwards, so the pointers stay valid.
        for (const QString &arg : args)
            m_bytes.append(arg.toUtf8());
        for (const QByteArray &b : qAsConst(m_bytes))
            m_argv.append(b.constData());
        // libmpv finds the end of the arguments by this null pointer.
        m_argv.append(nullptr);
    }
    // Valid only while this object lives, so callers keep it in a named variable through the call.
    const char **argv() { return m_argv.data(); }

private:
    QList<QByteArray> m_bytes;
    QVector<const char *> m_argv;
};

// Any other format gives an empty string, so the union is never read as the wrong type.
QString nodeString(const mpv_node &node)
{
    if (node.format != MPV_FORMAT_STRING || !node.u.string)
        return QString();
    return QString::fromUtf8(node.u.string);
}

// Other formats count as 0, which callers cannot tell from a real 0.
qint64 nodeInt(const mpv_node &node)
{
    if (node.format == MPV_FORMAT_INT64)
        return node.u.int64;
    return 0;
}

bool nodeFlag(const mpv_node &node)
{
    return node.format == MPV_FORMAT_FLAG && node.u.flag != 0;
}

// Fills a track from one "track-list" entry. Keys that are not named here are ignored, and fields
// without a key keep the defaults of Mpv::Track.
Mpv::Track trackFromMap(const mpv_node_list *map)
{
    Mpv::Track track;
    for (int i = 0; i < map->num; ++i) {
        // A node map is a pair of parallel arrays: keys[i] belongs to values[i].
        const QByteArray key(map->keys[i]);
        const mpv_node &value = map->values[i];
        if (key == "id")
            track.id = int(nodeInt(value));
        else if (key == "type")
            track.type = nodeString(value);
        else if (key == "src-id")
            track.srcId = int(nodeInt(value));
        else if (key == "title")
            track.title = nodeString(value);
        else if (key == "lang")
            track.lang = nodeString(value);
        else if (key == "albumart")
            track.albumart = nodeFlag(value);
        else if (key == "default")
            track.isDefault = nodeFlag(value);
        else if (key == "external")
            track.external = nodeFlag(value);
        else if (key == "external-filename")
            track.externalFilename = nodeString(value);
        else if (key == "codec")
            track.codec = nodeString(value);
    }
    return track;
}

// The time may come as a double or as an integer. A double is truncated, so 83.9 becomes 83.
Mpv::Chapter chapterFromMap(const mpv_node_list *map)
{
    Mpv::Chapter chapter;
    for (int i = 0; i < map->num; ++i) {
        const QByteArray key(map->keys[i]);
        const mpv_node &value = map->values[i];
        if (key == "title")
            chapter.title = nodeString(value);
        else if (key == "time" && value.format == MPV_FORMAT_DOUBLE)
            chapter.time = int(value.u.double_);
        else if (key == "time" && value.format == MPV_FORMAT_INT64)
            chapter.time = int(value.u.int64);
    }
    return chapter;
}

// Queued connections and QVariant need these types by name. The local static makes later widgets
// skip the work.
void registerMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<Mpv::PlayState>("Mpv::PlayState");
        qRegisterMetaType<Mpv::FileInfo>("Mpv::FileInfo");
        qRegisterMetaType<Mpv::Track>("Mpv::Track");
        qRegisterMetaType<Mpv::Chapter>("Mpv::Chapter");
        qRegisterMetaType<Mpv::VideoParams>("Mpv::VideoParams");
        qRegisterMetaType<Mpv::AudioParams>("Mpv::AudioParams");
        qRegisterMetaType<QList<Mpv::Track>>("QList<Mpv::Track>");
        qRegisterMetaType<QList<Mpv::Chapter>>("QList<Mpv::Chapter>");
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace

// Creates and initializes the core, then sets options, observers and the wake-up callback on it.
// The render context is not made here, as the widget has no GL context yet.
MpvWidget::MpvWidget(QWidget *parent, Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags)
{
    registerMetaTypes();
    // libmpv parses numbers with the C library, which follows LC_NUMERIC.
    std::setlocale(LC_NUMERIC, "C");

    m_mpv = MpvLibrary::mpv_create();
    // Without libmpv the widget still exists, only without a core; the methods that need one test
    // m_mpv.
    if (!m_mpv) {
        qDebug() << "could not create mpv context";
        return;
    }
    if (MpvLibrary::mpv_initialize(m_mpv) < 0) {
        qDebug() << "could not initialize mpv context";
        return;
    }
    // Tells libmpv when a frame has reached the screen; swapped() ignores it outside callback
    // mode.
    connect(this, &QOpenGLWidget::frameSwapped, this, &MpvWidget::swapped);

    SetOption(QStringLiteral("input-cursor"), QStringLiteral("no"));
    SetOption(QStringLiteral("cursor-autohide"), QStringLiteral("no"));
    SetOption(QStringLiteral("ytdl"), QStringLiteral("yes"));
    SetOption(QStringLiteral("sub-auto"), QStringLiteral("no"));

    // The format chosen here decides which branch of handlePropertyChange receives the value. A
    // new row needs a branch for its name there to have any effect.
    static const struct { const char *name; mpv_format format; } observed[] = {
        {"duration", MPV_FORMAT_DOUBLE},      {"time-pos", MPV_FORMAT_DOUBLE},
        {"audio-pts", MPV_FORMAT_DOUBLE},     {"stream-pos", MPV_FORMAT_DOUBLE},
        {"playback-time", MPV_FORMAT_DOUBLE}, {"ao-volume", MPV_FORMAT_DOUBLE},
        {"volume", MPV_FORMAT_DOUBLE},        {"sid", MPV_FORMAT_INT64},
        {"aid", MPV_FORMAT_INT64},            {"sub-visibility", MPV_FORMAT_FLAG},
        {"ao-mute", MPV_FORMAT_FLAG},         {"core-idle", MPV_FORMAT_FLAG},
        {"paused-for-cache", MPV_FORMAT_FLAG}, {"ab-loop-a", MPV_FORMAT_DOUBLE},
        {"ab-loop-b", MPV_FORMAT_DOUBLE},
        // libmpv 2.x has no pause events; the flag stands in for them.
        {"pause", MPV_FORMAT_FLAG},
    };
    // All observers share the id 0, because changes are told apart by property name.
    for (const auto &p : observed)
        MpvLibrary::mpv_observe_property(m_mpv, 0, p.name, p.format);

    MsgLevel(QStringLiteral("info"));
    // The callback gets this object as a raw pointer, which is why the destructor has to remove
    // it.
    MpvLibrary::mpv_set_wakeup_callback(m_mpv, &MpvWidget::on_wakeup, this);

    // Raises libmpv's own limit to the top of the 0..300 scale that Volume and setMpvVolume use.
    double volumeMax = 300.0;
    MpvLibrary::mpv_set_option(m_mpv, "volume-max", MPV_FORMAT_DOUBLE, &volumeMax);
    m_audioPts = 0;
}

// Takes things down in a fixed order: render context, wake-up callback, core.
MpvWidget::~MpvWidget()
{
    if (m_playState > 0 && m_mpv)
        setFlagAsync("pause", true);
    if (callbackMode()) {
        // Freeing the render context releases GL objects, which needs the widget's context to be
        // current.
        makeCurrent();
        if (m_renderContext) {
            qDebug() << "release mpv_gl:" << static_cast<void *>(m_renderContext);
            // Removed first, so that no update call arrives for a context that is being freed.
            MpvLibrary::mpv_render_context_set_update_callback(m_renderContext, nullptr, nullptr);
            // The render context must go before the core it belongs to.
            MpvLibrary::mpv_render_context_free(m_renderContext);
            m_renderContext = nullptr;
        }
        doneCurrent();
    }
    if (m_mpv) {
        // No wake-up may reach this object once its memory is released; the
        // queued calls already posted die with the object.
        MpvLibrary::mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        MpvLibrary::mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
    }
}

bool MpvWidget::callbackMode() const
{
    return m_renderMode == kCallbackMode;
}

// Has to be called before the widget is first shown when callback mode is wanted, since
// initializeGL makes the render context only if the mode is already set. A mode not listed here is
// remembered but sets no option.
void MpvWidget::setRenderOption(const QString &mode)
{
    m_renderMode = mode;
    if (mode == QLatin1String("direct3d")) {
        // A list in order of preference: libmpv tries "direct3d" first and falls back to "gpu".
        SetOption(QStringLiteral("vo"), QStringLiteral("direct3d,gpu"));
        SetOption(QStringLiteral("gpu-context"), QStringLiteral("d3d11"));
    } else if (mode == QLatin1String("gpu")) {
        SetOption(QStringLiteral("vo"), QStringLiteral("gpu"));
    } else if (mode == QLatin1String("gpu-hq")) {
        SetOption(QStringLiteral("vo"), QStringLiteral("gpu"));
        SetOption(QStringLiteral("profile"), QStringLiteral("gpu-hq"));
    } else if (mode == kCallbackMode) {
        // libmpv 2.x serves an embedding program's OpenGL context through its
        // render API, whose video output is "libmpv".
        SetOption(QStringLiteral("vo"), QStringLiteral("libmpv"));
    }
    // The render context needs the widget's GL context; it is made, and its
    // update callback installed, in initializeGL.
}

// A refused option is reported as text through messageSignal and is otherwise not visible to the
// caller.
void MpvWidget::SetOption(const QString &key, const QString &val)
{
    if (!m_mpv)
        return;
    const int result = MpvLibrary::mpv_set_option_string(m_mpv, key.toUtf8().constData(), val.toUtf8().constData());
    if (result < 0)
        HandleErrorCode(result);
}

// The level is stored and announced even without a core.
void MpvWidget::MsgLevel(const QString &level)
{
    if (m_mpv)
        MpvLibrary::mpv_request_log_messages(m_mpv, level.toUtf8().constData());
    m_msgLevel = level;
    emit msgLevelChanged(level);
}

// Zero and positive codes mean success in libmpv. The line break is added because the log messages
// sent through the same signal normally end in one.
void MpvWidget::HandleErrorCode(int code)
{
    if (code >= 0)
        return;
    const QString text = QString::fromUtf8(MpvLibrary::mpv_error_string(code));
    if (!text.isEmpty())
        emit messageSignal(text + QLatin1Char('\n'));
}

QString MpvWidget::getProperty(const QString &name) const
{
    return stringProperty(name.toUtf8().constData());
}

// An empty result can mean no core, an unavailable property or an empty text.
QString MpvWidget::stringProperty(const char *name) const
{
    if (!m_mpv)
        return QString();
    char *text = MpvLibrary::mpv_get_property_string(m_mpv, name);
    if (!text)
        return QString();
    // Copied into a QString before the buffer goes back to libmpv, which allocated it.
    const QString result = QString::fromUtf8(text);
    MpvLibrary::mpv_free(text);
    return result;
}

// A failed read leaves the 0 in place, so an unknown duration reads as 0.
double MpvWidget::doubleProperty(const char *name) const
{
    double value = 0;
    if (m_mpv)
        MpvLibrary::mpv_get_property(m_mpv, name, MPV_FORMAT_DOUBLE, &value);
    return value;
}

// Blocks until the core has carried out the command, and reports an error as a message.
void MpvWidget::commandSync(const QStringList &args)
{
    if (!m_mpv)
        return;
    CommandArgs command(args);
    const int result = MpvLibrary::mpv_command(m_mpv, command.argv());
    if (result < 0)
        HandleErrorCode(result);
}

// Returns at once; use it where the caller does not depend on the outcome, as failures are not
// reported.
void MpvWidget::commandAsync(const QStringList &args)
{
    if (!m_mpv)
        return;
    CommandArgs command(args);
    MpvLibrary::mpv_command_async(m_mpv, kCommandReply, command.argv());
}

void MpvWidget::seekAsync(const QStringList &args)
{
    if (!m_mpv)
        return;
    CommandArgs command(args);
    // Only an accepted request is counted. A refused one gets no reply, so the count would stay
    // above 0 and playbackRestarted would never be emitted again.
    if (MpvLibrary::mpv_command_async(m_mpv, kSeekReply, command.argv()) >= 0)
        ++m_seeksUntaken;
}

void MpvWidget::setFlagAsync(const char *name, bool on)
{
    if (!m_mpv)
        return;
    // libmpv reads a flag as an int, not as a bool. It copies the value, so a local variable is
    // enough.
    int flag = on ? 1 : 0;
    MpvLibrary::mpv_set_property_async(m_mpv, kPropertyReply, name, MPV_FORMAT_FLAG, &flag);
}

void MpvWidget::setDoubleAsync(const char *name, double value)
{
    if (!m_mpv)
        return;
    // Marks both volume properties, so that their reply makes handle_mpv_event read the real level
    // back.
    const bool isVolume = qstrcmp(name, "ao-volume") == 0 || qstrcmp(name, "volume") == 0;
    MpvLibrary::mpv_set_property_async(m_mpv, isVolume ? kVolumeReply : kPropertyReply, name, MPV_FORMAT_DOUBLE, &value);
}

// The time text of a "playback-time" value: [-]hh:mm:ss.zzz, milliseconds
// truncated, hours with as many digits as they need.
QString MpvWidget::timeText(double value)
{
    // Kept apart from the digits, because -0.5 has zero hours and would lose its sign: it reads
    // "-00:00:00.500".
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // Milliseconds are truncated, but from the value rounded to microseconds:
    // 1.2 s is stored as 1.19999... and must not read as 1.199.
    const qint64 us = qint64(std::llround(std::abs(value) * 1e6));
    // For 3725.5 s, us is 3725500000: 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and
    // 3725500 % 1000 = 500 milliseconds, so "01:02:05.500".
    const qint64 h = us / 3600000000LL;
    const int m = int(us / 60000000LL % 60);
    const int s = int(us / 1000000LL % 60);
    const int ms = int(us / 1000 % 1000);
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(sign)
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(ms, 3, 10, QLatin1Char('0'));
}

// ---- drawing ----------------------------------------------------------------

void *MpvWidget::get_proc_address(void *ctx, const char *name)
{
    Q_UNUSED(ctx)
    QOpenGLContext *glctx = QOpenGLContext::currentContext();
    // GL functions can only be looked up in a current context. Qt makes the widget's context
    // current before initializeGL, from where libmpv asks for them.
    if (!glctx)
        return nullptr;
    return reinterpret_cast<void *>(glctx->getProcAddress(QByteArray(name)));
}

// Makes the render context once and then starts a file that was waiting for it. It does nothing
// outside callback mode or without a core.
void MpvWidget::initializeGL()
{
    if (!callbackMode() || !m_mpv || m_renderContext)
        return;
    mpv_opengl_init_params glInit{&MpvWidget::get_proc_address, nullptr};
    // An array and not a pointer to the literal, because the parameter takes a non-const void
    // pointer.
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (MpvLibrary::mpv_render_context_create(&m_renderContext, m_mpv, params) < 0) {
        // Null is what paintGL, swapped and OpenFile test, so after a failure they treat the
        // context as absent.
        m_renderContext = nullptr;
        qDebug() << "could not initialize OpenGL";
        return;
    }
    MpvLibrary::mpv_render_context_set_update_callback(m_renderContext, &MpvWidget::on_update, this);
    m_openGLInited = true;
    // A file opened before the widget was first shown is loaded now that
    // its picture has somewhere to go.
    if (!m_pendingFile.isEmpty()) {
        // Taken out before the command, so the same file cannot be loaded a second time from here.
        const QString file = m_pendingFile;
        m_pendingFile.clear();
        commandSync({QStringLiteral("loadfile"), file});
    }
    emit initializeFinished();
}

void MpvWidget::resizeGL(int w, int h)
{
    // Remembered for paintGL, which needs the size in device pixels while width() and height() are
    // logical.
    if (callbackMode())
        m_devicePixelRatio = devicePixelRatioF();
    QOpenGLWidget::resizeGL(w, h);
}

void MpvWidget::paintGL()
{
    if (!callbackMode() || !m_renderContext)
        return;
    // QOpenGLWidget draws into a framebuffer of its own, so its id is asked for at each paint. A
    // widget of 800 x 450 at a ratio of 1.5 gives a target of 1200 x 675.
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * m_devicePixelRatio),
                       int(height() * m_devicePixelRatio), 0};
    // The framebuffer's origin is at the bottom; libmpv flips the picture.
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    MpvLibrary::mpv_render_context_render(m_renderContext, params);
    emit tryToGetTime();
}

// libmpv uses these reports to time the following frames.
void MpvWidget::swapped()
{
    if (callbackMode() && m_renderContext)
        MpvLibrary::mpv_render_context_report_swap(m_renderContext);
}

void MpvWidget::on_update(void *ctx)
{
    // libmpv may call this from one of its own threads, where the widget must not be touched;
    // invokeMethod moves the work to the widget's thread.
    QMetaObject::invokeMethod(static_cast<MpvWidget *>(ctx), "maybeUpdate", Qt::AutoConnection);
}

void MpvWidget::maybeUpdate()
{
    if (!callbackMode() || !m_renderContext)
        return;
    // The render API wants its update state read after every callback; only a
    // new frame needs a repaint.
    if (MpvLibrary::mpv_render_context_update(m_renderContext) & MPV_RENDER_UPDATE_FRAME)
        update();
}

// Outside callback mode the GL handling is bypassed here and in the two handlers below, as libmpv
// draws into the native window and QOpenGLWidget would draw there too.
bool MpvWidget::event(QEvent *e)
{
    return callbackMode() ? QOpenGLWidget::event(e) : QWidget::event(e);
}

void MpvWidget::paintEvent(QPaintEvent *e)
{
    if (callbackMode())
        QOpenGLWidget::paintEvent(e);
    else
        QWidget::paintEvent(e);
}

// In the other modes resizeGL is not reached from here, so the pixel ratio is kept for callback
// mode alone.
void MpvWidget::resizeEvent(QResizeEvent *e)
{
    if (callbackMode())
        QOpenGLWidget::resizeEvent(e);
    else
        QWidget::resizeEvent(e);
}

// ---- events -----------------------------------------------------------------

void MpvWidget::on_wakeup(void *ctx)
{
    // libmpv forbids calls to its API inside this callback, so it only queues the reading of
    // events.
    QMetaObject::invokeMethod(static_cast<MpvWidget *>(ctx), "on_mpv_events", Qt::QueuedConnection);
}

// One wake-up can stand for several events, so the queue is read until it is empty; anything left
// would wait for the next wake-up.
void MpvWidget::on_mpv_events()
{
    while (m_mpv) {
        // The timeout 0 means not to wait. The event belongs to libmpv and is valid only until the
        // next mpv_wait_event call.
        mpv_event *event = MpvLibrary::mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle_mpv_event(event);
    }
}

void MpvWidget::setPlayState(Mpv::PlayState state)
{
    // Stored before the signal, so that slots asking for the state see the new one.
    m_playState = state;
    emit playStateChanged(state);
}

// Turns one event into state and signals. A file normally goes through Started, Loaded and
// Playing, then Stopped at its end.
void MpvWidget::handle_mpv_event(mpv_event *event)
{
    switch (event->event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *msg = static_cast<mpv_event_log_message *>(event->data);
        emit messageSignal(QString::fromUtf8(msg->text));
        break;
    }
    case MPV_EVENT_START_FILE:
        m_endedAtEndOfFile = false;
        // The new file's first restart is its load, not a seek's landing.
        m_seekTarget = qQNaN();
        setPlayState(Mpv::Started);
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<mpv_event_end_file *>(event->data);
        // Still Started means that the file-loaded event never came, so the file failed to open.
        if (m_playState == Mpv::Started)
            ShowText(tr("File couldn't be opened"), 1000);
        // Worked out before the state changes, because it depends on the old state, and slots of
        // playStateChanged can then already rely on it.
        m_endedAtEndOfFile = end && end->reason == MPV_END_FILE_REASON_EOF && m_playState != Mpv::Started;
        setPlayState(Mpv::Stopped);
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        // From here settings kept while no file was open are sent to the core: volume, speed, mute
        // and subtitles. Playing is announced only after that.
        setPlayState(Mpv::Loaded);
        LoadFileInfo();
        // Without the on-screen text, which would otherwise appear with each file.
        Volume(m_volume, false);
        Speed(m_speed);
        commandAsync({QStringLiteral("set"), QStringLiteral("ao-mute"),
                      m_mute ? QStringLiteral("yes") : QStringLiteral("no")});
        if (!m_subtitleFile.isEmpty())
            setSubtitleFile(m_subtitleFile);
        setPlayState(Mpv::Playing);
        // A file loaded while the core is paused stays paused; without pause
        // events in libmpv 2.x this is where the player learns it.
        if (m_paused)
            setPlayState(Mpv::Paused);
        break;
    // Nothing is loaded any more, so length and time go back to 0 before listeners hear of the
    // idle state.
    case MPV_EVENT_IDLE:
        m_fileInfo.length = 0;
        m_time = 0;
        emit timeChanged(0);
        setPlayState(Mpv::Idle);
        break;
    case MPV_EVENT_COMMAND_REPLY:
        // The reply comes for failed seeks as well, so each counted seek is taken off again.
        if (event->reply_userdata == kSeekReply && m_seeksUntaken > 0)
            --m_seeksUntaken;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // Events come in order: a restart read while a seek is not yet taken
        // belongs to an earlier position, and one more restart follows.
        if (m_seeksUntaken == 0 && restartIsOfLatestSeek())
            emit playbackRestarted();
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event->reply_userdata == kVolumeReply && event->error >= 0) {
            double value = 0;
            // A failed read, for instance while there is no audio output, keeps the last known
            // value.
            if (MpvLibrary::mpv_get_property(m_mpv, "ao-volume", MPV_FORMAT_DOUBLE, &value) >= 0)
                m_aoVolume = value;
            if (MpvLibrary::mpv_get_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &value) >= 0)
                m_mpvVolume = value;
            updateVolumeLevel();
        }
        break;
    default:
        break;
    }
}

// Tells whether the restart just read is the landing of the newest seek. After seeks to 10 s and
// then 20 s, a restart at 10 s is rejected, and the one near 20 s is accepted.
bool MpvWidget::restartIsOfLatestSeek() const
{
    // libmpv holds a seek back until the frame of the one before it has been
    // shown, so that earlier seek's restart may come after the later seek
    // was taken. Such a restart is read while the later seek runs, or, when
    // it has not started yet, stands at the earlier position.
    int seeking = 0;
    if (MpvLibrary::mpv_get_property(m_mpv, "seeking", MPV_FORMAT_FLAG, &seeking) >= 0 && seeking)
        return false;
    // No target is known after a relative seek or at the start of a file, so there is nothing to
    // compare with.
    if (qIsNaN(m_seekTarget))
        return true;
    double position = 0;
    // Without a readable position the restart is accepted; refusing it could leave listeners
    // waiting for good.
    if (MpvLibrary::mpv_get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &position) < 0)
        return true;
    double duration = 0;
    // A seek past either end lands at that end, wherever it aimed.
    if (m_seekTarget <= 0
        || (MpvLibrary::mpv_get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0
            && m_seekTarget >= duration))
        return true;
    // The rate sets the tolerance: at 25 fps it is 1.5 / 25 + 0.001 = 0.061 s. For a target of 20
    // s, a frame at 19.96 s passes. An unknown rate, or one of at most 1, is taken as 24.
    double fps = 0;
    if (MpvLibrary::mpv_get_property(m_mpv, "container-fps", MPV_FORMAT_DOUBLE, &fps) < 0 || fps <= 1)
        fps = 24;
    // A precise seek shows the frame that stands at the target, which began
    // at most one frame before it.
    return qAbs(position - m_seekTarget) <= 1.5 / fps + 0.001;
}

// With libmpv's volume at 100 and the output at 40 the level is 40; with 150 and 100 it is 150. A
// negative output volume counts as unknown, and libmpv's value is used.
void MpvWidget::updateVolumeLevel()
{
    // One level on the 0..300 scale from two properties: the output's volume
    // up to 100, libmpv's amplification above. Taking whichever was notified
    // last would let libmpv's notification order decide.
    m_volume = int(m_mpvVolume > 100 || m_aoVolume < 0 ? m_mpvVolume : m_aoVolume);
    emit volumeChanged(m_volume);
}

// Sorts a change by format first and by name second. A property that is unavailable arrives with
// no format and no data, so it matches no branch and nothing is dereferenced.
void MpvWidget::handlePropertyChange(mpv_event *event)
{
    const auto *prop = static_cast<mpv_event_property *>(event->data);
    const QByteArray name(prop->name);
    if (prop->format == MPV_FORMAT_DOUBLE) {
        const double value = *static_cast<double *>(prop->data);
        if (name == "time-pos") {
            emit positionChanged(int(value));
        } else if (name == "duration") {
            emit durationChanged(int(value));
        } else if (name == "playback-time") {
            emit msecsTimeChanged(timeText(value));
            // Whole seconds without the sign, so -0.5 and 0.5 both give 0; the sign shows only in
            // the time text.
            m_time = int(std::abs(value));
            emit timeChanged(m_time);
            // The exact value is the base of seekRelativeTime, the whole second that of Relative.
            m_lastPlaybackTime = std::abs(value);
            m_lastSecond = m_time;
        } else if (name == "audio-pts") {
            // Seconds become milliseconds: 12.5 is kept as 12500.
            m_audioPts = int(value * 1000);
        } else if (name == "ao-volume" || name == "volume") {
            if (name == "ao-volume")
                m_aoVolume = value;
            else
                m_mpvVolume = value;
            updateVolumeLevel();
        }
    } else if (prop->format == MPV_FORMAT_INT64) {
        const int value = int(*static_cast<int64_t *>(prop->data));
        if (name == "sid") {
            m_subtitleTrackId = value;
            emit sidChanged(value);
        } else if (name == "aid") {
            m_audioTrackId = value;
            emit aidChanged(value);
        }
    } else if (prop->format == MPV_FORMAT_FLAG) {
        const bool value = *static_cast<int *>(prop->data) != 0;
        if (name == "sub-visibility") {
            m_subtitleVisible = value;
            emit subtitleVisibilityChanged(value);
        } else if (name == "ao-mute") {
            // Announced only on a real change, so a repeated value causes no second signal.
            if (value != m_mute) {
                m_mute = value;
                emit muteChanged(value);
            }
        } else if (name == "pause") {
            // Remembered in every state, since the file-loaded case reads it to decide between
            // Playing and Paused.
            m_paused = value;
            // Pause and resume of a loaded file; while a file starts the
            // file-loaded event decides.
            if (m_playState == Mpv::Playing && value)
                setPlayState(Mpv::Paused);
            else if (m_playState == Mpv::Paused && !value)
                setPlayState(Mpv::Playing);
        }
    }
}

// ---- loading ----------------------------------------------------------------

void MpvWidget::LoadFile(const QString &file)
{
    PlayFile(file);
}

// Returns false only for an empty name. True means that the file was handed on, not that it
// opened; that shows in the play state later. fileChanging is emitted before fileChanged.
bool MpvWidget::PlayFile(const QString &file)
{
    if (file.isEmpty())
        return false;
    OpenFile(file);
    setFile(file);
    return true;
}

void MpvWidget::setFile(const QString &file)
{
    // Kept so that PlayPause can start the same file again after it has stopped.
    m_file = file;
    emit fileChanged(file);
}

void MpvWidget::OpenFile(const QString &file)
{
    if (!callbackMode() && m_mpv) {
        // Gives libmpv the native window to draw into. It has to be known before the load, which
        // may create the video output.
        int64_t wid = static_cast<int64_t>(winId());
        MpvLibrary::mpv_set_option(m_mpv, "wid", MPV_FORMAT_INT64, &wid);
    }
    // Carries the time and length of the file being left, so it has to come before the load resets
    // them.
    emit fileChanging(m_time, int(m_fileInfo.length));
    // libmpv's render output needs the render context, which exists only
    // once the widget has been shown; without it the file would play with
    // its video switched off for good.
    if (callbackMode() && !m_renderContext && m_mpv) {
        // A later call replaces the waiting file, so only the last one asked for is loaded by
        // initializeGL.
        m_pendingFile = file;
        return;
    }
    commandSync({QStringLiteral("loadfile"), file});
}

void MpvWidget::setSubtitleFile(const QString &file)
{
    // Remembered because subtitles belong to the loaded file: the file-loaded event calls this
    // again to add them to the next one.
    m_subtitleFile = file;
    AddSubtitleTrack(file);
}

// Removes subtitle track 1 before adding the new file. An empty name returns first and so leaves
// the present subtitles alone.
void MpvWidget::AddSubtitleTrack(const QString &file)
{
    if (file.isEmpty())
        return;
    commandSync({QStringLiteral("sub-remove"), QStringLiteral("1")});
    commandSync({QStringLiteral("sub-add"), file});
}

// ---- transport --------------------------------------------------------------

void MpvWidget::Play()
{
    // Sets the flag instead of toggling it, so calling this while already playing changes nothing.
    if (m_playState > 0 && m_mpv)
        setFlagAsync("pause", false);
}

void MpvWidget::Pause()
{
    if (m_playState > 0 && m_mpv)
        setFlagAsync("pause", true);
}

void MpvWidget::PlayPause(const QString &fileIfStopped)
{
    Q_UNUSED(fileIfStopped)
    if (m_playState >= 0)
        commandAsync({QStringLiteral("cycle"), QStringLiteral("pause")});
    else
        PlayFile(m_file);
}

void MpvWidget::StopUnload()
{
    // Otherwise a file still waiting for the render context would start after the stop, when the
    // widget is first shown.
    m_pendingFile.clear();
    commandSync({QStringLiteral("stop")});
}

void MpvWidget::Rewind()
{
    // The time is in whole seconds, so playback goes back to the start from 3 s on; at 2.9 s, or
    // while not playing, it stops.
    if (m_time > 2 && m_playState == Mpv::Playing) {
        Seek(0, false, false);
        Play();
    } else {
        commandAsync({QStringLiteral("stop")});
    }
}

// Asks for a position in seconds, absolute or relative to the present one. Without an open file
// the call is dropped and not remembered.
void MpvWidget::Seek(double pos, bool relative, bool osd)
{
    if (m_playState <= 0)
        return;
    QStringList args;
    if (osd)
        args << QStringLiteral("osd-msg");
    if (relative) {
        // A negative number brings its own sign: 5 becomes "+5.000000" and -3 becomes "-3.000000".
        const QString text = (pos >= 0 ? QStringLiteral("+") : QString()) + positionText(pos);
        args << QStringLiteral("seek") << text;
        m_seekTarget = qQNaN();
    } else {
        args << QStringLiteral("seek") << positionText(pos) << QStringLiteral("absolute");
        // Set before the request goes out, as restartIsOfLatestSeek compares the landing with it.
        m_seekTarget = pos;
    }
    seekAsync(args);
}

// Returns the distance from the last known second and makes the new second the base: from 10, a
// call with 15 gives 5, and a following call with 18 gives 3.
int MpvWidget::Relative(int second)
{
    const int distance = second - m_lastSecond;
    m_lastSecond = second;
    return distance;
}

void MpvWidget::seekRelativeTime(double seconds)
{
    // Aims from the last reported playback time and keeps the target within the file: at 2 s a
    // step of -3 goes to 0, and near the end a forward step goes to the end.
    const double target = m_lastPlaybackTime + seconds;
    if (target <= 0)
        Seek(0, false, false);
    else if (target > m_fileInfo.length)
        Seek(m_fileInfo.length, false, false);
    else
        Seek(target, false, false);
}

void MpvWidget::FrameStep()
{
    commandAsync({QStringLiteral("frame_step")});
}

void MpvWidget::FrameBackStep()
{
    commandAsync({QStringLiteral("frame_back_step")});
}

// Both points are set before the jump to the first, so the loop is already in force when playback
// lands there.
void MpvWidget::startABLoop(double a, double b)
{
    if (m_mpv) {
        MpvLibrary::mpv_set_property_string(m_mpv, "ab-loop-a", numberText(a).toUtf8().constData());
        MpvLibrary::mpv_set_property_string(m_mpv, "ab-loop-b", numberText(b).toUtf8().constData());
    }
    Seek(a, false, false);
}

void MpvWidget::stopABLoop()
{
    if (!m_mpv)
        return;
    // libmpv reads a negative loop point as a time before the end of the
    // file; "no" is what switches the loop off.
    MpvLibrary::mpv_set_property_string(m_mpv, "ab-loop-a", "no");
    MpvLibrary::mpv_set_property_string(m_mpv, "ab-loop-b", "no");
}

// ---- speed ------------------------------------------------------------------

void MpvWidget::Speed(double factor)
{
    // libmpv refuses factors outside its range and would keep its old speed
    // while the player showed the new one; below 0.01 the length at that
    // speed is no number at all.
    if (!(factor >= minSpeed))
        factor = minSpeed;
    else if (factor > maxSpeed)
        factor = maxSpeed;
    // With no file open the factor is only stored; the file-loaded event calls Speed(m_speed) to
    // apply it.
    if (m_playState > 0)
        commandSync({QStringLiteral("set"), QStringLiteral("speed"), numberText(factor)});
    m_speed = factor;
    emit speedChanged(factor);
}

void MpvWidget::incSpeed10()
{
    qDebug() << "MpvWidget::incSpeed10";
    // Speed() applies the limits, so the steps here and below need none of their own.
    Speed(m_speed + 0.1);
}

void MpvWidget::decSpeed10()
{
    qDebug() << "MpvWidget::decSpeed10";
    Speed(m_speed - 0.1);
}

void MpvWidget::doubleSpeed()
{
    qDebug() << "MpvWidget::doubleSpeed";
    Speed(m_speed * 2);
}

void MpvWidget::halveSpeed()
{
    qDebug() << "MpvWidget::halveSpeed";
    Speed(m_speed * 0.5);
}

void MpvWidget::normalSpeed()
{
    Speed(1);
}

// ---- audio ------------------------------------------------------------------

void MpvWidget::Volume(int level, bool osd)
{
    if (m_playState > 0) {
        // Up to 99 the audio output's volume is moved; above 100 libmpv amplifies instead. Exactly
        // 100 sets both, which also takes back any earlier amplification.
        if (level <= 99) {
            setDoubleAsync("ao-volume", qMax(level, 0));
        } else if (level == 100) {
            setDoubleAsync("ao-volume", 100);
            setDoubleAsync("volume", 100);
        } else {
            setDoubleAsync("volume", qMin(level, 300));
        }
        if (osd)
            ShowText(tr("Volume: %0%").replace(QLatin1String("%0"), QString::number(level)), 1000);
        // The stored level is not touched here: it follows from what the core reports, through
        // updateVolumeLevel.
        return;
    }
    if (m_mpv) {
        double clamped = qBound(0, level, 300);
        MpvLibrary::mpv_set_option(m_mpv, "volume", MPV_FORMAT_DOUBLE, &clamped);
    }
    // With no file open the level is kept here, and the file-loaded event sends it.
    m_volume = level;
    emit volumeChanged(level);
}

void MpvWidget::setMpvVolume(int level)
{
    if (m_playState > 0) {
        if (level <= 100) {
            // Takes back the amplification first: going from 150 to 80 sets libmpv's volume to 100
            // and the output to 80. Otherwise updateVolumeLevel would go on showing 150.
            if (m_volume >= 101)
                setDoubleAsync("volume", 100);
            setDoubleAsync("ao-volume", qMax(level, 0));
        } else {
            setDoubleAsync("volume", qMin(level, 300));
        }
        ShowText(tr("Volume: %0%").replace(QLatin1String("%0"), QString::number(level)), 1000);
        return;
    }
    if (m_mpv) {
        double clamped = qBound(0, level, 300);
        MpvLibrary::mpv_set_option(m_mpv, "volume", MPV_FORMAT_DOUBLE, &clamped);
    }
}

void MpvWidget::Mute(bool on)
{
    // With a file open, m_mute and the signal wait until the core reports "ao-mute"; without one
    // they change at once, and the value is sent when a file loads.
    if (m_playState > 0) {
        commandAsync({QStringLiteral("set"), QStringLiteral("ao-mute"),
                      on ? QStringLiteral("yes") : QStringLiteral("no")});
        return;
    }
    if (on != m_mute) {
        m_mute = on;
        emit muteChanged(on);
    }
}

void MpvWidget::Aid(int id)
{
    // The stored track id is not set here; it follows when the core reports "aid".
    commandAsync({QStringLiteral("set"), QStringLiteral("aid"), QString::number(id)});
}

// ---- picture, subtitles, screenshots ---------------------------------------

void MpvWidget::setRotate(int degrees)
{
    commandAsync({QStringLiteral("set"), QStringLiteral("video-rotate"), QString::number(degrees)});
}

void MpvWidget::ShowSubtitles(bool on)
{
    commandAsync({QStringLiteral("set"), QStringLiteral("sub-visibility"),
                  on ? QStringLiteral("yes") : QStringLiteral("no")});
}

void MpvWidget::Screenshot(bool withSubs)
{
    // Sent synchronously, so a failed screenshot is reported as a message. Name and folder come
    // from the two options below.
    commandSync({QStringLiteral("screenshot"),
                 withSubs ? QStringLiteral("subtitles") : QStringLiteral("video")});
}

void MpvWidget::ScreenshotTemplate(const QString &t)
{
    // Sets the core's option and then the stored copy; setScreenshotTemplate alone changes and
    // announces only the copy.
    SetOption(QStringLiteral("screenshot-template"), t);
    setScreenshotTemplate(t);
}

void MpvWidget::ScreenshotDirectory(const QString &d)
{
    // The same split: the option goes to the core, and setScreenshotDir keeps and announces the
    // value.
    SetOption(QStringLiteral("screenshot-directory"), d);
    setScreenshotDir(d);
}

void MpvWidget::setScreenshotTemplate(const QString &t)
{
    m_screenshotTemplate = t;
    emit screenshotTemplateChanged(t);
}

void MpvWidget::setScreenshotDir(const QString &d)
{
    m_screenshotDir = d;
    emit screenshotDirChanged(d);
}

// ---- queries ----------------------------------------------------------------

void MpvWidget::LoadFileInfo()
{
    m_fileInfo.mediaTitle = stringProperty("media-title");
    m_fileInfo.length = doubleProperty("duration");

    // Emptied before the read, so a failed one leaves no tracks of the previous file.
    m_fileInfo.tracks.clear();
    mpv_node node;
    if (m_mpv && MpvLibrary::mpv_get_property(m_mpv, "track-list", MPV_FORMAT_NODE, &node) >= 0) {
        if (node.format == MPV_FORMAT_NODE_ARRAY) {
            for (int i = 0; i < node.u.list->num; ++i) {
                const mpv_node &item = node.u.list->values[i];
                if (item.format == MPV_FORMAT_NODE_MAP)
                    m_fileInfo.tracks.append(trackFromMap(item.u.list));
            }
        }
        // The node's contents belong to the caller after a successful read only, so they are freed
        // inside this branch, whatever format came back.
        MpvLibrary::mpv_free_node_contents(&node);
    }
    emit trackListChanged(m_fileInfo.tracks);

    m_fileInfo.chapters.clear();
    if (m_mpv && MpvLibrary::mpv_get_property(m_mpv, "chapter-list", MPV_FORMAT_NODE, &node) >= 0) {
        if (node.format == MPV_FORMAT_NODE_ARRAY) {
            for (int i = 0; i < node.u.list->num; ++i) {
                const mpv_node &item = node.u.list->values[i];
                if (item.format == MPV_FORMAT_NODE_MAP)
                    m_fileInfo.chapters.append(chapterFromMap(item.u.list));
            }
        }
        MpvLibrary::mpv_free_node_contents(&node);
    }
    emit chaptersChanged(m_fileInfo.chapters);

    // Gives 0 when a property is unavailable, as the width is for a file without video.
    auto intProperty = [this](const char *name) {
        int64_t value = 0;
        if (m_mpv)
            MpvLibrary::mpv_get_property(m_mpv, name, MPV_FORMAT_INT64, &value);
        return int(value);
    };
    Mpv::VideoParams &video = m_fileInfo.videoParams;
    video.codec = stringProperty("video-codec");
    video.width = intProperty("width");
    video.height = intProperty("height");
    video.dwidth = intProperty("dwidth");
    video.dheight = intProperty("dheight");
    video.aspect = intProperty("video-aspect");
    emit videoParamsChanged(video);

    Mpv::AudioParams &audio = m_fileInfo.audioParams;
    audio.codec = stringProperty("audio-codec");
    // Reset first, because the loop below writes only the keys it finds.
    audio.samplerate = 0;
    audio.channels = 0;
    if (m_mpv && MpvLibrary::mpv_get_property(m_mpv, "audio-params", MPV_FORMAT_NODE, &node) >= 0) {
        if (node.format == MPV_FORMAT_NODE_MAP) {
            for (int i = 0; i < node.u.list->num; ++i) {
                const QByteArray key(node.u.list->keys[i]);
                if (key == "samplerate")
                    audio.samplerate = int(nodeInt(node.u.list->values[i]));
                else if (key == "channel-count")
                    audio.channels = int(nodeInt(node.u.list->values[i]));
            }
        }
        MpvLibrary::mpv_free_node_contents(&node);
    }
    emit audioParamsChanged(audio);

    m_fileInfo.metadata.clear();
    if (m_mpv && MpvLibrary::mpv_get_property(m_mpv, "metadata", MPV_FORMAT_NODE, &node) >= 0) {
        if (node.format == MPV_FORMAT_NODE_MAP) {
            for (int i = 0; i < node.u.list->num; ++i) {
                const mpv_node &value = node.u.list->values[i];
                // Values that are not text are skipped, and a key that comes twice keeps its last
                // value.
                if (value.format == MPV_FORMAT_STRING)
                    m_fileInfo.metadata.insert(QString::fromLatin1(node.u.list->keys[i]),
                                               QString::fromUtf8(value.u.string));
            }
        }
        MpvLibrary::mpv_free_node_contents(&node);
    }
    emit fileInfoChanged(m_fileInfo);
}

void MpvWidget::ShowText(const QString &text, int duration)
{
    // Empty text is not announced, so this cannot be used to wipe a message being shown.
    if (text.isEmpty())
        return;
    emit onShowText(text, duration);
}
