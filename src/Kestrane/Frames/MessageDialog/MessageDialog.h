#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class MessageDialog;
}

// A small notice at the bottom right of its parent (or of the screen): a
// title, a text and up to two buttons. It never closes by itself; closing
// deletes it.
class MessageDialog : public QWidget
{
    Q_OBJECT

public:
    MessageDialog(const QString &title, const QString &content, QWidget *parent = nullptr);
    ~MessageDialog() override;

    void setTitleText(const QString &text);
    void setContentText(const QString &text);
    void setTaskId(int taskId) { m_noticeTaskId = taskId; }
    void setClickViewButtonVisible(bool visible);
    void setOpenTaskButtonVisible(bool visible);

signals:
    void viewRequested();
    void taskOpenRequested(int taskId);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_macCloseButton_clicked() { close(); }
    void on_winCloseButton_clicked() { close(); }
    void on_clickViewButton_clicked();
    void on_openTaskButton_clicked();

private:
    std::unique_ptr<Ui::MessageDialog> ui;
    int m_noticeTaskId = -1;
};
