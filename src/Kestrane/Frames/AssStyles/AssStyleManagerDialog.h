#pragma once

#include "Base/SubCtx.h"

#include <QDialog>
#include <QImage>

#include <memory>

class AssStyleManager;
class PreviewRenderer;
class QListWidget;
class QListWidgetItem;
namespace Ui {
class AssStyleManagerDialog;
}

// Manages the stored style templates (left) beside the open document's
// styles and play resolution (right), with a rendered preview of the
// current template. Template changes are stored at once (at save points);
// document changes reach the caller only through Ok, as fileSubtitleData.
// Every refused or failed store operation is said in a note.
class AssStyleManagerDialog : public QDialog
{
    Q_OBJECT

public:
    // document: the open subtitle's attributes; its lines are not kept.
    explicit AssStyleManagerDialog(const SubCtx::SubtitleData &document, QWidget *parent = nullptr);
    ~AssStyleManagerDialog() override;

    SubCtx::SubtitleData fileSubtitleData() const { return m_fileData; }
    // The current template as of its last save point.
    SubCtx::SubtitleData currentStyleTemplate() const { return m_templateData; }
    QString currentTemplateName() const { return m_templateName; }
    bool previewPending() const;

signals:
    // "Save to ASS file" chose this path; the dialog stays open meanwhile.
    void saveAssRequested(const QString &assFile);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_templateCombo_currentIndexChanged(const QString &name);
    void on_newTplButton_clicked();
    void on_copyTplButton_clicked();
    void on_removeTplButton_clicked();
    void on_importTplButton_clicked();
    void on_exportTplButton_clicked();
    void on_saveAssButton_clicked();
    void on_resetTplButton_clicked();
    void on_copyToFileButton_clicked();
    void on_copyToTplButton_clicked();
    void on_newTplStyleButton_clicked();
    void on_editTplStyleButton_clicked();
    void on_copyTplStyleButton_clicked();
    void on_removeTplStyleButton_clicked();
    void on_newFileStyleButton_clicked();
    void on_editFileStyleButton_clicked();
    void on_copyFileStyleButton_clicked();
    void on_removeFileStyleButton_clicked();
    void on_tplStyleList_itemDoubleClicked(QListWidgetItem *item);
    void on_fileStyleList_itemDoubleClicked(QListWidgetItem *item);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    enum class Side { Template, File };
    enum class StyleCommand { New, Edit, Copy };

    void init();
    void saveCurrentStyleTemplate();
    void loadCurrentStyleTemplate();
    void updateRemoveTplButtonState();
    void updateStyleLeadingCombos();
    void updatePreview();
    void showFrame(const QImage &frame);
    // The leading-style combos' choice into the working copy.
    void takeLeadingCombos();
    void runStyleCommand(Side side, StyleCommand command);
    void removeStyle(Side side);
    void afterTemplateStylesChanged();
    void addTemplate(const QString &name, const SubCtx::SubtitleData &data);
    // False after a note saying why the store refused or failed.
    bool storeResult(int result, const QString &name);
    SubCtx::SubtitleData &documentOf(Side side);
    QListWidget *listOf(Side side) const;

    std::unique_ptr<Ui::AssStyleManagerDialog> ui;
    SubCtx::SubtitleData m_fileData;
    AssStyleManager *m_styleManager = nullptr;
    SubCtx::SubtitleData m_templateData;
    QString m_templateName;
    std::unique_ptr<PreviewRenderer> m_renderer;
    QImage m_lastFrame;
};
