/*
 * Holds the fixed table of shortcut operations and converts their key lists between the stored and
 * the shown form. allGroups hands out the whole table, while presentGroups builds a reduced copy
 * by checking each entry against PageActionTable. Both text conversions split a list at ";",
 * convert the parts one by one and join them again, so a part keeps its position. findConflict
 * reads the current settings through the same conversion to native text, which means the sequence
 * it is asked about has to be in shown form as well.
 */
#include "SettingPage/ShortcutGroups.h"

#include "SubtitleEditPage/Shell/PageActionTable.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace ShortcutGroups {

namespace {

using K = GlobalSettings;

// QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it as it is, so
// whoever shows a title or label must translate it at run time. The literals are the lookup keys
// of the translations: respelling one, even by a space or a capital, loses its translated text.
// The order within a group also decides which entry findConflict meets first.
const QVector<Group> kGroups = {
    {QT_TRANSLATE_NOOP("SettingPage", "SubtitleFile"),
     {
         {K::SaveSubtitle, QT_TRANSLATE_NOOP("SettingPage", "SaveSubtitle")},
         {K::OpenSubtitle, QT_TRANSLATE_NOOP("SettingPage", "OpenSubtitle")},
         {K::CloseSubtitle, QT_TRANSLATE_NOOP("SettingPage", "CloseSubtitle")},
         {K::ExportSubtitle, QT_TRANSLATE_NOOP("SettingPage", "ExportSubtitle")},
         {K::ExportMultiSubtitle, QT_TRANSLATE_NOOP("SettingPage", "ExportMultiSubtitle")},
         {K::AppendSubtitle, QT_TRANSLATE_NOOP("SettingPage", "AppendSubtitle")},
     }},
    {QT_TRANSLATE_NOOP("SettingPage", "SubtitleEdit"),
     {
         {K::NewBefore, QT_TRANSLATE_NOOP("SettingPage", "NewBefore")},
         {K::NewAfter, QT_TRANSLATE_NOOP("SettingPage", "NewAfter")},
         {K::NewAfterWithVideoTime, QT_TRANSLATE_NOOP("SettingPage", "NewAfterWithVideoTime")},
         {K::InsertMultiLines, QT_TRANSLATE_NOOP("SettingPage", "InsertMultiLines")},
         {K::MergeDialogs, QT_TRANSLATE_NOOP("SettingPage", "MergeDialogs")},
         {K::MergeDialogsMultiLine, QT_TRANSLATE_NOOP("SettingPage", "Merge dialogs multi line")},
         {K::MergeIdentical, QT_TRANSLATE_NOOP("SettingPage", "Merge identical")},
         {K::MergeWithPrevDialog, QT_TRANSLATE_NOOP("SettingPage", "MergeWithPrevDialog")},
         {K::MergeWidthNextDialog, QT_TRANSLATE_NOOP("SettingPage", "MergeWidthNextDialog")},
         {K::FocusTranslationEdit, QT_TRANSLATE_NOOP("SettingPage", "FocusTranslationEdit")},
         {K::FocusOriginalEdit, QT_TRANSLATE_NOOP("SettingPage", "FocusOriginalEdit")},
         {K::FocusSubtitleTable, QT_TRANSLATE_NOOP("SettingPage", "FocusSubtitleTable")},
         {K::FillStartTime, QT_TRANSLATE_NOOP("SettingPage", "Fill start time")},
         {K::FillEndTime, QT_TRANSLATE_NOOP("SettingPage", "Fill end time")},
         {K::AlignNextDialog, QT_TRANSLATE_NOOP("SettingPage", "Align next dialog")},
         {K::SplitSubtitle, QT_TRANSLATE_NOOP("SettingPage", "SplitSubtitle")},
         {K::AlignCurrent, QT_TRANSLATE_NOOP("SettingPage", "AlignCurrent")},
         {K::AlignAfter, QT_TRANSLATE_NOOP("SettingPage", "AlignAfter")},
         {K::AlignAll, QT_TRANSLATE_NOOP("SettingPage", "AlignAll")},
         {K::AlignBetween, QT_TRANSLATE_NOOP("SettingPage", "AlignBetween")},
         {K::MoveTime, QT_TRANSLATE_NOOP("SettingPage", "MoveTime")},
         {K::ExtendTime, QT_TRANSLATE_NOOP("SettingPage", "ExtendTime")},
         {K::SwapLines, QT_TRANSLATE_NOOP("SettingPage", "SwapLines")},
         {K::Tag, QT_TRANSLATE_NOOP("SettingPage", "Tag")},
         {K::CancelTag, QT_TRANSLATE_NOOP("SettingPage", "CancelTag")},
         {K::NextTag, QT_TRANSLATE_NOOP("SettingPage", "NextTag")},
         {K::LastTag, QT_TRANSLATE_NOOP("SettingPage", "LastTag")},
         {K::PrevDialog, QT_TRANSLATE_NOOP("SettingPage", "PrevDialog")},
         {K::NextDialog, QT_TRANSLATE_NOOP("SettingPage", "NextDialog")},
         {K::ClearTime, QT_TRANSLATE_NOOP("SettingPage", "ClearTime")},
         {K::ClearContent, QT_TRANSLATE_NOOP("SettingPage", "ClearContent")},
         {K::ClearOriginal, QT_TRANSLATE_NOOP("SettingPage", "Clear original")},
         {K::ClearTranslation, QT_TRANSLATE_NOOP("SettingPage", "Clear translation")},
         {K::ClearAssCode, QT_TRANSLATE_NOOP("SettingPage", "Clear ass code")},
         {K::Find, QT_TRANSLATE_NOOP("SettingPage", "Find")},
         {K::FindNext, QT_TRANSLATE_NOOP("SettingPage", "FindNext")},
         {K::Replace, QT_TRANSLATE_NOOP("SettingPage", "Replace")},
         {K::LocateDialog, QT_TRANSLATE_NOOP("SettingPage", "Locate dialog")},
         {K::LocateDialoyByIndex, QT_TRANSLATE_NOOP("SettingPage", "Locate dialog by index")},
         {K::Redo, QT_TRANSLATE_NOOP("SettingPage", "Redo")},
         {K::Undo, QT_TRANSLATE_NOOP("SettingPage", "Undo")},
         {K::Delete, QT_TRANSLATE_NOOP("SettingPage", "Delete")},
         {K::PrependAppend, QT_TRANSLATE_NOOP("SettingPage", "Prepend append")},
         {K::AssStyleApply, QT_TRANSLATE_NOOP("SettingPage", "Ass style apply")},
     }},
    {QT_TRANSLATE_NOOP("SettingPage", "VideoPlay"),
     {
         {K::OpenVideo, QT_TRANSLATE_NOOP("SettingPage", "OpenVideo")},
         {K::PlayPause, QT_TRANSLATE_NOOP("SettingPage", "Play/Pause")},
         {K::PlayRange, QT_TRANSLATE_NOOP("SettingPage", "PlayRange")},
         {K::StopVideo, QT_TRANSLATE_NOOP("SettingPage", "StopVideo")},
         {K::ForwardOneSecond, QT_TRANSLATE_NOOP("SettingPage", "ForwardOneSecond")},
         {K::ForwardThreeSecond, QT_TRANSLATE_NOOP("SettingPage", "ForwardThreeSecond")},
         {K::BackwardOneSecond, QT_TRANSLATE_NOOP("SettingPage", "BackwardOneSecond")},
         {K::BackwardThreeSecond, QT_TRANSLATE_NOOP("SettingPage", "BackwardThreeSecond")},
         {K::GotoSubtitleStartTime, QT_TRANSLATE_NOOP("SettingPage", "GotoSubtitleStartTime")},
         {K::GotoSubtitleEndTime, QT_TRANSLATE_NOOP("SettingPage", "GotoSubtitleEndTime")},
         {K::PlaySubtitleTime, QT_TRANSLATE_NOOP("SettingPage", "PlaySubtitleTime")},
         {K::StopSubtitleTime, QT_TRANSLATE_NOOP("SettingPage", "StopSubtitleTime")},
         {K::ForwardOneFrame, QT_TRANSLATE_NOOP("SettingPage", "ForwardOneFrame")},
         {K::BackwardOneFrame, QT_TRANSLATE_NOOP("SettingPage", "BackwardOneFrame")},
         {K::ForwardFrames, QT_TRANSLATE_NOOP("SettingPage", "ForwardFrames")},
         {K::BackwardFrames, QT_TRANSLATE_NOOP("SettingPage", "BackwardFrames")},
         {K::ForwardOneKeyFrame, QT_TRANSLATE_NOOP("SettingPage", "ForwardOneKeyFrame")},
         {K::BackwardOneKeyFrame, QT_TRANSLATE_NOOP("SettingPage", "BackwardOneKeyFrame")},
         {K::IncSpeed10, QT_TRANSLATE_NOOP("SettingPage", "IncSpeed10")},
         {K::DecSpeed10, QT_TRANSLATE_NOOP("SettingPage", "DecSpeed10")},
         {K::PlayerDoubleSpeed, QT_TRANSLATE_NOOP("SettingPage", "DoubleSpeed")},
         {K::PlayerHalveSpeed, QT_TRANSLATE_NOOP("SettingPage", "HalveSpeed")},
         {K::PlayerNormalSpeed, QT_TRANSLATE_NOOP("SettingPage", "NormalSpeed")},
         {K::VolumeUp, QT_TRANSLATE_NOOP("SettingPage", "VolumeUp")},
         {K::VolumeDown, QT_TRANSLATE_NOOP("SettingPage", "VolumeDown")},
     }},
    {QT_TRANSLATE_NOOP("SettingPage", "ToolOption"),
     {
         {K::CCProcess, QT_TRANSLATE_NOOP("SettingPage", "CCProcess")},
         {K::SortByStartTime, QT_TRANSLATE_NOOP("SettingPage", "SortByStartTime")},
         {K::SortByEndTime, QT_TRANSLATE_NOOP("SettingPage", "SortByEndTime")},
         {K::SortByContent, QT_TRANSLATE_NOOP("SettingPage", "SortByContent")},
         {K::AssEffectEdit, QT_TRANSLATE_NOOP("SettingPage", "Ass effect edit")},
         {K::TimeLineCheckError, QT_TRANSLATE_NOOP("SettingPage", "Timeline check")},
         {K::ContentCheckError, QT_TRANSLATE_NOOP("SettingPage", "Content check")},
     }},
};

// "Shift+" or "Ctrl+Alt+": a capture of modifier keys alone. The toolkit
// writes such a sequence but reads it back as nothing, so it is kept as text.
bool isModifiersOnly(const QString &part)
{
    // The anchors demand that the whole part consists of modifiers, each with its plus sign:
    // "Ctrl+Alt+" matches, "Ctrl+S" does not, and neither does an empty part. Being static, the
    // pattern is built once and not for each part converted.
    static const QRegularExpression modifiers(QStringLiteral("^((Ctrl|Shift|Alt|Meta)\\+)+$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return modifiers.match(part).hasMatch();
}

// Takes a single sequence, not a joined list. An empty part goes through QKeySequence and comes
// out empty, so an empty position in a list stays empty.
QString convertPart(const QString &part, QKeySequence::SequenceFormat from, QKeySequence::SequenceFormat to)
{
    if (isModifiersOnly(part))
        return part;
    return QKeySequence::fromString(part, from).toString(to);
}

QStringList splitKeepingEmpty(const QString &text)
{
    // "Ctrl+S;;F5" gives three parts, the middle one empty, and joining them restores the same
    // text. An empty string gives one empty part, not an empty list.
    return text.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace

// The table lives as long as the program, so pointers to its entries stay valid, unlike those into
// a vector that presentGroups returned.
const QVector<Group> &allGroups()
{
    return kGroups;
}

QVector<Group> presentGroups()
{
    // Collecting the keys first makes each test below a hash lookup; a key with several command
    // rows counts once.
    QSet<int> present;
    for (const PageActionTable::Row &row : PageActionTable::allRows())
        present.insert(row.key);
    QVector<Group> groups;
    for (const Group &group : kGroups) {
        Group kept{group.title, {}};
        for (const Entry &entry : group.entries)
            if (present.contains(entry.key))
                kept.entries.append(entry);
        // A group is appended even when none of its entries was kept, so the result has as many
        // groups as the table, in the same order.
        groups.append(kept);
    }
    return groups;
}

QString toNativeShortcutText(const QString &portable)
{
    static const QRegularExpression keypad(QStringLiteral("Num\\+"), QRegularExpression::CaseInsensitiveOption);
    QStringList parts = splitKeepingEmpty(portable);
    for (QString &part : parts) {
        // Goes before the conversion and removes the text wherever it stands in the part:
        // "Ctrl+Num+5" becomes "Ctrl+5". This cannot be undone, as toPortableShortcutText has no
        // sign left of the keypad: shown text converted back names the main key.
        part.remove(keypad);
        part = convertPart(part, QKeySequence::PortableText, QKeySequence::NativeText);
    }
    return parts.join(QLatin1Char(';'));
}

// The number of parts and their order are kept, so a position in the shown list is the same
// position in the stored one.
QString toPortableShortcutText(const QString &native)
{
    QStringList parts = splitKeepingEmpty(native);
    for (QString &part : parts)
        part = convertPart(part, QKeySequence::NativeText, QKeySequence::PortableText);
    return parts.join(QLatin1Char(';'));
}

// The result points into `groups`, so that vector must outlive it and stay unmodified; with a
// temporary from presentGroups passed straight in, the pointer would dangle after the call.
const Entry *findConflict(const QVector<Group> &groups, const QString &shownSequence)
{
    const Entry *hit = nullptr;
    GlobalSettings *settings = GlobalSettings::instance();
    for (const Group &group : groups) {
        for (const Entry &entry : group.entries) {
            // Compares whole parts and respects case: with "Ctrl+S;F5" stored, "F5" hits and
            // "Ctrl" does not. An empty `shownSequence` hits an entry that has an empty part,
            // which includes one with no shortcut at all.
            if (splitKeepingEmpty(toNativeShortcutText(settings->setting(entry.key))).contains(shownSequence)) {
                hit = &entry;
                // Leaves only the entries of this group; the outer loop goes on. If the first and
                // the third group both hold the sequence, `hit` is set in the first and
                // overwritten in the third.
                break;
            }
        }
    }
    return hit;
}

} // namespace ShortcutGroups
