/*
 * Builds the ASS style dialogs one after another with sample data and has each one photographed.
 * The style manager and the style editor both start from the "Black" template, and their shots
 * wait until no preview is pending. Each dialog lives in its own block, so it is gone before the
 * next one is made.
 */
#include "assstyledialogs.h"

#include "shots.h"

#include "AssStyles/AssAttrEditDialog.h"
#include "AssStyles/AssStyleEditDialog.h"
#include "AssStyles/AssStyleManagerDialog.h"
#include "AssStyles/NewStyleTemplateDialog.h"
#include "AssStyles/StylePreviewDialog.h"
#include "AssStyles/StyleSettingDialog.h"
#include "AssStyles/StyleTemplateApplyDialog.h"
#include "Styles/AssStyleManager.h"

#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace {

using Shots::settle;

// Adds the "dialog_" prefix and lets the dialog settle before its picture, until done holds if one
// is given. done is captured by reference and is valid only during this call, so the callback must
// not be kept for later.
bool shoot(QWidget *dialog, const QString &folder, const QString &name,
           const std::function<bool()> &done = {})
{
    return Shots::shoot(dialog, folder, QStringLiteral("dialog_") + name, [&done] { Shots::settle(5, done); });
}

} // namespace

bool assStyleDialogs(const QString &folder)
{
    SubCtx::SubtitleData black;
    AssStyleManager::instance()->getStyleTemplate(QStringLiteral("Black"), black);
    // A copy, so that the changes for the style manager leave black as it was for the style editor
    // further down.
    SubCtx::SubtitleData document = black;
    document.type = SubCtx::Srt;
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 576);
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 768);

    // Results are gathered with &=, which does not short-circuit: after a failed shot the
    // remaining dialogs are still tried, and the result stays false.
    bool ok = true;
    {
        AssStyleManagerDialog dialog(document, nullptr);
        // findChild() goes by object name and its result is used unchecked, so renaming
        // tplStyleList in the dialog would crash here. Row 1 is the second entry.
        dialog.findChild<QListWidget *>(QStringLiteral("tplStyleList"))->setCurrentRow(1);
        ok &= shoot(&dialog, folder, QStringLiteral("ass_style_manager"), [&] { return !dialog.previewPending(); });
    }
    {
        // value() returns a copy, so the edits below do not reach black, and it yields a default
        // style if there is no such entry.
        SubCtx::SubtitleStyle style = black.styles.value(1);
        style.attributes.insert(QStringLiteral("Fontname"), QStringLiteral("DejaVu Sans"));
        // ASS colours are written alpha, blue, green, red: 00, 00, E0, FF is an opaque yellow.
        style.attributes.insert(QStringLiteral("PrimaryColour"), QStringLiteral("&H0000E0FF"));
        // 384x288 is half of the 768x576 set on the document above, so the shape is the same 4:3.
        AssStyleEditDialog dialog(style, QSize(384, 288), {}, nullptr);
        ok &= shoot(&dialog, folder, QStringLiteral("ass_style_editor"), [&] { return !dialog.previewPending(); });
    }
    {
        NewStyleTemplateDialog dialog(AssStyleManager::instance()->styleTemplateNames(), nullptr);
        dialog.setStyleTemplateName(QStringLiteral("Black (1)"));
        ok &= shoot(&dialog, folder, QStringLiteral("new_style_template"));
    }
    {
        AssAttrEditDialog dialog({{QStringLiteral("Layer"), 0}, {QStringLiteral("Style"), QStringLiteral("Default")},
                                  {QStringLiteral("MarginL"), 0}, {QStringLiteral("MarginR"), 0},
                                  {QStringLiteral("MarginV"), 0}},
                                 {QStringLiteral("Default"), QStringLiteral("译文字幕"), QStringLiteral("原文字幕")},
                                 nullptr);
        // Override tags for DejaVu Sans at size 20 with bold on, and italic, underline and
        // strikeout off.
        dialog.findChild<QLineEdit *>(QStringLiteral("fontStyleEdit"))
            ->setText(QStringLiteral("{\\fnDejaVu Sans\\fs20\\b1\\i0\\u0\\s0}"));
        ok &= shoot(&dialog, folder, QStringLiteral("ass_attributes"));
    }
    {
        StyleSettingDialog dialog({QStringLiteral("Default"), QStringLiteral("译文字幕"), QStringLiteral("原文字幕")},
                                  {QStringLiteral("Default")}, {QString()},
                                  {QStringLiteral("原文字幕"), QStringLiteral("Sign")}, nullptr);
        ok &= shoot(&dialog, folder, QStringLiteral("style_setting"));
    }
    {
        StylePreviewDialog dialog(nullptr);
        // Both shots use the same name, so the later one takes the place of the earlier, yet a
        // failure of either makes the result false.
        ok &= shoot(&dialog, folder, QStringLiteral("style_preview"));
        // The first render may still be on its way: a second look after it.
        settle();
        ok &= shoot(&dialog, folder, QStringLiteral("style_preview"));
    }
    {
        StyleTemplateApplyDialog dialog(nullptr);
        ok &= shoot(&dialog, folder, QStringLiteral("style_template_apply"));
    }
    return ok;
}
