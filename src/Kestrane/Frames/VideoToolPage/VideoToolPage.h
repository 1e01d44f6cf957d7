#pragma once

#include <QList>
#include <QWidget>

#include <array>
#include <memory>

class MixSubtitleDialog;
class SubtitleConvertBatchDialog;
class VideoInfoPage;
class VideoToolItemWidget;

namespace Ui {
class VideoToolPage;
}

// The "video tool" tab: one tile per tool window, three to a row, in the
// order of `Tool`. Each window is made at its tile's first click, without a
// parent, and lives as long as the tab; a click shows and raises it again,
// restoring it when minimised. A tool whose window is not built yet shows
// its tile disabled.
class VideoToolPage : public QWidget
{
    Q_OBJECT

public:
    // The tiles, in their order on the tab.
    enum Tool {
        VideoConvert,
        VideoConcat,
        CompressionQueue,
        VideoCut,
        VideoExtract,
        VideoMerge,
        VideoInfo,
        ListenRecord,
        MergeSubtitles,
        ReplaceAudio,
        AudioCompress,
        MixSubtitles,
        SubtitleConvertBatch,
        VideoFastStart,
        MkvToMp4,
        Statistics,
        RemoveWatermark,
        ToolCount
    };

    // Makes a tool's window without a parent; the page owns what it returns.
    // The page is handed over so that the maker can connect the window's
    // relays to it.
    using WindowMaker = QWidget *(*)(VideoToolPage *page);

    struct ToolEntry {
        QString toolIcon;            // resource path of the tile's picture
        QString toolName;            // translated when the entry is made
        QString toolInfo;            // translated when the entry is made
        WindowMaker maker = nullptr; // null: the window is not built yet
        QString tileName;            // the tile's object name
    };

    template <typename Window>
    static QWidget *makeWindow(VideoToolPage *)
    {
        return new Window;
    }

    // For a window that takes shortcut changes at once (the cutting window):
    // the page's `shortcutsApply` reaches its `updateShortcuts`.
    template <typename Window>
    static QWidget *makeWindowFollowingShortcuts(VideoToolPage *page)
    {
        auto *window = new Window;
        connect(page, &VideoToolPage::shortcutsApply, window, &Window::updateShortcuts);
        return window;
    }

    explicit VideoToolPage(QWidget *parent = nullptr);
    ~VideoToolPage() override;

    const QList<ToolEntry> &toolEntries() const { return m_entries; }
    VideoToolItemWidget *tile(Tool tool) const { return m_tiles.at(tool); }
    // The tool's window, or null until its tile was first clicked.
    QWidget *toolWindow(Tool tool) const { return m_windows.at(tool).get(); }
    // What a click on the tile does: makes the window the first time, then
    // shows, restores and raises it. Null for a tool not built yet.
    QWidget *openTool(Tool tool);

    SubtitleConvertBatchDialog *convertBatchDialog() const;
    MixSubtitleDialog *mixSubtitleDialog() const;
    VideoInfoPage *videoInfoPage() const;

signals:
    // A change of the shortcut settings, stored; passed on to the windows
    // that follow it. The page never emits it itself.
    void shortcutsApply();
    // The listen-and-type window's text, for the editing page to load.
    void listenRecordLoadRequested(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init();

    std::unique_ptr<Ui::VideoToolPage> ui;
    QList<ToolEntry> m_entries;
    std::array<VideoToolItemWidget *, ToolCount> m_tiles{};
    std::array<std::unique_ptr<QWidget>, ToolCount> m_windows;
};
