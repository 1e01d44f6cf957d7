/*
 * Builds the page's menus: the table's context menu, the drop-downs of two buttons and a small
 * copy menu for the time field. Entries reach their commands either through a settings key, for
 * which the action table generates the action, or through a handler name that is looked up at run
 * time. The context menu is dropped and built anew each time the action table reports rebuilt
 * shortcuts, while the other menus are made once in the constructor. What has to outlast a
 * rebuild, such as the enabled state and the checked settings, is carried over or read from the
 * settings again.
 */
#include "PageMenus.h"

#include "PageActionTable.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using K = GlobalSettings;

// The context must be the same as in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and returns the source text.
QString pageText(const char *source)
{
    return QCoreApplication::translate("SubtitleEditPage", source);
}

// A drop-down entry that runs a page handler by name.
struct HandlerEntry
{
    const char *text;
    const char *handler;
};

// The handler strings are slot names of PageCommandHandlers. The compiler does not check them: a
// name without a handler is left out of the menu by initMenus.
const HandlerEntry kAlignEntries[] = {
    {QT_TRANSLATE_NOOP("SubtitleEditPage", "alter current line"), "onAlterCurTriggered"},
    {QT_TRANSLATE_NOOP("SubtitleEditPage", "alter following lines"), "onAlterFollowingTriggered"},
    {QT_TRANSLATE_NOOP("SubtitleEditPage", "alter all lines"), "onAlterAllTriggered"},
    {QT_TRANSLATE_NOOP("SubtitleEditPage", "alter lines between tags"), "onAlterBetweenTagsTriggered"},
};

const HandlerEntry kFpsEntries[] = {
    {QT_TRANSLATE_NOOP("SubtitleEditPage", "23.976FPS to 25FPS"), "onFps23d976To25Action"},
    {QT_TRANSLATE_NOOP("SubtitleEditPage", "25FPS to 23.976FPS"), "onFps25To23d976Action"},
};

} // namespace

// The table and the player may be null, and their parts are then left out. The action table may
// not, as it is used without a check.
PageMenus::PageMenus(QWidget *form, SubtitleTableView *table, RoruRidero *player,
                     PageActionTable *actions, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_table(table)
    , m_player(player)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("pageMenus"));
    // Built once by hand, because the signal connected below reports only later rebuilds of the
    // shortcuts.
    initSubtitleContextMenu();
    initMenus();
    connect(actions, &PageActionTable::shortcutsRebuilt, this, &PageMenus::initSubtitleContextMenu);
    if (table) {
        // The member is read at every request, so a rebuilt menu is the one shown.
        connect(table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            // A scroll area reports the position relative to its viewport, so it is mapped from
            // there; mapping from the table itself would be off by the size of the headers.
            if (m_subtitleContextMenu && m_table && m_subtitleContextMenu->isEnabled())
                m_subtitleContextMenu->exec(m_table->viewport()->mapToGlobal(pos));
        });
    }
}

// An entry may yield no action in the menu, which is why callers ask isEmpty() before adding a
// submenu or separator.
void PageMenus::addKeyEntries(QMenu *menu, const QList<QPair<GlobalSettings::SettingKey, const char *>> &entries)
{
    for (const auto &entry : entries)
        m_actions->genAction(entry.first, pageText(entry.second), menu);
}

void PageMenus::initSubtitleContextMenu()
{
    bool wasEnabled = true;
    if (m_subtitleContextMenu) {
        // A rebuild can happen while the menu is disabled, and a new QMenu starts enabled, so the
        // state is carried over.
        wasEnabled = m_subtitleContextMenu->isEnabled();
        // clear() deletes at once the actions the old menu owns, such as Copy and Paste, while the
        // menu itself lives on until the event loop runs. Their shortcuts therefore do not exist
        // twice beside the new ones.
        m_subtitleContextMenu->clear();
        // Renamed at once: the state rules find the menu by its name.
        m_subtitleContextMenu->setObjectName(QString());
        m_subtitleContextMenu->deleteLater();
    }
    auto *menu = new QMenu(m_form);
    menu->setObjectName(QStringLiteral("subtitleContextMenu"));
    menu->setEnabled(wasEnabled);
    m_subtitleContextMenu = menu;

    QAction *copy = menu->addAction(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "&Copy")));
    copy->setShortcuts(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &PageMenus::copyRequested);
    QAction *paste = menu->addAction(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Paste")));
    paste->setShortcuts(QKeySequence::Paste);
    connect(paste, &QAction::triggered, this, &PageMenus::pasteRequested);
    addKeyEntries(menu, {{K::Delete, QT_TRANSLATE_NOOP("SubtitleEditPage", "&Delete")}});
    if (!menu->isEmpty())
        menu->addSeparator();

    // A child of the context menu, so it is freed with it at the next rebuild, even if it stayed
    // empty and was not added.
    auto *edit = new QMenu(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "SubtitleEdit")), menu);
    addKeyEntries(edit, {
        {K::NewBefore, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NewBefore")},
        {K::NewAfter, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NewAfter")},
        {K::InsertMultiLines, QT_TRANSLATE_NOOP("SubtitleEditPage", "&Insert multi lines")},
        {K::SplitSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SplitSubtitle")},
        {K::MergeDialogs, QT_TRANSLATE_NOOP("SubtitleEditPage", "merge subtitles")},
        {K::MoveTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&MoveTime")},
        {K::Tag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&Tag")},
        {K::CancelTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&CancelTag")},
        {K::NextTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NextTag")},
        {K::LastTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "&LastTag")},
        {K::ClearTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&ClearTime")},
        {K::ClearContent, QT_TRANSLATE_NOOP("SubtitleEditPage", "&ClearContent")},
    });
    if (!edit->isEmpty())
        menu->addMenu(edit);

    if (m_player && m_player->menu()) {
        QMenu *play = m_player->menu();
        // This menu belongs to the player and outlives a rebuild, so it is emptied first;
        // otherwise each rebuild would add the same entries again.
        play->clear();
        play->setTitle(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "VideoPlay")));
        addKeyEntries(play, {
            {K::GotoSubtitleStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&GotoSubtitleStartTime")},
            {K::GotoSubtitleEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&GotoSubtitleEndTime")},
            {K::PlaySubtitleTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&PlaySubtitleTime")},
            {K::StopSubtitleTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&StopSubtitleTime")},
            {K::IncSpeed10, QT_TRANSLATE_NOOP("SubtitleEditPage", "&IncSpeed10")},
            {K::DecSpeed10, QT_TRANSLATE_NOOP("SubtitleEditPage", "&DecSpeed10")},
            {K::PlayerDoubleSpeed, QT_TRANSLATE_NOOP("SubtitleEditPage", "&DoubleSpeed")},
            {K::PlayerHalveSpeed, QT_TRANSLATE_NOOP("SubtitleEditPage", "&HalveSpeed")},
            {K::PlayerNormalSpeed, QT_TRANSLATE_NOOP("SubtitleEditPage", "&NormalSpeed")},
        });
        QAction *fullScreen = play->addAction(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Full screen/Restore")));
        connect(fullScreen, &QAction::triggered, m_player.data(), &RoruRidero::toggleFullScreen);
        QAction *hideControl = play->addAction(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "&HideControl")));
        hideControl->setCheckable(true);
        // setChecked does not emit triggered, so showing the stored state here does not write the
        // setting back.
        hideControl->setChecked(GlobalSettings::instance()->setting(K::VideoControl) == QLatin1String("1"));
        connect(hideControl, &QAction::triggered, this, [this](bool checked) {
            GlobalSettings::instance()->setSetting(K::VideoControl, checked ? QStringLiteral("1") : QStringLiteral("0"));
            if (m_player)
                m_player->showControls(checked);
        });
    }

    auto *tools = new QMenu(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "ToolOption")), menu);
    // The action belongs to the menu being built, so the member is set anew at each rebuild, and a
    // pointer fetched earlier must not be kept.
    m_ccProcessAction = m_actions->genAction(K::CCProcess, pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "&CCProcess")), tools);
    addKeyEntries(tools, {
        {K::SortByStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByStartTime")},
        {K::SortByEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByEndTime")},
        {K::SortByContent, QT_TRANSLATE_NOOP("SubtitleEditPage", "&SortByContent")},
    });
    if (!tools->isEmpty())
        menu->addMenu(tools);

    QAction *scrollLock = menu->addAction(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Scroll lock")));
    scrollLock->setCheckable(true);
    scrollLock->setChecked(GlobalSettings::instance()->setting(K::SubtitleTableScrollLock) == QLatin1String("1"));
    connect(scrollLock, &QAction::triggered, this, [](bool checked) {
        GlobalSettings::instance()->setSetting(K::SubtitleTableScrollLock,
                                               checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    addKeyEntries(menu, {{K::AssEffectEdit, QT_TRANSLATE_NOOP("SubtitleEditPage", "Ass Show")}});
}

void PageMenus::initMenus()
{
    const struct {
        const char *button;
        const HandlerEntry *entries;
        // The pointer does not carry the array's length, so the count goes with it: 4 for the
        // alignment entries, 2 for the frame rates.
        int count;
    } dropDowns[] = {
        {"alignVideoTimeButton", kAlignEntries, int(std::size(kAlignEntries))},
        {"fpsButton", kFpsEntries, int(std::size(kFpsEntries))},
    };
    for (const auto &dropDown : dropDowns) {
        // Looked up by object name; a form without this button just skips its drop-down.
        auto *button = m_form->findChild<QPushButton *>(QLatin1String(dropDown.button));
        if (!button)
            continue;
        // The form owns the menu, since QPushButton::setMenu does not take ownership.
        auto *menu = new QMenu(m_form);
        for (int i = 0; i < dropDown.count; ++i) {
            const char *handler = dropDown.entries[i].handler;
            if (!m_actions->hasHandler(handler))
                continue;
            QAction *action = menu->addAction(pageText(dropDown.entries[i].text));
            // The lambda keeps only the pointer, which stays valid because the names are string
            // literals. The handler itself is looked up at each click.
            connect(action, &QAction::triggered, this, [this, handler] { m_actions->invoke(handler); });
        }
        // A button without one command behind it is disabled like every
        // button whose handler is absent.
        if (menu->isEmpty()) {
            // Without this the unused menu would stay a child of the form until the form closes.
            delete menu;
            m_actions->bindButton(button, "");
        } else {
            button->setMenu(menu);
        }
    }

    m_timeEditMenu = new QMenu(m_form);
    QAction *copyTime = m_timeEditMenu->addAction(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "copy current time")));
    auto *timeEdit = m_form->findChild<QLineEdit *>(QStringLiteral("videoTimeEdit"));
    connect(copyTime, &QAction::triggered, this, [timeEdit] {
        // Only the part before the slash is copied: "00:01:05 / 00:42:10" gives "00:01:05" once
        // the blank is trimmed. A text without a slash is copied whole.
        if (timeEdit)
            QApplication::clipboard()->setText(timeEdit->text().section(QLatin1Char('/'), 0, 0).trimmed());
    });
    if (timeEdit) {
        connect(timeEdit, &QWidget::customContextMenuRequested, this, [this, timeEdit](const QPoint &pos) {
            // A line edit has no viewport, so the position is mapped from the widget itself,
            // unlike for the table.
            m_timeEditMenu->exec(timeEdit->mapToGlobal(pos));
        });
    }
}
