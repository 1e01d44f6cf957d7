#pragma once

#include "TransferTaskModel.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints one row of a transfer list from the TransferTaskModel's roles
// (icon, name and size, state, bar with speed and time left, finished time,
// the row's buttons) and turns clicks on its buttons into buttonClicked.
// Watches the view's viewport for the pointer, so a button lights up under
// it and shows its tool tip. Parented to the view it serves.
class TransferTaskDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 72;
    static constexpr int ButtonSize = 24;

    TransferTaskDelegate(TransferTaskModel::Kind kind, QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the row's button is in viewport coordinates; empty when the
    // row does not show it.
    QRect buttonRect(const QModelIndex &index, TransferTaskModel::Button button) const;

signals:
    void buttonClicked(const QModelIndex &index, TransferTaskModel::Button button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Layout {
        QRect icon;
        QRect name;
        QRect size;
        QRect status;
        QRect bar;
        QRect speed;
        QRect finishedTime;
    };
    Layout layoutOf(const QRect &rect) const;
    // The button under the point in the row of the index, or NoButton.
    TransferTaskModel::Button buttonAt(const QModelIndex &index, const QPoint &point) const;
    void setHover(const QModelIndex &index, TransferTaskModel::Button button);
    QString toolTipOf(const QModelIndex &index, TransferTaskModel::Button button) const;
    const QIcon &iconOf(TransferTaskModel::Button button, bool running) const;

    TransferTaskModel::Kind m_kind;
    QAbstractItemView *m_view;
    int m_buttonSlots;
    QIcon m_rowIcon;
    QIcon m_start;
    QIcon m_pause;
    QIcon m_remove;
    QIcon m_viewIcon;
    QIcon m_open;
    QPersistentModelIndex m_hoverIndex;
    TransferTaskModel::Button m_hoverButton = TransferTaskModel::NoButton;
    QPersistentModelIndex m_pressIndex;
    TransferTaskModel::Button m_pressButton = TransferTaskModel::NoButton;
};
