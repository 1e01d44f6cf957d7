#include "Widgets/ReplaceFilesQuestion.h"

#include <QCoreApplication>
#include <QMessageBox>

bool askToReplaceFiles(QWidget *parent, const QStringList &existing)
{
    const QString text = QCoreApplication::translate(
        "ReplaceFilesQuestion", "These files exist already and would be replaced:\n%1\nReplace them?");
    return QMessageBox::question(parent, QString(), text.arg(existing.join(QLatin1Char('\n'))),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
