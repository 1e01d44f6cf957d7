#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// One section of a ribbon toolbar: a row of 48 px tool buttons with the text
// under the icon, with optional 1 px separators. Its title label stays hidden.
class RibbonButtonGroup : public QFrame
{
    Q_OBJECT

public:
    explicit RibbonButtonGroup(QWidget *parent = nullptr, const QString &title = QString());

    void setGroupTitle(const QString &title);
    // The button is a child of the group; the caller connects it.
    QToolButton *addToolButton(const QString &text, const QPixmap &pixmap);
    void addSeparator();

private:
    QVBoxLayout *m_mainLayout;
    QHBoxLayout *m_buttonRow;
    QLabel *m_titleLabel;
};
