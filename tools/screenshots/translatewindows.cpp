/*
 * Starts a fake service inside the program, points the global settings at it and pictures the
 * translation and term dialogs, then the work area, against its canned replies. The dialogs share
 * one subtitle page as parent, logged in and loaded with 40 lines. Settings and replies have to be
 * in place before the page and the dialogs are built, so that requests made during construction
 * are already answered locally. At the end the page is logged out and the saved request host is
 * put back.
 */
#include "translatewindows.h"

#include "shots.h"

#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/LanguageTools/ChineseConversionDialog.h"
#include "SubtitleEditPage/Online/PrepareAITransDialog.h"
#include "SubtitleEditPage/LanguageTools/TranslateBatchDialog.h"
#include "Network/WebBridge.h"
#include "SubtitleEditPage/LanguageTools/PageCloudTermBases.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "TermBase/ConflictTermsDialog.h"
#include "TermBase/TermBasesDialog.h"
#include "TermBase/TermConflictProcessDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>

namespace {

using Shots::wait;

// Adds the "translate_" prefix and hands the delay to Shots::shoot() as a callback. waitMs is
// captured by value, so the callback does not depend on this function's parameter.
bool shoot(QWidget *widget, const QString &folder, const QString &name, int waitMs = 300)
{
    return Shots::shoot(widget, folder, QStringLiteral("translate_") + name, [waitMs] { Shots::wait(waitMs); });
}

// Builds one term in the JSON shape the fake service hands out. The texts go through fromUtf8()
// because the translations are Chinese and arrive as plain char pointers.
QJsonObject term(int id, const char *original, const char *translation)
{
    return {{"termId", id}, {"originalText", QString::fromUtf8(original)},
            {"translateText", QString::fromUtf8(translation)}, {"status", 1}, {"statusStr", QString::fromUtf8("已审核")}};
}

} // namespace

bool translateWindows(const QString &folder)
{
    FakeService service;
    // Listening comes before the settings are touched, so an early return leaves them as they
    // were.
    if (!service.listen())
        return false;
    GlobalSettings *settings = GlobalSettings::instance();
    // Kept so that it can be put back at the end; the settings object is shared by the whole
    // process and outlives this function.
    const QString requestHost = settings->setting(GlobalSettings::RequestHost);
    settings->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    settings->setSetting(GlobalSettings::MainHost, service.baseUrl());
    service.setRouteReply(QStringLiteral("/pc/queryChineseList"), 200,
                          QJsonObject{{"1", QString::fromUtf8("繁体转简体")}, {"2", QString::fromUtf8("简体转繁体")}});
    service.setRouteReply(QStringLiteral("/pc/queryLanguageCode"), 200,
                          QJsonArray{QJsonObject{{"key", "en-US"}, {"value", QString::fromUtf8("美式英语")}},
                                     QJsonObject{{"key", "en-GB"}, {"value", QString::fromUtf8("英式英语")}}});
    service.addTermBase(5, QString::fromUtf8("法律术语"), "en", "cn", 1766800000000);
    service.addTermBase(7, QString::fromUtf8("医学"), "en", "cn", 1766700000000);
    service.addTermBase(9, QString::fromUtf8("动漫人名"), "jp", "cn", 1766600000000);
    // Base 5 gets three terms and base 7 one, while base 9 stays empty. The conflicts further down
    // are built against "court" and "diagnosis" from here.
    service.addServiceTerm(5, term(501, "court", "法院"));
    service.addServiceTerm(5, term(502, "verdict", "判决"));
    service.addServiceTerm(5, term(503, "plaintiff", "原告"));
    service.addServiceTerm(7, term(701, "diagnosis", "诊断"));

    bool ok = true;
    SubtitleEditPage page;
    page.resize(1500, 900);
    // Logged in as the service's login page reports it, so that the page's
    // header names the user as it does in the program.
    settings->webBridge()->notify(
        QStringLiteral(R"({"action":"loginSuccess","data":{"nickname":"Alice","mid":42,"mRole":0,"pic":"%1"}})")
            .arg(service.baseUrl() + QStringLiteral("/face.png")));
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    for (int i = 0; i < 40; ++i) {
        SubCtx::SubtitleDialog line;
        // Lines start 2000 apart and last 1800, which leaves a gap of 200: the third line (i = 2)
        // runs from 4000 to 5800 and the fourth starts at 6000.
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.text.original = QStringLiteral("Line %1 of the night train").arg(i + 1);
        // The first 12 lines carry a translation and the other 28 an empty one, so the table holds
        // both kinds.
        line.text.translation = i < 12 ? QString::fromUtf8("夜行列车的第 %1 行").arg(i + 1) : QString();
        data.dialogs << line;
    }
    page.table()->loadSubtitle(data);
    {
        TranslateBatchDialog dialog(page.table(), -1, &page);
        // The bar is set by hand, without a translation being run: 17 of 40 lines is about 42
        // percent. 40 matches the number of lines loaded above.
        dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->setRange(0, 40);
        dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->setValue(17);
        ok &= shoot(&dialog, folder, QStringLiteral("batch"));
    }
    {
        ChineseConversionDialog dialog(&page);
        // Gives the event loop time to deliver replies to the new dialog before rows are handed to
        // it.
        wait(300);
        dialog.setRows({0, 1, 2, 3});
        dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->setValue(2);
        ok &= shoot(&dialog, folder, QStringLiteral("chinese_conversion"));
    }
    {
        PrepareAITransDialog dialog(QStringLiteral("/home/user/Videos/night_train.part1.mp4"), &page);
        ok &= shoot(&dialog, folder, QStringLiteral("ai_task"));
    }
    {
        TermBasesDialog dialog(&page);
        wait(300);
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("termBasesTable"));
        // The table may still be empty if the reply has not come in; item(0, 0) would then be
        // null.
        if (table->rowCount() > 0)
            table->item(0, 0)->setCheckState(Qt::Checked);
        ok &= shoot(&dialog, folder, QStringLiteral("term_bases_chooser"));
    }
    {
        ConflictTermsDialog dialog(&page);
        // A conflict here is the same original with another translation: base 5 holds "court" as
        // 法院 and this term says 法庭. The second does the same to "diagnosis" in base 7, with 诊断结果
        // against 诊断.
        TBCtx::Term one;
        one.original = QStringLiteral("court");
        one.translation = QString::fromUtf8("法庭");
        dialog.appendTerm(5, QString::fromUtf8("法律术语"), one);
        one.original = QStringLiteral("diagnosis");
        one.translation = QString::fromUtf8("诊断结果");
        dialog.appendTerm(7, QString::fromUtf8("医学"), one);
        ok &= shoot(&dialog, folder, QStringLiteral("conflict_terms"));
    }
    {
        TermConflictProcessDialog dialog(&page);
        // load() comes first and is given 1.5 seconds before the term is set, so that the term
        // meets content that has had time to load.
        dialog.load();
        wait(1500);
        TBCtx::Term conflict;
        // The apostrophe and the straight and curly double quotes are the kind of characters that
        // break a text passed on without escaping, so the picture shows whether they come through.
        conflict.original = QStringLiteral("court's \"ruling\"");
        conflict.translation = QString::fromUtf8("法院的“裁决”");
        dialog.setTerm(5, conflict);
        ok &= shoot(&dialog, folder, QStringLiteral("conflict_page"), 800);
    }
    {
        PageCloudTermBases *cloud = page.cloudTermBases();
        QJsonArray reply;
        for (int id : {5, 7}) {
            // The same header serves as the card and as the "termBase" part of the reply, so the
            // base id of the terms agrees with that of the card they belong to.
            const QJsonObject header{{"baseId", id},
                                     {"tname", id == 5 ? QString::fromUtf8("法律术语") : QString::fromUtf8("医学")},
                                     {"sourceLang", "en"},
                                     {"targetLang", "cn"},
                                     {"lastModifyTimeNum", 1766800000000.0}};
            cloud->addCloudTermBase(header);
            reply.append(QJsonObject{{"termBase", header}, {"terms", service.serviceTerms(id)}});
        }
        // Called after the loop, once both cards exist for the terms to be filled into.
        cloud->updateTermsForCloudTermBases(reply);
        // Clicking a checked button would switch it off again, so it is clicked only when
        // unchecked, and skipped when the page has no such button.
        auto *smartBase = page.findChild<QAbstractButton *>(QStringLiteral("smartBaseButton"));
        if (smartBase && !smartBase->isChecked())
            smartBase->click();
        page.findChild<QListWidget *>(QStringLiteral("termBaseList"))->setCurrentRow(0);
        ok &= shoot(&page, folder, QStringLiteral("work_area_cloud"), 600);
    }
    // Logging out comes before the host is put back, so that a request it might cause still goes
    // to the fake service.
    page.loginState()->onLogoutNotify();
    settings->setSetting(GlobalSettings::RequestHost, requestHost);
    return ok;
}
