/*
 * Builds a self-deleting toast dialog and returns at once, leaving its timer to fade it.
 */
#include "MessageWidget.h"

#include <QPointer>

void showToastMessage(QWidget *parent, const QString &text, const QSize &size, int msecs)
{
    QPointer<Common::MessageWidget<QDialog>> toast =
        new Common::MessageWidget<QDialog>(parent, text, size, msecs);
    if (toast)
        toast->show();
}
