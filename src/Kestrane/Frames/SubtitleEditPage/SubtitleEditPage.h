#pragma once

#include "Core/GlobalSettings.h"

#include <QByteArray>
#include <QWidget>

// The subtitle editing tab. Until its table, player and timeline are placed
// here it holds no layout and handles no key.
class SubtitleEditPage : public QWidget
{
    Q_OBJECT

public:
    explicit SubtitleEditPage(QWidget *parent = nullptr);

    // A held frame-step key (pressed, held or released). True when the page
    // took the call; with no player there is nothing to step.
    virtual bool handleKeyEvent(GlobalSettings::SettingKey key, bool bPress, bool bAutoRepeat);

    // The page's layout: its two splitters and the table header, three byte
    // arrays in that order (empty while those parts do not exist).
    QByteArray saveUiState() const;
    void restoreUiState(const QByteArray &state);
};
