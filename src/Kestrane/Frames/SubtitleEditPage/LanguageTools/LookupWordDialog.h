#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class LookupWordDialog;
}

// The service's dictionary explanation of one word. One instance lives as
// long as the page and is hidden between lookups; closing only hides it.
class LookupWordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LookupWordDialog(QWidget *parent = nullptr);
    ~LookupWordDialog() override;

    // Asks the service; does not show the dialog. `from` and `to` are the
    // service's language codes.
    void lookup(const QString &word, const QString &from, const QString &to);

signals:
    // The full dictionary page of the last word was asked for.
    void detailRequested(const QString &word, const QString &from, const QString &to);

private slots:
    void on_detailButton_clicked();
    void on_closeButton_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::LookupWordDialog> ui;
    QString m_word;
    QString m_from;
    QString m_to;
    // Each lookup counts; an answer of an earlier one is dropped.
    int m_lookupSerial = 0;
};
