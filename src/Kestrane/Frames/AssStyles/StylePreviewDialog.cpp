/*
 * Renders a sample of the template picked in the combo box. A selection change loads the template
 * from the store, builds a script from it and hands a job to the renderer, whose frameReady signal
 * later brings the image to showFrame. Apply and Close only set the dialog result; the choice
 * itself is read through selectedStyleTemplate.
 */
#include "AssStyles/StylePreviewDialog.h"
#include "ui_StylePreviewDialog.h"

#include "Renderer/PreviewRenderer.h"
#include "Styles/AssStyleManager.h"
#include "Styles/AssStylePreview.h"

#include <QListView>
#include <QPixmap>

StylePreviewDialog::StylePreviewDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::StylePreviewDialog>())
    , m_renderer(std::make_unique<PreviewRenderer>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Connected before the combo is filled: adding the first names selects an entry, which already
    // requests a frame through the slot that setupUi connected by name.
    connect(m_renderer.get(), &PreviewRenderer::frameReady, this,
            [this](const QImage &frame) { showFrame(frame); });
    ui->styleTemplateCombo->setView(new QListView(ui->styleTemplateCombo));
    ui->styleTemplateCombo->addItems(AssStyleManager::instance()->styleTemplateNames());
}

StylePreviewDialog::~StylePreviewDialog() = default;

QString StylePreviewDialog::selectedStyleTemplate() const
{
    return ui->styleTemplateCombo->currentText();
}

void StylePreviewDialog::on_styleTemplateCombo_currentIndexChanged(const QString &name)
{
    SubCtx::SubtitleData stored;
    // A name the store cannot load requests no new frame.
    if (!AssStyleManager::instance()->getStyleTemplate(name, stored))
        return;
    PreviewRenderer::Job job;
    job.script = AssStylePreview::templateSampleScript(
        stored, stored.customInfo.value(QStringLiteral("TranslationTextStyle")).toString(),
        stored.customInfo.value(QStringLiteral("OriginalTextStyle")).toString(), tr("Translation sample"),
        tr("Original sample"), false);
    job.frameSize = ui->previewLabel->minimumSize(); // fixed by the form, also before the first show
    job.seconds = AssStylePreview::FrameSeconds;
    m_renderer->request(job);
}

void StylePreviewDialog::showFrame(const QImage &frame)
{
    ui->previewLabel->setPixmap(QPixmap::fromImage(frame));
}

void StylePreviewDialog::on_applyButton_clicked()
{
    accept();
}

void StylePreviewDialog::on_closeButton_clicked()
{
    reject();
}
