#pragma once

#include <QMenu>

// The pop-up list of the service's system messages under the main window's
// "system message" button; its entries arrive with the service client.
class MessagePopup : public QMenu
{
    Q_OBJECT

public:
    explicit MessagePopup(QWidget *parent = nullptr);

signals:
    // A message or its "view more" entry was clicked.
    void tryOpenUrl(const QString &url);
    // All messages were marked read on the service.
    void readAllActionDone();
};
