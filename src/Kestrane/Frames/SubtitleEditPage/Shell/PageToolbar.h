#pragma once

#include <QObject>

class ButtonIconProxy;
class PageActionTable;
class QAbstractButton;
class QAction;
class QToolButton;
class QUndoStack;
class QWidget;

// Registers a button with the icon proxy under an icon name: ":/icons/" +
// name + ".png" for the normal, hover and pressed states and ":/icons/" +
// name + "_disabled.png" for the disabled one.
void addButtonIconProxy(ButtonIconProxy *proxy, QAbstractButton *button, const QString &iconName);

// Fills the four ribbon groups of the page's form with their buttons (each
// named after its page member, e.g. "saveProjectToolButton"), ties the undo
// and redo buttons to the page's stack and sets the user area's start look.
// The buttons run their handlers through the action table.
class PageToolbar : public QObject
{
    Q_OBJECT

public:
    // `form` is the page; its form's groups and user area are found by name.
    PageToolbar(QWidget *form, QUndoStack *undoStack, PageActionTable *actions, QObject *parent = nullptr);

    QToolButton *button(const QString &objectName) const;
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }

private:
    QWidget *m_form;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
};
