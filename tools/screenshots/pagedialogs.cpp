/*
 * Builds the editing page's dialogs one by one with sample values and takes a picture of each,
 * some of them in several states. Most need nothing but their own setters; the row-spacing dialog
 * works on the model of a real table, which is therefore filled first and outlives all the
 * dialogs. Failures are collected in one flag, so every dialog gets its turn.
 */
#include "pagedialogs.h"

#include "shots.h"

#include "SubtitleEditPage/Editing/ExtendTimeDialog.h"
#include "SubtitleEditPage/Editing/FindReplaceDialog.h"
#include "SubtitleEditPage/Editing/InsertMultiLinesDialog.h"
#include "SubtitleEditPage/Editing/OffsetTimeDialog.h"
#include "SubtitleEditPage/Player/PlayerControlDialog.h"
#include "SubtitleEditPage/Editing/PrependAppendDialog.h"
#include "SubtitleEditPage/AssTools/RowSpacingAdjustDialog.h"
#include "SubtitleEditPage/Editing/SplitSubtitleDialog.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {

using Shots::line;

// Hides the imported name inside this file and adds the common prefix: "find" is passed on as
// "dialog_find".
bool shoot(QWidget *dialog, const QString &folder, const QString &name)
{
    return Shots::shoot(dialog, folder, QStringLiteral("dialog_") + name);
}

} // namespace

bool pageDialogs(const QString &folder)
{
    // The page's table, as the row-spacing dialog previews it.
    SubtitleTableView table;
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    // The times give the row-spacing dialog different cases: a gap of 40 between the first two
    // lines, an overlap of 200 between the second and third (4500 against 4300), and a gap of 2000
    // before the last.
    document.dialogs = {line(1000, 2960, "Where were you last night?", "你昨晚去哪儿了？"),
                        line(3000, 4500, "I waited for you until the last train.", "我一直等你到末班车。"),
                        line(4300, 6000, "You know I can't tell you that.", "你知道我不能告诉你。"),
                        line(8000, 9000, "Then tell me something else.", "那就告诉我别的。")};
    table.loadSubtitle(document);

    bool ok = true;
    {
        OffsetTimeDialog dialog(83450);
        ok &= shoot(&dialog, folder, QStringLiteral("offset_time"));
    }
    {
        ExtendTimeDialog dialog(0);
        ok &= shoot(&dialog, folder, QStringLiteral("extend_time"));
    }
    {
        InsertMultiLinesDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("insert_multi_lines"));
    }
    {
        SplitSubtitleDialog dialog;
        dialog.setSubtitleText({QString::fromUtf8("我一直等你\n到末班车。"),
                                QStringLiteral("I waited for you\nuntil the last train.")});
        ok &= shoot(&dialog, folder, QStringLiteral("split_subtitle"));
        // With the first text empty only the second is left to split, which is the single-language
        // state of the same dialog.
        dialog.setSubtitleText({QString(), QStringLiteral("Nobody crosses it after dark.")});
        ok &= shoot(&dialog, folder, QStringLiteral("split_subtitle_single"));
    }
    {
        PrependAppendDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("prepend_append"));
    }
    {
        PlayerControlDialog dialog;
        // Looked up in the page's translation context so that the wording matches the page. Each
        // arg() fills the lowest marker left, so the first track reads "Audio track 1: aac".
        const QString track = QCoreApplication::translate("SubtitleEditPage", "Audio track %1: %2");
        dialog.loadAudioTracks({{track.arg(1).arg(QStringLiteral("aac")), 1}, {track.arg(2).arg(QStringLiteral("ac3")), 2}});
        ok &= shoot(&dialog, folder, QStringLiteral("player_control"));
    }
    {
        RowSpacingAdjustDialog dialog(table.subtitleModel());
        ok &= shoot(&dialog, folder, QStringLiteral("row_spacing"));
    }
    {
        // The three pictures share one dialog, and its state builds up: the find text, then the
        // replace tab with its two fields, then the list of pairs. Their order therefore matters.
        FindReplaceDialog dialog;
        dialog.setFindContent(QStringLiteral("train"));
        ok &= shoot(&dialog, folder, QStringLiteral("find"));
        dialog.switchTab(FindReplaceDialog::ReplaceTab);
        dialog.setReplaceFrom(QStringLiteral("train"));
        dialog.setReplaceTo(QStringLiteral("bus"));
        ok &= shoot(&dialog, folder, QStringLiteral("replace"));
        dialog.addReplacePair(QStringLiteral("train"), QStringLiteral("bus"));
        dialog.addReplacePair(QStringLiteral("river"), QString());
        // Found by object name, so a rename in the dialog has to be repeated here.
        dialog.findChild<QCheckBox *>(QStringLiteral("useReplaceBatchCheck"))->setChecked(true);
        ok &= shoot(&dialog, folder, QStringLiteral("replace_batch"));
    }
    return ok;
}
