#pragma once

#include "Core/GlobalSettings.h"
#include "SettingPage/ShortcutGroups.h"

#include <QWidget>

#include <memory>

class KeyPressEdit;
class QAbstractButton;
class QTreeWidgetItem;
namespace Ui {
class SettingPage;
}

// The settings tab: six sections (Version, Path, Player, Subtitle edit,
// Shortcuts, About). Every control writes its one setting the moment it
// changes; nothing is held back and there is no Apply. The controls are
// loaded once; afterwards only confirmRemoveCheck follows its setting.
class SettingPage : public QWidget
{
    Q_OBJECT

public:
    explicit SettingPage(QWidget *parent = nullptr);
    ~SettingPage() override;

    // The setting key of the selected operation; -1 for none or a group row.
    int currentShortcutKey() const;
    void updateShortcutTreeItem(QTreeWidgetItem *item);

signals:
    // After every assign, remove and reset of shortcuts.
    void shortcutsApply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_classifiedList_itemSelectionChanged();
    void on_upgradeButton_clicked();
    void on_userDataPathBrowseButton_clicked();
    void on_userDataPathOpenButton_clicked();
    void on_openLogPathButton_clicked();
    void on_openArchiveDirButton_clicked();
    void on_clearWebCacheButton_clicked();
    void on_playerRenderOptionCombo_currentIndexChanged(int index);
    void on_stepFrameSpin_valueChanged(int value);
    void on_playerHwDecCheck_toggled(bool checked);
    void on_trackModeCombo_currentIndexChanged(int index);
    void on_ignoreTrackInlineAssCheck_toggled(bool checked);
    void on_alignTimeButtonGroup_buttonClicked(QAbstractButton *button);
    void on_autoNextDialogCheck_toggled(bool checked);
    void on_useAudioPtsCheck_toggled(bool checked);
    void on_pressToPauseCheck_toggled(bool checked);
    void on_confirmRemoveCheck_toggled(bool checked);
    void on_subRenderedIntervalSpin_valueChanged(int value);
    void on_noEastAsiaCharSpin_valueChanged(int value);
    void on_contactLabel_linkActivated(const QString &link);
    void onAlignTimeEditTextChanged(const QString &text);

    void on_shortcutsTree_itemSelectionChanged();
    void onShortcutEditPressed(const QString &text);
    void on_assignButton_clicked();
    void on_removeButton_clicked();
    void on_resetAllButton_clicked();

private:
    void init();
    void initShortcutTree();
    void onSettingChanged(GlobalSettings::SettingKey key, const QString &value);
    void storeKeyList(GlobalSettings::SettingKey key);
    // The shortcut editor's toasts share the page's centre: a new one
    // replaces one still showing instead of being drawn over it.
    void showShortcutToast(const QString &text, int width);
    void showAboutPopup();
    QString shortcutLabel(GlobalSettings::SettingKey key) const;

    std::unique_ptr<Ui::SettingPage> ui;
    KeyPressEdit *keyPressEdit = nullptr; // owned by keyboardList
    QVector<ShortcutGroups::Group> shortcutGroups;
};
