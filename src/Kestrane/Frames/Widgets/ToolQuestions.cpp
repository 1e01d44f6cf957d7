#include "ToolQuestions.h"

#include <QMessageBox>

namespace ToolQuestions {

void ask(QWidget *parent, const QString &text, const std::function<void()> &onYes)
{
    auto *box = new QMessageBox(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, parent, [box, onYes](int) {
        if (box->standardButton(box->clickedButton()) != QMessageBox::No)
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
