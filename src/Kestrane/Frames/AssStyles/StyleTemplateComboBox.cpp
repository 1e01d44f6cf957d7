#include "AssStyles/StyleTemplateComboBox.h"

#include "AssStyles/StylePreviewDialog.h"
#include "Styles/AssStyleManager.h"

#include <QListView>

const QString StyleTemplateComboBox::PreviewValue = QStringLiteral("_preview_");

StyleTemplateComboBox::StyleTemplateComboBox(QWidget *parent) : QComboBox(parent)
{
    setView(new QListView(this));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StyleTemplateComboBox::onCurrentIndexChanged);
    reset();
}

void StyleTemplateComboBox::reset()
{
    const QSignalBlocker blocker(this);
    clear();
    for (const QString &name : AssStyleManager::instance()->styleTemplateNames())
        addItem(name, name);
    addItem(tr("(Preview...)"), PreviewValue);
}

void StyleTemplateComboBox::addKeepOriginalItem()
{
    const QSignalBlocker blocker(this);
    insertItem(0, tr("Keep original style"), QString());
    setCurrentIndex(0);
}

QString StyleTemplateComboBox::currentStyleTemplate() const
{
    return currentData().toString();
}

int StyleTemplateComboBox::findIndexByTemplateName(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == name)
            return i;
    return -1;
}

void StyleTemplateComboBox::onCurrentIndexChanged(int index)
{
    if (itemData(index).toString() != PreviewValue)
        return;
    setCurrentIndex(0);
    StylePreviewDialog preview(this);
    if (preview.exec() != QDialog::Accepted)
        return;
    const QString name = preview.selectedStyleTemplate();
    setCurrentIndex(name.isEmpty() ? 0 : findIndexByTemplateName(name));
}
