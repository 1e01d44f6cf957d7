#pragma once

#include <QWidget>

// The settings tab; its groups arrive with the settings page.
class SettingPage : public QWidget
{
    Q_OBJECT

public:
    explicit SettingPage(QWidget *parent = nullptr);
};
