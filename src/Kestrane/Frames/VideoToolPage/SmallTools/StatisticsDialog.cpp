/*
 * Runs two pages, one for videos and one for subtitle files, through the same computation code,
 * each with its own list, table and state. A start empties the table; then each step inserts a
 * row, has its file probed in a pool thread, fills the row on the GUI thread and asks for the
 * next, until the list is used up and the page's signal is sent. The raw video figures are stored
 * as item data beside the cell texts, and the charged column and the CSV totals are worked out
 * from them, since the formatted texts cannot be added up.
 */
#include "StatisticsDialog.h"
#include "ui_StatisticsDialog.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/MediaTool.h"
#include "Core/TextCodecDetector.h"
#include "Media/MediaStatistics.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "UIHelper.h"
#include "VideoChargedRuleDialog.h"
#include "VideoToolPage/VideoToolWindow.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

// The state of one tab. The shared methods take a Page and tell the two apart by comparing its
// address with m_video. The widgets belong to the form; init fills the pointers, so nothing may
// use a page before that.
struct StatisticsDialog::Page
{
    QListWidget *list = nullptr;
    QTableWidget *table = nullptr;
    // Off while the page computes: another Compute would rebuild the table
    // under the running one, and Remove or Clear would move the rows it reads.
    QList<QPushButton *> lockedButtons;
    // Filters files that are dropped singly. Dropped folders go through addVideoDir or
    // addSubtitleDir, which make the same test themselves.
    bool (*accepts)(const QString &path) = nullptr;
    bool computing = false;
    // The row being probed, the same index in list and table. It moves on only after that row is
    // filled.
    int nextRow = 0;
};

// Plain values without widgets, because the probe fills them in a pool thread, where widgets must
// not be touched. A figure that does not convert to a number stays 0.
struct StatisticsDialog::VideoFigures
{
    qint64 durationMs = 0;
    qint64 fileSize = 0;
    int width = 0;
    int height = 0;
};

// Both start at 0, so a file without dialog lines gives a count of 0 and a time of 0.
struct StatisticsDialog::SubtitleFigures
{
    int lineCount = 0;
    qint64 latestMs = 0;
};

namespace {

// The header is the untranslated key. It is looked up only in setColumns, because a static table
// is built before a translator can be installed.
struct Column
{
    const char *header;
    int width;
};

// The order must match VideoColumn, through which the cells are written and read.
const Column kVideoColumns[] = {{QT_TRANSLATE_NOOP("StatisticsDialog", "File path"), 350},
                                {QT_TRANSLATE_NOOP("StatisticsDialog", "File name"), 300},
                                {QT_TRANSLATE_NOOP("StatisticsDialog", "Duration"), 100},
                                {QT_TRANSLATE_NOOP("StatisticsDialog", "Charged duration"), 100},
                                {QT_TRANSLATE_NOOP("StatisticsDialog", "File size"), 100},
                                {QT_TRANSLATE_NOOP("StatisticsDialog", "Resolution"), 100}};

// These columns are addressed by bare numbers: fillSubtitleRow writes 0 to 3 and exportSubtitleCsv
// quotes those below 2. A change of order has to be made in both places too.
const Column kSubtitleColumns[] = {{QT_TRANSLATE_NOOP("StatisticsDialog", "File path"), 350},
                                   {QT_TRANSLATE_NOOP("StatisticsDialog", "File name"), 300},
                                   {QT_TRANSLATE_NOOP("StatisticsDialog", "Dialog count"), 100},
                                   {QT_TRANSLATE_NOOP("StatisticsDialog", "Duration"), 100}};

enum VideoColumn { PathColumn, NameColumn, DurationColumn, ChargedColumn, SizeColumn, ResolutionColumn };

// N is deduced from the array, 6 for videos and 4 for subtitles, so a new entry in a column table
// widens the table without another change here.
template <size_t N>
void setColumns(QTableWidget *table, const Column (&columns)[N])
{
    // The count comes first, because widths and header items can be set only for columns that
    // exist.
    table->setColumnCount(int(N));
    for (int i = 0; i < int(N); ++i) {
        table->setColumnWidth(i, columns[i].width);
        table->setHorizontalHeaderItem(i, new QTableWidgetItem(
                                              QCoreApplication::translate("StatisticsDialog", columns[i].header)));
    }
}

QTableWidgetItem *textItem(const QString &text)
{
    return new QTableWidgetItem(text);
}

// Runs the probe in the thread pool and hands its answer to done on the
// GUI thread; the watcher goes with the owner, so a late answer to a
// destroyed window is never delivered.
template <typename Figures, typename Done>
void probeInPool(QObject *owner, Figures (*probe)(const QString &), const QString &path, Done done)
{
    auto *watcher = new QFutureWatcher<Figures>(owner);
    // Connected before setFuture, so that a probe that ends at once is still reported. deleteLater
    // keeps the watcher alive until control is back in the event loop, so result() can still be
    // read after it.
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, done]() {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(probe, path));
}

} // namespace

StatisticsDialog::StatisticsDialog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::StatisticsDialog)
    , m_video(new Page)
    , m_subtitle(new Page)
{
    ui->setupUi(this);
    init();
}

// Defaulted here and not in the header, because the unique_ptr members need the complete Page and
// Ui types to delete them.
StatisticsDialog::~StatisticsDialog() = default;

void StatisticsDialog::init()
{
    VideoToolWindow::setUpFrame(this, windowTitle());
    ui->mainTab->setCurrentWidget(ui->videoTab);
    ui->mainTab->removeTab(ui->mainTab->indexOf(ui->wordTab));

    // The stored boundaries replace the defaults 20 and 40 of the members. A setting that is not a
    // number reads as 0.
    m_ignoredValue = GlobalSettings::instance()->setting(GlobalSettings::StatisticsIgnoredValue).toInt();
    m_halfOneValue = GlobalSettings::instance()->setting(GlobalSettings::StatisticsHalfOneValue).toInt();

    setColumns(ui->videoStatisticsTable, kVideoColumns);
    setColumns(ui->subtitleStatisticsTable, kSubtitleColumns);

    m_video->list = ui->videoList;
    m_video->table = ui->videoStatisticsTable;
    m_video->lockedButtons = {ui->videoStatisticsButton, ui->videoExportCsvButton, ui->removeVideoButton,
                              ui->clearVideoButton};
    m_video->accepts = &FileHelper::isVideoFile;
    m_subtitle->list = ui->subtitleList;
    m_subtitle->table = ui->subtitleStatisticsTable;
    m_subtitle->lockedButtons = {ui->subtitleStatisticsButton, ui->subtitleExportCsvButton,
                                 ui->removeSubtitleButton, ui->clearSubtitleButton};
    m_subtitle->accepts = &FileHelper::isSubtitleFile;

    // The pointer is captured by value, since the loop variable is gone when a drop arrives. The
    // Page it points to lives as long as the window.
    for (Page *page : {m_video.get(), m_subtitle.get()})
        VideoToolWindow::takeDrops(page->list, [this, page](const QStringList &paths) { onDrop(*page, paths); });
}

// Tests neither type nor duplicates: a path added twice gets two rows and counts twice in the
// exported totals.
void StatisticsDialog::addVideoFile(const QString &path)
{
    ui->videoList->addItem(QDir::toNativeSeparators(path));
}

void StatisticsDialog::addSubtitleFile(const QString &path)
{
    ui->subtitleList->addItem(QDir::toNativeSeparators(path));
}

void StatisticsDialog::addVideoDir(const QString &folder)
{
    // The name filter is left empty, and isVideoFile decides for each file found.
    for (const QFileInfo &file : FileHelper::enumFilesRecursively(folder, QStringList())) {
        if (FileHelper::isVideoFile(file.absoluteFilePath()))
            addVideoFile(file.absoluteFilePath());
    }
}

void StatisticsDialog::addSubtitleDir(const QString &folder)
{
    for (const QFileInfo &file : FileHelper::enumFilesRecursively(folder, QStringList())) {
        if (FileHelper::isSubtitleFile(file.absoluteFilePath()))
            addSubtitleFile(file.absoluteFilePath());
    }
}

// Folders are expanded during the loop, single files only after it. Dropping b.mp4, a folder and
// a.mp4 lists the folder's videos first, then a.mp4 and b.mp4.
void StatisticsDialog::onDrop(Page &page, const QStringList &paths)
{
    const bool video = &page == m_video.get();
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isFile() && page.accepts(info.absoluteFilePath()))
            files.append(info.absoluteFilePath());
        else if (info.isDir())
            video ? addVideoDir(info.absoluteFilePath()) : addSubtitleDir(info.absoluteFilePath());
    }
    // Compares by character code, so upper case sorts before lower case: B.mp4 comes before a.mp4.
    std::sort(files.begin(), files.end());
    for (const QString &file : qAsConst(files))
        video ? addVideoFile(file) : addSubtitleFile(file);
}

bool StatisticsDialog::isComputingVideos() const
{
    return m_video->computing;
}

bool StatisticsDialog::isComputingSubtitles() const
{
    return m_subtitle->computing;
}

void StatisticsDialog::startComputation(Page &page)
{
    // A second start would reset nextRow under a probe whose answer is still to come, and that
    // answer would then fill the wrong row.
    if (page.computing)
        return;
    // Removes the rows but keeps the header items, which headerTexts reads for the CSV.
    page.table->setRowCount(0);
    page.computing = true;
    page.nextRow = 0;
    for (QPushButton *button : qAsConst(page.lockedButtons))
        button->setEnabled(false);
    // With an empty list this finishes within the call: the buttons come back and the signal is
    // sent before startComputation returns.
    computeNextRow(page);
}

void StatisticsDialog::computeNextRow(Page &page)
{
    // The list's length is read again for every row: rows added meanwhile are
    // computed too.
    if (page.nextRow >= page.list->count()) {
        finishComputation(page);
        return;
    }
    const int row = page.nextRow;
    const QString path = page.list->item(row)->text();
    // The row exists before its cells do. Until the answer arrives its items are null, which the
    // charged column update and the exports allow for.
    page.table->insertRow(row);
    if (&page == m_video.get()) {
        // The plus sign turns the lambda into a plain function pointer, from which probeInPool can
        // deduce the Figures type. It also means the probe captures nothing and so cannot reach
        // the window from the pool thread.
        probeInPool(this, +[](const QString &file) {
            const auto info = MediaTool::mediaInfo(file);
            VideoFigures figures;
            figures.durationMs = info.value(MediaTool::Duration).toLongLong();
            figures.width = info.value(MediaTool::Width).toInt();
            figures.height = info.value(MediaTool::Height).toInt();
            const QFileInfo fileInfo(file);
            figures.fileSize = fileInfo.isFile() ? fileInfo.size() : 0;
            return figures;
        }, path, [this, row, path](const VideoFigures &figures) {
            // Row and path are the copies taken at the start of the step. Rows added to the list
            // meanwhile go to its end, so the index still fits.
            fillVideoRow(row, path, figures);
            ++m_video->nextRow;
            computeNextRow(*m_video);
        });
    } else {
        probeInPool(this, +[](const QString &file) {
            SubtitleFigures figures;
            std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(file));
            QString text;
            TextCodecDetector::fileToString(file, text);
            SubCtx::SubtitleData document;
            parser->parse(text, document);
            figures.lineCount = document.dialogs.size();
            // Takes the maximum over every start and end, so the lines need not be in time order.
            // Lines of 1000 to 9000 and 2000 to 3000 give 9000, although the last one ends at
            // 3000.
            for (const SubCtx::SubtitleDialog &line : qAsConst(document.dialogs))
                figures.latestMs = std::max<qint64>(figures.latestMs, std::max(line.start, line.end));
            return figures;
        }, path, [this, row, path](const SubtitleFigures &figures) {
            fillSubtitleRow(row, path, figures);
            ++m_subtitle->nextRow;
            computeNextRow(*m_subtitle);
        });
    }
}

void StatisticsDialog::finishComputation(Page &page)
{
    // The page is idle and its buttons are on before the signal goes out, so a receiver may start
    // the next computation straight away.
    page.computing = false;
    for (QPushButton *button : qAsConst(page.lockedButtons))
        button->setEnabled(true);
    if (&page == m_video.get())
        emit videoStatisticsComputed();
    else
        emit subtitleStatisticsComputed();
}

void StatisticsDialog::fillVideoRow(int row, const QString &path, const VideoFigures &figures)
{
    QTableWidget *table = ui->videoStatisticsTable;
    table->setItem(row, PathColumn, textItem(path));
    table->setItem(row, NameColumn, textItem(QFileInfo(path).fileName()));
    auto *duration = textItem(MediaStatistics::durationText(figures.durationMs));
    // The exact milliseconds, from which the charged minutes can be worked out again without
    // another probe.
    duration->setData(DurationRole, figures.durationMs);
    table->setItem(row, DurationColumn, duration);
    table->setItem(row, ChargedColumn, textItem(QString()));
    auto *size = textItem(Common::getPrettySize(figures.fileSize));
    size->setData(FileSizeRole, figures.fileSize);
    table->setItem(row, SizeColumn, size);
    table->setItem(row, ResolutionColumn, textItem(QStringLiteral("%1x%2").arg(figures.width).arg(figures.height)));
    // Reads the boundaries at the moment of filling, so rows that arrive after a change of rule
    // already follow the new one.
    const float charged = MediaStatistics::chargedMinutes(figures.durationMs, m_ignoredValue, m_halfOneValue);
    table->item(row, ChargedColumn)->setText(MediaStatistics::minutesText(charged));
    table->item(row, ChargedColumn)->setData(ChargedMinutesRole, charged);
}

void StatisticsDialog::fillSubtitleRow(int row, const QString &path, const SubtitleFigures &figures)
{
    QTableWidget *table = ui->subtitleStatisticsTable;
    table->setItem(row, 0, textItem(path));
    table->setItem(row, 1, textItem(QFileInfo(path).fileName()));
    table->setItem(row, 2, textItem(QString::number(figures.lineCount)));
    table->setItem(row, 3, textItem(MediaStatistics::durationText(figures.latestMs)));
}

// Works from the stored durations alone and may run in the middle of a computation. It touches
// only the charged cells.
void StatisticsDialog::updateChargedDurationColumn()
{
    QTableWidget *table = ui->videoStatisticsTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *duration = table->item(row, DurationColumn);
        QTableWidgetItem *charged = table->item(row, ChargedColumn);
        if (!duration || !charged)
            continue; // the row whose probe is still running
        const float minutes = MediaStatistics::chargedMinutes(duration->data(DurationRole).toLongLong(),
                                                              m_ignoredValue, m_halfOneValue);
        charged->setText(MediaStatistics::minutesText(minutes));
        charged->setData(ChargedMinutesRole, minutes);
    }
}

// The members are set first, because the column update reads them. It is followed by the settings,
// from which the next window takes its values.
void StatisticsDialog::applyBoundaries(int ignoredBoundary, int halfOneBoundary)
{
    m_ignoredValue = ignoredBoundary;
    m_halfOneValue = halfOneBoundary;
    updateChargedDurationColumn();
    GlobalSettings::instance()->setSetting(GlobalSettings::StatisticsIgnoredValue, QString::number(ignoredBoundary));
    GlobalSettings::instance()->setSetting(GlobalSettings::StatisticsHalfOneValue, QString::number(halfOneBoundary));
}

QStringList StatisticsDialog::headerTexts(const QTableWidget *table) const
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->horizontalHeaderItem(column)->text());
    return texts;
}

// One line per table row under the headers, then a line of totals. During a computation the row
// still being probed comes out with empty fields and adds 0 to the sums.
bool StatisticsDialog::exportVideoCsv(const QString &path) const
{
    const QTableWidget *table = ui->videoStatisticsTable;
    QList<QStringList> lines{headerTexts(table)};
    // 64-bit sums: a 32-bit count of milliseconds turns negative past 596 hours.
    qint64 totalDuration = 0;
    // Adds up the charged minutes of the rows and does not apply the rule to the total duration,
    // because the boundaries hold for each video by itself.
    float totalCharged = 0;
    qint64 totalSize = 0;
    const auto text = [table](int row, int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    // An empty QVariant converts to 0, so a missing cell leaves the sums as they are.
    const auto number = [table](int row, int column, int role) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->data(role) : QVariant();
    };
    for (int row = 0; row < table->rowCount(); ++row) {
        lines.append({MediaStatistics::quotedField(text(row, PathColumn)),
                      MediaStatistics::quotedField(text(row, NameColumn)), text(row, DurationColumn),
                      text(row, ChargedColumn), text(row, SizeColumn), text(row, ResolutionColumn)});
        totalDuration += number(row, DurationColumn, DurationRole).toLongLong();
        totalCharged += number(row, ChargedColumn, ChargedMinutesRole).toFloat();
        totalSize += number(row, SizeColumn, FileSizeRole).toLongLong();
    }
    // Six fields, as in the rows above: the path, name and resolution columns stay empty so that
    // the totals stand under their own columns.
    lines.append({QString(), QString(), MediaStatistics::durationText(totalDuration),
                  MediaStatistics::minutesText(totalCharged), Common::getPrettySize(totalSize), QString()});
    return FileHelper::writeToFile(path, MediaStatistics::csvBytes(lines));
}

bool StatisticsDialog::exportSubtitleCsv(const QString &path) const
{
    const QTableWidget *table = ui->subtitleStatisticsTable;
    QList<QStringList> lines{headerTexts(table)};
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            const QString text = item ? item->text() : QString();
            // Only path and name are quoted, since they are free text from the file system and may
            // hold a comma.
            fields.append(column < 2 ? MediaStatistics::quotedField(text) : text);
        }
        lines.append(fields);
    }
    return FileHelper::writeToFile(path, MediaStatistics::csvBytes(lines));
}

// Takes the export as a pointer to member, so both pages share the file dialog and the warning.
void StatisticsDialog::exportWithDialog(bool (StatisticsDialog::*write)(const QString &) const)
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "CsvFileFilter"));
    // A cancelled dialog gives an empty path and ends here before anything is written; a
    // successful write ends here too. Only a failed write reaches the warning.
    if (path.isEmpty() || (this->*write)(path))
        return;
    ToolQuestions::warn(this, tr("The statistics could not be written to %1. Any earlier file of that name is "
                                 "unchanged.")
                                  .arg(QDir::toNativeSeparators(path)));
}

void StatisticsDialog::on_addVideoButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        addVideoFile(path);
}

void StatisticsDialog::on_addVideoDirButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), QString());
    if (!folder.isEmpty())
        addVideoDir(folder);
}

void StatisticsDialog::on_removeVideoButton_clicked()
{
    UIHelper::removeSelectedItemsForListWidget(ui->videoList);
}

void StatisticsDialog::on_clearVideoButton_clicked()
{
    ui->videoList->clear();
}

void StatisticsDialog::on_videoStatisticsButton_clicked()
{
    startComputation(*m_video);
}

void StatisticsDialog::on_chargedRuleButton_clicked()
{
    auto *dialog = new VideoChargedRuleDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setBoundaries(m_ignoredValue, m_halfOneValue);
    // open() returns at once, so the result comes through this signal. The boundaries are read
    // while the dialog still exists; it deletes itself after closing.
    connect(dialog, &QDialog::accepted, this, [this, dialog]() {
        applyBoundaries(dialog->ignoredBoundary(), dialog->halfOneBoundary());
    });
    dialog->open();
}

void StatisticsDialog::on_videoExportCsvButton_clicked()
{
    exportWithDialog(&StatisticsDialog::exportVideoCsv);
}

void StatisticsDialog::on_addSubtitleButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!path.isEmpty())
        addSubtitleFile(path);
}

void StatisticsDialog::on_addSubtitleDirButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), QString());
    if (!folder.isEmpty())
        addSubtitleDir(folder);
}

void StatisticsDialog::on_removeSubtitleButton_clicked()
{
    UIHelper::removeSelectedItemsForListWidget(ui->subtitleList);
}

void StatisticsDialog::on_clearSubtitleButton_clicked()
{
    ui->subtitleList->clear();
}

void StatisticsDialog::on_subtitleStatisticsButton_clicked()
{
    startComputation(*m_subtitle);
}

void StatisticsDialog::on_subtitleExportCsvButton_clicked()
{
    exportWithDialog(&StatisticsDialog::exportSubtitleCsv);
}
