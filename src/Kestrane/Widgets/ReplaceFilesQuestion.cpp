#include "Widgets/ReplaceFilesQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("ReplaceFilesQuestion", text);
}

} // namespace

bool askToReplaceFiles(QWidget *parent, const QStringList &existing)
{
    const QString text = translated("These files exist already and would be replaced:\n%1\nReplace them?");
    return QMessageBox::question(parent, QString(), text.arg(existing.join(QLatin1Char('\n'))),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void askToReplaceOutputs(QWidget *parent, const QStringList &existing,
                         const std::function<void(const QStringList &confirmed)> &onConfirmed)
{
    if (existing.isEmpty()) {
        onConfirmed({});
        return;
    }
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    QAbstractButton *replace = nullptr;
    if (existing.size() == 1) {
        box->setText(translated("The output file already exists, overwrite?"));
        box->setInformativeText(QDir::toNativeSeparators(existing.first()));
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
    } else {
        // A long queue would make a box taller than the screen.
        constexpr int MaxListed = 12;
        QStringList names;
        for (const QString &path : existing.mid(0, MaxListed))
            names << QDir::toNativeSeparators(path);
        if (existing.size() > MaxListed)
            names << translated("… and %1 more").arg(existing.size() - MaxListed);
        box->setText(translated("These outputs exist already and would be replaced:"));
        box->setInformativeText(names.join(QLatin1Char('\n')));
        replace = box->addButton(translated("Replace all"), QMessageBox::AcceptRole);
        box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    }
    QObject::connect(box, &QMessageBox::finished, parent, [box, replace, existing, onConfirmed](int) {
        QAbstractButton *clicked = box->clickedButton();
        const bool yes = replace ? clicked == replace : box->standardButton(clicked) != QMessageBox::No;
        if (yes)
            onConfirmed(existing);
    });
    box->open();
}
