#pragma once

#include <QDialog>
#include <QPair>
#include <QString>

#include <memory>

class DragDropProxy;
class QDropEvent;

namespace Ui {
class VideoConcatInputDialog;
}

// One input of a concatenation task: a video and an optional subtitle to
// burn into it. Modal; its caller makes it, runs exec() and destroys it.
// Neither path is checked to exist.
class VideoConcatInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VideoConcatInputDialog(QWidget *parent = nullptr);
    ~VideoConcatInputDialog() override;

    void setInputFiles(const QPair<QString, QString> &videoAndSubtitle);
    // As typed, not trimmed.
    QPair<QString, QString> inputFiles() const;

private slots:
    void on_videoFileBrowseButton_clicked();
    void on_subFileBrowseButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void onDropped(QDropEvent *event);

    std::unique_ptr<Ui::VideoConcatInputDialog> ui;
    DragDropProxy *m_dropProxy = nullptr;
};
