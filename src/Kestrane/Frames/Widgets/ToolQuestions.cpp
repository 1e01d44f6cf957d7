#include "ToolQuestions.h"

#include <QMessageBox>

namespace ToolQuestions {

void ask(QWidget *parent, const QString &text, const std::function<void()> &onYes)
{
    auto *box = new QMessageBox(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A box closed by its title bar or the window manager finishes before
    // Qt records the answer (No, its escape button), so only a Yes clicked
    // by the user goes on.
    QAbstractButton *yes = box->button(QMessageBox::Yes);
    QObject::connect(box, &QMessageBox::finished, parent, [box, yes, onYes](int) {
        if (box->clickedButton() == yes)
            onYes();
    });
    box->open();
}

namespace {

void notice(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    auto *box = new QMessageBox(icon, QString(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void tell(QWidget *parent, const QString &text)
{
    notice(parent, QMessageBox::Information, text);
}

void warn(QWidget *parent, const QString &text)
{
    notice(parent, QMessageBox::Warning, text);
}

} // namespace ToolQuestions
