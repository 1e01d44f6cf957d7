#pragma once

#include "Core/GlobalSettings.h"
#include "Media/AdSubscription.h"
#include "Media/FFmpegContext.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class AdSettingDialog;
}

// The advertisement of a job: head and tail videos, three subtitles with
// their start times and a picture shown for a time span, each a group that
// counts only when ticked. Set by hand or from a subscription, whose files
// land in the data folder's "advertisement" folder (AdSubscription). The
// values are read from the Ad* settings at construction and stored by OK
// alone. Non-modal: an owner shows it, calls requestConfig(false) and reads
// adSetting() when it builds a job. GUI thread only.
class AdSettingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AdSettingDialog(QWidget *parent = nullptr);
    ~AdSettingDialog() override;

    void loadSettings();
    void saveSettings();
    // The ticked groups as a record; paths as typed.
    FFmpegContext::Advertisement adSetting() const;
    // Asks the subscription in the URL field; the update runs only when
    // forced or when its time is newer than the stored AdUpdateTime. One at
    // a time: false, and nothing asked, while one runs.
    bool requestConfig(bool force);
    bool isUpdating() const { return m_subscription->isRunning(); }
    // Unticks and empties the six groups; the URL, the volumes and the
    // alignment stay. Saves nothing.
    void clear();

    // The data folder's "advertisement" folder.
    static QString advertisementFolder();

signals:
    // An accepted requestConfig has ended, whichever way.
    void configRequestEnded();

private slots:
    void on_headVideoBrowseButton_clicked();
    void on_headSubtitleBrowseButton_clicked();
    void on_tailSubtitleBrowseButton_clicked();
    void on_bodySubtitleBrowseButton_clicked();
    void on_tailVideoBrowseButton_clicked();
    void on_watermarkBrowseButton_clicked();
    void on_headVideoVolNormalizationCheck_toggled(bool checked);
    void on_tailVideoVolNormalizationCheck_toggled(bool checked);
    void on_hisUrlButton_clicked();
    void on_clearButton_clicked();
    void on_updateButton_clicked();
    void on_okButton_clicked();

private:
    // One stored value and the control that shows it.
    struct Binding
    {
        GlobalSettings::SettingKey key;
        std::function<QString()> read;
        std::function<void(const QString &)> write;
    };
    using FormValues = QMap<GlobalSettings::SettingKey, QString>;

    void init();
    void bindSettings();
    FormValues formValues() const;
    void setFormValues(const FormValues &values);
    void browse(QLineEdit *edit, const QString &filter);
    void showUpdate(const AdSubscription::Config &config);
    void showProgress(int kind, qint64 received, qint64 total);
    void setProgressText(int kind, const QString &text);
    void endRequest();
    void toast(const QString &text);

    std::unique_ptr<Ui::AdSettingDialog> ui;
    std::vector<Binding> m_bindings;
    AdSubscription *m_subscription;
    bool m_forced = false;
    // The groups as they were when the running update began, put back when it fails.
    FormValues m_beforeUpdate;
};
