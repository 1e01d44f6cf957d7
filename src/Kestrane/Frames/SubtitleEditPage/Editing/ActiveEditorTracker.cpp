/*
 * Remembers which line editor last had the focus. Focus events and row changes both pass through
 * setActiveEdit(), and activeEdit() reads the result.
 */
#include "ActiveEditorTracker.h"

#include "SubtitleTable/SubtitleTableView.h"
#include "TextEdits/DialogTextEdit.h"

#include <QEvent>

ActiveEditorTracker::ActiveEditorTracker(DialogTextEdit *upEdit, DialogTextEdit *downEdit,
                                         SubtitleTableView *table,
                                         std::function<DialogTextEdit *()> translationEdit, QObject *parent)
    : QObject(parent), m_up(upEdit), m_down(downEdit), m_translationEdit(std::move(translationEdit)),
      m_active(upEdit)
{
    for (DialogTextEdit *edit : {upEdit, downEdit})
        edit->installEventFilter(this);
    connect(table, &SubtitleTableView::curDialogChanged, this,
            [this]() { setActiveEdit(m_translationEdit()); });
}

DialogTextEdit *ActiveEditorTracker::activeEdit() const
{
    // The pointer clears itself if the editor is destroyed; the translation editor then stands in.
    return m_active ? m_active.data() : m_translationEdit();
}

void ActiveEditorTracker::setActiveEdit(DialogTextEdit *edit)
{
    // Null or a foreign editor leaves the choice as it was.
    if (edit == m_up || edit == m_down)
        m_active = edit;
}

bool ActiveEditorTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        setActiveEdit(watched == m_up ? m_up.data() : watched == m_down ? m_down.data() : nullptr);
    // The event is observed, not consumed, so the editor still receives it.
    return QObject::eventFilter(watched, event);
}
