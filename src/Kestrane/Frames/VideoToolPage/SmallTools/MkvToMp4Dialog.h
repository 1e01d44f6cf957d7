#pragma once

#include <QWidget>

#include <memory>

class VideoToolRun;

namespace Ui {
class MkvToMp4Dialog;
}

// Turns one Matroska file into an MP4 beside it (NAME_mp4.mp4): the video
// copied, the sound re-encoded as AAC. Only a file that ffprobe reports as
// Matroska is converted, whatever its name says. The probe runs in the
// thread pool; only the answer for the file shown counts.
class MkvToMp4Dialog : public QWidget
{
    Q_OBJECT

public:
    enum Verdict { ProbeFailed, Matroska, AlreadyMp4, NotConvertible };
    Q_ENUM(Verdict)

    explicit MkvToMp4Dialog(QWidget *parent = nullptr);
    ~MkvToMp4Dialog() override;

    void loadVideoFile(const QString &path);
    void startConvert();
    bool isMkv() const { return m_isMkv; }
    bool isConverting() const;

    // What ffprobe's container name says of the file.
    static Verdict verdictOf(const QString &formatName);
    static QString outputPathFor(const QString &input);

signals:
    // The probe's answer for the file shown arrived and was acted on.
    void verdictReached(MkvToMp4Dialog::Verdict verdict);
    void conversionFinished(bool success);

private slots:
    void on_browseButton_clicked();
    void on_convertButton_clicked();
    void on_stopConvertButton_clicked();

private:
    void onVerdict(Verdict verdict);
    void onRunFinished(bool success);

    std::unique_ptr<Ui::MkvToMp4Dialog> ui;
    VideoToolRun *m_run = nullptr;
    bool m_isMkv = false;
    int m_probeSerial = 0;
};
