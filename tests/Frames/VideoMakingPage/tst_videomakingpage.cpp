/*
 * Drives a VideoMakingPage the way a user would, through child widgets looked up by object name,
 * and checks the texts shown, the job record built by UiToParams, the stored settings and the
 * files a real ffmpeg run leaves behind. One clip made in initTestCase serves as input for many
 * tests, so none may alter it. A path typed into the page starts a read in the background; setPath
 * waits for it, while tests that call setText directly deal with the pending state themselves.
 * After each test function and data row, cleanup closes toasts and empties the stored setting,
 * because a new page starts from what an earlier one saved. The media tests need ffmpeg on PATH
 * with the libx264 and aac encoders.
 */
#include "../SubtitleEditPage/ModalAnswerer.h"
#include "../../TestSupport.h"
#include "../../ToastSupport.h"
#include "../../Utils/Media/EncoderTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Media/VideoMakingRules.h"
#include "VideoMakingPage/VideoMakingPage.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextEdit>
#include <QtTest>

#include <sys/stat.h>

namespace {

QLineEdit *edit(VideoMakingPage &page, const char *name)
{
    return requireChild<QLineEdit>(&page, name);
}

// Sets the text and waits until the background reads it caused are applied.
void setPath(VideoMakingPage &page, const char *name, const QString &path)
{
    // The check runs after setText returns, so it relies on isProbing() already being true when a
    // read was started by the text change. On a timeout the macro records the failure and returns
    // from this helper only; the calling test goes on.
    edit(page, name)->setText(path);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isProbing(), 30000);
}

// Plays a file drop with synchronous events, so the page has handled it when this returns and the
// mime data may live on the stack.
void drop(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // QApplication hands a drop to the widget that accepted the drag enter before it, so without
    // this event the drop would reach nobody.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

QString logText(VideoMakingPage &page)
{
    return requireChild<QTextEdit>(&page, "makingInfoOutput")->toPlainText();
}

// Gives the digest as 32 hex digits. An unreadable file gives an empty array, which can't equal
// the digest of a file that was read.
QByteArray md5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// Makes an H.264 clip from generated sources, with AAC sound unless audio is false. Silent clips
// matter to originalBitRates, which checks what the page shows when the source has no sound
// figure.
QString makeClip(const QString &dir, const QString &name, const QString &size = QStringLiteral("320x240"),
                 double seconds = 2, bool audio = true)
{
    QStringList arguments = lavfiSources(size, seconds, audio);
    arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-pix_fmt")
              << QStringLiteral("yuv420p");
    // With two streams, -shortest ends the file at the shorter one, so the sound can't stretch the
    // duration that tests compare against.
    if (audio)
        arguments << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-shortest");
    return makeTestClip(dir, name, arguments);
}

QByteArray srtEndingAt(int minutes)
{
    // The minutes are padded to two digits, so 5 becomes 00:05:00,000 and the cue ends at 300000
    // ms. The value has to stay below 60 to remain a valid minute field.
    return QStringLiteral("1\n00:00:01,000 --> 00:%1:00,000\nhello\n\n").arg(minutes, 2, 10, QLatin1Char('0')).toUtf8();
}

// A script whose one line draws a filled red square over most of the frame.
QByteArray redBoxAss()
{
    // ASS colours are written alpha, blue, green, red, so &H000000FF is opaque red. The drawing
    // runs from (40,40) to (280,200), which is 240 x 160 = 38400 of the 76800 pixels when the
    // video is 320x240 like PlayRes. Alignment 7 with pos(0,0) makes the drawing's coordinates
    // equal to the script's coordinates.
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
           "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
           "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
           "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
           "Style: Default,DejaVu Sans,20,&H000000FF,&H000000FF,&H000000FF,&H000000FF,0,0,0,0,100,100,0,0,1,0,0,7,"
           "0,0,0,1\n\n"
           "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
           "Dialogue: 0,0:00:00.00,0:00:10.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\p1}m 40 40 l 280 40 280 200 40 200{\\p0}\n";
}

// Counts the clearly red pixels of the frame at half a second, by having ffmpeg write that frame
// to its standard output as raw RGB. A failed run gives -1, so it can't pass for a frame without
// red.
int redPixels(const QString &video)
{
    const ToolRun frame = runTool(QStringLiteral("ffmpeg"),
                                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"),
                                   QStringLiteral("0.5"), QStringLiteral("-i"), video, QStringLiteral("-frames:v"),
                                   QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                                   QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-")});
    if (frame.exitCode != 0)
        return -1;
    int red = 0;
    // rgb24 has three bytes to a pixel and no header, so a 320x240 frame is 230400 bytes. The
    // condition i + 2 < size keeps a cut-off last pixel from being read past the end.
    for (int i = 0; i + 2 < frame.output.size(); i += 3) {
        // Lossy coding and the conversion from YUV shift the colours a little, hence limits of 200
        // and 60 instead of a test for exactly 255, 0, 0.
        if (quint8(frame.output.at(i)) > 200 && quint8(frame.output.at(i + 1)) < 60 &&
            quint8(frame.output.at(i + 2)) < 60)
            ++red;
    }
    return red;
}

// An ffmpeg that waits before it runs the real one, so that a stop surely
// comes while the first pass is under way.
void installSlowFfmpeg(FakeProgramFolder &programs)
{
    // The real program has to be found before the fake is installed under the same name, and its
    // full path goes into the script so that the script doesn't call itself.
    const QString real = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (real.isEmpty())
        qFatal("no ffmpeg on PATH");
    // exec replaces the shell with ffmpeg under the same process id, so once the sleep is over, a
    // signal sent to the started process reaches ffmpeg itself. "$@" passes the arguments on
    // unchanged, blanks included.
    programs.install(QStringLiteral("ffmpeg"), "sleep 3\nexec '" + QFile::encodeName(real) + "' \"$@\"\n");
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data. Tests that need a page build their own, so widget state never carries
// over; the stored setting, the toasts and the files in m_dir can, and cleanup resets the first
// two.
class TestVideoMakingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fontNames_data();
    void fontNames();
    void outputFollowsVideoAndContainer();
    void originalBitRates();
    void originalBitRateKeepsTheSource_data();
    void originalBitRateKeepsTheSource();
    void crfThenAbr();
    void avsInputDisablesOptions();
    void resetLeavesTimeEditsAtZero();
    void restoreCrfWithoutKeptBitRate();
    void drops_data();
    void drops();
    void subtitleTimeFollowsNewestSubtitle();
    void jobRecord_data();
    void jobRecord();
    void relativeOutputFromVideoFolder();
    void settingsRoundTrip();
    void argumentFileRoundTripAndFailure();
    void burnsRedBoxFromAwkwardFolder();
    void outputSpeltOtherwiseIsRefused();
    void overwriteAnsweredNoKeepsLog();
    void stopDuringFirstPass();
    void noFfmpegOnPath();
    void startFollowsTheProbe_data();
    void startFollowsTheProbe();

private:
    // Shared by all tests and kept until the object goes, so a file written by one test is still
    // there for the next. A new test should pick names that the others don't expect to be absent,
    // such as script.avs, stopped.mp4 or never.mp4.
    QTemporaryDir m_dir;
    QString m_clip; // 320x240, 2 s, with sound
};

void TestVideoMakingPage::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, and queued connections copy them by type, so
    // an enum used in signals has to be registered before any spy is set up.
    qRegisterMetaType<FFmpegWork::OutputType>();
    // Qt reports a connection by name that finds no matching signal or slot only through a warning
    // beginning with these words, and the program carries on without it.
    failOnWarning("QObject::connect");
    failOnWarning("QMetaObject::connectSlotsByName");
    QVERIFY(m_dir.isValid());
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mp4"));
}

// Runs after each test function and each data row, also after a failed one. originalBitRates
// depends on it for the default bit rate item, and startFollowsTheProbe for counting exactly one
// toast.
void TestVideoMakingPage::cleanup()
{
    closeToasts();
    GlobalSettings::instance()->setSetting(GlobalSettings::VideoMakingSetting, QString());
}

// An override's font name ends at the next backslash or at the closing brace, as the first row
// shows with both forms. Names are compared with case, so an installed "arial" doesn't satisfy
// "Arial". A name containing a blank is expected to yield nothing, even with no such font
// installed.
void TestVideoMakingPage::fontNames_data()
{
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("two overrides") << "{\\fnArial\\b1}a {\\fnSimHei}b" << QStringList() << QStringList{"Arial", "SimHei"};
    QTest::newRow("case counts") << "{\\fnArial}a" << QStringList{"arial"} << QStringList{"Arial"};
    QTest::newRow("installed") << "{\\fnArial}a" << QStringList{"Arial"} << QStringList();
    QTest::newRow("blank in name") << "{\\fnMicrosoft YaHei}a" << QStringList() << QStringList();
}

void TestVideoMakingPage::fontNames()
{
    QFETCH(QString, lineText);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, missing);
    SubCtx::SubtitleData data;
    data.dialogs.append(testLine(0, 1000, lineText));
    SubCtx::SubtitleStyle style;
    style.attributes.insert(QStringLiteral("Fontname"), QStringLiteral("Style Font"));
    data.styles.append(style);
    const QSet<QString> wanted = VideoMakingRules::wantedFontNames(data);
    // The font of a style is wanted whatever the line says. It then joins the installed ones, so
    // the rows need to list only the fonts named by overrides.
    QVERIFY(wanted.contains(QStringLiteral("Style Font")));
    installed.append(QStringLiteral("Style Font"));
    // The expected value is a list while both inputs are unordered sets, so missingFonts has to
    // return its names in a fixed order, here Arial before SimHei.
    QCOMPARE(VideoMakingRules::missingFonts(wanted, QSet<QString>(installed.begin(), installed.end())), missing);
}

// The derived name drops just the last suffix: a/b.c.mkv gives a/b.c_make_version.mkv, beside the
// video.
void TestVideoMakingPage::outputFollowsVideoAndContainer()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a"));
    const QString video = makeClip(dir.path(), QStringLiteral("a/b.c.mkv"), QStringLiteral("160x120"), 1, false);
    VideoMakingPage page;
    auto *mux = requireChild<QComboBox>(&page, "muxFormatCombo");
    mux->setCurrentText(QStringLiteral("mkv"));
    setPath(page, "videoPathEdit", video);
    QCOMPARE(edit(page, "outputEdit")->text(), dir.filePath(QStringLiteral("a/b.c_make_version.mkv")));
    // A typed output doesn't survive a change of container: choosing mp4 derives the whole path
    // from the video again and doesn't merely swap the suffix.
    edit(page, "outputEdit")->setText(QStringLiteral("/somewhere/typed.mkv"));
    mux->setCurrentText(QStringLiteral("mp4"));
    QCOMPARE(edit(page, "outputEdit")->text(), dir.filePath(QStringLiteral("a/b.c_make_version.mp4")));
    // The codec lists follow the container.
    QVERIFY(requireChild<QComboBox>(&page, "videoCodecCombo")->count() > 0);
    // Emptying the video leaves the output as it was; Clear path empties all.
    requireChild<QPushButton>(&page, "clearPathButton")->click();
    QCOMPARE(edit(page, "outputEdit")->text(), QString());
}

void TestVideoMakingPage::originalBitRates()
{
    QTemporaryDir dir;
    const QString silent = makeClip(dir.path(), QStringLiteral("silent.mp4"), QStringLiteral("160x120"), 1, false);
    VideoMakingPage page;
    // Index 5 is the item that keeps the source's rates, and a page without stored settings starts
    // on it.
    QCOMPARE(requireChild<QComboBox>(&page, "bitrateComboBox")->currentIndex(), 5);
    // A path that names no file (yet) gives the figures of nothing at once.
    edit(page, "videoPathEdit")->setText(silent.left(silent.size() - 1));
    // No waiting here: a path that names no file starts no read, so the fields must already be
    // final when setText returns.
    QVERIFY(!page.isProbing());
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QStringLiteral("0"));
    QCOMPARE(edit(page, "audioBitRateEdit")->text(), QStringLiteral("160"));
    setPath(page, "videoPathEdit", silent);
    // The media information holds bits per second and the fields show whole thousands, cut by
    // integer division. The clip has no sound, so the audio field stays at 160, the figure it also
    // shows without any file.
    const qint64 expected = page.videoMediaInfo().value(MediaTool::VideoBitRate).toLongLong() / 1000;
    QVERIFY(expected > 0);
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QString::number(expected));
    QCOMPARE(edit(page, "audioBitRateEdit")->text(), QStringLiteral("160"));
    QCOMPARE(edit(page, "videoWidthEdit")->text(), QStringLiteral("160"));
    QCOMPARE(edit(page, "videoHeightEdit")->text(), QStringLiteral("120"));
    // The rate can't be typed while the source's own is kept; crfThenAbr shows the field enabled
    // at index 0.
    QVERIFY(!edit(page, "videoBitRateEdit")->isEnabled());
    // A fixed item sets both figures.
    requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(2);
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QStringLiteral("1500"));
    QCOMPARE(edit(page, "audioBitRateEdit")->text(), QStringLiteral("128"));
}

// "Original bit rate" keeps the source's figures whatever frame the job is
// made at; only a preset or a typed rate changes them.
void TestVideoMakingPage::originalBitRateKeepsTheSource_data()
{
    QTest::addColumn<QSize>("frame"); // the typed frame; empty: the source's size kept
    QTest::newRow("source's size kept") << QSize();
    QTest::newRow("a quarter of the pixels") << QSize(160, 120);
    QTest::newRow("a much smaller frame") << QSize(80, 60);
    QTest::newRow("a larger frame") << QSize(1280, 960);
}

void TestVideoMakingPage::originalBitRateKeepsTheSource()
{
    QFETCH(QSize, frame);
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    const qint64 source = page.videoMediaInfo().value(MediaTool::VideoBitRate).toLongLong() / 1000;
    const qint64 audio = page.videoMediaInfo().value(MediaTool::AudioBitRate).toLongLong() / 1000;
    QVERIFY(source > 0);
    // The default QSize is -1 x -1 and so not valid, which marks the row that leaves the size
    // fields untouched.
    if (frame.isValid()) {
        requireChild<QCheckBox>(&page, "aspectCheckBox")->setChecked(false);
        edit(page, "videoWidthEdit")->setText(QString::number(frame.width()));
        edit(page, "videoHeightEdit")->setText(QString::number(frame.height()));
    }
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QString::number(source));
    QCOMPARE(edit(page, "audioBitRateEdit")->text(), QString::number(audio));
    const FFmpegContext::Params job = page.UiToParams();
    // The job is built from the whole thousands in the field, so a source of 123456 bit/s shows
    // 123 and gives 123000. Comparing with the exact source rate would fail.
    QCOMPARE(job.videoBitRate, int(source) * 1000);
    QCOMPARE(job.audioBitRate, int(audio) * 1000);
    if (frame.isValid()) {
        QCOMPARE(job.videoWidth, frame.width());
        QCOMPARE(job.videoHeight, frame.height());
    }
    // A preset's figures stand at any frame, and going back to the item
    // brings the source's figures back.
    requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(2);
    edit(page, "videoWidthEdit")->setText(QStringLiteral("100"));
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QStringLiteral("1500"));
    requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(5);
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QString::number(source));
    QVERIFY(page.saveSetting().object().value(QStringLiteral("keepBitrate")).toBool());
}

// Starts from a preset, index 1, so that the jump to index 0 is visible. CRF mode empties both
// rate fields and locks them. Going back to ABR unlocks them but restores neither the preset nor
// its figures, so the user has to type or choose a rate.
void TestVideoMakingPage::crfThenAbr()
{
    VideoMakingPage page;
    requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(1);
    requireChild<QRadioButton>(&page, "crfCheck")->click();
    auto *bitRates = requireChild<QComboBox>(&page, "bitrateComboBox");
    QCOMPARE(bitRates->currentIndex(), 0);
    QVERIFY(!bitRates->isEnabled());
    QVERIFY(!edit(page, "videoBitRateEdit")->isEnabled());
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QString());
    QCOMPARE(edit(page, "audioBitRateEdit")->text(), QString());
    QVERIFY(requireChild<QSpinBox>(&page, "crfSpin")->isEnabled());
    requireChild<QRadioButton>(&page, "abrRadioButton")->click();
    QVERIFY(bitRates->isEnabled());
    QCOMPARE(bitRates->currentIndex(), 0);
    QVERIFY(edit(page, "videoBitRateEdit")->isEnabled());
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QString());
    QVERIFY(!requireChild<QSpinBox>(&page, "crfSpin")->isEnabled());
}

// No file script.avs is ever written, so the page has to go by the suffix alone.
void TestVideoMakingPage::avsInputDisablesOptions()
{
    VideoMakingPage page;
    // Checked beforehand to prove that the script input clears the option as well as disabling it.
    requireChild<QCheckBox>(&page, "rotateCheckBox")->setChecked(true);
    setPath(page, "videoPathEdit", m_dir.filePath(QStringLiteral("script.avs")));
    for (const char *name : {"aspectCheckBox", "audioNormalizeCheck", "rotateCheckBox", "watermarkCheckBox"}) {
        QVERIFY2(!requireChild<QCheckBox>(&page, name)->isEnabled(), name);
        QVERIFY2(!requireChild<QCheckBox>(&page, name)->isChecked(), name);
    }
    QVERIFY(!edit(page, "videoWidthEdit")->isEnabled());
    setPath(page, "videoPathEdit", m_clip);
    for (const char *name : {"aspectCheckBox", "audioNormalizeCheck", "rotateCheckBox", "watermarkCheckBox"}) {
        QVERIFY2(requireChild<QCheckBox>(&page, name)->isEnabled(), name);
        // Going back to a normal video enables the options again but doesn't bring back their
        // checks: rotate was on at the start and is now off. The volume spin box therefore stays
        // disabled too.
        QVERIFY2(!requireChild<QCheckBox>(&page, name)->isChecked(), name);
    }
    QVERIFY(!requireChild<QSpinBox>(&page, "audioNormalizeSpin")->isEnabled());
}

void TestVideoMakingPage::resetLeavesTimeEditsAtZero()
{
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    // The clip lasts 2 s and the field counts milliseconds; the limit of 1900 allows for a
    // container duration a little off 2000.
    QVERIFY(requireChild<SubtitleTimeEdit>(&page, "endTimeEdit")->value() > 1900);
    requireChild<QRadioButton>(&page, "twoPassRadioButton")->click();
    requireChild<QPushButton>(&page, "resetButton")->click();
    QVERIFY(requireChild<QRadioButton>(&page, "videoTimeRadioButton")->isChecked());
    QVERIFY(requireChild<QRadioButton>(&page, "abrRadioButton")->isChecked());
    QCOMPARE(requireChild<SubtitleTimeEdit>(&page, "startTimeEdit")->value(), 0);
    QCOMPARE(requireChild<SubtitleTimeEdit>(&page, "endTimeEdit")->value(), 0);
    // Reset goes to index 0, not to the index 5 of a fresh page.
    QCOMPARE(requireChild<QComboBox>(&page, "bitrateComboBox")->currentIndex(), 0);
}

// Restoring differs from clicking: a stored rate of 0 is shown as "0", whereas choosing CRF by
// hand empties the field, as crfThenAbr checks.
void TestVideoMakingPage::restoreCrfWithoutKeptBitRate()
{
    VideoMakingPage page;
    page.restoreSetting(QJsonDocument::fromJson(R"({"encodeMode":"crf","keepBitrate":false,"videoBitrate":0})"));
    QVERIFY(requireChild<QRadioButton>(&page, "crfCheck")->isChecked());
    QCOMPARE(requireChild<QComboBox>(&page, "bitrateComboBox")->currentIndex(), 0);
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QStringLiteral("0"));
    // A missing crf value restores 0, a malformed document nothing.
    QCOMPARE(requireChild<QSpinBox>(&page, "crfSpin")->value(), 0);
    // fromJson gives a null document for malformed text, and restoring that must leave the CRF
    // mode set above in place.
    page.restoreSetting(QJsonDocument::fromJson("{not json"));
    QVERIFY(requireChild<QRadioButton>(&page, "crfCheck")->isChecked());
}

// The rows expect one path per drop, taken from the first file; in the first row the video after
// the subtitle is passed over. An empty name means that the field stays empty.
void TestVideoMakingPage::drops_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<QString>("subtitleName");
    QTest::newRow("only the first counts") << QStringList{"a.srt", "b.mp4"} << QString() << "a.srt";
    QTest::newRow("sound as video") << QStringList{"tone.wav"} << "tone.wav" << QString();
    QTest::newRow("script") << QStringList{"s.avs"} << "s.avs" << QString();
    QTest::newRow("other ignored") << QStringList{"notes.pdf"} << QString() << QString();
}

void TestVideoMakingPage::drops()
{
    QFETCH(QStringList, names);
    QFETCH(QString, videoName);
    QFETCH(QString, subtitleName);
    QStringList paths;
    // Each file holds the single byte "x", so its suffix is all that can decide which field it
    // goes to.
    for (const QString &name : names)
        paths.append(writeTestFile(m_dir.path(), name, "x"));
    VideoMakingPage page;
    drop(&page, paths);
    QCOMPARE(edit(page, "videoPathEdit")->text(), videoName.isEmpty() ? QString() : m_dir.filePath(videoName));
    QCOMPARE(edit(page, "subtitlePathEdit")->text(), subtitleName.isEmpty() ? QString() : m_dir.filePath(subtitleName));
    // A dropped video path may have started a read; it is left to finish before the page is
    // destroyed.
    QTRY_VERIFY(!page.isProbing());
}

// Once the subtitle time is chosen, the end time has to follow each new subtitle without another
// click: 10 minutes is 600000 ms, 5 minutes is 300000 ms, and an emptied path gives 0.
void TestVideoMakingPage::subtitleTimeFollowsNewestSubtitle()
{
    const QString ten = writeTestFile(m_dir.path(), "ten.srt", srtEndingAt(10));
    const QString five = writeTestFile(m_dir.path(), "five.srt", srtEndingAt(5));
    VideoMakingPage page;
    setPath(page, "subtitlePathEdit", ten);
    requireChild<QRadioButton>(&page, "subtitleTimeRadioButton")->click();
    auto *end = requireChild<SubtitleTimeEdit>(&page, "endTimeEdit");
    QCOMPARE(end->value(), 600000);
    QCOMPARE(requireChild<QLabel>(&page, "encodeLabel")->text().isEmpty(), false);
    setPath(page, "subtitlePathEdit", five);
    QCOMPARE(page.subtitleEndTime(), 300000);
    QCOMPARE(end->value(), 300000);
    setPath(page, "subtitlePathEdit", QString());
    QCOMPARE(end->value(), 0);
}

// Rates are in bits per second, so a typed 900 becomes 900000. A volumePercent of -1 means that no
// volume change is asked for, which keeps it apart from a genuine 0.
void TestVideoMakingPage::jobRecord_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("encodeMode");
    QTest::addColumn<int>("videoBitRate");
    QTest::addColumn<int>("volumePercent");
    QTest::addColumn<bool>("hasRange");
    QTest::newRow("abr custom") << "abr" << int(FFmpegContext::Abr) << 900000 << -1 << false;
    QTest::newRow("crf emptied") << "crf" << int(FFmpegContext::Crf) << 0 << -1 << false;
    QTest::newRow("normalize at 0") << "normalize0" << int(FFmpegContext::Abr) << 900000 << 0 << false;
    QTest::newRow("user range") << "range" << int(FFmpegContext::Abr) << 900000 << -1 << true;
    QTest::newRow("two passes") << "2pass" << int(FFmpegContext::TwoPass) << 900000 << -1 << false;
}

void TestVideoMakingPage::jobRecord()
{
    QFETCH(QString, setup);
    QFETCH(int, encodeMode);
    QFETCH(int, videoBitRate);
    QFETCH(int, volumePercent);
    QFETCH(bool, hasRange);
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    // Index 0 is chosen before typing because at index 5 the video rate field is disabled and
    // shows the source's figure.
    requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(0);
    edit(page, "videoBitRateEdit")->setText(QStringLiteral("900"));
    edit(page, "audioBitRateEdit")->setText(QStringLiteral("96"));
    // Set to 0 in every row although just one row checks the box, which proves that the check box
    // and not the number decides between -1 and 0.
    requireChild<QSpinBox>(&page, "audioNormalizeSpin")->setValue(0);
    // The CRF click comes after the rates were typed, so the zeros expected for this row show that
    // switching the mode discards them.
    if (setup == QLatin1String("crf"))
        requireChild<QRadioButton>(&page, "crfCheck")->click();
    if (setup == QLatin1String("normalize0"))
        requireChild<QCheckBox>(&page, "audioNormalizeCheck")->setChecked(true);
    if (setup == QLatin1String("2pass"))
        requireChild<QRadioButton>(&page, "twoPassRadioButton")->click();
    if (setup == QLatin1String("range")) {
        requireChild<QRadioButton>(&page, "userDefineRadioButton")->click();
        requireChild<SubtitleTimeEdit>(&page, "startTimeEdit")->setValue(500);
        requireChild<SubtitleTimeEdit>(&page, "endTimeEdit")->setValue(1500);
    }
    const FFmpegContext::Params params = page.UiToParams();
    QCOMPARE(params.encodeMode, encodeMode);
    QCOMPARE(params.videoBitRate, videoBitRate);
    QCOMPARE(params.audioBitRate, setup == QLatin1String("crf") ? 0 : 96000);
    QCOMPARE(params.volumePercent, volumePercent);
    // Checked in the bit rate modes as well: the record carries the quality and preset defaults
    // whatever the mode.
    QCOMPARE(params.crf, 23);
    QCOMPARE(params.preset, QStringLiteral("medium"));
    QCOMPARE(params.inputs.size(), 1);
    QCOMPARE(params.inputs.first().first, m_clip);
    QCOMPARE(params.inputs.first().second, QString());
    QCOMPARE(params.outputFile, m_dir.filePath(QStringLiteral("clip_make_version.mp4")));
    QCOMPARE(params.videoWidth, 320);
    QCOMPARE(params.rotation, 0);
    QVERIFY(params.watermarks.isEmpty());
    QCOMPARE(params.timeRanges.isEmpty(), !hasRange);
    if (hasRange)
        QCOMPARE(params.timeRanges.first(), FFmpegContext::TimeRange(500, 1500));
}

void TestVideoMakingPage::relativeOutputFromVideoFolder()
{
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    // The leading dash would make ffmpeg read a bare name as an option. Resolved against the
    // video's folder, the argument begins with that folder instead.
    edit(page, "outputEdit")->setText(QStringLiteral("-out.mp4"));
    QCOMPARE(page.UiToParams().outputFile, m_dir.filePath(QStringLiteral("-out.mp4")));
    // A relative input is made absolute against the current folder.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    edit(page, "videoPathEdit")->setText(QStringLiteral("clip.mp4"));
    const FFmpegContext::Params params = page.UiToParams();
    // The current folder belongs to the whole process and a failed QCOMPARE returns at once, so it
    // is put back before the first comparison.
    QDir::setCurrent(current);
    QCOMPARE(params.inputs.first().first, m_clip);
    QTRY_VERIFY(!page.isProbing());
}

// The first page lives in a block of its own, so that it is destroyed before the stored text is
// read and the second page is built.
void TestVideoMakingPage::settingsRoundTrip()
{
    {
        VideoMakingPage page;
        requireChild<QRadioButton>(&page, "twoPassRadioButton")->click();
        // Set while two passes are chosen, to show that the CRF value is stored even in a mode
        // that doesn't use it.
        requireChild<QSpinBox>(&page, "crfSpin")->setValue(30);
        requireChild<QComboBox>(&page, "presetComboBox")->setCurrentIndex(3);
        requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(0);
        edit(page, "videoBitRateEdit")->setText(QStringLiteral("1234"));
        edit(page, "audioBitRateEdit")->setText(QStringLiteral("64"));
        requireChild<QCheckBox>(&page, "aspectCheckBox")->setChecked(false);
        edit(page, "videoWidthEdit")->setText(QStringLiteral("640"));
        edit(page, "videoHeightEdit")->setText(QStringLiteral("360"));
    }
    const QJsonObject stored =
        QJsonDocument::fromJson(GlobalSettings::instance()->setting(GlobalSettings::VideoMakingSetting).toUtf8())
            .object();
    // The count pins the set of stored keys, so adding or dropping a saved value means changing
    // this number as well.
    QCOMPARE(stored.keys().size(), 9);
    QCOMPARE(stored.value("encodeMode").toString(), QStringLiteral("2pass"));
    QCOMPARE(stored.value("preset").toString(), QStringLiteral("veryfast"));
    VideoMakingPage page;
    QVERIFY(requireChild<QRadioButton>(&page, "twoPassRadioButton")->isChecked());
    QCOMPARE(requireChild<QSpinBox>(&page, "crfSpin")->value(), 30);
    QCOMPARE(requireChild<QComboBox>(&page, "presetComboBox")->currentIndex(), 3);
    QCOMPARE(requireChild<QComboBox>(&page, "bitrateComboBox")->currentIndex(), 0);
    QCOMPARE(edit(page, "videoBitRateEdit")->text(), QStringLiteral("1234"));
    QCOMPARE(edit(page, "audioBitRateEdit")->text(), QStringLiteral("64"));
    QVERIFY(!requireChild<QCheckBox>(&page, "aspectCheckBox")->isChecked());
    QCOMPARE(edit(page, "videoWidthEdit")->text(), QStringLiteral("640"));
    // Compares everything at once, including the typed height of 360, which has no check of its
    // own above.
    QCOMPARE(page.saveSetting(), QJsonDocument(stored));
}

void TestVideoMakingPage::argumentFileRoundTripAndFailure()
{
    VideoMakingPage page;
    requireChild<QRadioButton>(&page, "crfCheck")->click();
    requireChild<QSpinBox>(&page, "crfSpin")->setValue(18);
    const QString file = m_dir.filePath(QStringLiteral("args.json"));
    QVERIFY(page.exportArgs(file));
    QVERIFY(QFile::exists(file));
    VideoMakingPage other;
    other.importArgs(file);
    // Comparing the saved settings of both pages covers every stored value, not just the mode and
    // quality set here.
    QCOMPARE(other.saveSetting(), page.saveSetting());
    QVERIFY(requireChild<QRadioButton>(&other, "crfCheck")->isChecked());

    // A file that cannot be written is reported, not passed over.
    QVERIFY(!page.exportArgs(m_dir.filePath(QStringLiteral("no/such/folder/args.json"))));
    QMessageBox *box = nullptr;
    // The box turns up as a child of the page after exportArgs has already returned false, so it
    // is polled for. The assignment inside the condition is intended; it looks the box up again on
    // every try.
    QTRY_VERIFY((box = page.findChild<QMessageBox *>()) && box->isVisible());
    QVERIFY2(box->text().contains(QStringLiteral("no/such/folder/args.json")), qPrintable(box->text()));
    box->button(QMessageBox::Ok)->click();
}

void TestVideoMakingPage::burnsRedBoxFromAwkwardFolder()
{
    QTemporaryDir dir;
    // Quotes, commas, colons and square brackets all have a meaning in ffmpeg's filter syntax, so
    // this folder and the subtitle name show whether the paths are escaped on their way to the
    // burning step.
    const QString folder = dir.filePath(QStringLiteral("it's a, b: [c] d"));
    QVERIFY(QDir().mkpath(folder));
    const QString video = makeTestClip(folder, QStringLiteral("black.mp4"),
                                       {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                        QStringLiteral("color=black:size=320x240:rate=10:duration=2"),
                                        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                                        QStringLiteral("yuv420p")});
    const QString subtitle = writeTestFile(folder, QStringLiteral("box's [1].ass"), redBoxAss());
    // Starting from zero red pixels makes sure that any counted later come from the subtitle.
    QCOMPARE(redPixels(video), 0);

    VideoMakingPage page;
    page.simpleMake(video, subtitle);
    // Start is refused while the video is still being read, so the read has to end first.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isProbing(), 30000);
    requireChild<QRadioButton>(&page, "crfCheck")->click();
    QSignalSpy finished(page.ffmpegWork(), &FFmpegWork::finished);
    requireChild<QPushButton>(&page, "startMakingButton")->click();
    QVERIFY(page.ffmpegWork()->isRunning());
    // A second start meanwhile is ignored.
    requireChild<QPushButton>(&page, "startMakingButton")->click();
    QVERIFY(finished.wait(120000));
    // Two clicks and one finished signal: the second start neither queued a job nor replaced the
    // running one.
    QCOMPARE(finished.count(), 1);
    const QString log = logText(page);
    QVERIFY2(log.endsWith(QStringLiteral("Video make successfully.")), qPrintable(log));
    QVERIFY(log.startsWith(QStringLiteral("Start making...")));
    const QString output = QDir(folder).filePath(QStringLiteral("black_make_version.mp4"));
    const ProbedMedia media = probeMedia(output);
    QCOMPARE(media.videoCodec, QStringLiteral("h264"));
    QCOMPARE(media.width, 320);
    // 100 ms is one frame at the clip's rate of 10 per second.
    QVERIFY2(qAbs(media.durationMs - 2000) <= 100, qPrintable(QString::number(media.durationMs)));
    // The limit is 25600 pixels and the box covers 38400, which leaves room for edges blurred by
    // the encoder.
    QVERIFY2(redPixels(output) > 320 * 240 / 3, qPrintable(QString::number(redPixels(output))));
    QCOMPARE(requireChild<QLabel>(&page, "progressLabel")->text(), QString());
}

void TestVideoMakingPage::outputSpeltOtherwiseIsRefused()
{
    const QByteArray before = md5(m_clip);
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    const QString otherSpelling = m_dir.path() + QStringLiteral("/./") + QFileInfo(m_clip).fileName();
    // The first spelling has a "/./" in the middle, the second is a bare file name that resolves
    // to the video's folder. Both lead to the input clip, so comparing the typed texts wouldn't be
    // enough.
    for (const QString &output : {otherSpelling, QFileInfo(m_clip).fileName()}) {
        edit(page, "outputEdit")->setText(output);
        requireChild<QPushButton>(&page, "startMakingButton")->click();
        QVERIFY(!page.ffmpegWork()->isRunning());
        QTRY_VERIFY(toastTexts().contains(QStringLiteral("The output file is one of the input files!")));
        // The refusal has to come before the overwrite question, since the clip exists and a Yes
        // would let ffmpeg write over its own input.
        QVERIFY(!page.findChild<QMessageBox *>());
        // Closed inside the loop, or the first toast would satisfy the check for the second
        // spelling.
        closeToasts();
    }
    QCOMPARE(logText(page), QString());
    QCOMPARE(md5(m_clip), before);
}

// Answering No must leave everything as it was: neither the log of the previous run nor the
// existing file may change.
void TestVideoMakingPage::overwriteAnsweredNoKeepsLog()
{
    VideoMakingPage page;
    const QString existing = writeTestFile(m_dir.path(), "exists.mp4", "keep");
    requireChild<QTextEdit>(&page, "makingInfoOutput")->setPlainText(QStringLiteral("earlier"));
    setPath(page, "videoPathEdit", m_clip);
    edit(page, "outputEdit")->setText(existing);
    requireChild<QPushButton>(&page, "startMakingButton")->click();
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = page.findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("The output file already exists, overwrite?"));
    box->button(QMessageBox::No)->click();
    QTRY_VERIFY(!page.findChild<QMessageBox *>());
    QCOMPARE(logText(page), QStringLiteral("earlier"));
    QCOMPARE(md5(existing), QCryptographicHash::hash("keep", QCryptographicHash::Md5).toHex());
}

void TestVideoMakingPage::stopDuringFirstPass()
{
    // Declared before the page, so it is destroyed after it and the slow ffmpeg stays in place for
    // as long as the page may start a process.
    FakeProgramFolder programs;
    installSlowFfmpeg(programs);
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    edit(page, "outputEdit")->setText(m_dir.filePath(QStringLiteral("stopped.mp4")));
    requireChild<QRadioButton>(&page, "twoPassRadioButton")->click();
    requireChild<QComboBox>(&page, "bitrateComboBox")->setCurrentIndex(4);
    QSignalSpy finished(page.ffmpegWork(), &FFmpegWork::finished);
    QSignalSpy outputs(page.ffmpegWork(), &FFmpegWork::outputed);
    requireChild<QPushButton>(&page, "startMakingButton")->click();
    // Waiting for the first output makes sure the run has reported something before it is stopped;
    // the "Pass one " label then confirms which pass it is in.
    QTRY_VERIFY_WITH_TIMEOUT(!outputs.isEmpty(), 30000);
    QVERIFY(requireChild<QLabel>(&page, "progressLabel")->text().startsWith(QStringLiteral("Pass one ")));
    requireChild<QPushButton>(&page, "stopMakingButton")->click();
    QVERIFY(finished.wait(30000));
    // No second pass follows: the engine stays idle.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!page.ffmpegWork()->isRunning());
    const QString log = logText(page);
    QVERIFY2(log.endsWith(QStringLiteral("\nVideo make Stopped.")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral(" -pass 1 ")));
    QVERIFY2(!log.contains(QStringLiteral(" -pass 2 ")), qPrintable(log));
    // A first pass just gathers statistics, so a run stopped there must leave no file under the
    // output name.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("stopped.mp4"))));
}

void TestVideoMakingPage::noFfmpegOnPath()
{
    QTemporaryDir empty;
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    edit(page, "outputEdit")->setText(m_dir.filePath(QStringLiteral("never.mp4")));
    const QByteArray path = qgetenv("PATH");
    // PATH is emptied of programs only now, after the video has been read, because Start needs a
    // finished read to get as far as launching ffmpeg.
    qputenv("PATH", QFile::encodeName(empty.path()));
    QSignalSpy finished(page.ffmpegWork(), &FFmpegWork::finished);
    requireChild<QPushButton>(&page, "startMakingButton")->click();
    // The result is kept and checked after PATH is restored; a failing QVERIFY here would return
    // and leave the later tests without ffmpeg.
    const bool ended = finished.wait(30000);
    qputenv("PATH", path);
    QVERIFY(ended);
    const QStringList lines = logText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join('|')));
    QCOMPARE(lines.last(), QStringLiteral("Video make failed."));
    // The line before the verdict says why.
    QVERIFY2(lines.at(lines.size() - 2).startsWith(QStringLiteral("ffmpeg could not be started")),
             qPrintable(lines.join('|')));
    QVERIFY(!page.ffmpegWork()->isRunning());
}

// What the probe of the video has done when Start is clicked: a browsed
// or typed file that has been read runs with its own figures; a file still
// being read, a text file and a FIFO run nothing and say why.
void TestVideoMakingPage::startFollowsTheProbe_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal"); // empty: the run goes ahead
    QTest::newRow("browsed") << "browsed" << "";
    QTest::newRow("typed") << "typed" << "";
    QTest::newRow("pending") << "pending" << "still being read";
    QTest::newRow("text file") << "text" << "cannot be read as a video";
    // No ffprobe runs on a FIFO: the refusal says what the file is.
    QTest::newRow("fifo") << "fifo" << "cannot be read as a video: it is not a regular file";
}

// The page first reads the 320x240 clip and then gets a 160x120 one, so the width of the job shows
// whether it uses the new file's figures or stale ones from the file before.
void TestVideoMakingPage::startFollowsTheProbe()
{
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString small = makeClip(dir.path(), QStringLiteral("small.mp4"), QStringLiteral("160x120"), 1);
    VideoMakingPage page;
    setPath(page, "videoPathEdit", m_clip);
    QString video = small;
    if (state == QLatin1String("browsed")) {
        ModalAnswerer answers(ModalAnswerer::Accept);
        // The name is queued before the click because the dialog is modal: click() doesn't return
        // until it has been answered.
        answers.queueFileName(small);
        requireChild<QPushButton>(&page, "browseVideoButton")->click();
        QCOMPARE(answers.answered(), QStringList{"QFileDialog"});
        QTRY_VERIFY_WITH_TIMEOUT(!page.isProbing(), 30000);
    } else if (state == QLatin1String("typed")) {
        edit(page, "videoPathEdit")->clear();
        // Typing changes the text one character at a time, so the page passes through many partial
        // paths, and only the result for the complete one may count in the end.
        QTest::keyClicks(edit(page, "videoPathEdit"), small);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isProbing(), 30000);
    } else if (state == QLatin1String("pending")) {
        edit(page, "videoPathEdit")->setText(small);
        // No event loop runs between setText and the click on Start, so the result can't be
        // applied in between and the state is sure to be pending.
        QVERIFY(page.isProbing());
    } else if (state == QLatin1String("text")) {
        // Named .mp4 so that the refusal has to come from the contents and not from the suffix.
        video = writeTestFile(dir.path(), QStringLiteral("notes.mp4"), "plain words, no media");
        setPath(page, "videoPathEdit", video);
    } else {
        video = dir.filePath(QStringLiteral("pipe.mp4"));
        // Opening a FIFO for reading blocks until a writer comes, and none ever does here, so a
        // page that tried to read it would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(video).constData(), 0600), 0);
        setPath(page, "videoPathEdit", video);
    }
    const QString output = dir.filePath(QStringLiteral("made.mp4"));
    // Set after the video path, since a new video derives its own output name and would replace
    // this one.
    edit(page, "outputEdit")->setText(output);
    QSignalSpy finished(page.ffmpegWork(), &FFmpegWork::finished);
    requireChild<QPushButton>(&page, "startMakingButton")->click();
    if (!refusal.isEmpty()) {
        QVERIFY(!page.ffmpegWork()->isRunning());
        QTRY_COMPARE(toastTexts().size(), 1);
        const QString text = toastTexts().first();
        QVERIFY2(text.contains(refusal), qPrintable(text));
        // The pending refusal isn't required to name the file; the other refusals are.
        if (state != QLatin1String("pending"))
            QVERIFY2(text.contains(video), qPrintable(text));
        QCOMPARE(logText(page), QString());
        // Closed so that the pending row starts its second attempt without the old refusal on
        // screen.
        closeToasts();
        if (state != QLatin1String("pending"))
            return;
        // Once read, the same Start runs with the new file's figures.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isProbing(), 30000);
        requireChild<QPushButton>(&page, "startMakingButton")->click();
    }
    QVERIFY(page.ffmpegWork()->isRunning());
    // 160 is the width of the new clip; 320 would mean that the job still used the figures of the
    // first one.
    QCOMPARE(page.ffmpegWork()->params().videoWidth, 160);
    QVERIFY(finished.wait(60000));
    QVERIFY2(logText(page).endsWith(QStringLiteral("Video make successfully.")), qPrintable(logText(page)));
    const ProbedMedia media = probeMedia(output);
    QCOMPARE(media.width, 160);
    QCOMPARE(media.height, 120);
}

// Supplies main() with an application object, which widgets need. The class with Q_OBJECT is
// defined in this .cpp, so its meta-object code has to be included after it.
QTEST_MAIN(TestVideoMakingPage)
#include "tst_videomakingpage.moc"
