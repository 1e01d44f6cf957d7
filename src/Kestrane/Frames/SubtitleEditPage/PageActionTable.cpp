/*
 * Ties command keys to handler methods that are found by name, and keeps shortcuts, menu actions,
 * tooltips and buttons in step with the settings and the page state. Handler objects are added
 * first; build then resolves each row to an object and method, and makes the shortcuts. Shortcuts
 * and menu actions both run through trigger, which checks the row's need against the last applied
 * state, while bound buttons call their handler directly. A settings change rebuilds the shortcuts
 * and tooltips concerned, and applyState switches existing shortcuts and actions on or off.
 */
#include "PageActionTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace {

using K = GlobalSettings;
using PA = PageActionTable;

// The commands whose handlers the page has, in key order. Commands of the
// file, editing and tool parts of the page join this table with their
// handlers (see the page's API note); their keys do nothing until then.
const QVector<PA::Row> kRows = {
    {K::Redo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Redo"), "redo", PA::Always},
    {K::Undo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Undo"), "undo", PA::Always},
    {K::FocusTranslationEdit, QT_TRANSLATE_NOOP("SubtitleEditPage", "Focus translation edit"), "focusTranslationEdit", PA::Always},
    {K::FocusOriginalEdit, QT_TRANSLATE_NOOP("SubtitleEditPage", "Focus original edit"), "focusOriginalEdit", PA::Always},
    {K::FocusSubtitleTable, QT_TRANSLATE_NOOP("SubtitleEditPage", "Focus subtitle table"), "focusSubtitleTable", PA::Always},
    {K::SortByStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByStartTime"), "sortByStartTime", PA::NeedsEditable},
    {K::SortByEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByEndTime"), "sortByEndTime", PA::NeedsEditable},
    {K::SortByContent, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByContent"), "sortByContent", PA::NeedsEditable},
    {K::NextTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NextTag"), "selectNextTag", PA::Always},
    {K::LastTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&LastTag"), "selectLastTag", PA::Always},
    {K::PrevDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Previous dialog"), "selectPrevDialog", PA::Always},
    {K::StopVideo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Stop video"), "stopVideo", PA::NeedsVideo},
    {K::ForwardOneSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward 1 s"), "forwardOneSecond", PA::NeedsVideo},
    {K::BackwardOneSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back 1 s"), "backwardOneSecond", PA::NeedsVideo},
    {K::ForwardThreeSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward 3 s"), "forwardThreeSeconds", PA::NeedsVideo},
    {K::BackwardThreeSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back 3 s"), "backwardThreeSeconds", PA::NeedsVideo},
    {K::GotoSubtitleStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&GotoSubtitleStartTime"), "gotoSubtitleStartTime", PA::NeedsVideo},
    {K::GotoSubtitleEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&GotoSubtitleEndTime"), "gotoSubtitleEndTime", PA::NeedsVideo},
    {K::StopSubtitleTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&StopSubtitleTime"), "stopSubtitleTime", PA::NeedsVideo},
    {K::ForwardOneFrame, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward one frame"), "forwardOneFrame", PA::NeedsVideo},
    {K::BackwardOneFrame, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back one frame"), "backwardOneFrame", PA::NeedsVideo},
    {K::ForwardFrames, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward frames"), "forwardFrames", PA::NeedsVideo},
    {K::BackwardFrames, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back frames"), "backwardFrames", PA::NeedsVideo},
    {K::ForwardOneKeyFrame, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward one key frame"), "forwardOneKeyFrame", PA::NeedsVideo},
    {K::BackwardOneKeyFrame, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back one key frame"), "backwardOneKeyFrame", PA::NeedsVideo},
    {K::IncSpeed10, QT_TRANSLATE_NOOP("SubtitleEditPage", "&IncSpeed10"), "incSpeed10", PA::NeedsVideo},
    {K::DecSpeed10, QT_TRANSLATE_NOOP("SubtitleEditPage", "&DecSpeed10"), "decSpeed10", PA::NeedsVideo},
    {K::PlayerDoubleSpeed, QT_TRANSLATE_NOOP("SubtitleEditPage", "&DoubleSpeed"), "doubleSpeed", PA::NeedsVideo},
    {K::PlayerHalveSpeed, QT_TRANSLATE_NOOP("SubtitleEditPage", "&HalveSpeed"), "halveSpeed", PA::NeedsVideo},
    {K::PlayerNormalSpeed, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NormalSpeed"), "normalSpeed", PA::NeedsVideo},
    {K::VolumeUp, QT_TRANSLATE_NOOP("SubtitleEditPage", "Volume up"), "volumeUp", PA::Always},
    {K::VolumeDown, QT_TRANSLATE_NOOP("SubtitleEditPage", "Volume down"), "volumeDown", PA::Always},
    {K::FillStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "fill start time"), "fillStartTimeWithOffset", PA::NeedsEditable},
    {K::FillEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "fill end time"), "fillEndTimeWithOffset", PA::NeedsEditable},
    {K::PlayPause, QT_TRANSLATE_NOOP("SubtitleEditPage", "Play or pause"), "on_playPauseButton_clicked", PA::NeedsVideo},
    {K::PlayRange, QT_TRANSLATE_NOOP("SubtitleEditPage", "Play range"), "playRange", PA::NeedsVideo},
};

// Empty parts are kept, so an empty setting gives one empty string and "F2;;F3" gives three parts.
// Callers that make shortcuts have to skip the empty ones.
QStringList splitSetting(GlobalSettings::SettingKey key)
{
    return GlobalSettings::instance()->setting(key).split(QLatin1Char(';'), Qt::KeepEmptyParts,
                                                          Qt::CaseSensitive);
}

QString keyName(GlobalSettings::SettingKey key)
{
    return QString::fromLatin1(QMetaEnum::fromType<GlobalSettings::SettingKey>().valueToKey(key));
}

} // namespace

PageActionTable::PageActionTable(QWidget *page)
    : QObject(page)
    , m_page(page)
{
    // Both signals may arrive before build has run; the slots then return at once, since there are
    // no rows to bind yet.
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key, const QString &) { onSettingChanged(key); });
    connect(GlobalSettings::instance(), &GlobalSettings::settingsReloaded, this,
            &PageActionTable::onShortcutsApplied);
}

const QVector<PageActionTable::Row> &PageActionTable::allRows()
{
    return kRows;
}

// The order of the calls matters: when two objects have a method of the same name, the one added
// first is used. Add them before build, which resolves each row once and does not look again.
void PageActionTable::addHandlerObject(QObject *object)
{
    if (object)
        m_handlerObjects.append(object);
}

PageActionTable::Handler PageActionTable::findHandler(const char *name) const
{
    // The meta-object knows methods by signature, so "undo" is looked up as "undo()". A handler
    // must therefore be callable without arguments and be known to the meta-object, as a slot or
    // Q_INVOKABLE method is; a plain member function is not found.
    const QByteArray signature = QByteArray(name) + "()";
    for (const QPointer<QObject> &object : m_handlerObjects) {
        if (!object)
            continue;
        const int index = object->metaObject()->indexOfMethod(signature.constData());
        if (index >= 0)
            return {object, object->metaObject()->method(index)};
    }
    return {};
}

bool PageActionTable::hasHandler(const char *handler) const
{
    return findHandler(handler).object != nullptr;
}

bool PageActionTable::invoke(const char *handler)
{
    const Handler found = findHandler(handler);
    if (!found.object)
        return false;
    // The direct connection runs the handler before this returns. The result tells whether the
    // method was called, not whether the command achieved anything.
    return found.method.invoke(found.object, Qt::DirectConnection);
}

void PageActionTable::build()
{
    // Starting from an empty table lets build run again after more handler objects have been
    // added.
    m_rows.clear();
    for (const Row &row : kRows) {
        const Handler handler = findHandler(row.handler);
        // A row without a handler stays out of m_rows, and so has no text, shortcut, menu action
        // or enabled state.
        if (!handler.object) {
            qWarning() << "Page command" << keyName(row.key) << "has no handler" << row.handler;
            continue;
        }
        m_rows.insert(row.key, {row, handler});
    }
    m_built = true;
    // Shortcuts come only after all rows are in. When two settings name the same sequence, the row
    // visited first in m_rows gets it.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        genShortCut(it.key());
}

QString PageActionTable::text(GlobalSettings::SettingKey key) const
{
    const auto it = m_rows.constFind(key);
    // The table holds the untranslated text, so the translation follows the language at the time
    // of the call. The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup
    // finds nothing.
    return it == m_rows.cend() ? QString()
                               : QCoreApplication::translate("SubtitleEditPage", it->row.text);
}

// Judges by the state last given to applyState, not by asking the page.
bool PageActionTable::rowEnabled(const Row &row) const
{
    switch (row.needs) {
    case NeedsEditable:
        return m_state.isEditable;
    case NeedsVideo:
        return m_state.hasVideo;
    case Always:
        break;
    }
    return true;
}

bool PageActionTable::isEnabled(GlobalSettings::SettingKey key) const
{
    const auto it = m_rows.constFind(key);
    return it != m_rows.cend() && rowEnabled(it->row);
}

bool PageActionTable::trigger(GlobalSettings::SettingKey key)
{
    // Looked up at activation, so a handler object that went away is skipped.
    const auto it = m_rows.constFind(key);
    // The need is checked again here because trigger can also be called directly, without a
    // shortcut or action that would be disabled.
    if (it == m_rows.cend() || !it->handler.object || !rowEnabled(it->row))
        return false;
    if (!it->handler.method.invoke(it->handler.object, Qt::DirectConnection))
        return false;
    // Sent after the handler has returned, and not at all when the command was skipped.
    emit triggered(key);
    return true;
}

bool PageActionTable::isHeldFrameKey(GlobalSettings::SettingKey key)
{
    // This is a range test on the enum: both ends and every value declared between them count.
    // Moving these keys, or putting another one between them, changes which commands get no
    // shortcut object.
    return key >= GlobalSettings::ForwardOneFrame && key <= GlobalSettings::BackwardOneKeyFrame;
}

QStringList PageActionTable::sequenceTexts(GlobalSettings::SettingKey key)
{
    return splitSetting(key);
}

QList<QShortcut *> PageActionTable::shortcutObjects(GlobalSettings::SettingKey key) const
{
    return m_shortcutObjects.values(key);
}

// Gives the key that has a live shortcut on the sequence, or -1 when it is free. The key passed as
// `except` is left out of the search.
int PageActionTable::holderOf(const QKeySequence &sequence, GlobalSettings::SettingKey except) const
{
    for (auto it = m_shortcutObjects.cbegin(); it != m_shortcutObjects.cend(); ++it) {
        if (it.key() == except || it.value()->key() != sequence)
            continue;
        // A holder whose setting no longer names the sequence gives it up
        // when it is rebuilt; it does not keep it from another key.
        for (const QString &part : splitSetting(it.key()))
            if (QKeySequence::fromString(part, QKeySequence::PortableText) == sequence)
                return it.key();
    }
    return -1;
}

void PageActionTable::genShortCut(GlobalSettings::SettingKey key)
{
    // values returns a copy of the list, so the objects can be deleted while it is walked. The old
    // shortcuts go before anything else is decided, so a key whose setting was emptied ends up
    // with none.
    for (QShortcut *shortcut : m_shortcutObjects.values(key))
        delete shortcut;
    m_shortcutObjects.remove(key);
    m_refusedKeys.removeAll(key);
    // Held frame keys get no shortcut object here, though trigger still accepts them.
    if (!m_rows.contains(key) || isHeldFrameKey(key))
        return;

    // A rebuilt shortcut has to take over the current state, as applyState only reaches the
    // objects that exist when it is called.
    const bool enabled = rowEnabled(m_rows.value(key).row);
    QList<QKeySequence> taken;
    for (const QString &part : splitSetting(key)) {
        if (part.isEmpty())
            continue;
        const QKeySequence sequence = QKeySequence::fromString(part, QKeySequence::PortableText);
        if (sequence.isEmpty())
            continue;
        // Two shortcut objects with one sequence would both go dead (the
        // toolkit calls that ambiguous): the binding made first keeps it.
        const int holder = holderOf(sequence, key);
        // With "F2;F2" the second part is refused because of `taken`: holderOf leaves out the
        // key's own shortcuts.
        if (holder >= 0 || taken.contains(sequence)) {
            qWarning().noquote() << "Shortcut" << part << "of" << keyName(key)
                                 << "is already bound to"
                                 << (holder >= 0 ? keyName(GlobalSettings::SettingKey(holder)) : keyName(key))
                                 << "- this later binding is ignored";
            // Only a refusal caused by another key is remembered, since that one may succeed
            // later. A repeat within the key's own setting would fail again.
            if (holder >= 0 && !m_refusedKeys.contains(key))
                m_refusedKeys.append(key);
            continue;
        }
        taken.append(sequence);
        // No member is passed for activation; the lambda below is connected instead because it has
        // to carry the key. The shortcut is its own context object, so deleting it also ends the
        // connection.
        auto *shortcut = new QShortcut(sequence, m_page, nullptr, nullptr, Qt::WindowShortcut);
        shortcut->setEnabled(enabled);
        m_shortcutObjects.insert(key, shortcut);
        connect(shortcut, &QShortcut::activated, shortcut, [this, key] { trigger(key); },
                Qt::DirectConnection);
    }
}

void PageActionTable::onSettingChanged(GlobalSettings::SettingKey key)
{
    // Another range test on the enum: settings declared outside SaveSubtitle to VolumeDown are not
    // shortcuts and are ignored.
    if (!m_built || key < GlobalSettings::SaveSubtitle || key > GlobalSettings::VolumeDown)
        return;
    genShortCut(key);
    // The key may have freed a sequence another key was refused.
    const QList<GlobalSettings::SettingKey> refused = m_refusedKeys;
    // The loop walks a copy because genShortCut edits m_refusedKeys. If one command held F2 and
    // another was refused it, moving the first to F4 lets the second bind F2 here.
    for (GlobalSettings::SettingKey other : refused)
        if (other != key)
            genShortCut(other);
    updateShortcutTooltipContexts();
    emit shortcutsRebuilt();
}

void PageActionTable::onShortcutsApplied()
{
    if (!m_built)
        return;
    // One pass is enough without retrying refused keys, because holderOf goes by the current
    // settings and not by shortcuts about to be replaced.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        genShortCut(it.key());
    updateShortcutTooltipContexts();
    emit shortcutsRebuilt();
}

QAction *PageActionTable::genAction(GlobalSettings::SettingKey key, const QString &text, QMenu *menu)
{
    if (!m_rows.contains(key) || !menu)
        return nullptr;
    QList<QKeySequence> sequences;
    for (const QString &part : splitSetting(key))
        sequences.append(QKeySequence::fromString(part, QKeySequence::PortableText));
    auto *action = new QAction(text, menu);
    action->setShortcuts(sequences);
    action->setEnabled(isEnabled(key));
    // applyState reads the key back from here to find the row of each action.
    action->setData(int(key));
    connect(action, &QAction::triggered, this, [this, key] { trigger(key); });
    menu->addAction(action);
    // Actions die with their menu and leave null pointers behind; dropping them here keeps the
    // list from growing each time a menu is made.
    m_menuActions.removeAll(nullptr);
    m_menuActions.append(action);
    return action;
}

// Only records the widget. Its tooltip is set by the next updateShortcutTooltipContexts, so call
// that after the last widget has been added.
void PageActionTable::addTooltipContext(QWidget *widget, GlobalSettings::SettingKey key,
                                        const QString &text)
{
    if (widget)
        m_tooltipContexts.append({widget, key, text});
}

void PageActionTable::updateShortcutTooltipContexts()
{
    for (const TooltipContext &context : qAsConst(m_tooltipContexts)) {
        if (!context.widget)
            continue;
        const QString value = GlobalSettings::instance()->setting(context.key);
        // Without a sequence or a row the tooltip is the bare text, which also removes an earlier
        // suffix in brackets.
        if (value.isEmpty() || !m_rows.contains(context.key)) {
            context.widget->setToolTip(context.text);
            continue;
        }
        // Settings store the portable form, and the user sees the platform's own. The text "Undo"
        // with "F2;F3" becomes "Undo (F2;F3)".
        QStringList native;
        for (const QString &part : splitSetting(context.key))
            native.append(QKeySequence::fromString(part, QKeySequence::PortableText)
                              .toString(QKeySequence::NativeText));
        context.widget->setToolTip(context.text + QStringLiteral(" (")
                                   + native.join(QLatin1Char(';')) + QLatin1Char(')'));
    }
}

void PageActionTable::applyState(const PageState &state)
{
    // Stored first, because isEnabled reads it below and shortcuts or actions made later start
    // from it.
    m_state = state;
    for (auto it = m_shortcutObjects.cbegin(); it != m_shortcutObjects.cend(); ++it)
        it.value()->setEnabled(isEnabled(it.key()));
    // Null pointers must go before the loop, which uses each action without a check.
    m_menuActions.removeAll(nullptr);
    for (const QPointer<QAction> &action : qAsConst(m_menuActions))
        action->setEnabled(isEnabled(GlobalSettings::SettingKey(action->data().toInt())));
}

void PageActionTable::bindButton(QAbstractButton *button, const char *handler)
{
    if (!button)
        return;
    // Handlers have to be added before buttons are bound: a button whose handler is not found now
    // is disabled and noted in m_unavailable.
    if (!hasHandler(handler)) {
        button->setEnabled(false);
        m_unavailable.insert(button);
        return;
    }
    m_unavailable.remove(button);
    // The lambda keeps the pointer and not a copy of the name, so pass a string literal. Each
    // successful call adds a connection, so bind a button once or its handler runs twice per
    // click.
    connect(button, &QAbstractButton::clicked, this, [this, handler] { invoke(handler); });
}
