#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class DialogTextEdit;
class SubtitleTableView;

// Which of the two line editors find, replace and their presets work in: the
// one that last took the keyboard focus. The find window is a window of its
// own, so at the moment its buttons are pressed neither editor has the focus;
// the last one focused is what the user was working in. A new current row
// starts over in the translation editor. Nothing is owned.
class ActiveEditorTracker : public QObject
{
    Q_OBJECT

public:
    // `translationEdit` is asked for anew at each row change, since the
    // editors swap sides with the TranslationEditUp setting.
    ActiveEditorTracker(DialogTextEdit *upEdit, DialogTextEdit *downEdit, SubtitleTableView *table,
                        std::function<DialogTextEdit *()> translationEdit, QObject *parent = nullptr);

    DialogTextEdit *activeEdit() const;
    void setActiveEdit(DialogTextEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<DialogTextEdit> m_up;
    QPointer<DialogTextEdit> m_down;
    std::function<DialogTextEdit *()> m_translationEdit;
    QPointer<DialogTextEdit> m_active;
};
