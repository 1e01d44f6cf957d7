#pragma once

#include <QMenu>

#include <memory>

class QJsonObject;
class QListWidgetItem;
namespace Ui {
class MessagePopup;
}

// The pop-up list of the service's system messages under the main window's
// "system message" button: each opening asks for the latest 20; a click
// opens a message's page, "view more" the message page, "read all" marks
// every message read.
class MessagePopup : public QMenu
{
    Q_OBJECT

public:
    explicit MessagePopup(QWidget *parent = nullptr);
    ~MessagePopup() override;

    // The web address of a message's forward target (a relative address of
    // the service's site), or empty when it names no known page.
    static QString forwardUrl(const QString &forward);

    // Asks for the latest messages and lists them; a reply to an earlier
    // request is dropped.
    void refresh();

signals:
    // A message or its "view more" entry was clicked.
    void tryOpenUrl(const QString &url);
    // All messages were marked read on the service.
    void readAllActionDone();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void on_clickViewButton_clicked(bool checked);
    void on_readAllButton_clicked();

private:
    void addMsgItem(const QJsonObject &message);

    std::unique_ptr<Ui::MessagePopup> ui;
    // Numbers the requests, so that only the latest one's reply fills the list.
    quint64 m_queryNumber = 0;
};
