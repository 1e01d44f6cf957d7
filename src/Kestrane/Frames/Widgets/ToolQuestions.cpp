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

void tell(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace ToolQuestions
