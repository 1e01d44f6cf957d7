#pragma once

#include "Check/QualityCheckTable.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QList>
#include <QVector>

#include <atomic>
#include <memory>

class CheckResultModel;
class ColorButton;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QSpinBox;
class SubtitleModelBase;
class SubtitleTimeEdit;
namespace Ui {
class CheckErrorDialog;
}

// The quality-check window: the 39 checks of QualityCheckTable on two tabs,
// one row each (check box, colour swatch, parameter), and the coloured list
// of hits of the last run. A run reads a snapshot of the table and works in
// the thread pool; checksFinished() follows when its hits are listed. The
// window changes nothing in the table: it asks the page through its signals.
// Its checks, parameters and lists are kept in the setting CheckErrorSetting.
class CheckErrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CheckErrorDialog(QWidget *parent = nullptr);
    ~CheckErrorDialog() override;

    // The table the checks, the selection and the eliminate button read; not owned.
    void setSubtitleModel(SubtitleModelBase *model);
    void clearResults();
    // 0 "Timeline", 1 "Text content".
    void switchTab(int index);

    QualityCheckTable::Settings settings() const;
    void setSettings(const QualityCheckTable::Settings &settings);
    QJsonDocument saveSettingsToJsonDocument() const;
    void loadSettingsFromJsonDocument(const QJsonDocument &document);
    // The template files of the import and export buttons; false with the
    // reason when the file cannot be read, holds no JSON object or cannot be
    // written (the checks then stay as they were).
    bool importTemplate(const QString &path, QString *error);
    bool exportTemplate(const QString &path, QString *error) const;

    CheckResultModel *resultModel() const { return m_results; }
    bool isRunning() const;
    QCheckBox *checkBoxAt(int check) const;
    ColorButton *colorButtonAt(int check) const;

public slots:
    // Runs the enabled checks (the "check" button).
    void runChecks();

signals:
    // A result row became current: the id of its line.
    void tableItemSelected(quint64 rowId);
    // The rows where the listed lines stand now, in result order (lines gone
    // since the run are left out).
    void filterRows(const QList<int> &rows);
    // The rows that start before the row above them ends.
    void eliminateOverlapRows(const QList<int> &rows);
    void reverseSubtitleRequested(const QList<int> &rows);
    void checksFinished();

private slots:
    void on_checkButton_clicked();
    void on_filterButton_clicked();
    void on_eliminateButton_clicked();
    void on_reverseCheckButton_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_closeButton_clicked();
    void on_selectAllCheck_clicked();

private:
    struct CheckRowWidgets
    {
        QCheckBox *checkBox = nullptr;
        ColorButton *colorButton = nullptr;
        SubtitleTimeEdit *timeEdit = nullptr;
        QSpinBox *spinBox = nullptr;
        QStringList contents;
    };
    struct PendingRun
    {
        QVector<quint64> rowIds;
        QVector<QString> titles;
        QVector<QColor> colors;
    };

    void buildRows();
    QWidget *buildRow(const QualityCheckTable::Row &row, CheckRowWidgets &widgets);
    void editContents(int check);
    void updateSelectAllCheck();
    void onTableCurrentChanged(const QModelIndex &current);
    void onRunFinished();
    void stopRun();

    std::unique_ptr<Ui::CheckErrorDialog> ui;
    CheckResultModel *m_results = nullptr;
    SubtitleModelBase *m_subtitleModel = nullptr;
    QVector<CheckRowWidgets> m_rows;
    QButtonGroup *m_checkGroup = nullptr;
    bool m_selectingAll = false;
    QFutureWatcher<QVector<QualityCheckTable::Hit>> m_watcher;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    PendingRun m_pending;
};
