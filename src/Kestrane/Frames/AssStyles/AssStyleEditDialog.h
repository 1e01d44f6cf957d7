#pragma once

#include "Base/SubCtx.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>

class PreviewRenderer;
namespace Ui {
class AssStyleEditDialog;
}

// Edits one ASS style, its 23 V4+ fields on controls of their own, over a
// sample rendered off the GUI thread. Fields the user did not touch come
// back exactly as they were given (colour forms, negative angles, unlisted
// encodings, alignments outside 1-9 included).
class AssStyleEditDialog : public QDialog
{
    Q_OBJECT

public:
    // playResolution: of the style's template or file (its height scales the
    // sample); takenNames: names the style may not take, compared without
    // regard to letter case.
    AssStyleEditDialog(const SubCtx::SubtitleStyle &style, const QSize &playResolution,
                       const QStringList &takenNames, QWidget *parent = nullptr);
    ~AssStyleEditDialog() override;

    // The edited style after Ok; the given one before.
    SubCtx::SubtitleStyle style() const { return m_style; }
    SubCtx::SubtitleStyle settingsToStyle() const;
    int findFontEncodingIndex(int code) const;
    // Waits for no render; true while a preview render is on its way.
    bool previewPending() const;

public slots:
    void updatePreview();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    void loadStyle();
    QVariant controlValue(const QString &field) const;
    void showFrame(const QImage &frame);

    std::unique_ptr<Ui::AssStyleEditDialog> ui;
    SubCtx::SubtitleStyle m_style;
    SubCtx::SubtitleStyle m_given;
    QSize m_playResolution;
    QStringList m_takenNames;
    // Each field's control value right after loading: a field whose control
    // still shows it keeps its given value.
    QMap<QString, QVariant> m_shown;
    std::unique_ptr<PreviewRenderer> m_renderer;
    QImage m_lastFrame;
    bool m_loading = false;
};
