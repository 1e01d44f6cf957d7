#pragma once

#include <QWidget>

// The "online process" tab of the service's web pages; its views arrive with the service client.
class BrowserPage : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserPage(QWidget *parent = nullptr);
};
