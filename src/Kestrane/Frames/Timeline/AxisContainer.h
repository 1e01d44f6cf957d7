#pragma once

#include <QScrollArea>

class AxisPanel;

// The scroll area around the timeline panel: scrolls it sideways, zooms with
// Ctrl and the wheel between fixed limits while keeping the time in the
// middle of the view, follows the play mark and brings a time or a block
// into view on request. Owns the panel.
class AxisContainer : public QScrollArea
{
    Q_OBJECT

public:
    explicit AxisContainer(QWidget *parent = nullptr);

    AxisPanel *panel() const { return m_panel; }

    // Zooms keeping the time at the middle of the view where it is.
    void setHorizontalScale(float pixelsPerSecond);
    float horizontalScale() const;
    float horizontalMinScale() const { return 20; }
    float horizontalMaxScale() const { return 80; }
    void setVerticalScale(float factor);
    float verticalScale() const;
    float verticalMinScale() const { return 1; }
    float verticalMaxScale() const { return 4; }

    void ensureTimeVisible(int ms);
    void ensureDialogBlockVisible(qint64 key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followPlayTime();
    int viewDuration() const;

    AxisPanel *m_panel;
};
