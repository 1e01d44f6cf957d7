#include "Widgets/ServiceTextBox.h"

#include "Network/ServiceNotices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

QMessageBox *ServiceTextBox::information(QWidget *parent, const QString &text)
{
    auto box = new QMessageBox(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // Selectable for copying, never a link that opens (the box's own label
    // opens links unless told otherwise).
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setOpenExternalLinks(false);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
    return box;
}

void ServiceTextBox::showNotFoundNotices()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(ServiceNotices::instance(), &ServiceNotices::notFound, qApp, [](const QString &desc) {
        QWidget *focus = QApplication::focusWidget();
        information(focus ? focus->window() : nullptr, desc);
    });
}
