#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The fields of one form request, in the order they are sent. Keys may repeat;
// nothing is sorted or merged.
class CustomUrlQuery
{
public:
    void addQueryItem(const QString &key, const QString &value) { m_items.append({key, value}); }
    const QList<QPair<QString, QString>> &items() const { return m_items; }

    // "key=value&key=value", each side percent-encoded from its UTF-8 bytes:
    // only letters, digits and "-._~" stay as they are, so a space is "%20"
    // and a plus sign "%2B" (never the form encoding's "+"). Empty for no
    // fields.
    QString toString() const;

private:
    QList<QPair<QString, QString>> m_items;
};
