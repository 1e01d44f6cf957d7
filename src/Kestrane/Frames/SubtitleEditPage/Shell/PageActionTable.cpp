/*
 * Turns a fixed list of commands into shortcuts, menu entries and button bindings for a page.
 * Handler objects are registered first; build then finds each row's handler by name and makes the
 * shortcut objects, and until then setting changes are ignored. Shortcuts and menu entries run
 * through trigger, which checks the page state in m_state, while bound buttons run through invoke.
 * A changed key setting rebuilds that key's shortcuts, gives keys refused a sequence another try,
 * renews the tool tips and tells listeners. applyState stores a new state and passes it to live
 * shortcuts and menu entries.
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

// The commands whose handlers the page has, in key order. A command whose
// handler needs a part of the page not built yet (the ASS style and
// effect tools, the quality checks, CC processing, play and pause, the
// timeline's range play) has no row until that part lands with its handler;
// its key does nothing until then. Rows for handlers that come later may
// follow the key-ordered block: the table is keyed, so their place in this
// list does not matter.
const QVector<PA::Row> kRows = {
    {K::SaveSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Save subtitle"), "saveProject", PA::Always},
    {K::OpenSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Open subtitle"), "onOpenSubtitleClicked", PA::Always},
    {K::CloseSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Close subtitle"), "queryCloseProject", PA::Always},
    {K::ExportSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Export subtitle"), "onExportSrtClicked", PA::Always},
    {K::ExportMultiSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Export multi subtitle"), "onExportMultiSubtitle", PA::Always},
    {K::AppendSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Append subtitle"), "onAppendSubtitleClicked", PA::NeedsEditable},
    {K::Find, QT_TRANSLATE_NOOP("SubtitleEditPage", "Find"), "on_findButton_clicked", PA::Always},
    {K::FindNext, QT_TRANSLATE_NOOP("SubtitleEditPage", "Find next"), "on_findNextButton_clicked", PA::Always},
    {K::Replace, QT_TRANSLATE_NOOP("SubtitleEditPage", "Replace"), "on_replaceButton_clicked", PA::NeedsEditable},
    {K::LocateDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Locate"), "on_locateDialogButton_clicked", PA::Always},
    {K::LocateDialoyByIndex, QT_TRANSLATE_NOOP("SubtitleEditPage", "Locate by index"), "on_locateByIndexButton_clicked", PA::Always},
    {K::Tag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&Tag"), "on_tagButton_clicked", PA::NeedsEditable},
    {K::CancelTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&CancelTag"), "on_cancelLinesTag", PA::NeedsEditable},
    {K::ClearOriginal, QT_TRANSLATE_NOOP("SubtitleEditPage", "Clear original"), "on_clearOriginalButton_clicked", PA::NeedsEditable},
    {K::ClearTranslation, QT_TRANSLATE_NOOP("SubtitleEditPage", "Clear translation"), "on_clearTranslationButton_clicked", PA::NeedsEditable},
    {K::PrependAppend, QT_TRANSLATE_NOOP("SubtitleEditPage", "Add content"), "on_addContentButton_clicked", PA::NeedsEditable},
    {K::NewBefore, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NewBefore"), "onNewLineBefore", PA::NeedsEditable},
    {K::NewAfter, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NewAfter"), "on_newLineAfter", PA::NeedsEditable},
    {K::NewAfterWithVideoTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "New after with video time"), "insertAfterWithVideoTime", PA::NeedsEditable},
    {K::InsertMultiLines, QT_TRANSLATE_NOOP("SubtitleEditPage", "&Insert multi lines"), "insertMultiLines", PA::NeedsEditable},
    {K::Redo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Redo"), "redo", PA::Always},
    {K::Undo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Undo"), "undo", PA::Always},
    {K::Delete, QT_TRANSLATE_NOOP("SubtitleEditPage", "&Delete"), "removeSelectedDialogs", PA::NeedsEditable},
    {K::FillStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "fill start time"), "fillStartTimeWithOffset", PA::NeedsEditable},
    {K::FillEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "fill end time"), "fillEndTimeWithOffset", PA::NeedsEditable},
    {K::AlignNextDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Align next dialog"), "alignNextDialog", PA::NeedsEditable},
    {K::AlignCurrent, QT_TRANSLATE_NOOP("SubtitleEditPage", "AlignCurrent"), "onAlterCurTriggered", PA::NeedsEditable},
    {K::AlignAfter, QT_TRANSLATE_NOOP("SubtitleEditPage", "AlignAfter"), "onAlterFollowingTriggered", PA::NeedsEditable},
    {K::AlignAll, QT_TRANSLATE_NOOP("SubtitleEditPage", "AlignAll"), "onAlterAllTriggered", PA::NeedsEditable},
    {K::AlignBetween, QT_TRANSLATE_NOOP("SubtitleEditPage", "Align between tags"), "onAlterBetweenTagsTriggered", PA::NeedsEditable},
    {K::MergeDialogs, QT_TRANSLATE_NOOP("SubtitleEditPage", "merge subtitles"), "on_mergeSingleButton_clicked", PA::NeedsEditable},
    {K::MergeDialogsMultiLine, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge multi"), "on_mergeMultiButton_clicked", PA::NeedsEditable},
    {K::MergeIdentical, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge identical"), "on_mergeIdenticalButton_clicked", PA::NeedsEditable},
    {K::MoveTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&MoveTime"), "on_offsetTimeButton_clicked", PA::NeedsEditable},
    {K::ExtendTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "Extend Time"), "on_extendTimeButton_clicked", PA::NeedsEditable},
    {K::SwapLines, QT_TRANSLATE_NOOP("SubtitleEditPage", "Swap Lines"), "on_swapLinesButton_clicked", PA::NeedsEditable},
    {K::SplitSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SplitSubtitle"), "on_splitButton_clicked", PA::NeedsEditable},
    {K::ClearTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&ClearTime"), "clearTime", PA::NeedsEditable},
    {K::ClearContent, QT_TRANSLATE_NOOP("SubtitleEditPage", "&ClearContent"), "clearContent", PA::NeedsEditable},
    {K::ClearAssCode, QT_TRANSLATE_NOOP("SubtitleEditPage", "Clear ass code"), "on_clearAssCodeButton_clicked", PA::NeedsEditable},
    {K::MergeWithPrevDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge with previous dialog"), "mergeWithPrevDialog", PA::NeedsEditable},
    {K::MergeWidthNextDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge with next dialog"), "mergeWithNextDialog", PA::NeedsEditable},
    {K::FocusTranslationEdit, QT_TRANSLATE_NOOP("SubtitleEditPage", "Focus translation edit"), "focusTranslationEdit", PA::Always},
    {K::FocusOriginalEdit, QT_TRANSLATE_NOOP("SubtitleEditPage", "Focus original edit"), "focusOriginalEdit", PA::Always},
    {K::FocusSubtitleTable, QT_TRANSLATE_NOOP("SubtitleEditPage", "Focus subtitle table"), "focusSubtitleTable", PA::Always},
    {K::SortByStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByStartTime"), "sortByStartTime", PA::NeedsEditable},
    {K::SortByEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByEndTime"), "sortByEndTime", PA::NeedsEditable},
    {K::SortByContent, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByContent"), "sortByContent", PA::NeedsEditable},
    {K::NextTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NextTag"), "selectNextTag", PA::Always},
    {K::LastTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&LastTag"), "selectLastTag", PA::Always},
    {K::PrevDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Previous dialog"), "selectPrevDialog", PA::Always},
    {K::NextDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Next dialog"), "on_nextDialogButton_clicked", PA::Always},
    {K::OpenVideo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Open video"), "onOpenVideoClicked", PA::Always},
    {K::StopVideo, QT_TRANSLATE_NOOP("SubtitleEditPage", "Stop video"), "stopVideo", PA::NeedsVideo},
    {K::ForwardOneSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward 1 s"), "forwardOneSecond", PA::NeedsVideo},
    {K::BackwardOneSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back 1 s"), "backwardOneSecond", PA::NeedsVideo},
    {K::ForwardThreeSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Forward 3 s"), "forwardThreeSeconds", PA::NeedsVideo},
    {K::BackwardThreeSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "Back 3 s"), "backwardThreeSeconds", PA::NeedsVideo},
    {K::GotoSubtitleStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&GotoSubtitleStartTime"), "gotoSubtitleStartTime", PA::NeedsVideo},
    {K::GotoSubtitleEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&GotoSubtitleEndTime"), "gotoSubtitleEndTime", PA::NeedsVideo},
    {K::PlaySubtitleTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&PlaySubtitleTime"), "playOrLoopSubtitleTime", PA::NeedsVideo},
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
    {K::PlayPause, QT_TRANSLATE_NOOP("SubtitleEditPage", "Play or pause"), "on_playPauseButton_clicked", PA::NeedsVideo},
    {K::PlayRange, QT_TRANSLATE_NOOP("SubtitleEditPage", "Play range"), "playRange", PA::NeedsVideo},
    {K::AssStyleApply, QT_TRANSLATE_NOOP("SubtitleEditPage", "Style setting"), "on_styleSettingButton_clicked", PA::NeedsEditable},
    {K::AssProperty, QT_TRANSLATE_NOOP("SubtitleEditPage", "Ass attributes"), "assProperty", PA::NeedsEditable},
    {K::AssEffectEdit, QT_TRANSLATE_NOOP("SubtitleEditPage", "Ass Show"), "onAssShow", PA::NeedsEditable},
    {K::CCProcess, QT_TRANSLATE_NOOP("SubtitleEditPage", "&CCProcess"), "on_ccProcessButton_clicked", PA::NeedsEditable},
    {K::TimeLineCheckError, QT_TRANSLATE_NOOP("SubtitleEditPage", "Timeline check"), "on_timelineCheckButton_clicked", PA::Always},
    {K::ContentCheckError, QT_TRANSLATE_NOOP("SubtitleEditPage", "Content check"), "on_contentCheckButton_clicked", PA::Always},
};

// One setting holds several sequences separated by semicolons. Empty parts are kept, so "F5;"
// gives "F5" and an empty text, and an empty setting gives one empty text; genShortCut skips such
// parts itself.
QStringList splitSetting(GlobalSettings::SettingKey key)
{
    return GlobalSettings::instance()->setting(key).split(QLatin1Char(';'), Qt::KeepEmptyParts,
                                                          Qt::CaseSensitive);
}

// Gives the enumerator's name for the warnings. A value without an enumerator gives an empty text,
// as valueToKey then returns null.
QString keyName(GlobalSettings::SettingKey key)
{
    return QString::fromLatin1(QMetaEnum::fromType<GlobalSettings::SettingKey>().valueToKey(key));
}

} // namespace

PageActionTable::PageActionTable(QWidget *page)
    : QObject(page)
    , m_page(page)
{
    // One changed setting rebuilds one key, while a reload of the settings rebuilds every present
    // key. With this object as context, both connections end when it is destroyed.
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key, const QString &) { onSettingChanged(key); });
    connect(GlobalSettings::instance(), &GlobalSettings::settingsReloaded, this,
            &PageActionTable::onShortcutsApplied);
}

const QVector<PageActionTable::Row> &PageActionTable::allRows()
{
    return kRows;
}

// Register before build, because build stores the handler it finds in each row and does not search
// again. An object added later is reached only by the lookups by name, invoke, hasHandler and
// bindButton.
void PageActionTable::addHandlerObject(QObject *object)
{
    if (object)
        m_handlerObjects.append(object);
}

PageActionTable::Handler PageActionTable::findHandler(const char *name) const
{
    // The meta-object knows methods by their full signature, so "undo" is looked up as "undo()". A
    // method that requires an argument does not match, while inherited slots and private slots do.
    const QByteArray signature = QByteArray(name) + "()";
    for (const QPointer<QObject> &object : m_handlerObjects) {
        if (!object)
            continue;
        const int index = object->metaObject()->indexOfMethod(signature.constData());
        if (index >= 0)
            return {object, object->metaObject()->method(index)};
    }
    // A null object is the mark for "not found" that the callers test.
    return {};
}

bool PageActionTable::hasHandler(const char *handler) const
{
    return findHandler(handler).object != nullptr;
}

// Searches afresh on each call and, unlike trigger, neither checks what the command needs from the
// page state nor emits triggered.
bool PageActionTable::invoke(const char *handler)
{
    const Handler found = findHandler(handler);
    if (!found.object) {
        // A name only the program writes (a button's, a menu entry's) that
        // finds nothing is a fault of the program: loud, and the page tests
        // fail on it.
        qWarning() << "no page handler" << handler;
        return false;
    }
    // The direct connection runs the handler before this returns. The result tells only whether
    // the call could be made, not whether the handler achieved anything.
    return found.method.invoke(found.object, Qt::DirectConnection);
}

// Works in two passes: first the rows with a handler go into m_rows, then their shortcuts are
// made. Rows without a handler are reported and left out, so later lookups treat their keys as
// absent.
void PageActionTable::build()
{
    m_rows.clear();
    for (const Row &row : kRows) {
        const Handler handler = findHandler(row.handler);
        if (!handler.object) {
            qWarning() << "Page command" << keyName(row.key) << "has no handler" << row.handler;
            continue;
        }
        m_rows.insert(row.key, {row, handler});
    }
    // From here on the two settings slots do their work; before this they return at once.
    m_built = true;
    // The map iterates in ascending key order whatever the order of the rows list. That order
    // decides conflicts: when two keys name the same sequence, the lower key gets it here and the
    // higher one is refused.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        genShortCut(it.key());
}

// Translated at each call rather than stored, so the text follows the translators installed at
// that moment. The context must equal the one the rows are marked with, or no translation is
// found. An absent key gives an empty text.
QString PageActionTable::text(GlobalSettings::SettingKey key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.cend() ? QString()
                               : QCoreApplication::translate("SubtitleEditPage", it->row.text);
}

bool PageActionTable::rowEnabled(const Row &row) const
{
    // There is no default case, so a compiler that checks enum switches can report a new Needs
    // value that is not handled here.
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

// An absent key counts as disabled, which lets applyState and genAction ask without testing for
// the row first.
bool PageActionTable::isEnabled(GlobalSettings::SettingKey key) const
{
    const auto it = m_rows.constFind(key);
    return it != m_rows.cend() && rowEnabled(it->row);
}

bool PageActionTable::trigger(GlobalSettings::SettingKey key)
{
    // Looked up at activation, so a handler object that went away is skipped.
    const auto it = m_rows.constFind(key);
    // The state is checked here as well as on the shortcut and action objects, because trigger is
    // public and can be called directly.
    if (it == m_rows.cend() || !it->handler.object || !rowEnabled(it->row))
        return false;
    if (!it->handler.method.invoke(it->handler.object, Qt::DirectConnection))
        return false;
    // Emitted after the handler has returned, so listeners see the page as the command left it. A
    // command that was refused or could not be called emits nothing.
    emit triggered(key);
    return true;
}

bool PageActionTable::isHeldFrameKey(GlobalSettings::SettingKey key)
{
    // A range test on enum values: the frame-step keys must stay next to each other in SettingKey,
    // with these two as first and last. An enumerator put between them would lose its shortcut
    // objects.
    return key >= GlobalSettings::ForwardOneFrame && key <= GlobalSettings::BackwardOneKeyFrame;
}

QStringList PageActionTable::sequenceTexts(GlobalSettings::SettingKey key)
{
    return splitSetting(key);
}

QList<QShortcut *> PageActionTable::shortcutObjects(GlobalSettings::SettingKey key) const
{
    // QMultiMap gives the values of one key newest first, so for "F5;F6" the object of F6 comes
    // before that of F5.
    return m_shortcutObjects.values(key);
}

// Returns an int so that -1 can stand for "free"; callers cast other results back to a SettingKey.
// The key being rebuilt is passed as the exception, so it cannot block itself.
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
    // The old objects go first, and their map entries with them, since the map holds plain
    // pointers that would otherwise dangle. The refused mark is also cleared and set again below
    // only if a sequence is still refused. This comes before the early return, so a key that gets
    // no shortcuts ends up with none left over.
    for (QShortcut *shortcut : m_shortcutObjects.values(key))
        delete shortcut;
    m_shortcutObjects.remove(key);
    m_refusedKeys.removeAll(key);
    if (!m_rows.contains(key) || isHeldFrameKey(key))
        return;

    // New objects start with the enabled state of the current page state; a fresh QShortcut is
    // enabled, so a rebuild would otherwise switch on a command the page has disabled.
    const bool enabled = rowEnabled(m_rows.value(key).row);
    // The sequences this key has taken in this run. holderOf skips the key itself, so a repeat
    // such as "F5;F5" is caught only here.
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
        if (holder >= 0 || taken.contains(sequence)) {
            qWarning().noquote() << "Shortcut" << part << "of" << keyName(key)
                                 << "is already bound to"
                                 << (holder >= 0 ? keyName(GlobalSettings::SettingKey(holder)) : keyName(key))
                                 << "- this later binding is ignored";
            // Only a refusal by another key is remembered, as only that can be lifted when the
            // other key changes. A repeat within one setting has nothing to wait for.
            if (holder >= 0 && !m_refusedKeys.contains(key))
                m_refusedKeys.append(key);
            continue;
        }
        taken.append(sequence);
        // The page owns the object. No member is passed, because activation goes through the
        // connection below, which has the shortcut itself as context and so ends with it.
        auto *shortcut = new QShortcut(sequence, m_page, nullptr, nullptr, Qt::WindowShortcut);
        shortcut->setEnabled(enabled);
        m_shortcutObjects.insert(key, shortcut);
        connect(shortcut, &QShortcut::activated, shortcut, [this, key] { trigger(key); },
                Qt::DirectConnection);
    }
}

void PageActionTable::onSettingChanged(GlobalSettings::SettingKey key)
{
    // Only settings from SaveSubtitle to VolumeDown in enum order lead to a rebuild, so this
    // relies on the order of SettingKey.
    if (!m_built || key < GlobalSettings::SaveSubtitle || key > GlobalSettings::VolumeDown)
        return;
    // The changed key goes first, so that the sequences it gives up are free when the refused keys
    // try again. If Find moves from F5 to F6 and Replace had been refused F5, Replace takes F5 in
    // the loop below.
    genShortCut(key);
    // The key may have freed a sequence another key was refused.
    const QList<GlobalSettings::SettingKey> refused = m_refusedKeys;
    // Runs over a copy, because genShortCut removes keys from m_refusedKeys and may append them
    // again.
    for (GlobalSettings::SettingKey other : refused)
        if (other != key)
            genShortCut(other);
    updateShortcutTooltipContexts();
    // Sent last, so that listeners who build their menus again find the shortcuts and tool tips
    // already renewed.
    emit shortcutsRebuilt();
}

void PageActionTable::onShortcutsApplied()
{
    if (!m_built)
        return;
    // Each key is replaced in turn while later keys still have their old objects. A later key that
    // holds a sequence and still names it therefore keeps it against an earlier key that newly
    // asks for it.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        genShortCut(it.key());
    updateShortcutTooltipContexts();
    emit shortcutsRebuilt();
}

// The menu owns the returned action, and deleting the menu deletes it. The sequences come straight
// from the setting, so frame-step entries carry their keys here although they have no shortcut
// objects.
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
    // applyState reads the key back from here to decide whether the action is enabled.
    action->setData(int(key));
    connect(action, &QAction::triggered, this, [this, key] { trigger(key); });
    menu->addAction(action);
    // Actions deleted with their menus leave null pointers behind; dropping them here keeps the
    // list from growing each time menus are built again.
    m_menuActions.removeAll(nullptr);
    m_menuActions.append(action);
    return action;
}

// Only records the widget; its tip is set at the next updateShortcutTooltipContexts. The text is
// kept without keys, so repeated updates replace the part in brackets instead of adding to it.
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
        // With no sequence set, or no present row, the tip is the plain text without empty
        // brackets.
        if (value.isEmpty() || !m_rows.contains(context.key)) {
            context.widget->setToolTip(context.text);
            continue;
        }
        QStringList native;
        // Settings store the portable form, while the tip shows the platform's own form. The text
        // "Save" with the setting "Ctrl+S;F2" becomes "Save (Ctrl+S;F2)" where the two forms
        // agree.
        for (const QString &part : splitSetting(context.key))
            native.append(QKeySequence::fromString(part, QKeySequence::PortableText)
                              .toString(QKeySequence::NativeText));
        context.widget->setToolTip(context.text + QStringLiteral(" (")
                                   + native.join(QLatin1Char(';')) + QLatin1Char(')'));
    }
}

void PageActionTable::applyState(const PageState &state)
{
    // Stored before the loops because isEnabled reads it. Shortcuts and actions made later start
    // from it as well.
    m_state = state;
    for (auto it = m_shortcutObjects.cbegin(); it != m_shortcutObjects.cend(); ++it)
        it.value()->setEnabled(isEnabled(it.key()));
    // Must come before the loop, which uses each pointer without testing it.
    m_menuActions.removeAll(nullptr);
    for (const QPointer<QAction> &action : qAsConst(m_menuActions))
        action->setEnabled(isEnabled(GlobalSettings::SettingKey(action->data().toInt())));
}

// The handler is looked up at binding time, so its object must be registered by then, or the
// button is disabled and marked unavailable. The connection keeps the name as a pointer, not a
// copy, so the text must live as long as the button can be clicked, as a string literal does.
void PageActionTable::bindButton(QAbstractButton *button, const char *handler)
{
    if (!button)
        return;
    if (!hasHandler(handler)) {
        button->setEnabled(false);
        m_unavailable.insert(button);
        return;
    }
    // Clears the mark an earlier binding without a handler may have left, so that isAvailable is
    // true again.
    m_unavailable.remove(button);
    connect(button, &QAbstractButton::clicked, this, [this, handler] { invoke(handler); });
}
