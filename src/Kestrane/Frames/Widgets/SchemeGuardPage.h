#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// A page of the default web profile that decides about an address before
// the engine does: for a scheme it does not know, the engine itself would
// start the desktop's handler, before any check of ours. It follows only
// http, https, about, data and blob. A "mailto" address goes to the mail
// function, queued (its holder may close the page meanwhile); without one,
// to the desktop's mail program through the program. Any other address is
// logged and dropped.
class SchemeGuardPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using MailFunction = std::function<void(const QUrl &)>;
    explicit SchemeGuardPage(QObject *parent, MailFunction mail = {});

    // Whether a page may go to the address at all.
    static bool isWebScheme(const QUrl &url);
    // The mail program for the address, the one local program a page may start.
    static void openMail(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    MailFunction m_mail;
};
