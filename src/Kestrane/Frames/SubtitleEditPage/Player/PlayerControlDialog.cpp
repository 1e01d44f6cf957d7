/*
 * Passes each change in the form on as a signal with the value already converted, and holds no
 * player itself. The slots are named for the automatic connection that setupUi() makes, so
 * renaming a widget in the form or a slot here breaks the link. The track list is filled from
 * outside, with pairs such as audioTracksOfProbe() builds.
 */
#include "PlayerControlDialog.h"
#include "ui_PlayerControlDialog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

PlayerControlDialog::PlayerControlDialog(QWidget *parent)
    : PageParameterDialog(parent, Qt::WindowStaysOnTopHint), ui(new Ui::PlayerControlDialog)
{
    ui->setupUi(this);
    finishForm();
}

PlayerControlDialog::~PlayerControlDialog()
{
    delete ui;
}

QCheckBox *PlayerControlDialog::disableSubtitleRenderCheckBox() const
{
    return ui->disableSubRenderCheck;
}

void PlayerControlDialog::loadAudioTracks(const QList<QPair<QString, int>> &tracks)
{
    // Emptying a filled list and adding the first entry both change the current index, so a reload
    // also emits audioTrackChanged.
    ui->audioTrackCombo->clear();
    for (const auto &track : tracks)
        ui->audioTrackCombo->addItem(track.first, track.second);
}

bool PlayerControlDialog::audioTracksOfProbe(const QString &probeJson, QList<QPair<QString, int>> *tracks)
{
    tracks->clear();
    // Text that is not valid JSON falls through as an empty array and so returns false.
    const QJsonArray streams = QJsonDocument::fromJson(probeJson.toUtf8()).object().value(QLatin1String("streams")).toArray();
    if (streams.isEmpty())
        return false;
    int count = 0;
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QLatin1String("codec_type")).toString() != QLatin1String("audio"))
            continue;
        // Counts audio streams only: for video, audio, subtitle, audio the second audio stream
        // gets 2, not its stream position 3.
        ++count;
        tracks->append({QCoreApplication::translate("SubtitleEditPage", "Audio track %1: %2")
                            .arg(count)
                            .arg(stream.value(QLatin1String("codec_name")).toString()),
                        count});
    }
    // True with an empty list means there are streams but none of them is audio.
    return true;
}

void PlayerControlDialog::clearAudioTracks()
{
    ui->audioTrackCombo->clear();
}

void PlayerControlDialog::on_disableSubRenderCheck_toggled(bool checked)
{
    emit disableSubtitleRenderToggled(checked);
}

void PlayerControlDialog::on_timeUpdateCheck_toggled(bool checked)
{
    emit timeUpdateChanged(checked, ui->timeUpdateIntervalSpin->value());
}

void PlayerControlDialog::on_timeUpdateIntervalSpin_valueChanged(int value)
{
    emit timeUpdateChanged(ui->timeUpdateCheck->isChecked(), value);
}

void PlayerControlDialog::on_rotateCombo_currentTextChanged(const QString &text)
{
    // The entry has to be a bare number; any other text converts to 0.
    emit rotateChanged(text.toInt());
}

void PlayerControlDialog::on_speedCombo_currentTextChanged(const QString &text)
{
    emit speedChanged(text.toDouble());
}

void PlayerControlDialog::on_audioTrackCombo_currentIndexChanged(int index)
{
    // An emptied list reports 0, which cannot be mistaken for a track because audioTracksOfProbe()
    // numbers from 1.
    emit audioTrackChanged(index < 0 ? 0 : ui->audioTrackCombo->itemData(index).toInt());
}
