// Every video tool asks before it replaces an output that exists: No,
// Cancel or a closed box leaves the folder exactly as it was, Yes (or "Replace all") lets
// the run replace it. Real clips and the real ffmpeg.

#include "../../Utils/Media/EncoderTestSupport.h"
#include "TestSupport.h"

#include "VideoToolPage/SmallTools/AudioCompressDialog.h"
#include "VideoToolPage/SmallTools/MkvToMp4Dialog.h"
#include "VideoToolPage/SmallTools/ReplaceAudioDialog.h"
#include "VideoToolPage/Streams/VideoConvertPage.h"
#include "VideoToolPage/SmallTools/VideoFastStartDialog.h"
#include "VideoToolPage/MediaJoin/VideoMuxDialog.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Marker content put in the outputs before a run. An output that later holds other, non-empty
// bytes is the proof that the run replaced it.
const QByteArray UsersBytes = "the user's own file";

// A file that is absent or cannot be opened reads as empty, the same as an empty one. Callers that
// poll a file while it is being replaced therefore have to test for empty as well as for changed
// bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns a visible message box among the window's children, or null once 20 seconds pass without
// one. Hidden boxes are skipped, so an answered question is not mistaken for the next.
QMessageBox *openBox(QWidget *window)
{
    // A box just answered may linger, hidden, until its deletion.
    QMessageBox *box = nullptr;
    // qWaitFor runs the event loop between checks, so a question that comes up some time after the
    // click is found too.
    const bool shown = QTest::qWaitFor(
        [&] {
            for (QMessageBox *candidate : window->findChildren<QMessageBox *>()) {
                if (candidate->isVisible())
                    box = candidate;
            }
            return box != nullptr;
        },
        20000);
    return shown ? box : nullptr;
}

void setText(QWidget *window, const char *name, const QString &text)
{
    requireChild<QLineEdit>(window, QLatin1String(name))->setText(QDir::toNativeSeparators(text));
}

// Start over existing outputs: one question naming them; its refusal, or
// closing it, keeps the folder as it was, and its yes lets every output be
// replaced.
void refuseThenReplace(QWidget *window, const std::function<void()> &start, const QString &folder,
                       const QStringList &outputs)
{
    // The outputs have to exist before start(), since their existence is what brings the question
    // up. The snapshot below comes after this loop, so it includes the marker files.
    for (const QString &output : outputs)
        writeTestFile(output, UsersBytes);
    const auto before = folderState(folder);
    // This call has to return with the question still open. A box running its own loop inside the
    // click would keep control here and openBox would not be reached.
    start();
    QMessageBox *box = openBox(window);
    QVERIFY2(box, "no question");
    // One output gets a plain question with the path as informative text and a No button. Several
    // get a list of paths and a Cancel button.
    if (outputs.size() == 1) {
        QCOMPARE(box->text(), QString("The output file already exists, overwrite?"));
        QCOMPARE(box->informativeText(), QDir::toNativeSeparators(outputs.first()));
        box->button(QMessageBox::No)->click();
    } else {
        QCOMPARE(box->text(), QString("These outputs exist already and would be replaced:"));
        for (const QString &output : outputs)
            QVERIFY(box->informativeText().contains(QDir::toNativeSeparators(output)));
        box->button(QMessageBox::Cancel)->click();
    }
    QTRY_VERIFY(!box->isVisible());
    QTest::qWait(500); // nothing may start later either
    QCOMPARE(folderState(folder), before);

    // Closed without an answer (its title bar's button) it is no consent.
    start();
    // A QPointer, because the closed box may be deleted while the waits below process events. A
    // null pointer then counts as closed.
    QPointer<QMessageBox> closed = openBox(window);
    QVERIFY2(closed, "no question after the refusal");
    closed->close();
    QTRY_VERIFY(!closed || !closed->isVisible());
    QTest::qWait(500);
    QCOMPARE(folderState(folder), before);

    start();
    box = openBox(window);
    QVERIFY2(box, "no question the second time");
    // The single-output box has a standard Yes, whose role is YesRole, so the loop leaves it
    // alone. A box without a standard Yes gives null here, and the loop then picks its button with
    // AcceptRole.
    QAbstractButton *yes = box->button(QMessageBox::Yes);
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::AcceptRole)
            yes = button;
    }
    QVERIFY(yes);
    // The replacement goes on after the click, so each output is polled in turn, for up to 60
    // seconds each.
    yes->click();
    for (const QString &output : outputs)
        QTRY_VERIFY_WITH_TIMEOUT(!contents(output).isEmpty() && contents(output) != UsersBytes, 60000);
}

} // namespace

// The slots share the source clips, but each works in a temporary folder of its own, so a folder
// snapshot holds only that slot's files.
class TestOutputQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fastStartOneAndSeveral_data();
    void fastStartOneAndSeveral();
    void mkvToMp4();
    void convert();
    void replaceAudio();
    void audioCompress();
    void mux();

private:
    QTemporaryDir m_clips;
    QString m_video;
    QString m_sound;
};

void TestOutputQuestions::initTestCase()
{
    QVERIFY(m_clips.isValid());
    // A picture with AAC sound. "-shortest" ends the clip with its shorter stream.
    m_video = makeTestClip(m_clips.path(), "picture.mp4",
                           lavfiSources("160x120", 1, true) + QStringList{"-c:a", "aac", "-shortest"});
    m_sound = makeTestClip(m_clips.path(), "tone.flac", {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"});
}

// The two rows take refuseThenReplace through both of its branches: one output, and a list of
// them.
void TestOutputQuestions::fastStartOneAndSeveral_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("one output") << 1;
    QTest::newRow("two outputs") << 2;
}

void TestOutputQuestions::fastStartOneAndSeveral()
{
    QFETCH(int, files);
    QTemporaryDir dir;
    VideoFastStartDialog dialog;
    QStringList outputs;
    for (int i = 0; i < files; ++i) {
        const QString input = dir.filePath(QStringLiteral("clip%1.mp4").arg(i));
        QVERIFY(QFile::copy(m_video, input));
        dialog.addFile(input);
        // The expected name has to match what the dialog derives from its input: clip0.mp4 gives
        // clip0_faststart.mp4. With another name the marker file would stand in nobody's way and
        // no question would come.
        outputs << dir.filePath(QStringLiteral("clip%1_faststart.mp4").arg(i));
    }
    refuseThenReplace(
        &dialog, [&] { requireChild<QPushButton>(&dialog, "processButton")->click(); }, dir.path(), outputs);
}

void TestOutputQuestions::mkvToMp4()
{
    QTemporaryDir dir;
    const QString mkv = makeTestClip(dir.path(), "show.mkv", lavfiSources("160x120", 1, true));
    MkvToMp4Dialog dialog;
    // refuseThenReplace calls this three times, so the file is loaded, and the first question
    // answered, anew in each round.
    const auto start = [&] {
        dialog.loadVideoFile(mkv);
        // Its own question first: "It's a mkv file, convert?"
        QMessageBox *box = openBox(&dialog);
        QVERIFY(box);
        // The click hides this box, so the openBox call in refuseThenReplace passes over it and
        // waits for the overwrite question.
        box->button(QMessageBox::Yes)->click();
    };
    refuseThenReplace(&dialog, start, dir.path(), {dir.filePath("show_mp4.mp4")});
}

void TestOutputQuestions::convert()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("in.mp4");
    // The source lies in the watched folder, so the snapshots also show that a refusal leaves it
    // untouched.
    QVERIFY(QFile::copy(m_video, input));
    VideoConvertPage page;
    setText(&page, "videoPathEdit", input);
    setText(&page, "outputPathEdit", dir.filePath("out.mkv"));
    refuseThenReplace(
        &page, [&] { requireChild<QPushButton>(&page, "startConvertButton")->click(); }, dir.path(),
        {dir.filePath("out.mkv")});
}

void TestOutputQuestions::replaceAudio()
{
    QTemporaryDir dir;
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "audioEdit", m_sound);
    setText(&dialog, "outputEdit", dir.filePath("muxed.mp4"));
    refuseThenReplace(
        &dialog, [&] { requireChild<QPushButton>(&dialog, "startButton")->click(); }, dir.path(),
        {dir.filePath("muxed.mp4")});
}

void TestOutputQuestions::audioCompress()
{
    QTemporaryDir dir;
    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", m_sound);
    // This shares only its name with the clip in m_clips. It lies in this slot's folder, and the
    // sound is read from m_sound.
    setText(&dialog, "outputFileEdit", dir.filePath("picture.mp4"));
    refuseThenReplace(
        &dialog, [&] { requireChild<QPushButton>(&dialog, "startCompressButton")->click(); }, dir.path(),
        {dir.filePath("picture.mp4")});
}

void TestOutputQuestions::mux()
{
    QTemporaryDir dir;
    VideoMuxDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "outputEdit", dir.filePath("joined.mp4"));
    refuseThenReplace(
        &dialog, [&] { requireChild<QPushButton>(&dialog, "startMuxButton")->click(); }, dir.path(),
        {dir.filePath("joined.mp4")});
}

QTEST_MAIN(TestOutputQuestions)
#include "tst_outputquestions.moc"
