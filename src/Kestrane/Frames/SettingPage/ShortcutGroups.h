#pragma once

#include "Core/GlobalSettings.h"

#include <QList>
#include <QString>
#include <QVector>

// The operations of the shortcut editor, grouped and ordered as the tree
// shows them, and the text forms of their key lists. Only operations that
// the editing page's command table has (PageActionTable::allRows) are
// listed: a key without a command would be configured for nothing.
namespace ShortcutGroups {

struct Entry
{
    GlobalSettings::SettingKey key;
    const char *label; // source text in the context "SettingPage"
};

struct Group
{
    const char *title; // source text in the context "SettingPage"
    QVector<Entry> entries;
};

// Every operation the editor knows, present on the page or not.
const QVector<Group> &allGroups();
// The groups with only the entries whose key has a command row.
QVector<Group> presentGroups();

// Stored (portable, ";"-joined, empty parts kept) to shown (native) text; a
// keypad "Num+" is dropped so that keypad keys read like the main keys.
QString toNativeShortcutText(const QString &portable);
QString toPortableShortcutText(const QString &native);

// The entry whose shown key list holds `shownSequence`: the first hit of
// each group, a later group's hit replacing an earlier one; null when none.
const Entry *findConflict(const QVector<Group> &groups, const QString &shownSequence);

} // namespace ShortcutGroups
