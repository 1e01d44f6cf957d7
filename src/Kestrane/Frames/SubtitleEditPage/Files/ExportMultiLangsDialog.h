#pragma once

#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include "Export/MultiLangExport.h"

#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

class ArchivePacker;
class OpenCCWrapper;
class SubtitleTableModel;

namespace Ui {
class ExportMultiLangsDialog;
}

// Writes the table's document as several language and format versions at
// once, optionally packed into one archive. Traditional Chinese rows are
// offered only while the converter is open. The versions are converted and
// written off the GUI thread on a copy of the document taken at OK; Cancel
// then stops after the current version. Failed versions are named and
// nothing is packed then; while exporting or packing OK is disabled, and the
// exports are deleted only once the archive is in place.
class ExportMultiLangsDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    enum Roles { TypeRole = 5001, ContentRole = 5002, SuffixRole = 5003 };

    ExportMultiLangsDialog(SubtitleTableModel *model, QWidget *parent = nullptr);
    ~ExportMultiLangsDialog() override;

    void setSuggestedPath(const QString &dir, const QString &baseName);
    QString exportedPath() const;
    QStringList exportedFiles() const { return m_exportedFiles; }
    void updateFormatTable();
    // Whether versions are being written or packed now.
    bool isBusy() const;

public slots:
    void reject() override;

signals:
    // Every version's end while they are written: done of total.
    void exportProgress(int done, int total);
    // Files a run wrote (native separators), as soon as they are written.
    void filesWritten(const QStringList &paths);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_saveDirButton_clicked();
    void on_compressCheckBox_clicked(bool checked);
    void on_formatCheckBox_clicked(bool checked);
    void on_addTradVersionCheck_toggled(bool checked);
    void on_processByLineGroup_toggled(bool checked);
    void on_firstLineCombo_currentIndexChanged(int index);
    void on_followingLinesCombo_currentIndexChanged(int index);
    void onPackingFinished(bool ok, const QString &message);

private:
    void setupWindow();
    void setBusy(bool busy);
    void startExport(const MultiLangExport::Job &job);
    void onExportEnded(const MultiLangExport::Result &result);
    // Refuses rows that share a file name, and asks before files that exist
    // already (the archive's among them when packing) are replaced; true
    // when the job may run.
    bool confirmOutputs(const MultiLangExport::Job &job, int packFormat);

    std::unique_ptr<Ui::ExportMultiLangsDialog> ui;
    SubtitleTableModel *m_model;
    OpenCCWrapper *m_converter;
    ArchivePacker *m_packer;
    QString m_suggestedBaseName;
    QStringList m_exportedFiles;
    // What OK chose for packing, kept until the versions are written.
    int m_packFormat = -1;
    QString m_packFolder;
    // The outputs that were there before the run, replaced with the user's yes.
    QStringList m_filesBefore;
    MultiLangExport::Job m_job; // the running one, or the last
    std::shared_ptr<std::atomic_bool> m_cancel; // set while a run is on
    // Members go before the QObject children (the converter), so a run
    // still on is waited for while its converter exists.
    QThreadPool m_pool;
};
