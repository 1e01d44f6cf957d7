/*
 * Asks the service to explain one word and shows the answer, or the error message, in a dialog
 * that is reused. lookup() stores the word and its languages, which the detail button later hands
 * on through detailRequested(). A running serial ties each answer to its lookup, so only the
 * newest one may write to the form.
 */
#include "LookupWordDialog.h"
#include "ui_LookupWordDialog.h"

#include "Network/ServerRequest.h"

#include <QCloseEvent>
#include <QDebug>
#include <QJsonObject>
#include <QPointer>

LookupWordDialog::LookupWordDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::LookupWordDialog>())
{
    ui->setupUi(this);
}

LookupWordDialog::~LookupWordDialog() = default;

void LookupWordDialog::lookup(const QString &word, const QString &from, const QString &to)
{
    m_word = word;
    m_from = from;
    m_to = to;
    ui->translationText->clear();
    ui->msgLabel->setText(tr("Looking up..."));
    ui->msgLabel->show();
    // With lookups 4 and 5 both under way, the answer of 4 finds the serial at 5 and is dropped,
    // even when it comes last.
    const int serial = ++m_lookupSerial;
    QPointer<LookupWordDialog> alive(this);
    ServerRequest::lookupWord(
        word, from, to,
        [alive, serial, word](const QJsonDocument &document) {
            qDebug() << "ServerRequest::lookupWord ok";
            if (!alive || alive->m_lookupSerial != serial)
                return;
            alive->ui->msgLabel->hide();
            alive->ui->translationText->setPlainText(
                word + QLatin1Char('\n')
                + document.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("cxs")).toString());
        },
        [alive, serial](int code, const QString &message) {
            qDebug() << "ServerRequest::lookupWord error" << code << message;
            if (alive && alive->m_lookupSerial == serial)
                alive->ui->msgLabel->setText(message);
        });
}

void LookupWordDialog::on_detailButton_clicked()
{
    emit detailRequested(m_word, m_from, m_to);
    close();
}

void LookupWordDialog::on_closeButton_clicked()
{
    close();
}

void LookupWordDialog::closeEvent(QCloseEvent *event)
{
    // Kept for the next lookup, where it was and as large as it was.
    const QRect place = geometry();
    // Hiding here and ignoring the event keeps Qt from carrying out the close itself; the geometry
    // is put back after the hide.
    hide();
    event->ignore();
    setGeometry(place);
}
