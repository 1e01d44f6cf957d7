#include "TermConflictProcessDialog.h"
#include "ui_TermConflictProcessDialog.h"

#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"
#include "TermBase/CloudTermBaseFiles.h"
#include "Widgets/SchemeGuardPage.h"
#include "Widgets/WebBridgeChannel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineView>

TermConflictProcessDialog::TermConflictProcessDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TermConflictProcessDialog>())
{
    ui->setupUi(this);
    // The service's page opens nothing on the desktop but the mail program.
    ui->termConflictView->setPage(new SchemeGuardPage(ui->termConflictView));
    connect(GlobalSettings::instance(), &GlobalSettings::loginStateChanged, this, &TermConflictProcessDialog::load);
    new WebBridgeChannel(ui->termConflictView->page(), this);
    // A script run while the page loads lands in the document being
    // replaced: the term given meanwhile goes in once the page is there,
    // and again after a reload (a login or logout loads the page afresh).
    connect(ui->termConflictView, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
    connect(ui->termConflictView, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        if (ok && !m_resetScript.isEmpty())
            ui->termConflictView->page()->runJavaScript(m_resetScript);
    });
    WebBridge *bridge = GlobalSettings::instance()->webBridge();
    connect(bridge, &WebBridge::termConflictPageResized, this, [this](int width, int height) {
        if (width > 0 && height > 0)
            setFixedSize(width, height);
    });
    connect(bridge, &WebBridge::termConflictProcessDone, this, [this](bool done) {
        if (!isVisible())
            return;
        accept();
        if (done)
            emit conflictProcessDone(m_termBaseId);
    });
}

TermConflictProcessDialog::~TermConflictProcessDialog() = default;

QString TermConflictProcessDialog::resetScript(int termBaseId, const TBCtx::Term &term)
{
    const QJsonObject object{{QStringLiteral("baseId"), termBaseId},
                             {QStringLiteral("origText"), term.original},
                             {QStringLiteral("transText"), term.translation},
                             {QStringLiteral("type"), term.category},
                             {QStringLiteral("ref"), term.reference},
                             {QStringLiteral("remark"), term.remark}};
    const QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    // An exact literal: quotes, backslashes, line breaks and the two
    // separators that end a line in a script all arrive as they were.
    return QStringLiteral("_resetTermConflict(") + CloudTermBaseFiles::javaScriptStringLiteral(json)
           + QStringLiteral(");");
}

void TermConflictProcessDialog::setTerm(int termBaseId, const TBCtx::Term &term)
{
    m_termBaseId = termBaseId;
    m_resetScript = resetScript(termBaseId, term);
    if (!m_loading)
        ui->termConflictView->page()->runJavaScript(m_resetScript);
}

void TermConflictProcessDialog::load()
{
    m_loading = true; // the view reports the start later
    ui->termConflictView->load(
        QUrl(GlobalSettings::instance()->setting(GlobalSettings::MainHost) + QStringLiteral("/pc-html/term-conflict.html")));
}
