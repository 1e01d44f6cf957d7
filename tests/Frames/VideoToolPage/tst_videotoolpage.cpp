/*
 * Drives a real VideoToolPage through its tiles and checks what each click does to the tool's
 * window. A first click makes a window without a parent, and later clicks have to bring that same
 * window back, whether it was closed, hidden or minimised. Other tests cover the grid and its
 * entries, the signals that pass between the page and its windows, and the translated titles. Each
 * test builds a page of its own, so no window carries over from one to the next.
 */
#include "TestSupport.h"

#include "VideoToolPage/VideoToolItemWidget.h"
#include "VideoToolPage/VideoToolPage.h"
#include "RoruRidero/ListenRecordDialog.h"
#include "VideoToolPage/SmallTools/AudioCompressDialog.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleDialog.h"
#include "VideoToolPage/SmallTools/ReplaceAudioDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// A window that counts the shortcut changes it was given.
class ShortcutWindow : public QWidget
{
public:
    // A plain member function is enough: the page's maker is a template over the window's class
    // and can name it directly.
    void updateShortcuts() { ++updates; }
    int updates = 0;
};

// Never returns null: qFatal ends the whole test program when the layout is of another kind, so
// callers use the result unchecked.
QGridLayout *tileGrid(VideoToolPage &page)
{
    auto *grid = qobject_cast<QGridLayout *>(requireChild<QFrame>(&page, QStringLiteral("videoToolFrame"))->layout());
    if (!grid)
        qFatal("the tiles are not in a grid");
    return grid;
}

} // namespace

class TestVideoToolPage : public QObject
{
    Q_OBJECT

private slots:
    void tilesInOrder();
    void windowMadeAtFirstClickOnly();
    void everyBuiltWindowIsKept();
    void clickBringsTheWindowUp_data();
    void clickBringsTheWindowUp();
    void eachTileActsOnItsOwnWindow();
    void unbuiltToolsAreDisabled();
    void shortcutChangesReachFollowingWindows();
    void listenRecordTextPassesOut_data();
    void listenRecordTextPassesOut();
    void windowsTakeTheirTileNames();
};

void TestVideoToolPage::tilesInOrder()
{
    VideoToolPage page;
    // In the order of the Tool enumeration, since the loop below uses one index for the names, the
    // entries and the tiles.
    const QStringList names{"Video Convert",       "Video concat",    "Compression queue", "Video Cut",
                            "Video Extract",       "Video Merge",     "Media information", "Listen and type",
                            "Merge subtitles",     "Replace audio",   "Audio compress",    "Mix subtitles",
                            "Subtitle convert batch", "Video fast start", "Mkv to mp4 tool", "Statistics tool",
                            "Remove watermark tool"};
    QCOMPARE(page.toolEntries().size(), int(VideoToolPage::ToolCount));
    QCOMPARE(page.findChildren<VideoToolItemWidget *>().size(), int(VideoToolPage::ToolCount));
    QGridLayout *grid = tileGrid(page);
    QCOMPARE(grid->verticalSpacing(), 25);
    // 17 tiles in rows of three fill five rows and put two in a sixth, so the cell at row 5,
    // column 2 stays empty.
    QCOMPARE(grid->rowCount(), 6);
    QVERIFY(!grid->itemAtPosition(5, 2));
    QSet<QString> pictures;
    for (int i = 0; i < VideoToolPage::ToolCount; ++i) {
        const auto tool = static_cast<VideoToolPage::Tool>(i);
        const VideoToolPage::ToolEntry &entry = page.toolEntries().at(i);
        VideoToolItemWidget *tile = page.tile(tool);
        QCOMPARE(entry.toolName, names.at(i));
        QCOMPARE(tile->toolName(), entry.toolName);
        QCOMPARE(tile->toolInfo(), entry.toolInfo);
        // A description no longer than the name would be missing or just the name again.
        QVERIFY2(entry.toolInfo.size() > entry.toolName.size(), qPrintable(entry.toolInfo));
        // Tiles run left to right, then down: index 7, "Listen and type", is at row 2, column 1.
        QCOMPARE(grid->itemAtPosition(i / 3, i % 3)->widget(), tile);
        QCOMPARE(tile->size(), QSize(400, 110));
        // Every picture is drawn at build time, 60 pixels square, and each tile has its own.
        const QPixmap picture = requireChild<QLabel>(tile, QStringLiteral("toolImageLabel"))->pixmap(Qt::ReturnByValue);
        QCOMPARE(picture.size(), QSize(60, 60));
        // The set drops duplicates, so its size equals ToolCount at the end only if no two entries
        // name the same icon.
        pictures.insert(entry.toolIcon);
        QVERIFY(!tile->styleSheet().isEmpty());
        QVERIFY(!tile->acceptDrops());
    }
    QCOMPARE(pictures.size(), int(VideoToolPage::ToolCount));
}

void TestVideoToolPage::windowMadeAtFirstClickOnly()
{
    VideoToolPage page;
    // Building the page makes no window, so every lookup gives null until a tile is clicked.
    for (int i = 0; i < VideoToolPage::ToolCount; ++i)
        QVERIFY(!page.toolWindow(static_cast<VideoToolPage::Tool>(i)));
    page.tile(VideoToolPage::MixSubtitles)->click();
    QWidget *window = page.toolWindow(VideoToolPage::MixSubtitles);
    QVERIFY(window);
    // The typed accessor and the general lookup have to give the same object. The cast gives
    // QCOMPARE two operands of one type.
    QCOMPARE(static_cast<QWidget *>(page.mixSubtitleDialog()), window);
    QVERIFY(!window->parent());
    QVERIFY(window->isVisible());
    // With this attribute, closing would delete the window, and the second click could not bring
    // the same one back.
    QVERIFY(!window->testAttribute(Qt::WA_DeleteOnClose));
    // The click made its own tool's window and not this other one.
    QVERIFY(!page.toolWindow(VideoToolPage::SubtitleConvertBatch));
    window->close();
    QVERIFY(!window->isVisible());
    page.tile(VideoToolPage::MixSubtitles)->click();
    // The same address as before: the second click shows the kept window and does not make
    // another.
    QCOMPARE(page.toolWindow(VideoToolPage::MixSubtitles), window);
    QVERIFY(window->isVisible());
}

// Each tool's window, whichever is wired in: a top-level window of its own
// made by the first click, hidden by a close and shown again as itself.
void TestVideoToolPage::everyBuiltWindowIsKept()
{
    VideoToolPage page;
    for (int i = 0; i < VideoToolPage::ToolCount; ++i) {
        const auto tool = static_cast<VideoToolPage::Tool>(i);
        // A disabled tile ignores click(), so there would be no window to look at.
        if (!page.tile(tool)->isEnabled())
            continue;
        page.tile(tool)->click();
        QWidget *window = page.toolWindow(tool);
        QVERIFY2(window && window->isWindow() && !window->parent(), qPrintable(page.toolEntries().at(i).toolName));
        QVERIFY(window->isVisible());
        QVERIFY(!window->testAttribute(Qt::WA_DeleteOnClose));
        window->close();
        QVERIFY2(!window->isVisible(), qPrintable(page.toolEntries().at(i).toolName));
        page.tile(tool)->click();
        QCOMPARE(page.toolWindow(tool), window);
        QVERIFY(window->isVisible());
        // Put away before the next tool, so the windows do not pile up on the screen.
        window->hide();
    }
}

// Each row gives the window state set before the click and the one expected after it. Only the
// minimised bit may go: maximised and minimised together come back as maximised, not as a normal
// window.
void TestVideoToolPage::clickBringsTheWindowUp_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("hidden") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
    QTest::newRow("maximised, then minimised") << int(Qt::WindowMaximized | Qt::WindowMinimized)
                                                << int(Qt::WindowMaximized);
    QTest::newRow("full screen, then minimised") << int(Qt::WindowFullScreen | Qt::WindowMinimized)
                                                  << int(Qt::WindowFullScreen);
}

void TestVideoToolPage::clickBringsTheWindowUp()
{
    QFETCH(int, before);
    QFETCH(int, after);
    VideoToolPage page;
    // This first click only makes the window. The second one, after the state is changed, is the
    // one under test.
    page.tile(VideoToolPage::SubtitleConvertBatch)->click();
    QWidget *window = page.toolWindow(VideoToolPage::SubtitleConvertBatch);
    // WindowNoState stands for the hidden row: the window is hidden and its state left as it is.
    if (before == Qt::WindowNoState)
        window->hide();
    else
        window->setWindowState(Qt::WindowStates(before));
    page.tile(VideoToolPage::SubtitleConvertBatch)->click();
    QCOMPARE(page.toolWindow(VideoToolPage::SubtitleConvertBatch), window);
    QVERIFY(window->isVisible());
    // windowState() can also carry WindowActive, which depends on the focus. The mask keeps just
    // the three bits the rows speak of.
    const Qt::WindowStates shape = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    QCOMPARE(int(window->windowState() & shape), after);
}

void TestVideoToolPage::eachTileActsOnItsOwnWindow()
{
    VideoToolPage page;
    page.tile(VideoToolPage::MixSubtitles)->click();
    page.tile(VideoToolPage::SubtitleConvertBatch)->click();
    QWidget *mix = page.toolWindow(VideoToolPage::MixSubtitles);
    QWidget *batch = page.toolWindow(VideoToolPage::SubtitleConvertBatch);
    QVERIFY(mix && batch && mix != batch);
    QVERIFY(mix->isVisible() && batch->isVisible());
    // The two windows are put away in different ways, so a click that restored both, or the wrong
    // one, would show in the checks below.
    mix->showMinimized();
    batch->hide();
    page.tile(VideoToolPage::SubtitleConvertBatch)->click();
    QVERIFY(batch->isVisible());
    QVERIFY(mix->windowState() & Qt::WindowMinimized);
}

void TestVideoToolPage::unbuiltToolsAreDisabled()
{
    VideoToolPage page;
    // Tools listed here must have a window maker. For a tool outside the list the loop only asks
    // that its tile is enabled exactly when it has a maker.
    const QList<VideoToolPage::Tool> built{
        VideoToolPage::VideoConvert,  VideoToolPage::VideoConcat,    VideoToolPage::CompressionQueue,
        VideoToolPage::VideoCut,      VideoToolPage::VideoExtract,   VideoToolPage::VideoMerge,
        VideoToolPage::VideoInfo,     VideoToolPage::ListenRecord,   VideoToolPage::MergeSubtitles,
        VideoToolPage::ReplaceAudio,  VideoToolPage::AudioCompress,  VideoToolPage::MixSubtitles,
        VideoToolPage::SubtitleConvertBatch, VideoToolPage::VideoFastStart, VideoToolPage::MkvToMp4,
        VideoToolPage::Statistics,    VideoToolPage::RemoveWatermark};
    for (int i = 0; i < VideoToolPage::ToolCount; ++i) {
        const auto tool = static_cast<VideoToolPage::Tool>(i);
        const bool hasWindow = page.toolEntries().at(i).maker != nullptr;
        QCOMPARE(page.tile(tool)->isEnabled(), hasWindow);
        if (built.contains(tool))
            QVERIFY(hasWindow);
        if (!hasWindow) {
            // Opening a tool without a maker directly, past its disabled tile, has to return null
            // and leave no window behind.
            QVERIFY(!page.openTool(tool));
            QVERIFY(!page.toolWindow(tool));
        }
    }
    // The sound tools' tiles open their own windows.
    QVERIFY(qobject_cast<ReplaceAudioDialog *>(page.openTool(VideoToolPage::ReplaceAudio)));
    // qobject_cast gives null for a window of another class, so makers swapped between two tiles
    // fail here even though both tiles are enabled.
    QVERIFY(qobject_cast<AudioCompressDialog *>(page.openTool(VideoToolPage::AudioCompress)));
}

// The page passes the settings' shortcut changes to the windows made to
// follow them, and never sends one of its own.
void TestVideoToolPage::shortcutChangesReachFollowingWindows()
{
    VideoToolPage page;
    // The spy is in place before the windows are made, so a shortcutsApply sent while they open
    // would be counted.
    QSignalSpy relayed(&page, &VideoToolPage::shortcutsApply);
    page.tile(VideoToolPage::ListenRecord)->click();
    page.tile(VideoToolPage::MixSubtitles)->click();
    QCOMPARE(relayed.count(), 0);
    // These windows come straight from the makers and have no parent to delete them, so the test
    // owns them. Being declared after the page, they are destroyed before it.
    std::unique_ptr<QWidget> following(VideoToolPage::makeWindowFollowingShortcuts<ShortcutWindow>(&page));
    std::unique_ptr<QWidget> plain(VideoToolPage::makeWindow<ShortcutWindow>(&page));
    QVERIFY(!following->parent() && !plain->parent());
    emit page.shortcutsApply();
    emit page.shortcutsApply();
    // Two emissions, two updates, so the window is connected exactly once. The cast is static
    // because ShortcutWindow has no Q_OBJECT, which qobject_cast needs.
    QCOMPARE(static_cast<ShortcutWindow *>(following.get())->updates, 2);
    QCOMPARE(static_cast<ShortcutWindow *>(plain.get())->updates, 0);
}

// The leading and trailing spaces and the final line break would be lost if the text were trimmed
// on its way. The empty row expects a signal even with nothing to pass on.
void TestVideoToolPage::listenRecordTextPassesOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two lines") << QStringLiteral(" first \nsecond\n");
    QTest::newRow("empty") << QString();
}

void TestVideoToolPage::listenRecordTextPassesOut()
{
    QFETCH(QString, text);
    VideoToolPage page;
    QSignalSpy passed(&page, &VideoToolPage::listenRecordLoadRequested);
    page.tile(VideoToolPage::ListenRecord)->click();
    QWidget *window = page.toolWindow(VideoToolPage::ListenRecord);
    QVERIFY(qobject_cast<ListenRecordDialog *>(window));
    // Unchecked so that the export leaves the text in the editor, where the last check looks for
    // it.
    requireChild<QCheckBox>(window, QStringLiteral("clearCheck"))->setChecked(false);
    requireChild<QPlainTextEdit>(window, QStringLiteral("recordEdit"))->setPlainText(text);
    requireChild<QPushButton>(window, QStringLiteral("exportToEditorButton"))->click();
    QCOMPARE(passed.count(), 1);
    // The first argument of the first emission.
    QCOMPARE(passed.first().first().toString(), text);
    // The export hides the window but keeps it: the next click has to show the same one with its
    // text.
    QVERIFY(!window->isVisible());
    page.tile(VideoToolPage::ListenRecord)->click();
    QCOMPARE(page.toolWindow(VideoToolPage::ListenRecord), window);
    QCOMPARE(requireChild<QPlainTextEdit>(window, QStringLiteral("recordEdit"))->toPlainText(), text);
}

// Every window is called as its tile is, in Chinese as well: the names come
// from the tiles' one catalogue.
void TestVideoToolPage::windowsTakeTheirTileNames()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/toolbox_zh.qm")));
    // Installed before the page is built, so tiles and windows take their names in Chinese from
    // the start.
    QCoreApplication::installTranslator(&translator);
    {
        // The page lives in an inner block so that it is gone before the translator is removed.
        // Otherwise it would receive a language change while still alive.
        VideoToolPage page;
        // Fixed titles for four tools. Comparing window and tile alone would also pass if both had
        // stayed in English.
        const QMap<VideoToolPage::Tool, QString> chinese{{VideoToolPage::VideoCut, QStringLiteral("视频切割")},
                                                         {VideoToolPage::VideoMerge, QStringLiteral("视频封装")},
                                                         {VideoToolPage::MergeSubtitles, QStringLiteral("字幕拼接")},
                                                         {VideoToolPage::VideoConcat, QStringLiteral("视频拼接")}};
        for (int i = 0; i < VideoToolPage::ToolCount; ++i) {
            const auto tool = static_cast<VideoToolPage::Tool>(i);
            if (!page.tile(tool)->isEnabled())
                continue;
            QWidget *window = page.openTool(tool);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), page.tile(tool)->toolName());
            if (chinese.contains(tool))
                QCOMPARE(window->windowTitle(), chinese.value(tool));
            window->hide();
        }
    }
    QCoreApplication::removeTranslator(&translator);
}

// Makes the application object the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVideoToolPage)
#include "tst_videotoolpage.moc"
