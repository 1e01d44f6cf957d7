/*
 * Keeps the page's layout as three byte arrays in one QDataStream, and declines every key.
 */
#include "SubtitleEditPage.h"

#include <QDataStream>
#include <QIODevice>

SubtitleEditPage::SubtitleEditPage(QWidget *parent)
    : QWidget(parent)
{
}

bool SubtitleEditPage::handleKeyEvent(GlobalSettings::SettingKey, bool, bool)
{
    return false;
}

QByteArray SubtitleEditPage::saveUiState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    // A null array is written as the four-byte length 0xffffffff, so the state takes 12 bytes.
    stream << QByteArray() << QByteArray() << QByteArray();
    return state;
}

void SubtitleEditPage::restoreUiState(const QByteArray &state)
{
    QDataStream stream(state);
    QByteArray upperSplitter;
    QByteArray lowerSplitter;
    QByteArray header;
    stream >> upperSplitter >> lowerSplitter >> header;
}
