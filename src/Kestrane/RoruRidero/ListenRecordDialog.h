#pragma once

#include "PlayerBar.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class ListenRecordDialog;
}

// The listen-and-type tool: a media player above a plain-text transcript.
// The user plays a file, steps by one or three seconds, changes speed and
// volume and types; the transcript goes to a text file or to the editor.
// Closing only hides the window, so transcript and player survive.
class ListenRecordDialog : public QDialog
{
    Q_OBJECT

public:
    using ShortcutBinding = PlayerBar::ShortcutBinding;

    explicit ListenRecordDialog(QWidget *parent = nullptr);
    ~ListenRecordDialog() override;

    // Writes the transcript to the file ("\r\n" line ends, UTF-8 without a
    // byte-order mark) and clears it when "Clear after export" is checked.
    // A file that cannot be written is reported to the user and the
    // transcript is kept; false then.
    bool exportTranscriptToFile(const QString &path);
    const QList<ShortcutBinding> &shortcutBindings() const { return m_playerBar->shortcutBindings(); }

signals:
    void textLoadRequested(const QString &text);

public slots:
    void updateShortcuts();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_clearButton_clicked();
    void on_exportToFileButton_clicked();
    void on_exportToEditorButton_clicked();

private:
    void openDroppedFile(const QString &path);

    std::unique_ptr<Ui::ListenRecordDialog> ui;
    PlayerBar *m_playerBar = nullptr;
};
