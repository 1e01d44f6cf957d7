#pragma once

#include <QObject>

class AxisContainer;
class PageActionTable;
class QAbstractButton;
class QStackedWidget;
class QUndoStack;
class QWidget;
class RoruRidero;
class SubtitleTableView;
class TimelineBlockSync;

// The right half of the page: the six tool tabs over their button pages and
// the table or term-base page, the tool buttons with their icons and
// handlers, and the timeline on the Axis tab kept in step with the table
// and the player (blocks, play mark, zoom sliders, snapping). The timeline
// takes room only while its tab is on.
class PagePaneWiring : public QObject
{
    Q_OBJECT

public:
    // `form` is the page; its form's widgets are found by name.
    PagePaneWiring(QWidget *form, SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player,
                   PageActionTable *actions, QObject *parent = nullptr);

    // Shows tab `index` (0..5) as a click on its button that checks it.
    void showTab(int index);
    TimelineBlockSync *blockSync() const { return m_blockSync; }
    // A loaded video lengthens the timeline to its duration (never shortens it).
    void fitTimelineToMedia(int durationMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initSubtitlePane(PageActionTable *actions);
    void initAxisContainer(SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player);
    void onTabClicked(int index);
    void fitStack();

    QWidget *m_form;
    QList<QAbstractButton *> m_tabButtons;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_axisPage = nullptr;
    QWidget *m_axisFrame = nullptr;
    AxisContainer *m_axisContainer = nullptr;
    TimelineBlockSync *m_blockSync = nullptr;
};
