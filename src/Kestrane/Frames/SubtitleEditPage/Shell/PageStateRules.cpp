/*
 * Turns a PageState into the enabled, visible and read-only states of the page's controls by
 * walking one table of rules. apply looks up each control by object name, evaluates its rule and
 * sets the result, then handles the two text editors' sides and the cloud button's text, which the
 * table doesn't cover. ruleFor answers from the same table without touching a widget. The state
 * isn't kept between calls, so a change shows only when apply is called again with a fresh one.
 */
#include "PageStateRules.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// One aspect of one control. A control with two aspects has two rows: completeTransButton is
// visible by one rule and enabled by another.
struct Rule
{
    const char *objectName;
    PageStateRules::Aspect aspect;
    // A plain function pointer, so a lambda in the table can't capture; a rule can depend on
    // nothing but the state passed to it, which lets ruleFor work without a page.
    bool (*holds)(const PageState &);
};

bool editable(const PageState &s) { return s.isEditable; }
// For the ReadOnly rows, where true means locked; using `editable` there would invert the text
// fields.
bool notEditable(const PageState &s) { return !s.isEditable; }
bool online(const PageState &s) { return s.isOnlineProject; }
// Means "no cloud task", not "a local project is open": it also holds with no project at all, so
// openSubtitleToolButton is enabled then. isOfflineProject would be false in that case.
bool offline(const PageState &s) { return !s.isOnlineProject; }
bool video(const PageState &s) { return s.hasVideo; }

// Every control whose state follows the page state, with its rule. The
// editing buttons follow "editable" so that a cloud task shown in a version
// other than its current one cannot be changed.
const Rule kRules[] = {
    {"cloudInfoToolButton", PageStateRules::Enabled,
     [](const PageState &s) { return s.hasLogin && (s.isOnlineProject || s.hasVideo || s.hasSubtitle); }},
    {"cloudFileToolButton", PageStateRules::Enabled, online},
    {"openSubtitleToolButton", PageStateRules::Enabled, offline},
    {"offlineTaskLabel", PageStateRules::Visible, offline},
    {"snapshotCombo", PageStateRules::Visible, online},
    {"partsOperateFrame", PageStateRules::Visible, online},
    {"assTemplateCombo", PageStateRules::Enabled, [](const PageState &s) { return s.subtitleIsSrt; }},
    {"rapidVideoMakeButton", PageStateRules::Enabled, [](const PageState &s) { return s.hasSubtitle && s.hasVideo; }},
    {"unloadSubtitleFileButton", PageStateRules::Visible, [](const PageState &s) { return s.hasSubtitle; }},
    {"unloadVideoFileButton", PageStateRules::Visible, [](const PageState &s) { return s.hasVideo; }},
    {"newLinesButton", PageStateRules::Enabled, editable},
    {"removeLinesButton", PageStateRules::Enabled, editable},
    {"alignVideoTimeButton", PageStateRules::Enabled, editable},
    {"mergeSingleButton", PageStateRules::Enabled, editable},
    {"mergeMultiButton", PageStateRules::Enabled, editable},
    {"removeLineBreaksButton", PageStateRules::Enabled, editable},
    {"mergeIdenticalButton", PageStateRules::Enabled, editable},
    {"offsetTimeButton", PageStateRules::Enabled, editable},
    {"splitButton", PageStateRules::Enabled, editable},
    {"fpsButton", PageStateRules::Enabled, editable},
    {"replaceButton", PageStateRules::Enabled, editable},
    {"tagButton", PageStateRules::Enabled, editable},
    {"cancelTagButton", PageStateRules::Enabled, editable},
    {"clearAssCodeButton", PageStateRules::Enabled, editable},
    {"clearOriginalButton", PageStateRules::Enabled, editable},
    {"clearTranslationButton", PageStateRules::Enabled, editable},
    {"addContentButton", PageStateRules::Enabled, editable},
    {"adjustRowSpacingButton", PageStateRules::Enabled, editable},
    {"styleSettingButton", PageStateRules::Enabled, editable},
    {"ccProcessButton", PageStateRules::Enabled, editable},
    {"upDialogEdit", PageStateRules::ReadOnly, notEditable},
    {"downDialogEdit", PageStateRules::ReadOnly, notEditable},
    {"fromEdit", PageStateRules::ReadOnly, notEditable},
    {"toEdit", PageStateRules::ReadOnly, notEditable},
    {"dialogTextSplitter", PageStateRules::Visible, [](const PageState &s) { return s.hasTranslationLanguage; }},
    {"dialogFlipButton", PageStateRules::Visible, [](const PageState &s) { return s.hasTranslationLanguage; }},
    {"selTextTransCheck", PageStateRules::Enabled, [](const PageState &s) { return s.hasLogin; }},
    {"completeTransButton", PageStateRules::Visible,
     [](const PageState &s) { return s.isOnlineProject && !s.isTaskAdministrator; }},
    {"completeTransButton", PageStateRules::Enabled, editable},
    {"subtitleContextMenu", PageStateRules::Enabled, editable},
    // The play button works while a video is open and shows whether it plays
    // through its checked state (set by the page with the play state).
    {"playPauseButton", PageStateRules::Enabled, video},
    {"videoTracker", PageStateRules::Enabled, video},
    {"stopButton", PageStateRules::Enabled, video},
    {"dec3sButton", PageStateRules::Enabled, video},
    {"dec1sButton", PageStateRules::Enabled, video},
    {"add1sButton", PageStateRules::Enabled, video},
    {"add3sButton", PageStateRules::Enabled, video},
};

// `value` is passed on as it is, so for ReadOnly true takes editing away, while for the other two
// aspects true gives something.
void setAspect(QWidget *widget, PageStateRules::Aspect aspect, bool value)
{
    switch (aspect) {
    case PageStateRules::Enabled:
        widget->setEnabled(value);
        break;
    case PageStateRules::Visible:
        widget->setVisible(value);
        break;
    // QWidget has no read-only property, so the widget is tried as each of the two editor types;
    // another type is left unchanged.
    case PageStateRules::ReadOnly:
        if (auto *edit = qobject_cast<QPlainTextEdit *>(widget))
            edit->setReadOnly(value);
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->setReadOnly(value);
        break;
    }
}

} // namespace

PageStateRules::PageStateRules(QWidget *page)
    : m_page(page)
{
    // Reports names that match no widget, since apply passes over them silently. The context menu
    // is exempt because it is rebuilt at run time and may not exist yet.
    for (const Rule &rule : kRules) {
        if (!m_page->findChild<QWidget *>(QLatin1String(rule.objectName))
            && qstrcmp(rule.objectName, "subtitleContextMenu") != 0)
            qWarning() << "Page state rule for a missing control" << rule.objectName;
    }
}

// Takes effect at the next apply. With no function set, the rules alone decide.
void PageStateRules::setAvailability(std::function<bool(const QWidget *)> available)
{
    m_available = std::move(available);
}

// Names which editor and title are the translation's; the other pair is the original's. Nothing
// changes on screen until the next apply.
void PageStateRules::setTranslationSide(QWidget *edit, QWidget *title, QWidget *otherEdit,
                                        QWidget *otherTitle)
{
    m_translationEdit = edit;
    m_translationTitle = title;
    m_originalEdit = otherEdit;
    m_originalTitle = otherTitle;
}

void PageStateRules::apply(const PageState &state) const
{
    for (const Rule &rule : kRules) {
        // Looked up on each call and not cached, because the context menu is replaced by every
        // rebuild and a stored pointer would go stale.
        auto *widget = m_page->findChild<QWidget *>(QLatin1String(rule.objectName));
        if (!widget)
            continue;
        bool value = rule.holds(state);
        // Availability can only take away: a button whose rule is false stays disabled whatever
        // the function says, and one whose rule is true is disabled if it returns false. Visible
        // and ReadOnly rows don't ask it. The test of m_available comes first because calling an
        // empty std::function throws.
        if (rule.aspect == Enabled && m_available && !m_available(widget))
            value = false;
        setAspect(widget, rule.aspect, value);
    }
    // Shown explicitly because the sides can be swapped: an editor hidden earlier as the
    // translation must come back once it holds the original.
    for (QWidget *widget : {m_originalEdit.data(), m_originalTitle.data()})
        if (widget)
            widget->setVisible(true);
    for (QWidget *widget : {m_translationEdit.data(), m_translationTitle.data()})
        if (widget)
            widget->setVisible(state.hasTranslationLanguage);

    // Both flags are needed for "cloud info"; a logged-in user with a local project gets "upload
    // to cloud".
    if (auto *cloudInfo = m_page->findChild<QAbstractButton *>(QStringLiteral("cloudInfoToolButton")))
        cloudInfo->setText(state.hasLogin && state.isOnlineProject
                               ? QCoreApplication::translate("SubtitleEditPage", "cloud info")
                               : QCoreApplication::translate("SubtitleEditPage", "upload to cloud"));
}

// Gives the bare rule, without the availability check that apply adds, so a control may be
// disabled although this returns true.
bool PageStateRules::ruleFor(const QString &objectName, Aspect aspect, const PageState &state,
                             bool *found)
{
    for (const Rule &rule : kRules) {
        if (rule.aspect == aspect && objectName == QLatin1String(rule.objectName)) {
            if (found)
                *found = true;
            return rule.holds(state);
        }
    }
    // `found` tells a missing rule from one that is false: stopButton has no Visible row, so
    // asking for it returns false with `found` false, while its Enabled row without a video
    // returns false with `found` true.
    if (found)
        *found = false;
    return false;
}
