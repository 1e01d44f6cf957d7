#pragma once

#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <memory>

class PageFileQuestions;
class QDropEvent;
class SubtitleTableModel;
namespace Ui {
class ViewSubtitleDialog;
}

// A second subtitle file shown read only beside the editing page, so that
// its lines can be looked up and copied into the open document (the copy is
// the page's own clipboard form of lines, which its paste inserts). The
// viewer never touches the page's document. It is a window of its own:
// several may be open at once, each with its file.
class ViewSubtitleDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit ViewSubtitleDialog(QWidget *parent = nullptr);
    ~ViewSubtitleDialog() override;

    // Where the preview, file choice and notices go; not owned, must outlive
    // the viewer. By default the viewer's own message boxes and dialogs.
    void setQuestions(PageFileQuestions *questions);

    // Shows the file through the text preview and lists its lines. False,
    // and the viewer unchanged, when the preview is cancelled or the file
    // does not read (the reason is told).
    bool loadSubtitleFile(const QString &path);

    // The listed lines: row n of the list is line n of the file.
    SubtitleTableModel *model() const { return m_model; }

public slots:
    // The selected rows' lines, in row order, to the clipboard; nothing
    // selected leaves the clipboard alone.
    void doCopy();

private slots:
    void on_browseButton_clicked();
    void on_closeButton_clicked();
    void on_subtitleTable_customContextMenuRequested(const QPoint &pos);

private:
    void init();
    void onDropped(QDropEvent *event);
    void fitRowHeights();

    Ui::ViewSubtitleDialog *ui;
    SubtitleTableModel *m_model = nullptr;
    std::unique_ptr<PageFileQuestions> m_ownQuestions;
    PageFileQuestions *m_questions = nullptr;
};
