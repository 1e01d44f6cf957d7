#pragma once

#include "TextEdits/SidebarEdit.h"

// Editor of one text of a subtitle line. Undo and redo go to the page's undo
// stack (by signal), a sentence end may capitalise the next word, direction
// marks are kept in place for right-to-left text, and the end of a mouse
// selection is announced.
class DialogTextEdit : public SidebarEdit
{
    Q_OBJECT

public:
    enum BidiFixMode : int {
        NoBidiFix = 0,
        LeftToRightBidiFix = 1, // the text runs left to right beside a right-to-left language
        RightToLeftBidiFix = 2,
    };
    Q_ENUM(BidiFixMode)

    explicit DialogTextEdit(QWidget *parent = nullptr);

    void setSentenseFirstCharUpper(bool enabled);
    bool sentenseFirstCharUpper() const;
    void setBidiFixMode(BidiFixMode mode);
    BidiFixMode bidiFixMode() const;

    // Capitalises the first character after `from` that is not a blank or a
    // tab; nothing when only blanks follow.
    void processUpperCase(int from);

public slots:
    // Never touch the document: the page undoes on its own stack.
    void undo();
    void redo();

signals:
    void tryUndo();
    void tryRedo();
    void textSelectCompleted();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private slots:
    void onTextChanged();

private:
    bool m_sentenseFirstCharUpper = false;
    BidiFixMode m_bidiFixMode = NoBidiFix;
};
