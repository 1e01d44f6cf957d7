/*
 * Gets consent before existing files are overwritten, in two ways. One blocks on a yes/no question
 * and returns the answer; the other opens a window-modal box, returns at once and reports consent
 * through a callback. In both, the default button keeps the files.
 */
#include "Widgets/ReplaceFilesQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

bool askToReplaceFiles(QWidget *parent, const QStringList &existing)
{
    const QString text = QCoreApplication::translate(
        "ReplaceFilesQuestion", "These files exist already and would be replaced:\n%1\nReplace them?");
    return QMessageBox::question(parent, QString(), text.arg(existing.join(QLatin1Char('\n'))),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void askToReplaceOutputs(QWidget *parent, const QStringList &existing,
                         const std::function<void(const QStringList &confirmed)> &onConfirmed)
{
    // Nothing to replace needs no question: the callback runs before this function returns, while
    // after a question it runs later from the event loop. A refusal never calls it.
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
        box->setText(QCoreApplication::translate("ReplaceFilesQuestion", "The output file already exists, overwrite?"));
        box->setInformativeText(QDir::toNativeSeparators(existing.first()));
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
    } else {
        // A long queue would make a box taller than the screen.
        constexpr int MaxListed = 12;
        QStringList names;
        for (const QString &path : existing.mid(0, MaxListed))
            names << QDir::toNativeSeparators(path);
        // With 15 paths, 12 are listed and the last line counts 3 more; with exactly 12, all are
        // listed and no such line is added.
        if (existing.size() > MaxListed)
            names << QCoreApplication::translate("ReplaceFilesQuestion", "… and %1 more")
                         .arg(existing.size() - MaxListed);
        box->setText(
            QCoreApplication::translate("ReplaceFilesQuestion", "These outputs exist already and would be replaced:"));
        box->setInformativeText(names.join(QLatin1Char('\n')));
        replace = box->addButton(QCoreApplication::translate("ReplaceFilesQuestion", "Replace all"),
                                 QMessageBox::AcceptRole);
        box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    }
    // Still null only for a single file, where the standard Yes button gives consent.
    if (!replace)
        replace = box->button(QMessageBox::Yes);
    // Only the replace button itself consents. A box closed by its title
    // bar or the window manager finishes before Qt records its answer, so
    // it has no clicked button then: that keeps the files, like No.
    QObject::connect(box, &QMessageBox::finished, parent, [box, replace, existing, onConfirmed](int) {
        if (box->clickedButton() == replace)
            onConfirmed(existing);
    });
    // Returns before the user answers, so the lambda above holds its own copies of the list and
    // the callback.
    box->open();
}
