#pragma once

#include <QObject>
#include <QString>

// What the service asks to be told to the user, beyond the callbacks of the
// request that carried it. The core only emits; the program connects a
// receiver that shows the text (as plain text: it comes from the service and
// may hold markup or links). GUI thread only.
class ServiceNotices : public QObject
{
    Q_OBJECT

public:
    // The one instance, created on first use, never deleted.
    static ServiceNotices *instance();

signals:
    // A reply with "code" 404, emitted after its error callback has returned.
    void notFound(const QString &desc);

private:
    ServiceNotices() = default;
};
