/*
 * Shows a list of terms in a table and offers a menu of actions for each row. Copying goes
 * straight to the clipboard, while the actions that touch the editor or the term base leave as
 * signals. setTerms() replaces the whole list, and copyFirstTermTranslationIfNeeded() reads from
 * the table, so it belongs after it. The window's place is remembered from one hide to the next
 * show.
 */
#include "MatchedTermDialog.h"
#include "ui_MatchedTermDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

MatchedTermDialog::MatchedTermDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::MatchedTermDialog>())
{
    ui->setupUi(this);
    ui->termsTable->setHorizontalHeaderLabels(
        {tr("Term original"), tr("Term translation"), tr("Term status"), tr("Term operation")});
    const int widths[] = {150, 150, 100, 80};
    for (int column = 0; column < 4; ++column)
        ui->termsTable->setColumnWidth(column, widths[column]);
}

MatchedTermDialog::~MatchedTermDialog() = default;

void MatchedTermDialog::setTerms(const QList<TBCtx::Term> &terms)
{
    QTableWidget *table = ui->termsTable;
    table->setRowCount(0);
    for (const TBCtx::Term &term : terms) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(term.original));
        table->setItem(row, 1, new QTableWidgetItem(term.translation));
        table->setItem(row, 2, new QTableWidgetItem(term.status4TransStr));
        table->setItem(row, 3, new QTableWidgetItem(QString()));
        // A cell widget is stretched over its cell, so the fixed-size button sits in a holder,
        // centred between two expanding spacers. The table takes ownership of the holder.
        auto *holder = new QWidget;
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *button = new QPushButton(QStringLiteral("..."), holder);
        button->setObjectName(QStringLiteral("termActionButton"));
        button->setFixedSize(50, 28);
        layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding));
        layout->addWidget(button);
        layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding));
        // The term is captured by value because the loop reference points into the caller's list,
        // which may be gone by the time of the click.
        connect(button, &QPushButton::clicked, this,
                [this, term] { buildActionMenu(term)->popup(QCursor::pos()); });
        table->setCellWidget(row, 3, holder);
    }
}

QMenu *MatchedTermDialog::buildActionMenu(const TBCtx::Term &term)
{
    auto *menu = new QMenu(this);
    // popup() returns while the menu is still open, so the menu lives on the heap. The dialog as
    // parent deletes one that was never shown.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(tr("Copy original")), &QAction::triggered, this,
            [term] { QApplication::clipboard()->setText(term.original, QClipboard::Clipboard); });
    connect(menu->addAction(tr("Copy translation")), &QAction::triggered, this,
            [term] { QApplication::clipboard()->setText(term.translation, QClipboard::Clipboard); });
    connect(menu->addAction(tr("Append to translation")), &QAction::triggered, this,
            [this, term] { emit appendToTranslationRequested(term.translation); });
    connect(menu->addAction(tr("Insert to cursor")), &QAction::triggered, this,
            [this, term] { emit insertToCursorRequested(term.translation); });
    // The map is read when the action fires, so a map set after the rows were built still counts.
    // A term id it lacks is sent with term base id 0.
    connect(menu->addAction(tr("Target term")), &QAction::triggered, this,
            [this, term] { emit targetTerm(m_termIdMap.value(term.id, 0), term.id); });
    return menu;
}

void MatchedTermDialog::copyFirstTermTranslationIfNeeded()
{
    if (!ui->autoCopyTermTransCheck->isChecked() || ui->termsTable->rowCount() == 0)
        return;
    QApplication::clipboard()->setText(ui->termsTable->item(0, 1)->text(), QClipboard::Clipboard);
}

void MatchedTermDialog::showEvent(QShowEvent *event)
{
    // The rectangle is invalid until the first hide, so the first show computes a place and later
    // ones restore the last.
    if (m_lastGeometry.isValid()) {
        setGeometry(m_lastGeometry);
    } else {
        QRect reference;
        if (QWidget *owner = parentWidget())
            reference = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        else if (QScreen *screen = QGuiApplication::primaryScreen())
            reference = screen->availableGeometry();
        // Puts the window 50 pixels in from the lower right corner of the reference. An owner at
        // (100, 100) sized 1000 x 800 and a dialog of 500 x 300 give x = 100 + 1000 - 500 - 50 =
        // 550 and y = 100 + 800 - 300 - 50 = 550.
        move(reference.left() + reference.width() - width() - 50, reference.top() + reference.height() - height() - 50);
    }
    QDialog::showEvent(event);
}

void MatchedTermDialog::hideEvent(QHideEvent *event)
{
    m_lastGeometry = geometry();
    QWidget::hideEvent(event);
}
