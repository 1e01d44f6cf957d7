/*
 * Keeps a save dialog's default suffix in step with its selected name filter by parsing the
 * filter's text, once at the start and again on each change.
 */
#include "SaveFileName.h"

#include <QFileDialog>
#include <QRegularExpression>

QString nameFilterSuffix(const QString &nameFilter)
{
    // "Images (*.png *.jpg)" gives "png". "(*.tar.gz)" matches nothing, since a space or bracket
    // must follow the first part.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([^\\s*?.)]+)[\\s)]"));
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filters)
{
    QFileDialog dialog(parent, caption, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(nameFilterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(nameFilterSuffix(filter)); });
    // A modal run as the static getSaveFileName makes, which the callers'
    // flows wait for.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string should the list be empty.
    return dialog.selectedFiles().value(0);
}
