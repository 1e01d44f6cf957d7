/*
 * Turns the text of one subtitle line into a list of pieces, one for each non-blank line the user
 * leaves in the editors. setSubtitleText must run first, because it picks the mode that decides
 * which editors are shown and which ones OK reads. OK can come from the button or, through the
 * event filter, from the Return key, and both take the same path.
 */
#include "SplitSubtitleDialog.h"
#include "ui_SplitSubtitleDialog.h"

#include "Core/GlobalSettings.h"

#include <QKeyEvent>
#include <QTimer>

SplitSubtitleDialog::SplitSubtitleDialog(QWidget *parent)
    : PageParameterDialog(parent), ui(new Ui::SplitSubtitleDialog)
{
    ui->setupUi(this);
    finishForm();
    init();
}

SplitSubtitleDialog::~SplitSubtitleDialog()
{
    delete ui;
}

void SplitSubtitleDialog::init()
{
    ui->enterSplitCheck->setChecked(GlobalSettings::instance()->setting(GlobalSettings::SplitWhenEnter)
                                    == QLatin1String("1"));
    // All three editors are watched, since which of them is in use is known only once
    // setSubtitleText has run.
    ui->translationEdit->installEventFilter(this);
    ui->originalEdit->installEventFilter(this);
    ui->lonelyEdit->installEventFilter(this);
}

void SplitSubtitleDialog::setSubtitleText(const SubCtx::SubtitleText &text)
{
    m_translation = text.translation;
    m_original = text.original;
    // The empty translation is tested first, so a line with both sides empty also lands in mode 0.
    // Page 1 of the stack serves either single side through the same editor; page 0 holds the
    // two-sided form.
    if (text.translation.isEmpty()) {
        m_mode = 0;
        ui->editStack->setCurrentIndex(1);
        ui->lonelyEdit->setPlainText(text.original);
    } else if (!text.original.isEmpty()) {
        m_mode = 2;
        ui->editStack->setCurrentIndex(0);
        ui->translationEdit->setPlainText(text.translation);
        ui->originalEdit->setPlainText(text.original);
    } else {
        m_mode = 1;
        ui->editStack->setCurrentIndex(1);
        ui->lonelyEdit->setPlainText(text.translation);
    }
}

QStringList SplitSubtitleDialog::textLines(const QString &text)
{
    QStringList lines;
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (const QString &part : parts) {
        // Trimming comes before the test, so a line of spaces counts as blank: "a\n  \n b " gives
        // "a" and "b".
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

void SplitSubtitleDialog::on_okButton_clicked()
{
    // A blank OK adds nothing, so a later OK gives no empty first piece.
    QList<SubCtx::SubtitleText> pieces;
    if (m_mode == 2) {
        const QStringList translations = textLines(ui->translationEdit->toPlainText());
        const QStringList originals = textLines(ui->originalEdit->toPlainText());
        // Blank lines are already gone, so pairing goes by the remaining order. Translations "a",
        // "b", "c" with originals "x", "y" give three pieces, the last being "c" with an empty
        // original, because value() answers an empty string past the end.
        const int count = qMax(translations.size(), originals.size());
        for (int i = 0; i < count; ++i)
            pieces.append({translations.value(i), originals.value(i)});
    } else {
        const QStringList lines = textLines(ui->lonelyEdit->toPlainText());
        for (const QString &line : lines)
            pieces.append(m_mode == 0 ? SubCtx::SubtitleText{QString(), line} : SubCtx::SubtitleText{line, QString()});
    }
    if (pieces.isEmpty())
        return;
    m_result.append(pieces);
    // The Enter choice is remembered only by an OK that produced pieces; closing the dialog leaves
    // the stored setting alone.
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, ui->enterSplitCheck->isChecked()
                                                                                ? QStringLiteral("1")
                                                                                : QStringLiteral("0"));
    accept();
}

void SplitSubtitleDialog::on_closeButton_clicked()
{
    reject();
}

bool SplitSubtitleDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && ui->enterSplitCheck->isChecked()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The editor inserts the break first; OK then runs on the cut text.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            QTimer::singleShot(0, this, &SplitSubtitleDialog::on_okButton_clicked);
    }
    return PageParameterDialog::eventFilter(watched, event);
}
