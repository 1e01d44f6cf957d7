#pragma once

#include <QLineEdit>

class QPushButton;

// One-line editor of a time in milliseconds, edited in overtype: digits
// replace the digit under the cursor and skip the separators, Up/Down and the
// wheel step the field under the cursor, a paste takes a whole time, and
// Ctrl+A selects the field so that digits start over at its beginning. Hours
// run 0 to 99, the field's two digits. An optional button shows and toggles the
// sign, for offsets.
class SubtitleTimeEdit : public QLineEdit
{
    Q_OBJECT

public:
    // 0: "hh:mm:ss,zzz" (milliseconds); 1: "hh:mm:ss.zz" (centiseconds).
    enum Format : int {
        MillisecondFormat = 0,
        CentisecondFormat = 1,
    };
    Q_ENUM(Format)

    explicit SubtitleTimeEdit(QWidget *parent = nullptr);

    // Signed milliseconds of the shown text; 0 when it holds no valid time.
    int value() const;
    // Times of 100 hours or more cannot be shown in two hour digits and give
    // an empty text (which reads back as 0).
    void setValue(int ms);
    void reset();

    Format format() const;
    // Keeps the value; switching to centiseconds drops the last digit.
    void setFormat(Format format);

    void setSignButtonVisible(bool visible);
    bool isSignButtonVisible() const;

    // Every change of the shown time goes through here; emits valueChanged()
    // when the text really changes.
    void setText(const QString &text);

public slots:
    // Takes a whole time from the clipboard (Ctrl+V and the menu's Paste).
    void paste();

signals:
    // The shown text changed; read value(). Toggling the sign does not emit.
    void valueChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void enterDigit(QChar digit);
    void eraseBackward();
    void stepField(int step);
    void showAbsolute(int absMs);
    int textLength() const;

    QPushButton *m_signButton = nullptr;
    Format m_format = MillisecondFormat;
};
