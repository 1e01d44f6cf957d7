#include "Core/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace {

class DesktopFileRevealer : public FileRevealer
{
public:
    bool showItem(const QString &fileUrl) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("ShowItems"));
        call << QStringList{fileUrl} << QString();
        // The bus may have to start the file manager first; a few seconds is
        // plenty for that, and an absent one answers with an error at once.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    bool openFolder(const QString &folderPath) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath));
    }
};

DesktopFileRevealer desktopRevealer;
FileRevealer *installedRevealer = nullptr;

} // namespace

FileRevealer *FileRevealer::current()
{
    return installedRevealer ? installedRevealer : &desktopRevealer;
}

void FileRevealer::setCurrent(FileRevealer *revealer)
{
    installedRevealer = revealer;
}
