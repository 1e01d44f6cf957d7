#pragma once

#include <QObject>
#include <QPointer>

class SubtitleEditPage;
class ViewSubtitleDialog;

// The ribbon's small local commands that are no file operation: a read-only
// viewer of another subtitle file, the customer-service page and the file
// transfer tab. Handlers the page's action table finds by name.
class PageToolCommands : public QObject
{
    Q_OBJECT

public:
    explicit PageToolCommands(SubtitleEditPage *page);

    // The viewer the last onViewSubtitleClicked opened (null once it closed).
    ViewSubtitleDialog *lastViewer() const;

public slots:
    // Another viewer on every call: a window of its own, not modal, gone
    // with its document when the user closes it.
    void onViewSubtitleClicked();
    // The setting CustomerServiceUrl in the desktop's browser; an empty or
    // malformed address opens nothing.
    void onCustomerServiceClicked();
    // The main window shows the file transfer tab.
    void onTransferClicked();

private:
    SubtitleEditPage *m_page;
    QPointer<ViewSubtitleDialog> m_lastViewer;
};
