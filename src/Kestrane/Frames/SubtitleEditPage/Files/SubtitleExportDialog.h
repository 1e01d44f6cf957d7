#pragma once

#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <QString>

#include <memory>

class SubtitleTableModel;

namespace Ui {
class SubtitleExportDialog;
}

// Writes a copy of the table's document as one file or as part files in a
// format and encoding of the user's choice. The choices are stored only
// after every file was written; a failed write names the file and the
// reason and leaves the dialog open.
class SubtitleExportDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    SubtitleExportDialog(SubtitleTableModel *model, const QString &videoPath, const QString &subtitlePath,
                         QWidget *parent = nullptr);
    ~SubtitleExportDialog() override;

    // The file the last export wrote (the first part of a split); empty before.
    QString exportedFile() const { return m_exportedFile; }
    // Every file an export of this dialog wrote, a failed one's parts too.
    QStringList writtenFiles() const { return m_writtenFiles; }

private slots:
    void on_exportButton_clicked();
    void on_closeButton_clicked();
    void on_splitCheckBox_toggled(bool checked);
    void on_outputPathModeCombo_currentIndexChanged(int index);

private:
    void init();
    // The path the save dialog opens on for a file of this suffix.
    QString proposedPath(const QString &suffix) const;
    int checkedType() const;

    std::unique_ptr<Ui::SubtitleExportDialog> ui;
    SubtitleTableModel *m_model;
    QString m_videoPath;
    QString m_subtitlePath;
    QString m_exportedFile;
    QStringList m_writtenFiles;
};
