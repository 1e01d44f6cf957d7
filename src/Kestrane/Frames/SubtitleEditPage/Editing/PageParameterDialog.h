#pragma once

#include <QDialog>

// The shape the editing page's small parameter dialogs share: a title bar
// with a close button only, combo boxes with a plain list as popup, and an
// optional style sheet. A dialog collects values; the page reads them after
// an accepted run and does the work.
class PageParameterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageParameterDialog(QWidget *parent = nullptr, Qt::WindowFlags extraFlags = {});

protected:
    // Call after setupUi: gives the combo boxes their popup list and reads
    // the style sheet from `styleResource` (none when empty).
    void finishForm(const QString &styleResource = QString());
};
