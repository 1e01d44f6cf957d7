#pragma once

#include "Base/SubCtx.h"
#include "PageParameterDialog.h"

namespace Ui {
class SplitSubtitleDialog;
}

// Cuts one line's text into pieces: every non-blank text line of the editor
// (of each editor, paired by position, for a bilingual line) is one piece.
// With "Split when enter" on, Return cuts at the cursor and accepts at once.
class SplitSubtitleDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    explicit SplitSubtitleDialog(QWidget *parent = nullptr);
    ~SplitSubtitleDialog() override;

    void setSubtitleText(const SubCtx::SubtitleText &text);
    // The pieces; never holds a blank piece. Read only after acceptance.
    QList<SubCtx::SubtitleText> splittedSubtitleTexts() const { return m_result; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    static QStringList textLines(const QString &text);

    Ui::SplitSubtitleDialog *ui;
    int m_mode = 0; // 0 original only, 1 translation only, 2 both
    QString m_translation;
    QString m_original;
    QList<SubCtx::SubtitleText> m_result;
};
