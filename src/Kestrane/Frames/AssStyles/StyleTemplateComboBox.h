#pragma once

#include <QComboBox>

// The stored style templates to choose from (in the store's order), ending
// with a "(Preview...)" entry that opens the preview dialog and never stays
// selected. Each entry's user data is the template name.
class StyleTemplateComboBox : public QComboBox
{
    Q_OBJECT

public:
    static const QString PreviewValue; // "_preview_"

    explicit StyleTemplateComboBox(QWidget *parent = nullptr);

    // The entries read again from the store.
    void reset();
    // A first entry "Keep original style" (value empty), selected.
    void addKeepOriginalItem();
    // The selected entry's value; empty for "Keep original style".
    QString currentStyleTemplate() const;
    int findIndexByTemplateName(const QString &name) const;

private slots:
    void onCurrentIndexChanged(int index);
};
