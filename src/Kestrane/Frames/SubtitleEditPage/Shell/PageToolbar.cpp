/*
 * Fills the form's ribbon groups from a table of buttons and gives the user area its look for
 * nobody logged in. A table row becomes a tool button that is named, tied to its handler through
 * the action table and, where marked, registered with the icon proxy. Undo and redo take another
 * way: they get actions made by the undo stack, so their enabled state follows the stack and not a
 * handler. The buttons must exist before those actions and the proxies are attached, since both
 * find them again by object name.
 */
#include "PageToolbar.h"

#include "PageActionTable.h"
#include "Widgets/ButtonIconProxy.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/RibbonButtonGroup.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>

namespace {

struct ButtonRow
{
    const char *group;
    // Becomes the button's object name, which is the key for button() and for other lookups by
    // name in the form.
    const char *member;
    const char *text;    // source text in the context "SubtitleEditPage"
    const char *icon;
    const char *handler; // null for undo and redo, which follow the stack's actions
    // Tells whether the constructor's last loop registers the button with the icon proxy; a false
    // leaves it with the one pixmap it was added with.
    bool proxied;
    bool separatorAfter;
};

// Buttons are added in table order, so moving a row moves its button within the group. Icon and
// handler need not match the member's name: openTextToolButton uses the icon "append_text", and
// subtitlePartitionToolButton runs onExportSrtClicked.
const ButtonRow kButtons[] = {
    {"projectGroup", "newProjectToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "new_project"), "new", "onNewProjectClicked", true, false},
    {"projectGroup", "openProjectToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "open_project"), "open_project", "onOpenProjectClicked", true, false},
    {"projectGroup", "saveProjectToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "save_project"), "save", "onSaveProjectClicked", true, false},
    {"projectGroup", "undoToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "undo"), "undo", nullptr, true, false},
    {"projectGroup", "redoToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "redo"), "redo", nullptr, true, false},
    {"projectGroup", "removeProjectToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Remove project"), "remove", "onRemoveProjectClicked", true, true},
    {"subtitleGroup", "openSubtitleToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "open_subtitle"), "open_subtitle", "onOpenSubtitleClicked", true, false},
    {"subtitleGroup", "appendSubtitleToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "append_subtitle"), "append_subtitle", "onAppendSubtitleClicked", true, false},
    {"subtitleGroup", "openTextToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "open_text"), "append_text", "onOpenTextClicked", true, false},
    {"subtitleGroup", "viewSubtitleToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "View subtitle"), "view_subtitle", "onViewSubtitleClicked", true, false},
    {"subtitleGroup", "openVideoToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "open_video"), "open_video", "onOpenVideoClicked", true, false},
    {"subtitleGroup", "closeVideoToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "close_video"), "close_video", "onCloseVideoClicked", true, true},
    {"cloudGroup", "myTaskToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "My task"), "my_task", "onMyTaskClicked", true, false},
    {"cloudGroup", "createTasksToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Create tasks"), "create_tasks", "onCreateTasksClicked", true, false},
    {"cloudGroup", "cloudInfoToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "cloud_info"), "cloud_info", "onCloudInfoClicked", true, false},
    {"cloudGroup", "cloudFileToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "cloud_file"), "cloud_files", "onCloudFileClicked", true, true},
    {"toolGroup", "exportVersionsToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Export versions"), "export_versions", "onExportMultiSubtitle", true, false},
    {"toolGroup", "subtitlePartitionToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Subtitle partition"), "export", "onExportSrtClicked", true, true},
    {"toolGroup", "helpToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Help"), "help", "onWizardClicked", true, false},
    {"toolGroup", "unitConversionToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Unit conversion"), "unit_conv", "onUnitConvClicked", false, false},
    {"toolGroup", "customerServiceToolButton", QT_TRANSLATE_NOOP("SubtitleEditPage", "Customer service"), "customer_service", "onCustomerServiceClicked", true, false},
};

// The context must be the one given to QT_TRANSLATE_NOOP in the table; under another context no
// translation is found and the source text is shown.
QString pageText(const char *source)
{
    return QCoreApplication::translate("SubtitleEditPage", source);
}

QString iconPath(const QString &name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".png");
}

} // namespace

void addButtonIconProxy(ButtonIconProxy *proxy, QAbstractButton *button, const QString &iconName)
{
    // With the icon name "save" this loads ":/icons/save.png" and ":/icons/save_disabled.png"; the
    // first pixmap then serves three of the four states.
    const QPixmap normal(iconPath(iconName));
    const QPixmap disabled(iconPath(iconName + QStringLiteral("_disabled")));
    proxy->addProxy(button, normal, normal, normal, disabled);
}

PageToolbar::PageToolbar(QWidget *form, QUndoStack *undoStack, PageActionTable *actions, QObject *parent)
    : QObject(parent)
    , m_form(form)
{
    setObjectName(QStringLiteral("pageToolbar"));
    if (auto *login = form->findChild<QPushButton *>(QStringLiteral("loginOutButton"))) {
        login->setText(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "not login")));
        login->setIcon(QIcon(iconPath(QStringLiteral("not_login"))));
        login->setIconSize(QSize(10, 13));
    }
    if (auto *face = form->findChild<QPushButton *>(QStringLiteral("userImageButton"))) {
        face->setIcon(QIcon(iconPath(QStringLiteral("nobody"))));
        face->setIconSize(face->size());
    }
    if (auto *name = form->findChild<QWidget *>(QStringLiteral("usernameLabel")))
        name->hide();

    const struct { const char *group; const char *title; } titles[] = {
        {"projectGroup", QT_TRANSLATE_NOOP("SubtitleEditPage", "project")},
        {"subtitleGroup", QT_TRANSLATE_NOOP("SubtitleEditPage", "subtitle and video")},
        {"cloudGroup", QT_TRANSLATE_NOOP("SubtitleEditPage", "cloud")},
        {"toolGroup", ""},
    };
    for (const auto &title : titles)
        if (auto *group = form->findChild<RibbonButtonGroup *>(QLatin1String(title.group)))
            group->setGroupTitle(*title.title ? pageText(title.title) : QString());

    for (const ButtonRow &row : kButtons) {
        auto *group = form->findChild<RibbonButtonGroup *>(QLatin1String(row.group));
        // A group that the form lacks is passed over together with its buttons.
        if (!group)
            continue;
        QToolButton *button = group->addToolButton(pageText(row.text), QPixmap(iconPath(QLatin1String(row.icon))));
        button->setObjectName(QLatin1String(row.member));
        // Undo and redo have no handler name here; binding them as well would give their buttons a
        // second way to react to a click.
        if (row.handler)
            actions->bindButton(button, row.handler);
        if (row.separatorAfter)
            group->addSeparator();
    }

    // With a prefix the stack keeps the action's text as given; without one
    // it puts its own "Undo"/"Redo" there once a command arrives.
    m_undoAction = undoStack->createUndoAction(form, pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "undo")));
    m_redoAction = undoStack->createRedoAction(form, pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "redo")));
    m_undoAction->setIcon(QIcon(iconPath(QStringLiteral("undo"))));
    m_redoAction->setIcon(QIcon(iconPath(QStringLiteral("redo"))));
    // The default action hands the button its text, icon, tool tip and enabled state, and a click
    // triggers the action. The button's own look from the table is replaced by the action's.
    button(QStringLiteral("undoToolButton"))->setDefaultAction(m_undoAction);
    button(QStringLiteral("redoToolButton"))->setDefaultAction(m_redoAction);

    // Registered after the default actions are set, so the icons those bring do not arrive on a
    // button the proxy already serves. The proxy is a child of the toolbar and goes with it.
    auto *proxy = new ButtonIconProxy(this);
    for (const ButtonRow &row : kButtons)
        if (row.proxied)
            addButtonIconProxy(proxy, button(QLatin1String(row.member)), QLatin1String(row.icon));
}

// Searches the whole form at each call and gives null for a name that no tool button bears.
QToolButton *PageToolbar::button(const QString &objectName) const
{
    return m_form->findChild<QToolButton *>(objectName);
}
