#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Notes the text of every message box that opens and closes it with its
// first button (the settings pages only show notes).
class BoxTextCatcher : public QObject
{
public:
    BoxTextCatcher()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->buttons().isEmpty())
                return;
            texts << box->text();
            box->buttons().first()->click();
        });
        m_timer.start();
    }

    QStringList texts;

private:
    QTimer m_timer;
};
