#pragma once

#include <QObject>

class AssPictureEditDialog;
class PageAssTools;
class PageAssVisual;
class SubtitleEditPage;

// The editing page's picture-to-ASS command: the one picture editor, made
// at its first use with the page as parent, fed a fresh frame screenshot and
// the document's attributes at every opening; OK's drawing lines go in at
// the current row as one undo step of the page. Its worker is stopped only
// when the program's quit is confirmed (or with the editor), so a refused
// close leaves the editor working.
class PagePictureToAss : public QObject
{
    Q_OBJECT

public:
    PagePictureToAss(SubtitleEditPage *page, PageAssTools *assTools, PageAssVisual *assVisual);
    ~PagePictureToAss() override;

    // Null until the editor's first use.
    AssPictureEditDialog *assPictureEditDialog() const { return m_dialog; }
    // The confirmed quit.
    void exitTask();

public slots:
    // The picture editor for an ASS file, else the offer to save the
    // subtitle as ASS.
    void on_imageToAssButton_clicked();

signals:
    // The line editors' typing goes into its row before lines are inserted.
    void commitRequested();

private:
    AssPictureEditDialog *ensureDialog();
    void insertGeneratedLines();
    void onDocumentChanged();
    void takeScreenshot();

    SubtitleEditPage *m_page;
    PageAssTools *m_assTools;
    PageAssVisual *m_assVisual;
    AssPictureEditDialog *m_dialog = nullptr;
};
