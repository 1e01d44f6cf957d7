#include "PrepareAITransDialog.h"
#include "ui_PrepareAITransDialog.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include "Widgets/ServiceTextBox.h"
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

PrepareAITransDialog::PrepareAITransDialog(const QString &videoFile, QWidget *parent)
    : PageParameterDialog(parent), m_videoFile(videoFile), ui(std::make_unique<Ui::PrepareAITransDialog>())
{
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
    ui->videoLabel->setText(videoFile);
    ui->videoLabel->setToolTip(videoFile);
    ui->taskNameEdit->setText(QFileInfo(videoFile).completeBaseName());
    ui->tipIcon->setPixmap(QPixmap(QStringLiteral(":/icons/information.png")));
    for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages())
        ui->fromLanguageCombo->addItem(language.name, int(language.id));
    GlobalSettings *settings = GlobalSettings::instance();
    const int stored = settings->setting(GlobalSettings::AITransFromLanguage).toInt();
    if (stored > 0 && stored < ui->fromLanguageCombo->count())
        ui->fromLanguageCombo->setCurrentIndex(stored);
    ui->onlyAudioCheck->setChecked(settings->setting(GlobalSettings::AITransOnlyUploadAudio) == QLatin1String("1"));
}

PrepareAITransDialog::~PrepareAITransDialog() = default;

QString PrepareAITransDialog::taskName() const
{
    return ui->taskNameEdit->text();
}

QString PrepareAITransDialog::accentKey() const
{
    return ui->accentCombo->currentData().toString();
}

bool PrepareAITransDialog::isOnlyAudio() const
{
    return ui->onlyAudioCheck->isChecked();
}

LanguageHelper::Translation PrepareAITransDialog::currentTranslatioin() const
{
    const Common::Language from = Common::Language(ui->fromLanguageCombo->currentData().toInt());
    int to = ui->toLanguageCombo->currentData().toInt();
    if (to == Common::NoLanguage)
        to = from == Common::Chinese ? Common::English : Common::Chinese;
    LanguageHelper::Translation direction;
    if (!LanguageHelper::instance()->findTranslationByFromTo(from, Common::Language(to), direction)) {
        direction.id = -1;
        direction.from = from;
        direction.to = Common::Language(to);
    }
    return direction;
}

void PrepareAITransDialog::on_fromLanguageCombo_currentIndexChanged(int index)
{
    const Common::Language from = Common::Language(ui->fromLanguageCombo->itemData(index).toInt());
    const QSignalBlocker blocker(ui->toLanguageCombo);
    ui->toLanguageCombo->clear();
    ui->toLanguageCombo->addItem(tr("No translation"), int(Common::NoLanguage));
    if (from == Common::Chinese) {
        for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages())
            if (language.id != Common::Chinese)
                ui->toLanguageCombo->addItem(language.name, int(language.id));
    } else {
        LanguageHelper::LanguageDescriptor chinese;
        LanguageHelper::instance()->findLanguageDescriptor(Common::Chinese, chinese);
        ui->toLanguageCombo->addItem(chinese.name, int(Common::Chinese));
    }
    on_toLanguageCombo_currentIndexChanged(0);
}

void PrepareAITransDialog::on_toLanguageCombo_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const int id = currentTranslatioin().id;
    ui->langTipFrame->setVisible(id != 0 && id != 1);
    requestAccents();
}

void PrepareAITransDialog::requestAccents()
{
    LanguageHelper::LanguageDescriptor spoken;
    LanguageHelper::instance()->findLanguageDescriptor(
        Common::Language(ui->fromLanguageCombo->currentData().toInt()), spoken);
    // Only the answer for the language chosen last fills the list.
    const quint64 serial = ++m_accentSerial;
    m_accentsPending = true;
    QPointer<PrepareAITransDialog> self(this);
    const QString code = spoken.code;
    ServerRequest::listLanguageAccents(
        code,
        [self, code, serial](const QJsonDocument &document) {
            qDebug() << "ServerRequest::listLanguageAccents ok" << code;
            if (!self || self->m_accentSerial != serial)
                return;
            self->ui->accentCombo->clear();
            for (const QJsonValue &accent : document.object().value(QStringLiteral("data")).toArray())
                self->ui->accentCombo->addItem(accent.toObject().value(QStringLiteral("value")).toString(),
                                               accent.toObject().value(QStringLiteral("key")).toString());
            self->onAccentsEnded();
        },
        [self, serial](int errorCode, const QString &message) {
            qDebug() << "ServerRequest::listLanguageAccents error" << errorCode << message;
            if (!self || self->m_accentSerial != serial)
                return;
            self->ui->accentCombo->clear();
            if (errorCode == 402)
                ServiceTextBox::informationAndWait(self, message);
            if (self)
                self->onAccentsEnded();
        });
}

void PrepareAITransDialog::onAccentsEnded()
{
    m_accentsPending = false;
    if (m_acceptWhenAccents) {
        m_acceptWhenAccents = false;
        accept();
    }
}

void PrepareAITransDialog::on_aiExplanationLabel_linkActivated(const QString &)
{
    QDesktopServices::openUrl(QUrl(GlobalSettings::instance()->setting(GlobalSettings::MainHost)
                                   + QStringLiteral("/html/AINotice/index.html?isShowWindow=1")));
}

void PrepareAITransDialog::on_viewHowToLabel_linkActivated(const QString &)
{
    QDesktopServices::openUrl(
        QUrl(GlobalSettings::instance()->setting(GlobalSettings::MainHost) + QStringLiteral("/html/AINotice/index.html")));
}

void PrepareAITransDialog::on_createTaskButton_clicked()
{
    if (ui->taskNameEdit->text().isEmpty()) {
        QMessageBox::information(this, QString(), tr("Please input a task name!"));
        return;
    }
    if (!ui->aiAcceptedCheck->isChecked()) {
        QMessageBox::information(this, QString(), tr("Please accept the AI explanation!"));
        return;
    }
    // Refused here, before the page asks the service anything.
    if (currentTranslatioin().id < 0) {
        QMessageBox::information(this, QString(), tr("The service offers no AI translation for these languages."));
        return;
    }
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::AITransFromLanguage, QString::number(ui->fromLanguageCombo->currentIndex()));
    settings->setSetting(GlobalSettings::AITransOnlyUploadAudio, isOnlyAudio() ? QStringLiteral("1") : QStringLiteral("0"));
    // The accent goes with the task: the list still on its way is waited for.
    if (m_accentsPending) {
        m_acceptWhenAccents = true;
        ui->createTaskButton->setEnabled(false);
        return;
    }
    accept();
}

void PrepareAITransDialog::on_closeButton_clicked()
{
    reject();
}

PrepareAITransDialog::Creation PrepareAITransDialog::creation() const
{
    return Creation{taskName(), currentTranslatioin().id,
                    ui->toLanguageCombo->currentData().toInt() != Common::NoLanguage};
}

void PrepareAITransDialog::createTask(const Creation &creation, QWidget *parent, std::function<void(int)> done)
{
    QPointer<QWidget> owner(parent);
    auto fail = [owner, done]() {
        QMessageBox::information(owner, QString(), tr("The task is created failed!"));
        done(-1);
    };
    // The service knows tasks only in its directions; a pair without one
    // would be created as some other direction.
    if (creation.directionId < 0) {
        QMessageBox::information(owner, QString(), tr("The service offers no AI translation for these languages."));
        done(-1);
        return;
    }
    ServerRequest::createTask(
        creation.name, creation.directionId, creation.translate, -1, QString(),
        [done, fail](const QJsonDocument &document) {
            qDebug() << "ServerRequest::createTask ok";
            const QJsonValue answer = document.object().value(QStringLiteral("data"));
            const int id = answer.isDouble() ? answer.toInt() : 0;
            // A reply without a usable id is a failed creation.
            if (id > 0)
                done(id);
            else
                fail();
        },
        [fail](int code, const QString &message) {
            qDebug() << "ServerRequest::createTask error" << code << message;
            fail();
        });
}
