/*
 * Fills subtitle tables with lines that contain deliberate mistakes and photographs the quality
 * check windows working on them. The error window runs its checks once and is shot on two tabs,
 * and the reverse check uses the same table. The consistency window gets a second table with
 * repeated lines, while the custom contents and highlighted words windows are given their entries
 * directly.
 */
#include "checkdialogs.h"

#include "shots.h"

#include "Check/QualityCheckTable.h"
#include "Core/GlobalSettings.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "QualityCheck/ConsistencyCheckDialog.h"
#include "QualityCheck/CustomContentsDialog.h"
#include "QualityCheck/WordsHighlightDialog.h"
#include "QualityCheck/SubtitleReverseCheckDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

using Shots::line;

bool shoot(QWidget *dialog, const QString &folder, const QString &name)
{
    return Shots::shoot(dialog, folder, QStringLiteral("checks_") + name);
}

} // namespace

bool checkDialogs(const QString &folder)
{
    // Resets a program-wide setting and does not restore it, so whatever runs afterwards sees the
    // default translation too.
    GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
    SubtitleTableView table;
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    // The second line starts at 2500, before the first ends at 2960, and has no length. The third
    // lasts 6700 and has its Chinese and English the other way round from the first two.
    document.dialogs = {line(1000, 2960, "Where were you last night?", "你昨晚去哪儿了？"),
                        line(2500, 2500, "I was at home.", "我在家。"),
                        line(3100, 9800, "我们明天见", "See you tomorrow"),
                        line(10000, 10400, "OK.", "字幕")};
    table.loadSubtitle(document);

    bool ok = true;
    // With the editing page as parent, as the page makes it: the page's
    // style sheet is then among the window's.
    SubtitleEditPage page;
    // The page is declared first, so checks is destroyed before it and leaves its list of
    // children. The page therefore never deletes an object that lives on the stack.
    CheckErrorDialog checks(&page);
    checks.setSubtitleModel(table.subtitleModel());
    // The loop only switches checks on. Those enabled by default stay enabled, and the other
    // settings keep their default values.
    QualityCheckTable::Settings settings = QualityCheckTable::defaults();
    for (const char *key : {"TimeOverlapped", "ZeroDuration", "DurationGreater", "TranslationEmpty",
                            "TranslationContainChPunc", "TextMisplaced"})
        settings.enabled[QualityCheckTable::indexOfKey(QLatin1String(key))] = true;
    checks.setSettings(settings);
    // Made before runChecks() so that the spy is listening when the checks start.
    QSignalSpy finished(&checks, &CheckErrorDialog::checksFinished);
    checks.runChecks();
    // Runs the event loop until checksFinished arrives, for at most 5000 ms.
    finished.wait(5000);
    checks.switchTab(0);
    ok &= shoot(&checks, folder, QStringLiteral("timeline"));
    checks.switchTab(1);
    ok &= shoot(&checks, folder, QStringLiteral("text"));

    CustomContentsDialog contents;
    contents.setContents({QStringLiteral("——"), QStringLiteral("..."), QStringLiteral("TODO")});
    ok &= shoot(&contents, folder, QStringLiteral("contents"));

    SubtitleReverseCheckDialog reverse(table.subtitleModel());
    ok &= shoot(&reverse, folder, QStringLiteral("reverse"));

    SubtitleTableView repeated;
    // Two sentences appear twice with different translations: "Thank you." in the first and third
    // lines, "Let's go." in the second and fourth. That gives the consistency check something to
    // find.
    document.dialogs = {line(1000, 2000, "Thank you.", "谢谢。"), line(3000, 4000, "Let's go.", "走吧。"),
                        line(5000, 6000, "Thank you.", "多谢。"), line(7000, 8000, "Let's go.", "我们走。")};
    repeated.loadSubtitle(document);
    ConsistencyCheckDialog consistency(repeated.subtitleModel());
    consistency.show();
    consistency.findChild<QPushButton *>(QStringLiteral("checkButton"))->click();
    ok &= shoot(&consistency, folder, QStringLiteral("consistency"));

    WordsHighlightDialog words;
    // The words include Chinese, hence fromUtf8() here, where the ASCII keys above could use
    // QLatin1String.
    for (const char *word : {"Thank you", "谢谢", "走"})
        words.addWord(QString::fromUtf8(word));
    ok &= shoot(&words, folder, QStringLiteral("words"));
    return ok;
}
