#pragma once

#include "Base/SubCtx.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MixSubtitleTextEditDialog;
}

// Edits the two texts of one compare-and-mix row; the caller reads them
// back only when the dialog was accepted.
class MixSubtitleTextEditDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MixSubtitleTextEditDialog(QWidget *parent = nullptr);
    ~MixSubtitleTextEditDialog() override;

    void setSubtitleText(const SubCtx::SubtitleText &text);
    // The texts as typed: line breaks kept, nothing trimmed.
    SubCtx::SubtitleText subtitleText() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    std::unique_ptr<Ui::MixSubtitleTextEditDialog> ui;
};
