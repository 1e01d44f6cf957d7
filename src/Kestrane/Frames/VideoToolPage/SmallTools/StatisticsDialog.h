#pragma once

#include <QWidget>

#include <memory>

class QListWidget;
class QPushButton;
class QTableWidget;

namespace Ui {
class StatisticsDialog;
}

// The statistics tool: durations, charged minutes, sizes and frame sizes of
// listed videos, line counts and latest times of listed subtitle files,
// each table exported as CSV. A computation probes one row at a time in the
// thread pool, in list order, reading the list's length again after every
// row; while it runs, that page's Compute, Export, Remove and Clear are off.
class StatisticsDialog : public QWidget
{
    Q_OBJECT

public:
    // Item data of the video table's cells, beside their texts.
    enum Role { DurationRole = 5000, ChargedMinutesRole = 5001, FileSizeRole = 5002 };

    explicit StatisticsDialog(QWidget *parent = nullptr);
    ~StatisticsDialog() override;

    void addVideoFile(const QString &path);
    void addSubtitleFile(const QString &path);
    void addVideoDir(const QString &folder);
    void addSubtitleDir(const QString &folder);

    int ignoredValue() const { return m_ignoredValue; }
    int halfOneValue() const { return m_halfOneValue; }
    // What an accepted rule dialog does: the new boundaries, the charged
    // column recomputed, both settings written.
    void applyBoundaries(int ignoredBoundary, int halfOneBoundary);
    void updateChargedDurationColumn();

    bool isComputingVideos() const;
    bool isComputingSubtitles() const;

    // The table as CSV in the file; false when it could not be written,
    // which keeps any earlier file of that name as it was.
    bool exportVideoCsv(const QString &path) const;
    bool exportSubtitleCsv(const QString &path) const;

signals:
    void videoStatisticsComputed();
    void subtitleStatisticsComputed();

private slots:
    void on_addVideoButton_clicked();
    void on_addVideoDirButton_clicked();
    void on_removeVideoButton_clicked();
    void on_clearVideoButton_clicked();
    void on_videoStatisticsButton_clicked();
    void on_chargedRuleButton_clicked();
    void on_videoExportCsvButton_clicked();
    void on_addSubtitleButton_clicked();
    void on_addSubtitleDirButton_clicked();
    void on_removeSubtitleButton_clicked();
    void on_clearSubtitleButton_clicked();
    void on_subtitleStatisticsButton_clicked();
    void on_subtitleExportCsvButton_clicked();

private:
    struct Page;
    struct VideoFigures;
    struct SubtitleFigures;

    void init();
    void onDrop(Page &page, const QStringList &paths);
    void startComputation(Page &page);
    void computeNextRow(Page &page);
    void finishComputation(Page &page);
    void fillVideoRow(int row, const QString &path, const VideoFigures &figures);
    void fillSubtitleRow(int row, const QString &path, const SubtitleFigures &figures);
    void exportWithDialog(bool (StatisticsDialog::*write)(const QString &) const);
    QStringList headerTexts(const QTableWidget *table) const;

    std::unique_ptr<Ui::StatisticsDialog> ui;
    std::unique_ptr<Page> m_video;
    std::unique_ptr<Page> m_subtitle;
    int m_ignoredValue = 20;
    int m_halfOneValue = 40;
};
