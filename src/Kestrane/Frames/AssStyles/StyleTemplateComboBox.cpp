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
    connect(AssStyleManager::instance(), &AssStyleManager::styleTemplateNamesChanged, this,
            &StyleTemplateComboBox::reset);
    reset();
}

void StyleTemplateComboBox::reset()
{
    const bool hadChoice = currentIndex() >= 0;
    const QString chosen = currentStyleTemplate();
    // Rebuilt without signals: passing over "(Preview...)" here must not
    // open the preview.
    const QSignalBlocker blocker(this);
    clear();
    if (m_keepOriginal)
        addItem(tr("Keep original style"), QString());
    for (const QString &name : AssStyleManager::instance()->styleTemplateNames())
        addItem(name, name);
    addItem(tr("(Preview...)"), PreviewValue);
    const int at = hadChoice ? findIndexByTemplateName(chosen) : -1;
    setCurrentIndex(at >= 0 ? at : 0);
}

void StyleTemplateComboBox::addKeepOriginalItem()
{
    const QSignalBlocker blocker(this);
    m_keepOriginal = true;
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
    // A name this list lacks (the store changed under the preview) leaves
    // the first entry chosen rather than none.
    const int at = findIndexByTemplateName(preview.selectedStyleTemplate());
    setCurrentIndex(at >= 0 && at < count() - 1 ? at : 0);
}
