#pragma once

#include "Core/GlobalSettings.h"
#include "PageState.h"

#include <QList>
#include <QMap>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>

class QAbstractButton;
class QAction;
class QMenu;
class QShortcut;
class QWidget;

// The editing page's keyboard commands: one row per command (its setting
// key, its text and the name of the handler that runs it). The key sequences
// live only in the settings; this table turns them into window-wide shortcut
// objects, menu entries and tool tips, and rebuilds them at once when a key's
// setting changes.
//
// Handlers are slots (or Q_INVOKABLE methods) without arguments of the
// objects registered with addHandlerObject, found by name. A row whose
// handler no registered object has is not part of the table: commands whose
// handlers come with later parts of the page are added with them.
class PageActionTable : public QObject
{
    Q_OBJECT

public:
    // Which page state a command needs to be enabled.
    enum Needs { Always, NeedsEditable, NeedsVideo };

    struct Row
    {
        GlobalSettings::SettingKey key;
        const char *text;    // source text in the context "SubtitleEditPage"
        const char *handler; // method name, without arguments
        Needs needs;
    };

    // Shortcut objects are children of `page` with window context.
    explicit PageActionTable(QWidget *page);

    // Objects whose methods handle rows; earlier registrations win when two
    // have a method of the same name.
    void addHandlerObject(QObject *object);
    // Resolves the rows against the handler objects and builds the shortcut
    // objects of every present row in ascending key order. Call once, after
    // every handler object is registered.
    void build();

    // The full list of rows the page knows, present or not (for tests).
    static const QVector<Row> &allRows();
    // The present rows in ascending key order.
    QList<GlobalSettings::SettingKey> keys() const { return m_rows.keys(); }
    bool hasKey(GlobalSettings::SettingKey key) const { return m_rows.contains(key); }
    QString text(GlobalSettings::SettingKey key) const;
    // Runs the key's handler; false when the key has no present row or its
    // command is disabled in the current state.
    bool trigger(GlobalSettings::SettingKey key);
    // Runs a handler by name on the first object that has it: for the
    // buttons and menu entries bound by name. False, with the warning
    // "no page handler", when none has it. Collaborators never call each
    // other through this; the page connects them.
    bool invoke(const char *handler);
    bool hasHandler(const char *handler) const;

    // Live shortcut objects of a key (none for the six held frame keys).
    QList<QShortcut *> shortcutObjects(GlobalSettings::SettingKey key) const;
    // The key's sequences in portable text as the setting holds them.
    static QStringList sequenceTexts(GlobalSettings::SettingKey key);
    // Frame-step keys are held keys: they never get shortcut objects.
    static bool isHeldFrameKey(GlobalSettings::SettingKey key);

    // A menu entry for a present key: its text, all of the key's sequences
    // as shortcuts, running the key's command; null when the key is absent.
    QAction *genAction(GlobalSettings::SettingKey key, const QString &text, QMenu *menu);

    // Tool tips "text (keys)" of buttons that run a command. A button whose
    // command is absent keeps its plain text.
    void addTooltipContext(QWidget *widget, GlobalSettings::SettingKey key, const QString &text);
    void updateShortcutTooltipContexts();

    // A button that runs a handler when clicked. A button whose handler the
    // page does not have is disabled and stays so (isAvailable false).
    void bindButton(QAbstractButton *button, const char *handler);
    bool isAvailable(const QWidget *widget) const { return !m_unavailable.contains(widget); }

    // Enables and disables the shortcut objects and menu entries by what
    // each command needs.
    void applyState(const PageState &state);
    bool isEnabled(GlobalSettings::SettingKey key) const;

public slots:
    // Every key rebuilt from its setting, then the tool tips; emits
    // shortcutsRebuilt so that menus are made again.
    void onShortcutsApplied();

signals:
    // The menus that carry keys should be built again.
    void shortcutsRebuilt();
    // A key's command ran (by key, menu entry or trigger).
    void triggered(GlobalSettings::SettingKey key);

private:
    struct Handler
    {
        QPointer<QObject> object;
        QMetaMethod method;
    };
    struct PresentRow
    {
        Row row;
        Handler handler;
    };
    struct TooltipContext
    {
        QPointer<QWidget> widget;
        GlobalSettings::SettingKey key;
        QString text;
    };

    Handler findHandler(const char *name) const;
    void genShortCut(GlobalSettings::SettingKey key);
    // The key that holds a shortcut object for `sequence` and still wants it.
    int holderOf(const QKeySequence &sequence, GlobalSettings::SettingKey except) const;
    void onSettingChanged(GlobalSettings::SettingKey key);
    bool rowEnabled(const Row &row) const;

    QWidget *m_page;
    QList<QPointer<QObject>> m_handlerObjects;
    QMap<GlobalSettings::SettingKey, PresentRow> m_rows;
    QMultiMap<GlobalSettings::SettingKey, QShortcut *> m_shortcutObjects;
    // Keys with a sequence refused because another key held it; they take it
    // when it becomes free.
    QList<GlobalSettings::SettingKey> m_refusedKeys;
    QList<TooltipContext> m_tooltipContexts;
    QList<QPointer<QAction>> m_menuActions;
    QSet<const QWidget *> m_unavailable;
    PageState m_state;
    bool m_built = false;
};
