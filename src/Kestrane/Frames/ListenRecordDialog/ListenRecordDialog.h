#pragma once

#include "Core/GlobalSettings.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class DragDropProxy;
class QDropEvent;
class QShortcut;
class VolumeWidget;

namespace Ui {
class ListenRecordDialog;
}

// The listen-and-type window: a player above, a transcript editor below. The
// user plays a clip, steps back and forth, types what is said and exports the
// transcript to a text file or to the subtitle editor. Closing only hides the
// window, so the transcript and the player's state survive.
class ListenRecordDialog : public QDialog
{
    Q_OBJECT

public:
    // One configurable key of the window: the setting that holds its key
    // sequences, the window-wide shortcut and what it does.
    struct ShortcutBinding {
        GlobalSettings::SettingKey key;
        QShortcut *shortcut;
        std::function<void()> action;
    };

    explicit ListenRecordDialog(QWidget *parent = nullptr);
    ~ListenRecordDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The transcript as plain text, lines separated by "\n".
    void textLoadRequested(const QString &text);

public slots:
    // Reads the five shortcut settings again; of several sequences joined by
    // ";" the last non-empty one is in force.
    void updateShortcuts();

    void onVideoPlayed();
    void onVideoStopped();
    void onVideoTimeChanged();
    void onPaused(bool paused);

private slots:
    void on_playPauseButton_clicked();
    void on_stopButton_clicked();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_volumeButton_clicked();
    void on_clearButton_clicked();
    void on_exportToFileButton_clicked();
    void on_exportToEditorButton_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The file choices, each a modal file dialog; empty when cancelled.
    virtual QString chooseVideoFileName();
    virtual QString chooseExportFileName();

private:
    void connectPlayer();
    void buildVolumePopup();
    void buildShortcuts();
    void chooseVideoFile();
    void onDropped(QDropEvent *event);
    void openInPlayer(const QString &path);
    void onVolumeChosen(int volume);
    void showPlayState(bool paused);
    void clearAfterExport();

    std::unique_ptr<Ui::ListenRecordDialog> ui;
    QList<ShortcutBinding> m_shortcuts;
    VolumeWidget *m_volumePopup = nullptr;
    DragDropProxy *m_dropProxy = nullptr;
};
