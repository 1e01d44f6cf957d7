#pragma once

#include <QString>
#include <QUrl>

// Addresses from the service are opened or handed on only when they are web
// pages: a file: or a program's own scheme would start a local handler.
inline bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}
