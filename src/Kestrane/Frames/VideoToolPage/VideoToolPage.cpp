/*
 * Builds a grid of tool tiles from one static table and opens the window behind a tile on request.
 * One number serves as the Tool value, the row in kToolRows and the index into m_entries, m_tiles
 * and m_windows, so the table must keep the order of the enum. init() fills the entries and tiles
 * once; a click then goes to openTool(), which calls the row's maker the first time and reuses the
 * stored window afterwards. The typed accessors read the same slots and give null until their tool
 * has been opened.
 */
#include "VideoToolPage.h"
#include "ui_VideoToolPage.h"

#include "VideoToolPage/SmallTools/AudioCompressDialog.h"
#include "CompressionQueue/CompressionQueueDialog.h"
#include "VideoToolPage/MediaJoin/MergeSubtitleDialog.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleDialog.h"
#include "VideoToolPage/SmallTools/MkvToMp4Dialog.h"
#include "VideoToolPage/SmallTools/ReplaceAudioDialog.h"
#include "RoruRidero/ListenRecordDialog.h"
#include "VideoToolPage/SmallTools/StatisticsDialog.h"
#include "VideoToolPage/SubtitleTools/SubtitleConvertBatchDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatDialog.h"
#include "VideoToolPage/Streams/VideoConvertPage.h"
#include "VideoToolPage/Cutting/VideoCutPage.h"
#include "VideoToolPage/Streams/VideoExtractPage.h"
#include "VideoToolPage/SmallTools/VideoFastStartDialog.h"
#include "VideoToolPage/Streams/VideoInfoPage.h"
#include "VideoToolPage/MediaJoin/VideoMuxDialog.h"
#include "VideoToolItemWidget.h"
#include "VideoWatermarkRemovePage/VideoWatermarkRemovePage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>

namespace {

// This window also sends something back: its text request is chained signal to signal onto the
// page. A listener can therefore connect to the page before the window exists.
QWidget *makeListenRecord(VideoToolPage *page)
{
    auto *window = new ListenRecordDialog;
    QObject::connect(window, &ListenRecordDialog::textLoadRequested, page,
                     &VideoToolPage::listenRecordLoadRequested);
    return window;
}

// Holds bare pointers to literals, so the table can sit at file scope. The texts are only marked
// for translation here; init() looks them up, so a translator has to be installed before the page
// is constructed.
struct ToolRow {
    VideoToolPage::Tool tool;
    const char *tileName;
    const char *icon;
    const char *name;
    const char *info;
    // Null is allowed: the tile is then disabled and openTool() returns null.
    VideoToolPage::WindowMaker maker;
};

// The tiles in their order; a tool whose window is built gets its maker here.
const ToolRow kToolRows[] = {
    {VideoToolPage::VideoConvert, "videoConvertTile", ":/icons/video_convert.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Convert"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Convert Description"),
     &VideoToolPage::makeWindow<VideoConvertPage>},
    {VideoToolPage::VideoConcat, "videoConcatTile", ":/icons/video_batch.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Video concat"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video concat Description"), &VideoToolPage::makeWindow<VideoConcatDialog>},
    {VideoToolPage::CompressionQueue, "compressionQueueTile", ":/icons/compression_queue.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Compression queue"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Compression queue description"),
     &VideoToolPage::makeWindow<CompressionQueueDialog>},
    {VideoToolPage::VideoCut, "videoCutTile", ":/icons/video_cut.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Cut"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Cut Description"),
     &VideoToolPage::makeWindowFollowingShortcuts<VideoCutPage>},
    {VideoToolPage::VideoExtract, "videoExtractTile", ":/icons/video_extract.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Extract"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Extract Description"),
     &VideoToolPage::makeWindow<VideoExtractPage>},
    {VideoToolPage::VideoMerge, "videoMergeTile", ":/icons/video_merge.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Merge"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Merge Description"), &VideoToolPage::makeWindow<VideoMuxDialog>},
    {VideoToolPage::VideoInfo, "videoInfoTile", ":/icons/video_info.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Media information"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video Info Description"), &VideoToolPage::makeWindow<VideoInfoPage>},
    {VideoToolPage::ListenRecord, "listenRecordTile", ":/icons/listen_record.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Listen and type"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Listen record Description"), &makeListenRecord},
    {VideoToolPage::MergeSubtitles, "mergeSubtitlesTile", ":/icons/merge_subtitles.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Merge subtitles"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Merge subtitles description"),
     &VideoToolPage::makeWindow<MergeSubtitleDialog>},
    {VideoToolPage::ReplaceAudio, "replaceAudioTile", ":/icons/replace_audio.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Replace audio"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Replace audio description"), &VideoToolPage::makeWindow<ReplaceAudioDialog>},
    {VideoToolPage::AudioCompress, "audioCompressTile", ":/icons/audio_compress.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Audio compress"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Audio compress description"),
     &VideoToolPage::makeWindow<AudioCompressDialog>},
    {VideoToolPage::MixSubtitles, "mixSubtitleTile", ":/icons/mix_subtitle.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Mix subtitles"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Mix subtitles description"), &VideoToolPage::makeWindow<MixSubtitleDialog>},
    {VideoToolPage::SubtitleConvertBatch, "convertBatchTile", ":/icons/subtitle_convert_batch.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Subtitle convert batch"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Subtitle convert batch description"),
     &VideoToolPage::makeWindow<SubtitleConvertBatchDialog>},
    {VideoToolPage::VideoFastStart, "videoFastStartTile", ":/icons/video_fast_start.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Video fast start"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Video fast start description"),
     &VideoToolPage::makeWindow<VideoFastStartDialog>},
    {VideoToolPage::MkvToMp4, "mkvToMp4Tile", ":/icons/mkv_to_mp4.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Mkv to mp4 tool"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Mkv to mp4 tool description"), &VideoToolPage::makeWindow<MkvToMp4Dialog>},
    {VideoToolPage::Statistics, "statisticsTile", ":/icons/statistics.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Statistics tool"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Statistics tool description"), &VideoToolPage::makeWindow<StatisticsDialog>},
    {VideoToolPage::RemoveWatermark, "removeWatermarkTile", ":/icons/removewatermark.png",
     QT_TRANSLATE_NOOP("VideoToolPage", "Remove watermark tool"),
     QT_TRANSLATE_NOOP("VideoToolPage", "Remove watermark tool description"),
     &VideoToolPage::makeWindowFollowingShortcuts<VideoWatermarkRemovePage>},
};
// Catches a missing or surplus row at compile time: a tool added before ToolCount raises it from
// 17 to 18 while the table still has 17 rows. It cannot see two rows swapped; the assertion in
// init() looks for that.
static_assert(sizeof(kToolRows) / sizeof(kToolRows[0]) == VideoToolPage::ToolCount, "one row per tile");

// Tile i goes to row i / 3 and column i % 3: ListenRecord is 7, so it lands in row 2, column 1,
// both counted from zero.
constexpr int kColumns = 3;

// Serves a window just made, one that was closed, one hidden behind others and one that is
// minimised.
void bringUp(QWidget *window)
{
    // A minimised window still counts as shown, so show() would not bring it back; its state has
    // to change. Clearing one flag keeps the rest: minimised plus maximised becomes maximised plus
    // active.
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized) {
        // Back to what it was before, maximised or full screen included.
        window->setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowActive);
    } else {
        window->show();
    }
    // raise() changes only the stacking order; the keyboard focus has to be asked for separately.
    window->raise();
    window->activateWindow();
}

} // namespace

VideoToolPage::VideoToolPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoToolPage>())
{
    // Must come before init(), which lays its grid on the frame that setupUi() creates.
    ui->setupUi(this);
    init();
}

// Defined here because the header only forward-declares the Ui class, and the unique_ptr needs the
// full type to delete it. The tool windows have no parent, so it is the m_windows array that
// deletes them.
VideoToolPage::~VideoToolPage() = default;

void VideoToolPage::init()
{
    m_entries.reserve(ToolCount);
    // Constructed on the frame, the grid becomes its layout, and addWidget() moves each tile from
    // the page to that frame.
    auto *grid = new QGridLayout(ui->videoToolFrame);
    grid->setVerticalSpacing(25);
    for (int i = 0; i < ToolCount; ++i) {
        const ToolRow &row = kToolRows[i];
        // Checked in builds with assertions only. A row out of place would give a tile the window
        // and texts of another tool.
        Q_ASSERT(row.tool == i);
        ToolEntry entry;
        entry.toolIcon = QLatin1String(row.icon);
        // The context must be spelled as in the table's QT_TRANSLATE_NOOP marks; otherwise the
        // lookup finds nothing and the source text is shown.
        entry.toolName = QCoreApplication::translate("VideoToolPage", row.name);
        entry.toolInfo = QCoreApplication::translate("VideoToolPage", row.info);
        entry.maker = row.maker;
        entry.tileName = QLatin1String(row.tileName);
        m_entries.append(entry);

        auto *tile = new VideoToolItemWidget(this);
        tile->setObjectName(entry.tileName);
        tile->setToolIcon(entry.toolIcon);
        tile->setToolName(entry.toolName);
        tile->setToolInfo(entry.toolInfo);
        // A disabled button emits no clicked(), so the connection below can be made for every row.
        tile->setEnabled(entry.maker != nullptr);
        const auto tool = static_cast<Tool>(i);
        // The tool is captured by value, because the loop's variables are gone when the click
        // comes.
        connect(tile, &QPushButton::clicked, this, [this, tool] { openTool(tool); });
        grid->addWidget(tile, i / kColumns, i % kColumns);
        m_tiles[i] = tile;
    }
}

// Fills a slot of m_windows at most once. The at() calls check the range, so ToolCount must not be
// passed as a tool.
QWidget *VideoToolPage::openTool(Tool tool)
{
    // A reference to the slot itself, so the reset() below stores the new window for later calls.
    std::unique_ptr<QWidget> &window = m_windows.at(tool);
    if (!window) {
        const WindowMaker maker = m_entries.at(tool).maker;
        if (!maker)
            return nullptr;
        // The slot owns the window from here on. A tool window must not set Qt::WA_DeleteOnClose:
        // closing has to hide it only, or the slot would keep a dangling pointer.
        window.reset(maker(this));
        // The window is called as its tile is, whatever its own form says.
        window->setWindowTitle(m_entries.at(tool).toolName);
    }
    bringUp(window.get());
    return window.get();
}

SubtitleConvertBatchDialog *VideoToolPage::convertBatchDialog() const
{
    // The cast is unchecked and relies on the table making this very type for the tool; change the
    // row's maker and this accessor together. A null slot stays null through the cast. The two
    // accessors below follow the same rule.
    return static_cast<SubtitleConvertBatchDialog *>(toolWindow(SubtitleConvertBatch));
}

MixSubtitleDialog *VideoToolPage::mixSubtitleDialog() const
{
    return static_cast<MixSubtitleDialog *>(toolWindow(MixSubtitles));
}

VideoInfoPage *VideoToolPage::videoInfoPage() const
{
    return static_cast<VideoInfoPage *>(toolWindow(VideoInfo));
}

void VideoToolPage::paintEvent(QPaintEvent *event)
{
    // The style sheet's background, which a plain widget does not draw.
    QStyleOption option;
    // Copies the page's rectangle, palette and state into the option, from which the style works
    // out what to draw.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
