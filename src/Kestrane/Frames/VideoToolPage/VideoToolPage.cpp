#include "VideoToolPage.h"
#include "ui_VideoToolPage.h"

#include "RoruRidero/ListenRecordDialog.h"
#include "MixSubtitleDialog.h"
#include "SubtitleConvertBatchDialog.h"
#include "VideoInfoPage.h"

namespace {

void bringUp(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

VideoToolPage::VideoToolPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoToolPage>())
{
    ui->setupUi(this);
    // The page's own background comes from its style sheet.
    setAttribute(Qt::WA_StyledBackground, true);
}

VideoToolPage::~VideoToolPage() = default;

void VideoToolPage::on_convertBatchTile_clicked()
{
    if (!m_convertBatch)
        m_convertBatch = std::make_unique<SubtitleConvertBatchDialog>();
    bringUp(m_convertBatch.get());
}

void VideoToolPage::on_listenRecordTile_clicked()
{
    if (!m_listenRecord) {
        m_listenRecord = std::make_unique<ListenRecordDialog>();
        connect(m_listenRecord.get(), &ListenRecordDialog::textLoadRequested, this,
                &VideoToolPage::listenRecordLoadRequested);
    }
    bringUp(m_listenRecord.get());
}

void VideoToolPage::on_mixSubtitleTile_clicked()
{
    if (!m_mixSubtitle)
        m_mixSubtitle = std::make_unique<MixSubtitleDialog>();
    bringUp(m_mixSubtitle.get());
}

void VideoToolPage::on_videoInfoTile_clicked()
{
    if (!m_videoInfo)
        m_videoInfo = std::make_unique<VideoInfoPage>();
    bringUp(m_videoInfo.get());
}
