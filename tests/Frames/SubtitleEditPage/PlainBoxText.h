#pragma once

#include <QLabel>
#include <QMessageBox>

// Whether a message box shows its text as written: no markup drawn, so no
// link to click, and no link the label would open (the box's own label
// opens links unless told not to). Its links-by-mouse flag is the style's
// and comes back at every style change; over plain text it finds no link.
inline bool showsPlainText(const QMessageBox *box)
{
    if (box->textFormat() != Qt::PlainText)
        return false;
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text() != box->text())
            continue; // the icon's label, an empty informative text
        if (label->textFormat() != Qt::PlainText || label->openExternalLinks())
            return false;
    }
    return true;
}
