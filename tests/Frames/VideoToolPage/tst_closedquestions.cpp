// A question that guards the user's files goes on only on its Yes. Closed
// instead, from the program (close()) or as a user does through the window
// manager (Alt+F4, which sends what the title bar's close button sends), it
// keeps every file as it was and starts nothing. Real windows under
// openbox, real clips and the real ffmpeg.

#include "../../Utils/Media/EncoderTestSupport.h"
#include "TestSupport.h"

#include "CompressionQueue/CompressionQueueDialog.h"
#include "VideoMakingPage/VideoMakingPage.h"
#include "VideoToolPage/Streams/VideoConvertPage.h"
#include "VideoToolPage/SubtitleTools/SubtitleConvertBatchDialog.h"
#include "VideoWatermarkRemovePage/VideoWatermarkRemovePage.h"

#include "Media/FFmpegWork.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum class Closing { Program, WindowManager };

// Closes the first question the window shows, the way the row says. It
// polls from a timer, so a box that runs its own loop is closed as well as
// one answered through the event loop.
class QuestionCloser : public QObject
{
public:
    QuestionCloser(QWidget *window, Closing how) : m_window(window), m_how(how)
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] { tryClose(); });
        m_timer.start();
    }
    QString closedText() const { return m_text; }
    // Gone or hidden: most of these boxes delete themselves once closed.
    bool closed() const { return m_found && (!m_box || !m_box->isVisible()); }
    bool keysFailed() const { return m_keysFailed; }

private:
    void tryClose()
    {
        if (m_found)
            return;
        QMessageBox *box = nullptr;
        for (QMessageBox *candidate : m_window->findChildren<QMessageBox *>()) {
            if (candidate->isVisible())
                box = candidate;
        }
        if (!box)
            return;
        if (m_how == Closing::Program) {
            m_found = true;
            m_box = box;
            m_text = box->text();
            box->close();
            return;
        }
        // The window manager closes the active window: wait until the box
        // is the one a user would be looking at.
        if (!box->isActiveWindow()) {
            box->activateWindow();
            return;
        }
        m_found = true;
        m_box = box;
        m_text = box->text();
        // Through the X server's test extension, as a keyboard would: the
        // window manager's own binding turns it into a close request.
        m_keysFailed =
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}) != 0;
    }

    QWidget *m_window;
    Closing m_how;
    QTimer m_timer;
    bool m_found = false;
    bool m_keysFailed = false;
    QPointer<QMessageBox> m_box;
    QString m_text;
};

// One window with a question over a file of the user's: how to bring the
// question up, and whether a run began after all.
struct Scene
{
    std::unique_ptr<QWidget> window;
    std::function<void()> start;
    std::function<bool()> running;
    QString question;
};

QLineEdit *lineEdit(QWidget *window, const char *name)
{
    return requireChild<QLineEdit>(window, QLatin1String(name));
}

} // namespace

Q_DECLARE_METATYPE(Closing)

class TestClosedQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closedQuestionKeepsFiles_data();
    void closedQuestionKeepsFiles();

private:
    Scene scene(const QString &name, const QString &folder);

    QTemporaryDir m_clips;
    QString m_video;
};

void TestClosedQuestions::initTestCase()
{
    qRegisterMetaType<FFmpegWork::OutputType>();
    QVERIFY(m_clips.isValid());
    m_video = makeTestClip(m_clips.path(), "picture.mp4",
                           lavfiSources("160x120", 1, true) + QStringList{"-c:a", "aac", "-shortest"});
}

Scene TestClosedQuestions::scene(const QString &name, const QString &folder)
{
    const QString input = QDir(folder).filePath(QStringLiteral("in.mp4"));
    QFile::copy(m_video, input);
    const QString replaceOne = QStringLiteral("The output file already exists, overwrite?");
    Scene s;
    if (name == QLatin1String("convert")) {
        auto *page = new VideoConvertPage;
        s.window.reset(page);
        lineEdit(page, "videoPathEdit")->setText(input);
        const QString output = writeTestFile(folder, "out.mkv", "the user's own file");
        lineEdit(page, "outputPathEdit")->setText(output);
        s.start = [page] { requireChild<QPushButton>(page, "startConvertButton")->click(); };
        s.running = [page] { return page->isRunning(); };
        s.question = replaceOne;
    } else if (name == QLatin1String("video making")) {
        auto *page = new VideoMakingPage;
        s.window.reset(page);
        lineEdit(page, "videoPathEdit")->setText(input);
        if (!QTest::qWaitFor([page] { return !page->isProbing(); }, 30000))
            return {};
        lineEdit(page, "outputEdit")->setText(writeTestFile(folder, "made.mp4", "the user's own file"));
        s.start = [page] { requireChild<QPushButton>(page, "startMakingButton")->click(); };
        s.running = [page] { return page->ffmpegWork()->isRunning(); };
        s.question = replaceOne;
    } else if (name == QLatin1String("logo removal")) {
        auto *page = new VideoWatermarkRemovePage;
        s.window.reset(page);
        QSignalSpy applied(page, &VideoWatermarkRemovePage::mediaInfoApplied);
        page->show();
        page->setVideoPath(input);
        if (!applied.wait(30000))
            return {};
        lineEdit(page, "outputPathEdit")->setText(writeTestFile(folder, "clean.mp4", "the user's own file"));
        s.start = [page] { requireChild<QPushButton>(page, "startRemoveWatermark")->click(); };
        s.running = [page] { return page->isRunning(); };
        s.question = replaceOne;
    } else if (name == QLatin1String("queue")) {
        auto *dialog = new CompressionQueueDialog;
        s.window.reset(dialog);
        dialog->addDroppedFiles({input});
        writeTestFile(folder, "in_compressed.mp4", "the user's own file");
        s.start = [dialog] { requireChild<QPushButton>(dialog, "startCompressButton")->click(); };
        s.running = [dialog] { return dialog->isRunning(); };
        s.question = replaceOne;
    } else if (name.startsWith(QLatin1String("batch conversion"))) {
        // "这" is not in EUC-KR: a run would write "?" in its place.
        auto *dialog = new SubtitleConvertBatchDialog;
        s.window.reset(dialog);
        const QByteArray ass = "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\xe8\xbf\x99 z\n";
        const QString sources = QDir(folder).filePath(QStringLiteral("sources"));
        QDir().mkpath(sources);
        dialog->addFile(writeTestFile(sources, "a.ass", ass));
        requireChild<QComboBox>(dialog, "textCodecCombo")->setCurrentText(QStringLiteral("EUC-KR"));
        lineEdit(dialog, "outputDirEdit")->setText(folder);
        if (name.endsWith(QLatin1String("replace"))) {
            writeTestFile(folder, "a.srt", "the user's own file");
            s.question = QStringLiteral("These files exist already and would be replaced:\n%1\nReplace them?")
                             .arg(QDir(folder).filePath(QStringLiteral("a.srt")));
        } else {
            s.question = QStringLiteral("1 characters of the converted subtitles cannot be written in EUC-KR and "
                                        "would become \"?\". Convert anyway?");
        }
        s.start = [dialog] { requireChild<QPushButton>(dialog, "startButton")->click(); };
        s.running = [dialog] { return dialog->isRunning(); };
    }
    return s;
}

void TestClosedQuestions::closedQuestionKeepsFiles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Closing>("how");
    for (const char *window : {"convert", "video making", "logo removal", "queue", "batch conversion, encoding",
                               "batch conversion, replace"}) {
        QTest::addRow("%s, close()", window) << QString(window) << Closing::Program;
        QTest::addRow("%s, Alt+F4", window) << QString(window) << Closing::WindowManager;
    }
}

void TestClosedQuestions::closedQuestionKeepsFiles()
{
    QFETCH(QString, window);
    QFETCH(Closing, how);
    QTemporaryDir folder;
    Scene s = scene(window, folder.path());
    QVERIFY2(s.window, "the window could not be set up");
    s.window->show();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    const auto before = folderState(folder.path());

    QuestionCloser closer(s.window.get(), how);
    QTimer::singleShot(0, s.window.get(), s.start);
    QTRY_VERIFY_WITH_TIMEOUT(closer.closed() || closer.keysFailed(), 30000);
    QVERIFY2(!closer.keysFailed(), "xdotool could not press the keys");
    QCOMPARE(closer.closedText(), s.question);
    // A run that began would have begun by now, in the box's own answer.
    QVERIFY(!s.running());
    QTest::qWait(300);
    QVERIFY(!s.running());
    QCOMPARE(folderState(folder.path()), before);
    // The window is still there to be answered again.
    QVERIFY(s.window->isVisible());
}

QTEST_MAIN(TestClosedQuestions)
#include "tst_closedquestions.moc"
