/*
 * Fills the audio-track list from the probe text the page holds and has a TimelineImageMaker draw
 * the chosen track. Finished images go straight from the maker to the axis panel by signal, while
 * this object handles the messages, the waves label and the strip's visibility. A video load or
 * close passes through reset(), which brings strip, list and picture back to their empty state.
 */
#include "PageTimelineFeed.h"

#include "Core/Common.h"
#include "Core/MediaTool.h"
#include "Media/TimelineImageMaker.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>

namespace {

// Item data role that holds a track's number, well above Qt::UserRole, so it does not collide with
// Qt's own roles.
constexpr int TrackRole = 5000;
// 30 minutes; longer media gets the message about a long wait.
constexpr int LongMediaMs = 1800000;

} // namespace

// The combo box and the button are children of the strip, so m_strip has to be declared, and thus
// initialised, before them. The strip belongs to the container and the maker to this object.
PageTimelineFeed::PageTimelineFeed(SubtitleEditPage *page, AxisContainer *container, QWidget *wavesLabel)
    : QObject(page), m_page(page), m_container(container), m_wavesLabel(wavesLabel),
      m_strip(new QFrame(container)), m_tracks(new QComboBox(m_strip)), m_generate(new QPushButton(m_strip)),
      m_maker(new TimelineImageMaker(Common::appDataPath(), this))
{
    setObjectName(QStringLiteral("pageTimelineFeed"));
    m_strip->setObjectName(QStringLiteral("wavesToolWidget"));
    m_strip->setFixedSize(250, 30);
    auto *layout = new QHBoxLayout(m_strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tracks->setObjectName(QStringLiteral("audioTrackCombo"));
    m_tracks->setView(new QListView(m_tracks));
    m_tracks->setFixedHeight(30);
    m_generate->setObjectName(QStringLiteral("generateWavesButton"));
    m_generate->setText(tr("Generate waves"));
    m_generate->setFixedSize(100, 30);
    layout->addWidget(m_tracks);
    layout->addWidget(m_generate);
    m_strip->show();
    container->installEventFilter(this);
    placeStrip();

    connect(m_generate, &QPushButton::clicked, this, &PageTimelineFeed::onGenerateWavesClicked);
    AxisPanel *panel = container->panel();
    connect(m_maker, &TimelineImageMaker::wavesImageReady, panel, &AxisPanel::loadWavesImage);
    connect(m_maker, &TimelineImageMaker::spectrumImageReady, panel, &AxisPanel::loadSpectrumImage);
    connect(m_maker, &TimelineImageMaker::extractionFailed, this, [this] {
        emit message(tr("extract audio failure"), 200);
        if (m_wavesLabel)
            m_wavesLabel->hide();
    });
    connect(m_maker, &TimelineImageMaker::finished, this, &PageTimelineFeed::onFinished);
}

void PageTimelineFeed::reset()
{
    // Stopping comes before clearing: an image delivered after clearImage() would put the previous
    // video's picture back on the panel.
    m_maker->stop();
    // A fully successful run hides the strip, so it has to be shown again for the next video.
    m_strip->show();
    m_tracks->clear();
    m_container->panel()->clearImage();
    if (m_wavesLabel)
        m_wavesLabel->hide();
}

void PageTimelineFeed::onVideoLoaded()
{
    reset();
    const QString probe = m_page->videoMediaInfo().value(MediaTool::ProbeOutput).toString();
    for (const TimelineImageMaker::AudioTrack &track : TimelineImageMaker::audioTracks(probe)) {
        m_tracks->addItem(tr("Audio track %1: %2").arg(track.index).arg(track.codec));
        // The number is stored with the entry, so the maker gets the track's own index and not the
        // entry's position in the list.
        m_tracks->setItemData(m_tracks->count() - 1, track.index, TrackRole);
    }
}

void PageTimelineFeed::onVideoGone()
{
    reset();
}

void PageTimelineFeed::onGenerateWavesClicked()
{
    // The first entry added to the empty list becomes current, so a negative index here means that
    // no audio track was found.
    if (m_page->currentVideoFile().isEmpty() || m_maker->isRunning() || m_tracks->currentIndex() < 0)
        return;
    const int duration = m_page->videoMediaInfo().value(MediaTool::Duration).toInt();
    if (m_wavesLabel)
        m_wavesLabel->show();
    // A missing duration converts to 0 and gets the short message, as does media of exactly 30
    // minutes.
    if (duration > LongMediaMs)
        emit message(tr("Your sound/video is large, it will take a long time to generate, please wait patiently!"), 400);
    else
        emit message(tr("Waveform is being generated, Please wait!"), 200);
    m_maker->start(m_page->currentVideoFile(), m_tracks->currentData(TrackRole).toInt(), duration);
}

void PageTimelineFeed::onFinished(bool wavesOk, bool spectrumOk)
{
    // When both pictures fail, only the waveform failure is reported.
    if (!wavesOk)
        emit message(tr("Waveform generation failure"), 200);
    else if (!spectrumOk)
        emit message(tr("Spectrum generation failure"), 200);
    else
        emit message(tr("Waveform generation success"), 200);
    m_container->panel()->update();
    if (m_wavesLabel)
        m_wavesLabel->hide();
    // After a partial failure the strip stays, so the user can try again or choose another track.
    if (wavesOk && spectrumOk)
        m_strip->hide();
}

void PageTimelineFeed::placeStrip()
{
    // Centres the strip in the area below wavesAreaTop(). With a container of 1000 by 200 and a
    // top of 40, the 250 by 30 strip goes to x = 375 and y = 40 + 130 / 2 = 105.
    const int top = m_container->panel()->wavesAreaTop();
    m_strip->move((m_container->width() - m_strip->width()) / 2,
                  top + (m_container->height() - top - m_strip->height()) / 2);
}

bool PageTimelineFeed::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize && m_strip->isVisible())
        placeStrip();
    // The base class returns false, so the container still handles its own resize.
    return QObject::eventFilter(watched, event);
}
