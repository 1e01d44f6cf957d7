#include "Network/CustomUrlQuery.h"

#include <QByteArray>
#include <QStringList>

QString CustomUrlQuery::toString() const
{
    // QByteArray::toPercentEncoding leaves exactly the unreserved characters
    // of RFC 3986 alone and writes upper-case hexadecimal digits.
    QStringList pairs;
    pairs.reserve(m_items.size());
    for (const auto &item : m_items)
        pairs.append(QString::fromLatin1(item.first.toUtf8().toPercentEncoding()) + QLatin1Char('=')
                     + QString::fromLatin1(item.second.toUtf8().toPercentEncoding()));
    return pairs.join(QLatin1Char('&'));
}
