#pragma once

#include <QWidget>

#include <memory>

class ListenRecordDialog;
class MixSubtitleDialog;
class SubtitleConvertBatchDialog;
class VideoInfoPage;

namespace Ui {
class VideoToolPage;
}

// The "video tool" tab: one tile per tool window. The windows are made on
// the first click, without a parent, and live as long as the tab; a click
// shows and raises the window again, restoring it when minimised.
class VideoToolPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoToolPage(QWidget *parent = nullptr);
    ~VideoToolPage() override;

    SubtitleConvertBatchDialog *convertBatchDialog() const { return m_convertBatch.get(); }
    MixSubtitleDialog *mixSubtitleDialog() const { return m_mixSubtitle.get(); }
    VideoInfoPage *videoInfoPage() const { return m_videoInfo.get(); }

signals:
    // The listen-and-type window's text, for the editing page to load.
    void listenRecordLoadRequested(const QString &text);

private slots:
    void on_convertBatchTile_clicked();
    void on_listenRecordTile_clicked();
    void on_mixSubtitleTile_clicked();
    void on_videoInfoTile_clicked();

private:
    std::unique_ptr<Ui::VideoToolPage> ui;
    std::unique_ptr<SubtitleConvertBatchDialog> m_convertBatch;
    std::unique_ptr<ListenRecordDialog> m_listenRecord;
    std::unique_ptr<MixSubtitleDialog> m_mixSubtitle;
    std::unique_ptr<VideoInfoPage> m_videoInfo;
};
