/*
 * Builds each box in plainBox, so the plain-text rules hold for all of them. The waiting forms own
 * their box through a unique_ptr and run a nested event loop; the other form hands the box over to
 * itself and returns a pointer that is valid until the box closes.
 */
#include "Widgets/ServiceTextBox.h"

#include "Network/ServiceNotices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <memory>

QMessageBox *ServiceTextBox::plainBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                      QMessageBox::StandardButtons buttons)
{
    auto box = new QMessageBox(icon, QString(), text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    // Selectable for copying, never a link that opens (the box's own label
    // opens links unless told otherwise).
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setOpenExternalLinks(false);
    return box;
}

void ServiceTextBox::informationAndWait(QWidget *parent, const QString &text)
{
    std::unique_ptr<QMessageBox> box(plainBox(parent, QMessageBox::Information, text, QMessageBox::Ok));
    box->exec();
}

bool ServiceTextBox::question(QWidget *parent, const QString &text)
{
    std::unique_ptr<QMessageBox> box(plainBox(parent, QMessageBox::Question, text,
                                              QMessageBox::Yes | QMessageBox::No));
    // Escape picks the No button, so dismissing the question counts as a refusal.
    return box->exec() == QMessageBox::Yes;
}

QMessageBox *ServiceTextBox::information(QWidget *parent, const QString &text)
{
    QMessageBox *box = plainBox(parent, QMessageBox::Information, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality blocks the parent's window; with no parent there is none to block, so the
    // whole application is blocked instead.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
    return box;
}

void ServiceTextBox::showNotFoundNotices()
{
    static bool connected = false;
    // A second connection would open two boxes for one notice.
    if (connected)
        return;
    connected = true;
    // With qApp as the context the lambda runs in the GUI thread, even for a notice emitted in
    // another one.
    QObject::connect(ServiceNotices::instance(), &ServiceNotices::notFound, qApp, [](const QString &desc) {
        QWidget *focus = QApplication::focusWidget();
        information(focus ? focus->window() : nullptr, desc);
    });
}
