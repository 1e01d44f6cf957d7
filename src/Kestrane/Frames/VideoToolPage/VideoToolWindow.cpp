#include "VideoToolWindow.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Widgets/DragDropProxy.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace VideoToolWindow {

void setUp(QWidget *window, const QString &title, const std::function<void(const QString &)> &open)
{
    window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(title);
    window->setAcceptDrops(true);
    window->setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_making.qss"), QString())
                          + FileHelper::readFromFile(QStringLiteral(":/qss/video_tool_window.qss"), QString()));
    auto *drops = new DragDropProxy(window);
    drops->setProxy(window);
    QObject::connect(drops, &DragDropProxy::dropTriggered, window, [open](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            open(urls.first().toLocalFile());
    });
}

QString pathProblem(ToolPathCheck::Result result)
{
    switch (result) {
    case ToolPathCheck::Empty:
        return QCoreApplication::translate("VideoToolWindow", " input file_path cann't be empty.");
    case ToolPathCheck::Missing:
        return QCoreApplication::translate("VideoToolWindow", " input file_path does not exist.");
    case ToolPathCheck::Invalid:
        return QCoreApplication::translate("VideoToolWindow", " input file_path is invalid.");
    case ToolPathCheck::Passed:
        break;
    }
    return QString();
}

QString userDataPath()
{
    return GlobalSettings::instance()->setting(GlobalSettings::UserDataPath);
}

void paintBackground(QWidget *window)
{
    QStyleOption option;
    option.initFrom(window);
    QPainter painter(window);
    window->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, window);
}

} // namespace VideoToolWindow
