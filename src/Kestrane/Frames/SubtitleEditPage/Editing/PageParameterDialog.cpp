/*
 * Sets the window flags of a parameter dialog and, once its form is built, its combo box popups
 * and style sheet.
 */
#include "PageParameterDialog.h"

#include "Core/FileHelper.h"

#include <QComboBox>
#include <QListView>

PageParameterDialog::PageParameterDialog(QWidget *parent, Qt::WindowFlags extraFlags)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | extraFlags)
{
}

void PageParameterDialog::finishForm(const QString &styleResource)
{
    // Nested boxes are found too, but one added later keeps its default popup.
    const QList<QComboBox *> combos = findChildren<QComboBox *>();
    for (QComboBox *combo : combos)
        combo->setView(new QListView(combo));
    if (!styleResource.isEmpty())
        setStyleSheet(FileHelper::readFromFile(styleResource));
}
