/*
 * Takes pictures of the settings windows and then of the start-page windows, the latter filled
 * with made-up projects, notices, tasks and messages. A local service answers the requests, so its
 * replies are registered before the window that needs them is built. The request host in the
 * shared settings is swapped for that service and put back at the end. Results are gathered in one
 * flag, so a failed picture does not stop those after it.
 */
#include "settingshots.h"

#include "shots.h"

#include "FakeService.h"
#include "MessagePopup/MessagePopup.h"
#include "ProjectDialog/ProjectDialog.h"
#include "SettingPage/AboutUsDialog.h"
#include "SettingPage/SettingPage.h"
#include "SettingPage/WebDataClearOptionDialog.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Editing/DialogEditPopupWindow.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using Shots::settle;

// Runs the default five turns of the event loop, about 150 ms, before grabbing. Unlike
// Shots::shoot it neither shows nor hides the widget, so the caller shows it first and can take
// several pictures of one open window.
bool save(QWidget *widget, const QString &folder, const QString &name)
{
    settle();
    return Shots::save(widget->grab(), folder, name);
}

// Selects the navigation entry whose whole text equals `text`, then gives the page 15 turns, about
// 450 ms, to fill. Without such an entry it returns false, and the callers' && then skips the
// picture.
bool chooseEntry(StartPageDialog &page, const QString &text)
{
    auto *navigation = page.findChild<QListWidget *>(QStringLiteral("listWidget"));
    const QList<QListWidgetItem *> found = navigation->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    navigation->setCurrentItem(found.first());
    settle(15);
    return true;
}

// Wraps the rows in an object under the key "list", the shape used for the notice, task and
// message replies below.
QJsonObject list(const QJsonArray &items)
{
    return {{"list", items}};
}

} // namespace

bool settingWindows(const QString &folder)
{
    GlobalSettings *settings = GlobalSettings::instance();
    bool ok = true;
    {
        SettingPage page;
        page.resize(1100, 640);
        page.show();
        auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("settingStack"));
        auto *sections = page.findChild<QListWidget *>(QStringLiteral("classifiedList"));
        // Indexed by section row, so the order must match the pages of the stack, with a name for
        // each page.
        const char *names[] = {"version", "path", "player", "subtitle_edit", "shortcuts", "about"};
        for (int index = 0; index < stack->count(); ++index) {
            sections->setCurrentRow(index);
            if (index == 4) {
                auto *tree = page.findChild<QTreeWidget *>(QStringLiteral("shortcutsTree"));
                // Indexes count from zero: this is the 24th child of the second top-level item,
                // made current before the picture is taken.
                tree->setCurrentItem(tree->topLevelItem(1)->child(23));
            }
            ok &= save(&page, folder, QStringLiteral("settings_") + QLatin1String(names[index]));
        }
    }
    {
        WebDataClearOptionDialog dialog;
        dialog.show();
        ok &= save(&dialog, folder, QStringLiteral("settings_web_data_clear"));
    }
    {
        AboutUsDialog dialog;
        dialog.show();
        ok &= save(&dialog, folder, QStringLiteral("settings_about_popup"));
    }

    FakeService service;
    if (!service.listen())
        return false;
    // Kept for the last step. A failed listen() returns before the setting is touched, so nothing
    // needs undoing there.
    const QString requestHost = settings->setting(GlobalSettings::RequestHost);
    settings->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    QTemporaryDir dir;
    // Declared after the temporary directory and therefore destroyed before it, so the database
    // object is gone when the directory is removed. It also outlives the dialog below, which is
    // handed its address.
    LocalStorage storage;
    storage.open(dir.filePath(QStringLiteral("local.db")));
    const QStringList projectNames = {QString::fromUtf8("纪录片《河流》第一集"), QStringLiteral("Interview raw cut"),
                                      QString::fromUtf8("发布会 字幕校对"), QStringLiteral("Short film (final)")};
    for (int i = 0; i < projectNames.size(); ++i) {
        LocalStorage::OfflineProject project;
        project.name = projectNames.at(i);
        // Gives the projects different ages: 7 hours for the first, then 14, 21 and 28.
        project.last_modified_time = QDateTime::currentDateTime().addSecs(-3600 * (i + 1) * 7);
        storage.addOfflineProject(project);
    }
    {
        ProjectDialog dialog(-1, nullptr, &storage);
        dialog.show();
        ok &= save(&dialog, folder, QStringLiteral("start_project_list"));
    }
    {
        service.setRouteReply(QStringLiteral("/mainpage/queryNotice"), 200,
                              list({QJsonObject{{"title", QString::fromUtf8("系统维护通知：周六凌晨两点至四点")}, {"actionType", 1}},
                                    QJsonObject{{"title", QString::fromUtf8("新版字幕样式模板上线")}, {"actionType", 2}}}));
        service.setRouteReply(QStringLiteral("/pc/queryMineTaskList"), 200,
                              list({QJsonObject{{"title", QString::fromUtf8("纪录片《河流》中英双语")}, {"taskId", 15}, {"transType", 2}},
                                    QJsonObject{{"title", QString::fromUtf8("产品说明书翻译")}, {"taskId", 16}, {"transType", 1}}}));
        // This one route answers with a server error, while the two above return rows.
        service.setFault(QStringLiteral("/mainpage/queryTechInfo"), FakeFault::ServerError);
        StartPageDialog page;
        page.show();
        ok &= save(&page, folder, QStringLiteral("start_welcome"));
        page.setToTutorial();
        // With the five turns inside save(), the tutorials get about 600 ms before the picture.
        settle(15);
        ok &= save(&page, folder, QStringLiteral("start_tutorials"));
        // The text is translated through the page's own tr(), so the exact match can also work
        // when the interface is not in English.
        ok &= chooseEntry(page, page.tr("Notice")) && save(&page, folder, QStringLiteral("start_notices"));
        // The login state lives in the shared settings, so it is set before the task list is
        // chosen and cleared again after its picture.
        settings->setLoginState();
        page.login(QStringLiteral("Ann"));
        ok &= chooseEntry(page, page.tr("Task")) && save(&page, folder, QStringLiteral("start_tasks"));
        settings->setLogoutState();
    }
    {
        QJsonArray messages;
        for (const char *title : {"您的任务《河流》已分配新成员", "订单 A1024 已完成", "账户认证已通过"})
            messages.append(QJsonObject{{"title", QString::fromUtf8(title)}, {"forward", "/member/cert"}});
        service.setRouteReply(QStringLiteral("/pc/queryMsgDetail"), 200, list(messages));
        MessagePopup popup;
        popup.setFixedSize(360, 425);
        popup.popup(QPoint(400, 40));
        settle(15);
        ok &= save(&popup, folder, QStringLiteral("start_message_popup"));
        popup.close();
    }
    {
        DialogEditPopupWindow popup;
        popup.setDialogText(1, QString::fromUtf8("我一直等你到末班车。\nI waited for you until the last train."));
        popup.show();
        ok &= save(&popup, folder, QStringLiteral("settings_line_popup"));
    }
    settings->setSetting(GlobalSettings::RequestHost, requestHost);
    return ok;
}
