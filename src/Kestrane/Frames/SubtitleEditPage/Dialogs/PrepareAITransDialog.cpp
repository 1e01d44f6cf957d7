#include "PrepareAITransDialog.h"
#include "ui_PrepareAITransDialog.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include "Widgets/ServiceTextBox.h"
#include <QDebug>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// A reply that never comes must not hold the dialog for good.
constexpr int kReplyWaitMs = 60000;

// Runs `request` and waits in a local loop until one of its callbacks ends
// the loop with a result, or the bound passes (result 1).
int waitForReply(const std::function<void(const std::function<void(int)> &)> &request)
{
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    QTimer::singleShot(kReplyWaitMs, &loop, [&loop] { loop.exit(1); });
    request([guard](int result) {
        if (guard)
            guard->exit(result);
    });
    return loop.exec();
}

} // namespace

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
    QPointer<PrepareAITransDialog> self(this);
    waitForReply([self, code = spoken.code](const std::function<void(int)> &done) {
        ServerRequest::listLanguageAccents(
            code,
            [self, code, done](const QJsonDocument &document) {
                qDebug() << "ServerRequest::listLanguageAccents ok" << code;
                if (self) {
                    self->ui->accentCombo->clear();
                    for (const QJsonValue &accent : document.object().value(QStringLiteral("data")).toArray())
                        self->ui->accentCombo->addItem(accent.toObject().value(QStringLiteral("value")).toString(),
                                                       accent.toObject().value(QStringLiteral("key")).toString());
                }
                done(0);
            },
            [self, done](int errorCode, const QString &message) {
                qDebug() << "ServerRequest::listLanguageAccents error" << errorCode << message;
                if (self) {
                    self->ui->accentCombo->clear();
                    if (errorCode == 402)
                        ServiceTextBox::informationAndWait(self, message);
                }
                done(1);
            });
    });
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
    accept();
}

void PrepareAITransDialog::on_closeButton_clicked()
{
    reject();
}

bool PrepareAITransDialog::syncCreateTask()
{
    const LanguageHelper::Translation direction = currentTranslatioin();
    // The service knows tasks only in its directions; a pair without one
    // would be created as some other direction.
    if (direction.id < 0) {
        QMessageBox::information(this, QString(), tr("The service offers no AI translation for these languages."));
        return false;
    }
    ui->createTaskButton->setEnabled(false);
    const bool translate = ui->toLanguageCombo->currentData().toInt() != Common::NoLanguage;
    QPointer<PrepareAITransDialog> self(this);
    const int result = waitForReply([self, name = taskName(), direction, translate](const std::function<void(int)> &done) {
        ServerRequest::createTask(
            name, direction.id, translate, -1, QString(),
            [self, done](const QJsonDocument &document) {
                qDebug() << "ServerRequest::createTask ok";
                const QJsonValue answer = document.object().value(QStringLiteral("data"));
                const int id = answer.isDouble() ? answer.toInt() : 0;
                if (self && id > 0)
                    self->m_createdTaskId = id;
                done(id > 0 ? 0 : 1);
            },
            [done](int code, const QString &message) {
                qDebug() << "ServerRequest::createTask error" << code << message;
                done(1);
            });
    });
    if (result != 0) {
        m_createdTaskId = -1;
        ui->createTaskButton->setEnabled(true);
        QMessageBox::information(this, QString(), tr("The task is created failed!"));
        return false;
    }
    return true;
}
