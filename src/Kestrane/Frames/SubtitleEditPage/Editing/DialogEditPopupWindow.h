#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DialogEditPopupWindow;
}

// A small always-on-top editor of one table line's text. It names its line
// by the model's row id, not by row number, so that a sort, an insert or a
// removal while it is open never sends the typing into another line.
class DialogEditPopupWindow : public QDialog
{
    Q_OBJECT

public:
    explicit DialogEditPopupWindow(QWidget *parent = nullptr);
    ~DialogEditPopupWindow() override;

    // Loads the text without reporting a change; for the line it shows
    // already the cursor keeps its place.
    void setDialogText(quint64 rowId, const QString &text);
    quint64 rowId() const { return m_rowId; }
    QString text() const;

signals:
    // Every change of the text while the window is visible.
    void dialogTextChanged(quint64 rowId, const QString &text);

private slots:
    void on_dialogEdit_textChanged();

private:
    std::unique_ptr<Ui::DialogEditPopupWindow> ui;
    quint64 m_rowId = 0;
    bool m_hasRow = false;
};
