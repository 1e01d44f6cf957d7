#pragma once

#include <QDialog>

#include <memory>

class PreviewRenderer;
class QImage;
namespace Ui {
class StylePreviewDialog;
}

// Two sample lines in the translation and original styles of the template
// chosen in its own list, rendered off the GUI thread over a checkerboard.
class StylePreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StylePreviewDialog(QWidget *parent = nullptr);
    ~StylePreviewDialog() override;

    QString selectedStyleTemplate() const;

private slots:
    void on_styleTemplateCombo_currentIndexChanged(const QString &name);
    void on_applyButton_clicked();
    void on_closeButton_clicked();

private:
    void showFrame(const QImage &frame);

    std::unique_ptr<Ui::StylePreviewDialog> ui;
    std::unique_ptr<PreviewRenderer> m_renderer;
};
