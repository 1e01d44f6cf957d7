#pragma once

#include <QComboBox>

// The stored style templates to choose from (in the store's order), ending
// with a "(Preview...)" entry that opens the preview dialog and never stays
// selected. Each entry's user data is the template name. The list follows
// the process-wide store: a template imported or removed while the window
// is open appears or goes at once, and the choice stays where it can.
class StyleTemplateComboBox : public QComboBox
{
    Q_OBJECT

public:
    static const QString PreviewValue; // "_preview_"

    explicit StyleTemplateComboBox(QWidget *parent = nullptr);

    // The entries read again from the store; the chosen template stays
    // chosen while the store still holds it, else the first entry is.
    void reset();
    // A first entry "Keep original style" (value empty), selected; it stays
    // first through every later reset.
    void addKeepOriginalItem();
    // The selected entry's value; empty for "Keep original style".
    QString currentStyleTemplate() const;
    int findIndexByTemplateName(const QString &name) const;

private slots:
    void onCurrentIndexChanged(int index);

private:
    bool m_keepOriginal = false;
};
