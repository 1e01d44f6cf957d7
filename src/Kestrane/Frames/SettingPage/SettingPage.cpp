/*
 * Shows the application's settings and writes changes back to the GlobalSettings store. init fills
 * the boxes from the store, blocking signals where filling would otherwise overwrite a stored
 * value, and then builds the section list and the shortcut tree. Shortcuts take a longer path:
 * selecting an operation loads its keys into the combo box, a key press becomes a capture in its
 * edit after a conflict test, and assigning or removing writes the whole list back, emits
 * shortcutsApply and refreshes the tree.
 */
#include "SettingPage/SettingPage.h"
#include "ui_SettingPage.h"

#include "Application/Application.h"
#include "Base/SubCtx.h"
#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "SettingPage/AboutUsDialog.h"
#include "SettingPage/KeyPressEdit.h"
#include "SettingPage/WebDataClearOptionDialog.h"
#include "Widgets/ComboBoxItemDelegate.h"
#include "Widgets/MessageWidget.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QtDebug>

namespace {

// Item data roles of the section list and the shortcut tree.
constexpr int SectionIndexRole = 5000;
// Set on operation rows only. A group row lacks it, which is how currentShortcutKey tells the two
// apart.
constexpr int ShortcutKeyRole = 5001;

// The position in this table is the page index in settingStack, so a new section needs the same
// place in both. The macro marks the texts for translation, and tr() looks them up when the list
// is filled.
const char *const kSections[] = {
    QT_TRANSLATE_NOOP("SettingPage", "Version"),  QT_TRANSLATE_NOOP("SettingPage", "Path"),
    QT_TRANSLATE_NOOP("SettingPage", "Player"),   QT_TRANSLATE_NOOP("SettingPage", "Subtitle edit"),
    QT_TRANSLATE_NOOP("SettingPage", "Shortcuts"), QT_TRANSLATE_NOOP("SettingPage", "About"),
};

// The stored form of a check box. Loading compares with "1", so an empty or other value counts as
// unchecked.
QString flag(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

GlobalSettings *settings()
{
    return GlobalSettings::instance();
}

// Several shortcuts of one operation are stored in one string: "F3;Ctrl+E" gives two parts. Empty
// parts are kept here and skipped by the caller.
QStringList keyParts(GlobalSettings::SettingKey key)
{
    return settings()->setting(key).split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace

SettingPage::SettingPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SettingPage>())
{
    // The style sheet before the form: set after it, it would restyle and
    // repolish every widget the form made (a fifth of building the page).
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/setting.qss")));
    ui->setupUi(this);
    init();
}

SettingPage::~SettingPage() = default;

void SettingPage::init()
{
    ui->keyboardList->setItemDelegate(new Common::ComboBoxItemDelegate(ui->keyboardList));
    ui->versionValueLabel->setText(GlobalSettings::version());
    ui->aboutUsLabel->installEventFilter(this);

    {
        // setupUi has already connected the slots by their names. Adding the first item makes it
        // current, and without the blocker that would overwrite the stored option before it is
        // read below.
        const QSignalBlocker blocker(ui->playerRenderOptionCombo);
        ui->playerRenderOptionCombo->setView(new QListView(ui->playerRenderOptionCombo));
        ui->playerRenderOptionCombo->addItem(tr("OpenGL"), QStringLiteral("opengl-cb"));
        ui->playerRenderOptionCombo->setItemDelegate(new Common::ComboBoxItemDelegate(ui->playerRenderOptionCombo));
        // An unknown stored value gives index -1: nothing is selected and the store keeps its
        // value.
        ui->playerRenderOptionCombo->setCurrentIndex(ui->playerRenderOptionCombo->findData(
            settings()->setting(GlobalSettings::PlayerRenderVideoOption), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    {
        // As above, the first entry added to trackModeCombo would otherwise store mode 0. The
        // blockers end with this scope, so later changes by the user are stored.
        const QSignalBlocker hwDec(ui->playerHwDecCheck);
        const QSignalBlocker step(ui->stepFrameSpin);
        const QSignalBlocker track(ui->trackModeCombo);
        const QSignalBlocker inlineAss(ui->ignoreTrackInlineAssCheck);
        ui->playerHwDecCheck->setChecked(settings()->setting(GlobalSettings::PlayerHwDecEnabled) == QLatin1String("1"));
        ui->stepFrameSpin->setValue(settings()->setting(GlobalSettings::FrameStepNumber).toInt());
        ui->trackModeCombo->setView(new QListView(ui->trackModeCombo));
        ui->trackModeCombo->addItem(tr("Track the shortest dialog"));
        ui->trackModeCombo->addItem(tr("Track the longest dialog"));
        const int mode = settings()->setting(GlobalSettings::TrackDialogMode).toInt();
        // A mode other than 0 or 1 shows no selection; an empty one reads as 0 through toInt.
        ui->trackModeCombo->setCurrentIndex(mode == 0 || mode == 1 ? mode : -1);
        ui->ignoreTrackInlineAssCheck->setChecked(settings()->setting(GlobalSettings::IgnoreTrackAssInlineDialog)
                                                  == QLatin1String("1"));
    }
    ui->userDataPathEdit->setText(QDir::toNativeSeparators(settings()->setting(GlobalSettings::UserDataPath)));

    // Setting the line edit makes the box editable; the form leaves it not
    // editable, so that no default line edit is made only to be replaced.
    keyPressEdit = new KeyPressEdit(ui->keyboardList);
    ui->keyboardList->setLineEdit(keyPressEdit);
    ui->keyboardList->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui->keyboardList->setView(new QListView(ui->keyboardList));

    // Starting values in milliseconds, which stay when nothing is stored. A stored align time is
    // read only if a direction is stored with it.
    ui->alignTimeLineEdit->setValue(300);
    ui->blankTimeLineEdit->setValue(1000);
    ui->alignTimeLineEdit->installEventFilter(this);
    ui->blankTimeLineEdit->installEventFilter(this);
    const QString alignTime = settings()->setting(GlobalSettings::AlignTime);
    if (!alignTime.isEmpty()) {
        if (alignTime == QLatin1String("advance"))
            ui->advanceButton->setChecked(true);
        else if (alignTime == QLatin1String("delay"))
            ui->delayButton->setChecked(true);
        const QString alignValue = settings()->setting(GlobalSettings::AlignTimeValue);
        if (!alignValue.isEmpty())
            ui->alignTimeLineEdit->setValue(SubCtx::timeStringToMSecs(alignValue));
        // Called by hand, as the connection is made further down; the explanation then matches the
        // loaded direction and time.
        onAlignTimeEditTextChanged(ui->alignTimeLineEdit->text());
    }
    connect(ui->alignTimeLineEdit, &QLineEdit::textChanged, this, &SettingPage::onAlignTimeEditTextChanged);
    const QString blankValue = settings()->setting(GlobalSettings::BlankTimeValue);
    if (!blankValue.isEmpty())
        ui->blankTimeLineEdit->setValue(SubCtx::timeStringToMSecs(blankValue));

    // Live signals: a box that changes writes back the value it came from,
    // which the store takes as no change.
    ui->autoNextDialogCheck->setChecked(settings()->setting(GlobalSettings::AutoNextDialogWhenEndTime) == QLatin1String("1"));
    ui->useAudioPtsCheck->setChecked(settings()->setting(GlobalSettings::UseAudioPts) == QLatin1String("1"));
    ui->pressToPauseCheck->setChecked(settings()->setting(GlobalSettings::PressEditToPause) == QLatin1String("1"));
    ui->confirmRemoveCheck->setChecked(settings()->setting(GlobalSettings::ConfirmWhenRemoveDialogs) == QLatin1String("1"));

    {
        const QSignalBlocker interval(ui->subRenderedIntervalSpin);
        ui->subRenderedIntervalSpin->setValue(settings()->setting(GlobalSettings::SubtitleRenderedInterval).toInt());
    }
    // The only value loading writes: a count outside the box's range is
    // stored as the box clamped it, so counting and the page agree.
    const int eastAsia = settings()->setting(GlobalSettings::NoEastAsiaCharCountAsOne).toInt();
    ui->noEastAsiaCharSpin->setValue(eastAsia);
    // The write is needed although the box has a slot of its own: if the clamped value equals what
    // the box already showed, setValue emits nothing. A box with minimum and starting value 1,
    // given 0, would be such a case.
    if (eastAsia != ui->noEastAsiaCharSpin->value())
        settings()->setSetting(GlobalSettings::NoEastAsiaCharCountAsOne,
                               QString::number(ui->noEastAsiaCharSpin->value()));

    ui->keyboardList->installEventFilter(this);
    // Connected after loading, so values written while the page is filled do not come back to it.
    connect(settings(), &GlobalSettings::settingChanged, this, &SettingPage::onSettingChanged);

    for (int index = 0; index < int(std::size(kSections)); ++index) {
        auto *item = new QListWidgetItem(tr(kSections[index]), ui->classifiedList);
        item->setData(SectionIndexRole, index);
    }
    // Selecting the first row runs the selection slot, which shows the matching page.
    ui->classifiedList->setCurrentRow(0);

    initShortcutTree();
}

void SettingPage::initShortcutTree()
{
    // Kept as a member because the conflict test for each capture searches the same groups.
    shortcutGroups = ShortcutGroups::presentGroups();
    QTreeWidget *tree = ui->shortcutsTree;
    tree->setColumnCount(2);
    tree->setColumnWidth(0, 200);
    tree->setColumnWidth(1, 300);
    tree->setHeaderLabels({tr("Operation"), tr("Shortcut")});
    QList<QTreeWidgetItem *> topItems;
    for (const ShortcutGroups::Group &group : qAsConst(shortcutGroups)) {
        auto *top = new QTreeWidgetItem({tr(group.title)});
        for (const ShortcutGroups::Entry &entry : group.entries) {
            auto *child = new QTreeWidgetItem(
                top, {tr(entry.label), ShortcutGroups::toNativeShortcutText(settings()->setting(entry.key))});
            child->setData(0, ShortcutKeyRole, int(entry.key));
        }
        topItems.append(top);
    }
    tree->addTopLevelItems(topItems);
    tree->expandAll();
    connect(keyPressEdit, &KeyPressEdit::keyPressText, this, &SettingPage::onShortcutEditPressed);
}

bool SettingPage::eventFilter(QObject *watched, QEvent *event)
{
    // The two times are stored when their field loses focus, not at each keystroke, so typing does
    // not write a row of intermediate values.
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->alignTimeLineEdit)
            settings()->setSetting(GlobalSettings::AlignTimeValue, ui->alignTimeLineEdit->text());
        else if (watched == ui->blankTimeLineEdit)
            settings()->setSetting(GlobalSettings::BlankTimeValue, ui->blankTimeLineEdit->text());
    } else if (event->type() == QEvent::MouseButtonPress && watched == ui->aboutUsLabel) {
        showAboutPopup();
    } else if (event->type() == QEvent::KeyPress && watched == ui->keyboardList) {
        // The combo box itself never acts on keys: they are captures too.
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const QString text = KeyPressEdit::sequenceText(keyEvent->key(), keyEvent->modifiers());
        if (!text.isEmpty())
            onShortcutEditPressed(text);
        // Returning true keeps the key from the combo box, which would otherwise act on arrows or
        // Return itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SettingPage::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass does not draw its style sheet background by itself; this primitive does
    // it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void SettingPage::showAboutPopup()
{
    AboutUsDialog dialog(this);
    dialog.exec();
}

void SettingPage::onSettingChanged(GlobalSettings::SettingKey key, const QString &value)
{
    // The editing page's removal question has its own box for this key.
    if (key != GlobalSettings::ConfirmWhenRemoveDialogs)
        return;
    // Without the blocker the box would answer a change from the store by writing to the store
    // again.
    const QSignalBlocker blocker(ui->confirmRemoveCheck);
    ui->confirmRemoveCheck->setChecked(value == QLatin1String("1"));
}

void SettingPage::on_classifiedList_itemSelectionChanged()
{
    // With an empty selection the page shown last stays.
    const QList<QListWidgetItem *> selected = ui->classifiedList->selectedItems();
    if (!selected.isEmpty())
        ui->settingStack->setCurrentIndex(selected.first()->data(SectionIndexRole).toInt());
}

void SettingPage::on_upgradeButton_clicked()
{
    // The result may arrive after the page is gone, hence the guarded pointer. Result 0 brings the
    // message; other results show nothing here.
    QPointer<SettingPage> self(this);
    Application::checkAppNewVersion(this, true, [self](int result) {
        if (self && result == 0)
            QMessageBox::information(self, QString(), tr("There is no new version."), QMessageBox::Ok);
    });
}

void SettingPage::on_userDataPathBrowseButton_clicked()
{
    const QString path = QFileDialog::getExistingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly);
    if (path.isEmpty())
        return;
    // The field shows native separators, while the store is given the path as the file dialog
    // returned it.
    ui->userDataPathEdit->setText(QDir::toNativeSeparators(path));
    settings()->setSetting(GlobalSettings::UserDataPath, path);
    for (const QString &message : settings()->checkUserDataPathValid())
        QMessageBox::information(this, QString(), message, QMessageBox::Ok);
}

void SettingPage::on_userDataPathOpenButton_clicked()
{
    FileHelper::showInExplorer(ui->userDataPathEdit->text());
}

void SettingPage::on_openLogPathButton_clicked()
{
    FileHelper::showInExplorer(Common::logPath());
}

void SettingPage::on_openArchiveDirButton_clicked()
{
    FileHelper::showInExplorer(Common::subArchivesPath());
}

void SettingPage::on_clearWebCacheButton_clicked()
{
    // Accepting records the chosen options in the settings object; this method clears nothing
    // itself.
    WebDataClearOptionDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        settings()->webDataClearFlags = dialog.optionsForClear();
}

void SettingPage::on_playerRenderOptionCombo_currentIndexChanged(int index)
{
    // Stores the item's data, such as "opengl-cb", not the translated label.
    settings()->setSetting(GlobalSettings::PlayerRenderVideoOption,
                           ui->playerRenderOptionCombo->itemData(index).toString());
}

void SettingPage::on_stepFrameSpin_valueChanged(int value)
{
    settings()->setSetting(GlobalSettings::FrameStepNumber, QString::number(value));
}

void SettingPage::on_playerHwDecCheck_toggled(bool checked)
{
    settings()->setSetting(GlobalSettings::PlayerHwDecEnabled, flag(checked));
}

void SettingPage::on_trackModeCombo_currentIndexChanged(int index)
{
    // -1 means no selection, and storing it would replace the last valid mode.
    if (index >= 0)
        settings()->setSetting(GlobalSettings::TrackDialogMode, QString::number(index));
}

void SettingPage::on_ignoreTrackInlineAssCheck_toggled(bool checked)
{
    settings()->setSetting(GlobalSettings::IgnoreTrackAssInlineDialog, flag(checked));
}

void SettingPage::on_alignTimeButtonGroup_buttonClicked(QAbstractButton *button)
{
    // Whichever button is not the delay button counts as advance. The explanation is redone
    // because its sign depends on the direction.
    settings()->setSetting(GlobalSettings::AlignTime, button == ui->delayButton ? QStringLiteral("delay")
                                                                                  : QStringLiteral("advance"));
    onAlignTimeEditTextChanged(ui->alignTimeLineEdit->text());
}

void SettingPage::on_autoNextDialogCheck_toggled(bool checked)
{
    settings()->setSetting(GlobalSettings::AutoNextDialogWhenEndTime, flag(checked));
}

void SettingPage::on_useAudioPtsCheck_toggled(bool checked)
{
    settings()->setSetting(GlobalSettings::UseAudioPts, flag(checked));
}

void SettingPage::on_pressToPauseCheck_toggled(bool checked)
{
    settings()->setSetting(GlobalSettings::PressEditToPause, flag(checked));
}

void SettingPage::on_confirmRemoveCheck_toggled(bool checked)
{
    settings()->setSetting(GlobalSettings::ConfirmWhenRemoveDialogs, flag(checked));
}

void SettingPage::on_subRenderedIntervalSpin_valueChanged(int value)
{
    settings()->setSetting(GlobalSettings::SubtitleRenderedInterval, QString::number(value));
}

void SettingPage::on_noEastAsiaCharSpin_valueChanged(int value)
{
    settings()->setSetting(GlobalSettings::NoEastAsiaCharCountAsOne, QString::number(value));
}

void SettingPage::on_contactLabel_linkActivated(const QString &link)
{
    QGuiApplication::clipboard()->setText(link);
    showToastMessage(this, tr("QQ number has been copied."), QSize(200, 80), 3000);
}

void SettingPage::onAlignTimeEditTextChanged(const QString &text)
{
    // Advance gives "T - " and the time, otherwise "T + "; the plus also covers the state with
    // neither button checked.
    ui->alignTimeExplainLabel->setText(
        tr("The current time of video is T, press the shortcut key, and the time of the timeline is T")
        + (ui->advanceButton->isChecked() ? QStringLiteral(" - ") : QStringLiteral(" + ")) + text);
}

// -1 covers both no selection and a selected group row, so callers need one test for a usable key.
int SettingPage::currentShortcutKey() const
{
    const QList<QTreeWidgetItem *> selected = ui->shortcutsTree->selectedItems();
    if (selected.isEmpty())
        return -1;
    const QVariant key = selected.first()->data(0, ShortcutKeyRole);
    return key.isValid() ? key.toInt() : -1;
}

// Reads the shortcut text from the store, so it has to run after a new value is written. Null and
// group rows are ignored.
void SettingPage::updateShortcutTreeItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QVariant key = item->data(0, ShortcutKeyRole);
    if (key.isValid())
        item->setText(1, ShortcutGroups::toNativeShortcutText(
                             settings()->setting(GlobalSettings::SettingKey(key.toInt()))));
}

void SettingPage::on_shortcutsTree_itemSelectionChanged()
{
    // Cleared first, so that with no operation selected the list and its edit are empty. Otherwise
    // the first shortcut becomes current below and fills the edit.
    ui->keyboardList->clear();
    const int key = currentShortcutKey();
    if (key < 0)
        return;
    for (const QString &part : keyParts(GlobalSettings::SettingKey(key)))
        if (!part.isEmpty())
            ui->keyboardList->addItem(ShortcutGroups::toNativeShortcutText(part), key);
    if (ui->keyboardList->count() > 0)
        ui->keyboardList->setCurrentIndex(0);
}

void SettingPage::onShortcutEditPressed(const QString &text)
{
    // Without a selected operation a capture would have nowhere to go.
    if (currentShortcutKey() < 0)
        return;
    const QString shown = ShortcutGroups::toNativeShortcutText(text);
    if (shown.isEmpty())
        return;
    // A sequence without conflict replaces the edit's text but is not stored yet. Pressing Ctrl
    // and then E runs this twice: first with the bare modifier, then with Ctrl+E.
    const ShortcutGroups::Entry *hit = ShortcutGroups::findConflict(shortcutGroups, shown);
    if (!hit) {
        keyPressEdit->setText(shown);
        return;
    }
    // The edit may show an entry of the selected operation, which can turn up as a conflict too;
    // pressing the same keys again is no cause for a message.
    if (keyPressEdit->text() == shown)
        return;
    qDebug() << "conflict";
    // The refused press leaves no half capture (a modifier the press began
    // with) for the assign button to store: the edit shows the entry again.
    keyPressEdit->setText(ui->keyboardList->itemText(ui->keyboardList->currentIndex()));
    showShortcutToast(tr("KeyPress [%1] Conflict with [%2].").arg(shown, tr(hit->label)), 300);
}

void SettingPage::showShortcutToast(const QString &text, int width)
{
    // Earlier toasts are hidden at once, so that messages do not pile up. deleteLater leaves
    // children() unchanged while the loop runs over it.
    for (QObject *child : children()) {
        if (auto *earlier = dynamic_cast<Common::MessageWidget<QDialog> *>(child)) {
            earlier->hide();
            earlier->deleteLater();
        }
    }
    showToastMessage(this, text, QSize(width, 80), 3000);
}

void SettingPage::storeKeyList(GlobalSettings::SettingKey key)
{
    QStringList shown;
    // The whole list is rewritten, not just the changed entry: with F3 listed and F5 added, both
    // go back as one string. The list holds native text, so it is turned into portable text for
    // the store.
    for (int index = 0; index < ui->keyboardList->count(); ++index)
        shown.append(ui->keyboardList->itemText(index));
    settings()->setSetting(key, ShortcutGroups::toPortableShortcutText(shown.join(QLatin1Char(';'))));
    // Emitted after the write, so a receiver that reads the store finds the new keys.
    emit shortcutsApply();
    const QList<QTreeWidgetItem *> selected = ui->shortcutsTree->selectedItems();
    if (!selected.isEmpty())
        updateShortcutTreeItem(selected.first());
}

void SettingPage::on_assignButton_clicked()
{
    const int key = currentShortcutKey();
    const QString text = keyPressEdit->text();
    // An empty capture would store an empty part and report success.
    if (key < 0 || text.isEmpty())
        return;
    // A bare "Ctrl+" left from a press of the modifier alone stops here.
    if (!KeyPressEdit::hasMainKey(text)) {
        showShortcutToast(tr("A shortcut needs a key besides Ctrl, Shift, Alt and Meta."), 300);
        return;
    }
    // A key already in the list is not added again, and nothing is written.
    for (int index = 0; index < ui->keyboardList->count(); ++index)
        if (ui->keyboardList->itemText(index) == text)
            return;
    ui->keyboardList->addItem(text, key);
    // Makes the new entry current, so a following press of the remove button acts on it.
    ui->keyboardList->setCurrentIndex(ui->keyboardList->count() - 1);
    storeKeyList(GlobalSettings::SettingKey(key));
    showShortcutToast(tr("assign success"), 200);
}

void SettingPage::on_removeButton_clicked()
{
    const int key = currentShortcutKey();
    if (key < 0)
        return;
    const int current = ui->keyboardList->currentIndex();
    // For example, with F3 current and F5 captured, the first press brings F3 back and the second
    // removes it.
    if (ui->keyboardList->itemText(current) != keyPressEdit->text()) {
        // A fresh capture is not an entry: the edit goes back to the entry,
        // and the next press removes that.
        keyPressEdit->setText(ui->keyboardList->itemText(current));
        return;
    }
    if (current >= 0)
        ui->keyboardList->removeItem(current);
    // The combo box picks a new current entry after a removal; with none left the index is -1 and
    // the edit is emptied.
    const int next = ui->keyboardList->currentIndex();
    keyPressEdit->setText(next >= 0 ? ui->keyboardList->itemText(next) : QString());
    storeKeyList(GlobalSettings::SettingKey(key));
    showShortcutToast(tr("remove success"), 200);
}

void SettingPage::on_resetAllButton_clicked()
{
    // The reset comes first because the rows below are refilled from the store.
    settings()->resetShortcuts();
    QTreeWidget *tree = ui->shortcutsTree;
    for (int group = 0; group < tree->topLevelItemCount(); ++group) {
        QTreeWidgetItem *top = tree->topLevelItem(group);
        for (int child = 0; child < top->childCount(); ++child)
            updateShortcutTreeItem(top->child(child));
    }
    // The selected operation's list shows the keys it has now.
    on_shortcutsTree_itemSelectionChanged();
    emit shortcutsApply();
}
