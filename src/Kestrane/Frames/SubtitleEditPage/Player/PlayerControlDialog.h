#pragma once

#include "SubtitleEditPage/Editing/PageParameterDialog.h"

class QCheckBox;

namespace Ui {
class PlayerControlDialog;
}

// The player's options as a tool window: every change is a signal, which the
// page applies to its player. Nothing is stored between runs.
class PlayerControlDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit PlayerControlDialog(QWidget *parent = nullptr);
    ~PlayerControlDialog() override;

    QCheckBox *disableSubtitleRenderCheckBox() const;
    // (entry text, track number) pairs, in order.
    void loadAudioTracks(const QList<QPair<QString, int>> &tracks);
    void clearAudioTracks();
    // The audio streams of an ffprobe answer (JSON with a "streams" array)
    // as entries: "Audio track n: codec", n counting the audio streams from
    // 1 in stream order (the form the player's audio choice takes). False,
    // with no entries, when the answer has no streams at all.
    static bool audioTracksOfProbe(const QString &probeJson, QList<QPair<QString, int>> *tracks);

signals:
    void disableSubtitleRenderToggled(bool disabled);
    void timeUpdateChanged(bool enabled, int intervalMs);
    void rotateChanged(int degrees);
    void speedChanged(double speed);
    void audioTrackChanged(int track);

private slots:
    void on_disableSubRenderCheck_toggled(bool checked);
    void on_timeUpdateCheck_toggled(bool checked);
    void on_timeUpdateIntervalSpin_valueChanged(int value);
    void on_rotateCombo_currentTextChanged(const QString &text);
    void on_speedCombo_currentTextChanged(const QString &text);
    void on_audioTrackCombo_currentIndexChanged(int index);

private:
    Ui::PlayerControlDialog *ui;
};
