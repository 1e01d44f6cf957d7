#pragma once

#include <QObject>

class AxisContainer;
class QComboBox;
class QFrame;
class QPushButton;
class QWidget;
class SubtitleEditPage;
class TimelineImageMaker;

// The strip over the timeline that chooses an audio track and draws its
// waveform and spectrogram ("Generate waves"), and the reactions of the
// strip to video loads and project closes. The strip reads the facts the
// page stored when the video loaded, so a click starts no probe.
class PageTimelineFeed : public QObject
{
    Q_OBJECT

public:
    PageTimelineFeed(SubtitleEditPage *page, AxisContainer *container, QWidget *wavesLabel);

    QFrame *strip() const { return m_strip; }
    QComboBox *audioTrackCombo() const { return m_tracks; }
    QPushButton *generateButton() const { return m_generate; }
    TimelineImageMaker *maker() const { return m_maker; }

public slots:
    void onVideoLoaded();
    void onVideoGone();
    void onGenerateWavesClicked();

signals:
    // A toast for the user.
    void message(const QString &text, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reset();
    void placeStrip();
    void onFinished(bool wavesOk, bool spectrumOk);

    SubtitleEditPage *m_page;
    AxisContainer *m_container;
    QWidget *m_wavesLabel;
    QFrame *m_strip;
    QComboBox *m_tracks;
    QPushButton *m_generate;
    TimelineImageMaker *m_maker;
};
