#pragma once

#include "Core/GlobalSettings.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>

class PageActionTable;
class QWidget;
class RoruRidero;
class SubtitleTableView;

// The page's menus: the table's context menu, the player's menu, the
// drop-down menus of the align and frame-rate buttons and the time field's
// "copy current time". Entries that run a keyboard command come from the
// action table and show its current keys; an entry whose command is absent
// is left out, and a submenu left empty is left out too. The key menus are
// built again whenever the keys change.
class PageMenus : public QObject
{
    Q_OBJECT

public:
    // `form` is the page: the menus are its children and its form's
    // buttons and time field are found by name.
    PageMenus(QWidget *form, SubtitleTableView *table, RoruRidero *player, PageActionTable *actions,
              QObject *parent = nullptr);

    // The table's context menu; replaced by every rebuild (never cache it).
    QMenu *subtitleContextMenu() const { return m_subtitleContextMenu; }
    QMenu *timeEditMenu() const { return m_timeEditMenu; }
    // "&CCProcess" of the table menu; null while that command is absent.
    QAction *ccProcessAction() const { return m_ccProcessAction; }

public slots:
    void initSubtitleContextMenu();

signals:
    // The table menu's clipboard entries, served by the page's line
    // clipboard commands.
    void copyRequested();
    void pasteRequested();

private:
    void initMenus();
    void addKeyEntries(QMenu *menu, const QList<QPair<GlobalSettings::SettingKey, const char *>> &entries);

    QWidget *m_form;
    QPointer<SubtitleTableView> m_table;
    QPointer<RoruRidero> m_player;
    PageActionTable *m_actions;
    QPointer<QMenu> m_subtitleContextMenu;
    QPointer<QAction> m_ccProcessAction;
    QMenu *m_timeEditMenu = nullptr;
};
