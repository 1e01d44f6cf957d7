#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class AdvVideoMakeSettingDialog;
}

// Extra output options of a job (container format, deinterlacing, frame
// rate, H.264 profile and level, pixel format, threads, a two-channel mix)
// or free ffmpeg arguments. The argument text is the one source of params();
// with free arguments off it follows the controls at every change. Nothing
// is stored: a new dialog starts from the defaults (high profile, yuv420p).
class AdvVideoMakeSettingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AdvVideoMakeSettingDialog(QWidget *parent = nullptr);
    ~AdvVideoMakeSettingDialog() override;

    // The controls back at their defaults and the argument text empty; the
    // next change of a control rebuilds the text from all of them.
    void reset();
    void updateParams();
    // The argument text split into arguments (ArgumentText::split).
    QStringList params() const;
    // The controls from the options of a list; a list holding any option the
    // controls do not know is taken as free arguments, whole.
    void presetParams(const QStringList &args);

    // The options the controls stand for.
    static const QStringList &knownOptions();

private slots:
    void on_formatCombo_currentIndexChanged(int index);
    void on_deinterlaceCombo_currentIndexChanged(int index);
    void on_frameRateTypeCombo_currentIndexChanged(int index);
    void on_frameRateValueCombo_currentTextChanged(const QString &text);
    void on_profileCombo_currentIndexChanged(int index);
    void on_levelCombo_currentIndexChanged(int index);
    void on_pixFmtCombo_currentIndexChanged(int index);
    void on_threadCombo_currentIndexChanged(int index);
    void on_dualSoundCheck_stateChanged(int state);
    void on_customArgsCheck_toggled(bool on);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void init();

    std::unique_ptr<Ui::AdvVideoMakeSettingDialog> ui;
    QStringList m_knownArgs;
};
