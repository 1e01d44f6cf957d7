/*
 * Gives the tool windows a common frame, file drops, path messages and background through free
 * functions that keep no state of their own. Drops go through an event filter that sees the drag
 * before the widget does and hands the local paths to a callback. The path checks turn a result
 * into a text, where an empty text means passed, and show any other in a toast.
 */
#include "VideoToolWindow.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Widgets/MessageWidget.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QUrl>
#include <QWidget>

namespace {

// Takes the drags of files on the widgets it filters. A list's own drop
// handling would refuse files that are not its items, so the drag never
// reaches it.
class DropTaker : public QObject
{
public:
    // As a child of the widget it watches, the filter is deleted with it, along with its copy of
    // the callback.
    DropTaker(QWidget *owner, std::function<void(const QStringList &)> take)
        : QObject(owner), m_take(std::move(take))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            // Leaving the switch reaches the base filter, which returns false, and the widget then
            // handles the drag itself.
            if (!drag->mimeData() || !drag->mimeData()->hasUrls())
                break;
            // Qt delivers the drop only if the drag was accepted on its way, so enter and move
            // need this as much as the drop does.
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData() || !drop->mimeData()->hasUrls())
                break;
            QStringList paths;
            // A URL that names no local file adds an empty string, so the list has one entry per
            // URL.
            for (const QUrl &url : drop->mimeData()->urls())
                paths << url.toLocalFile();
            drop->acceptProposedAction();
            m_take(paths);
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QStringList &)> m_take;
};

} // namespace

namespace VideoToolWindow {

void setUpFrame(QWidget *window, const QString &title)
{
    // Changing the flags hides a window that is already visible, so this belongs before the first
    // show().
    window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(title);
    // Order matters: where two rules are equally specific, the one from the second sheet wins.
    window->setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_making.qss"), QString())
                          + FileHelper::readFromFile(QStringLiteral(":/qss/video_tool_window.qss"), QString()));
}

void setUp(QWidget *window, const QString &title, const std::function<void(const QString &)> &open)
{
    setUpFrame(window, title);
    takeDrops(window, [open](const QStringList &paths) {
        // first() requires a list that is not empty.
        if (!paths.isEmpty())
            open(paths.first());
    });
}

void takeDrops(QWidget *target, const std::function<void(const QStringList &)> &take)
{
    auto *taker = new DropTaker(target, take);
    target->setAcceptDrops(true);
    target->installEventFilter(taker);
    // The viewport covers the inside of a scroll area and gets the drag events there, so the same
    // filter is installed on both.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(target)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(taker);
    }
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
        // There is no default label, so a compiler that warns about switches can point out a
        // result added later.
        break;
    }
    return QString();
}

bool checkPath(QWidget *window, const QString &path, const QString &label, bool isOutput)
{
    const QString message = pathProblem(ToolPathCheck::check(path, isOutput));
    if (message.isEmpty())
        return true;
    // The messages begin with a space, so the label is passed without one at its end.
    toast(window, label + message);
    return false;
}

bool checkFolder(QWidget *window, const QString &path, const QString &label)
{
    const QString message = pathProblem(ToolPathCheck::checkFolder(path));
    if (message.isEmpty())
        return true;
    toast(window, label + message);
    return false;
}

void toast(QWidget *window, const QString &text)
{
    showToastMessage(window, text, QSize(200, 80), 3000);
}

QString userDataPath()
{
    return GlobalSettings::instance()->setting(GlobalSettings::UserDataPath);
}

// To be called from the window's own paintEvent(), the only place where a painter may be opened on
// a widget.
void paintBackground(QWidget *window)
{
    QStyleOption option;
    option.initFrom(window);
    QPainter painter(window);
    window->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, window);
}

} // namespace VideoToolWindow
