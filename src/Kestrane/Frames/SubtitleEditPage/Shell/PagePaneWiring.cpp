/*
 * Finds the form's tab buttons, tool buttons, timeline and sliders by object name and connects
 * them to one another and to the action table. A tool click goes to the handler bound in that
 * table, while a tab click goes to onTabClicked, which switches the button stack and the work
 * stack. The button stack's height follows its current page, because page changes and page resizes
 * both lead to fitStack. Zoom runs both ways between the sliders and the timeline panel. The
 * constructor does all the lookups for this wiring, so the form's widgets must exist before it
 * runs.
 */
#include "PagePaneWiring.h"

#include "PageActionTable.h"
#include "PageToolbar.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "Timeline/TimelineBlockSync.h"
#include "Widgets/ButtonIconProxy.h"
#include "Widgets/FlowContainer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QSlider>
#include <QStackedWidget>

namespace {

// One tool button, tied together by strings that are resolved at run time. A misspelt name doesn't
// break the build: initSubtitlePane finds no button and skips the row.
struct ToolButtonRow
{
    const char *name;
    const char *icon;
    // Null for a button that opens a menu; it still gets its icon, but no click handler is bound.
    const char *handler;
};

// The tool buttons of the five button pages in the order their icons are
// registered. Each runs the page handler of the same name as its form slot.
const ToolButtonRow kToolButtons[] = {
    {"findButton", "find", "on_findButton_clicked"},
    {"findNextButton", "find_next", "on_findNextButton_clicked"},
    {"replaceButton", "replace", "on_replaceButton_clicked"},
    {"locateDialogButton", "locate_dialog", "on_locateDialogButton_clicked"},
    {"locateByIndexButton", "locate_by_index", "on_locateByIndexButton_clicked"},
    {"tagButton", "tag", "on_tagButton_clicked"},
    {"cancelTagButton", "tag", "on_cancelTagButton_clicked"},
    {"clearOriginalButton", "clear_original", "on_clearOriginalButton_clicked"},
    {"clearTranslationButton", "clear_translation", "on_clearTranslationButton_clicked"},
    {"addContentButton", "add_content", "on_addContentButton_clicked"},
    {"adjustRowSpacingButton", "adjust_row_spacing", "on_adjustRowSpacingButton_clicked"},
    {"styleSettingButton", "style_setting", "on_styleSettingButton_clicked"},
    {"videoMaskEditButton", "video_mask_edit", "on_videoMaskEditButton_clicked"},
    {"imageToAssButton", "image_to_ass", "on_imageToAssButton_clicked"},
    {"styleSettingHelpButton", "style_setting_help", "on_styleSettingHelpButton_clicked"},
    {"newLinesButton", "new_lines", "on_newLinesButton_clicked"},
    {"removeLinesButton", "remove_lines", "on_removeLinesButton_clicked"},
    // Its drop-down menu (the alignment commands) is its handler.
    {"alignVideoTimeButton", "align", nullptr},
    {"mergeSingleButton", "merge_single", "on_mergeSingleButton_clicked"},
    {"mergeMultiButton", "merge_multi", "on_mergeMultiButton_clicked"},
    {"removeLineBreaksButton", "remove_line_breaks", "on_removeLineBreaksButton_clicked"},
    {"mergeIdenticalButton", "merge_identical", "on_mergeIdenticalButton_clicked"},
    {"offsetTimeButton", "move_time", "on_offsetTimeButton_clicked"},
    {"extendTimeButton", "extend", "on_extendTimeButton_clicked"},
    {"swapLinesButton", "swap", "on_swapLinesButton_clicked"},
    {"splitButton", "split", "on_splitButton_clicked"},
    // Its drop-down menu (the frame-rate conversions) is its handler.
    {"fpsButton", "fps", nullptr},
    {"ccProcessButton", "cc_process", "on_ccProcessButton_clicked"},
    {"clearAssCodeButton", "clear_ass_code", "on_clearAssCodeButton_clicked"},
    {"styleManagerButton", "style_manager", "on_styleManagerButton_clicked"},
    {"timelineCheckButton", "timeline_check", "on_timelineCheckButton_clicked"},
    {"contentCheckButton", "content_check", "on_contentCheckButton_clicked"},
    {"spellingCheckButton", "typo_check", "on_spellingCheckButton_clicked"},
    {"wordsHighlightButton", "text_highlight", "on_wordsHighlightButton_clicked"},
    {"consistencyCheckButton", "consistency_check", "on_consistencyCheckButton_clicked"},
    {"termsCheckButton", "terms_check", "on_termsCheckButton_clicked"},
    {"loadCloudTermBasesButton", "load_cloud_term_bases", "on_loadCloudTermBasesButton_clicked"},
    {"loadLocalTermBasesButton", "load_local_term_base", "on_loadLocalTermBasesButton_clicked"},
    {"createLocalTermBaseButton", "create_local_term_base", "on_createLocalTermBaseButton_clicked"},
    {"extractPlaceholdersButton", "extract_placeholders", "on_extractPlaceholdersButton_clicked"},
    {"replacePlaceholdersButton", "replace_placeholders", "on_replacePlaceholdersButton_clicked"},
    {"manageCloudTermBasesButton", "manage_cloud_term_bases", "on_manageCloudTermBasesButton_clicked"},
    {"showMatchedTermButton", "show_matched_term", "on_showMatchedTermButton_clicked"},
};

// The timeline's buttons; their commands work on the timeline's range and flag.
const char *const kTimelineHandlers[][2] = {
    {"axisPrevDialogButton", "on_axisPrevDialogButton_clicked"},
    {"axisNextDialogButton", "on_axisNextDialogButton_clicked"},
    {"playRangeButton", "on_playRangeButton_clicked"},
    {"stopPlayRangeButton", "on_stopPlayRangeButton_clicked"},
    {"playBeforeLeftBarButton", "on_playBeforeLeftBarButton_clicked"},
    {"playAfterRightBarButton", "on_playAfterRightBarButton_clicked"},
    {"playAfterLeftBarButton", "on_playAfterLeftBarButton_clicked"},
    {"playBeforeRightBarButton", "on_playBeforeRightBarButton_clicked"},
    {"playFromLeftBarToEndButton", "on_playFromLeftBarToEndButton_clicked"},
    {"advanceLeftBarButton", "on_advanceLeftBarButton_clicked"},
    {"delayRightBarButton", "on_delayRightBarButton_clicked"},
    {"locateAxisFlagButton", "on_locateAxisFlagButton_clicked"},
    {"submitCurDlgBlockButton", "on_submitCurDlgBlockButton_clicked"},
    {"addDialogForSelectedWaves", "on_addDialogForSelectedWaves_clicked"},
    {"switchWavesOrSpectrumButton", "on_switchWavesOrSpectrumButton_clicked"},
};

// The position here is the tab index used throughout: it selects the same page number in
// subButtonGroupStack, and index 5 also selects the second work page. Reordering the names means
// reordering the stack's pages and revisiting the test for 5 in onTabClicked.
const char *const kTabButtons[] = {"editGroupButton", "operateGroupButton", "toolGroupButton",
                                   "axisButton", "smartCorrectButton", "smartBaseButton"};
// Five pages for six tabs: the timeline's page isn't a FlowContainer to lay out here, and gets its
// height from eventFilter instead.
const char *const kFlowPages[] = {"subEditPage", "subOperatePage", "subToolPage", "smartCorrectPage",
                                  "smartBasePage"};

// Heights of the timeline page and its frame while the Axis tab is on.
constexpr int kAxisPageHeight = 290;
// Must stay below the page height; the frame leaves 290 - 250 = 40 pixels of the page for the
// rest.
constexpr int kAxisFrameHeight = 250;

} // namespace

// `player` may be null, which only leaves the play mark unconnected. `table` must be valid when
// the form has the timeline widgets, since its model is read there.
PagePaneWiring::PagePaneWiring(QWidget *form, SubtitleTableView *table, QUndoStack *undoStack,
                               RoruRidero *player, PageActionTable *actions, QObject *parent)
    : QObject(parent)
    , m_form(form)
{
    setObjectName(QStringLiteral("paneWiring"));
    initSubtitlePane(actions);
    for (const auto &row : kTimelineHandlers)
        actions->bindButton(form->findChild<QAbstractButton *>(QLatin1String(row[0])), row[1]);
    initAxisContainer(table, undoStack, player);
}

void PagePaneWiring::initSubtitlePane(PageActionTable *actions)
{
    // One proxy, owned by this object, serves the icons of all the tool buttons.
    auto *proxy = new ButtonIconProxy(this);
    for (const ToolButtonRow &row : kToolButtons) {
        auto *button = m_form->findChild<QAbstractButton *>(QLatin1String(row.name));
        if (!button)
            continue;
        addButtonIconProxy(proxy, button, QLatin1String(row.icon));
        if (row.handler)
            actions->bindButton(button, row.handler);
    }
    // Done before fitStack runs below, so that the first page has been laid out when its height is
    // read.
    for (const char *name : kFlowPages)
        if (auto *page = m_form->findChild<FlowContainer *>(QLatin1String(name)))
            page->relayout();

    for (const char *name : kTabButtons) {
        auto *button = m_form->findChild<QAbstractButton *>(QLatin1String(name));
        // Taken before the append, so the first button gets 0. A button that isn't found is still
        // appended as null; otherwise each later tab would move down by one and open its
        // neighbour's page.
        const int index = m_tabButtons.size();
        m_tabButtons.append(button);
        if (button)
            connect(button, &QAbstractButton::clicked, this, [this, index] { onTabClicked(index); });
    }
    // setChecked emits toggled but not clicked, so onTabClicked doesn't run here and the stacks
    // are set to their first pages by hand below.
    if (m_tabButtons.value(0))
        m_tabButtons.value(0)->setChecked(true);
    if (auto *stack = m_form->findChild<QStackedWidget *>(QStringLiteral("subButtonGroupStack"))) {
        m_stack = stack;
        // The stack is as high as its current page, which fixes its own
        // height; the table below takes the rest.
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->installEventFilter(this);
        connect(stack, &QStackedWidget::currentChanged, this, &PagePaneWiring::fitStack);
        stack->setCurrentIndex(0);
        // Called directly because currentChanged isn't emitted when the stack is already on page
        // 0.
        fitStack();
    }
    if (auto *work = m_form->findChild<QStackedWidget *>(QStringLiteral("workStack")))
        work->setCurrentIndex(0);
}

// Runs after the button has changed its own checked state, so isChecked tells what the click led
// to. With tab 2 open, clicking tab 2 unchecks it and folds the stack away; clicking tab 4 shows
// page 4 and unchecks tab 2.
void PagePaneWiring::onTabClicked(int index)
{
    auto *stack = m_form->findChild<QStackedWidget *>(QStringLiteral("subButtonGroupStack"));
    auto *work = m_form->findChild<QStackedWidget *>(QStringLiteral("workStack"));
    QAbstractButton *clicked = m_tabButtons.value(index);
    if (!stack || !clicked)
        return;
    // The work stack keeps its page when a tab is folded away, so closing tab 5 leaves the second
    // work page showing.
    if (!clicked->isChecked()) {
        stack->hide();
        return;
    }
    stack->setCurrentIndex(index);
    stack->show();
    // The tabs are made exclusive by hand, which still allows none to be checked. Unchecking emits
    // no clicked signal, so this doesn't call back into the method.
    for (QAbstractButton *other : qAsConst(m_tabButtons))
        if (other && other != clicked)
            other->setChecked(false);
    // Index 5 is smartBaseButton; the other five tabs share the first work page.
    if (work)
        work->setCurrentIndex(index == 5 ? 1 : 0);
}

void PagePaneWiring::showTab(int index)
{
    QAbstractButton *button = m_tabButtons.value(index);
    if (!button)
        return;
    // Checked first, because onTabClicked reads the checked state and would hide the stack for an
    // unchecked button. As setChecked emits no clicked signal, the method runs once, not twice.
    button->setChecked(true);
    onTabClicked(index);
}

// Needs the page, the frame and the container together. If one is missing it returns before
// creating the block sync, so blockSync() stays null.
void PagePaneWiring::initAxisContainer(SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player)
{
    m_axisPage = m_form->findChild<QWidget *>(QStringLiteral("axisPage"));
    m_axisFrame = m_form->findChild<QWidget *>(QStringLiteral("axisFrame"));
    m_axisContainer = m_form->findChild<AxisContainer *>(QStringLiteral("axisContainer"));
    if (!m_axisPage || !m_axisFrame || !m_axisContainer)
        return;
    // The filter gives the page its height on Show and takes it away on Hide; until the first Show
    // both heights stay at zero.
    m_axisPage->installEventFilter(this);
    m_axisPage->setFixedHeight(0);
    m_axisFrame->setFixedHeight(0);
    if (QWidget *label = m_form->findChild<QWidget *>(QStringLiteral("wavesLabel")))
        label->hide();

    AxisPanel *panel = m_axisContainer->panel();
    if (auto *absorb = m_form->findChild<QAbstractButton *>(QStringLiteral("absorbButton"))) {
        connect(absorb, &QAbstractButton::toggled, panel, &AxisPanel::setAdsorbEnabled);
        absorb->setChecked(true);
        // A button already checked in the form emits no toggled signal above, so the panel is told
        // the state directly. Reading isChecked also covers a button that isn't checkable and so
        // stays off.
        panel->setAdsorbEnabled(absorb->isChecked());
    }

    m_blockSync = new TimelineBlockSync(table->subtitleModel(), table, undoStack, m_axisContainer, this);
    // The panel is the connection's context object, so the lambda isn't called after the panel is
    // destroyed.
    if (player)
        connect(player, &RoruRidero::intensiveTimeChanged, panel,
                [panel](qint64 ms) { panel->setPlayTime(int(ms)); });

    auto *hSlider = m_form->findChild<QSlider *>(QStringLiteral("axisHScaleSlider"));
    auto *vSlider = m_form->findChild<QSlider *>(QStringLiteral("axisVScaleSlider"));
    AxisContainer *container = m_axisContainer;
    // One slider step is 10 units of horizontal scale: a scale of 60 is position 6, and moving to
    // 7 sets 70. The signal is connected after the range and value are set; otherwise a starting
    // scale of 64 would become position 6 and be written back as 60.
    if (hSlider) {
        hSlider->setRange(int(container->horizontalMinScale() / 10), int(container->horizontalMaxScale() / 10));
        hSlider->setSingleStep(1);
        hSlider->setPageStep(1);
        hSlider->setValue(int(container->horizontalScale() / 10));
        connect(hSlider, &QSlider::valueChanged, container,
                [container](int v) { container->setHorizontalScale(float(v * 10)); });
    }
    // One step is a tenth of the vertical scale, so 1.5 is position 15. Dividing by 10.0 keeps the
    // fraction; an integer division would turn 15 into 1.
    if (vSlider) {
        vSlider->setRange(int(container->verticalMinScale() * 10), int(container->verticalMaxScale() * 10));
        vSlider->setSingleStep(1);
        vSlider->setPageStep(1);
        vSlider->setValue(int(container->verticalScale() * 10));
        connect(vSlider, &QSlider::valueChanged, container,
                [container](int v) { container->setVerticalScale(float(v / 10.0)); });
    }
    // The way back, for zooming that doesn't start at a slider. Without the blockers, a panel
    // scale of 64 would move the slider to 6, whose valueChanged would then set the scale to 60.
    connect(panel, &AxisPanel::scaleChanged, this, [hSlider, vSlider](float h, float v) {
        // Rounded, so 59.99 px per second reads as 6 and not 5.
        if (hSlider) {
            const QSignalBlocker blocker(hSlider);
            hSlider->setValue(qRound(h / 10));
        }
        if (vSlider) {
            const QSignalBlocker blocker(vSlider);
            vSlider->setValue(qRound(10 * v));
        }
    });
}

// A panel of 60000 ms grows to 90000 for a 90000 ms video but stays as it is for one of 45000 ms,
// so blocks beyond the video's end keep their place.
void PagePaneWiring::fitTimelineToMedia(int durationMs)
{
    if (!m_axisContainer)
        return;
    AxisPanel *panel = m_axisContainer->panel();
    if (durationMs > panel->timeLength())
        panel->setTimeLength(durationMs);
}

// Reads the page's maximum height, which setFixedHeight sets and which is QWIDGETSIZE_MAX while no
// limit has been given. A page fixed at 72 makes the stack 72 high.
void PagePaneWiring::fitStack()
{
    QWidget *page = m_stack ? m_stack->currentWidget() : nullptr;
    if (!page)
        return;
    // A page that has not fixed its height yet (not laid out) counts by its hint.
    const int fixed = page->maximumHeight();
    // A widget without a layout may give a size hint of -1, which qMax turns into 0.
    m_stack->setFixedHeight(fixed < QWIDGETSIZE_MAX ? fixed : qMax(0, page->sizeHint().height()));
}

// Watches both the stack's pages and the timeline page. It ends in the base class's result, so the
// events still reach their widgets.
bool PagePaneWiring::eventFilter(QObject *watched, QEvent *event)
{
    // Queued so the stack is resized after the page's own resize has been handled, not in the
    // middle of it. A repeat with an unchanged height alters nothing, so the two don't keep
    // triggering each other.
    if (event->type() == QEvent::Resize && m_stack && watched == m_stack->currentWidget())
        QMetaObject::invokeMethod(this, &PagePaneWiring::fitStack, Qt::QueuedConnection);
    // Show and Hide also arrive when a parent is shown or hidden, so folding away a parent
    // collapses the page as well.
    if (watched == m_axisPage && m_axisFrame) {
        if (event->type() == QEvent::Show) {
            m_axisPage->setFixedHeight(kAxisPageHeight);
            m_axisFrame->setFixedHeight(kAxisFrameHeight);
        } else if (event->type() == QEvent::Hide) {
            m_axisPage->setFixedHeight(0);
            m_axisFrame->setFixedHeight(0);
        }
    }
    return QObject::eventFilter(watched, event);
}
