// The style dialogs offscreen, driven by their buttons over the real store
// (in the test's own data folder) and the real render thread.
#include "AssStyles/AssAttrEditDialog.h"
#include "AssStyles/AssStyleEditDialog.h"
#include "AssStyles/AssStyleManagerDialog.h"
#include "AssStyles/ColorButton.h"
#include "AssStyles/CustomDoubleSpinBox.h"
#include "AssStyles/NewStyleTemplateDialog.h"
#include "AssStyles/StylePreviewDialog.h"
#include "AssStyles/StyleSettingDialog.h"
#include "AssStyles/StyleTemplateApplyDialog.h"
#include "AssStyles/StyleTemplateComboBox.h"
#include "Core/FileHelper.h"
#include "Renderer/PreviewRenderer.h"
#include "Styles/AssStylePreview.h"
#include "StartUp.h"
#include "Styles/AssStyleManager.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include "../SubtitleEditPage/ModalAnswerer.h"
#include "QueuedAnswers.h"
#include "TestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every colour form, a negative angle, an unlisted encoding, a border style
// and an alignment the controls have no place for.
const char kStyles[] =
    "[Script Info]\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Short,DejaVu Sans,20,&HFFFFFF,&h00FF00FF,16777215,&H80000000&,-1,0,0,0,100,100,-2,-10,4,2,1,11,10,10,10,161\n"
    "Style: Plain,DejaVu Sans,20.5,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,1,0,0,0,100,100,0,0,3,2,0,2,5,5,15,134\n";

// Goes through the real parser, so the attributes have the form in which a loaded file would hand
// them to the dialogs.
QList<SubCtx::SubtitleStyle> readStyles()
{
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(SubCtx::Ass));
    SubCtx::SubtitleData data;
    parser->parse(QString::fromUtf8(kStyles), data);
    return data.styles;
}

// click() does nothing on a disabled button, and it returns only when the slots are done. If one
// of them opens a modal dialog, the call blocks, which is why such clicks go through run().
void click(QWidget *parent, const char *button)
{
    requireChild<QPushButton>(parent, button)->click();
}

// Selecting the item fires the list's own signals as a user's choice would. An absent item ends
// the program, because a helper cannot fail the calling test by returning.
void selectItem(QWidget *parent, const char *list, const QString &text)
{
    auto *widget = requireChild<QListWidget>(parent, list);
    const auto items = widget->findItems(text, Qt::MatchExactly);
    if (items.isEmpty())
        qFatal("no item %s", qPrintable(text));
    widget->setCurrentItem(items.first());
}

// Reads from the store and not from a dialog, so it shows what has been saved.
SubCtx::SubtitleData stored(const QString &name)
{
    SubCtx::SubtitleData data;
    AssStyleManager::instance()->getStyleTemplate(name, data);
    return data;
}

// The shown texts with Latin words and no Chinese character. Names (fonts,
// templates, styles) are the user's and stay out: combo boxes and lists.
QStringList englishTexts(const QWidget *window)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // Two letters in a row are needed, so labels such as "X" or "Y" do not count as English.
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    const auto check = [&](const QWidget *widget, const QString &text) {
        // A text that mixes both scripts passes, which allows for terms that a translation leaves
        // in Latin letters.
        if (text.contains(letters) && !text.contains(chinese))
            english << widget->objectName() + QStringLiteral(": ") + text;
    };
    check(window, window->windowTitle());
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        check(widget, widget->toolTip());
        // Buttons, labels and group titles have their text checked; other widgets just their tool
        // tip.
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            check(widget, button->text());
        else if (auto *label = qobject_cast<const QLabel *>(widget))
            check(widget, label->text());
        else if (auto *group = qobject_cast<const QGroupBox *>(widget))
            check(widget, group->title());
    }
    return english;
}

} // namespace

// Each test starts from the three built-in templates, Black, Blue and Yahei, and ends with an
// empty store: init() and cleanup() run around every test function. The store is a singleton
// shared with the dialogs, so what a dialog saves can be read back through stored().
class AssStyleDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editorKeepsUntouchedFields();
    void editorOneEditOneField();
    void editorRefusesTakenName();
    void editorPreviewAfterQuickSpins();
    void colorButtonAndSpinBox();
    void managerRescalesCopies_data();
    void managerRescalesCopies();
    void managerCopyTemplateName();
    void managerImportOverwrites();
    void managerImportThenClose();
    void managerRefusesBadImports();
    void managerExportBytes();
    void managerOkAgainstClose();
    void managerRenamedLeadingStyle();
    void templateCombo();
    void templateComboFollowsTheStore();
    void attributeDialog();
    void styleSettingDialog();
    // Has to stay the last slot: it installs the translations into the application and nothing
    // here takes them out again, while the tests before it compare English messages.
    void dialogsAreChinese();

private:
    void run(const QStringList &answers, const std::function<void()> &action);

    QueuedAnswers m_answers;
    // One folder for the whole run. An import names the template after its file, so the file names
    // used below are part of what is tested.
    QTemporaryDir m_dir;
};

void AssStyleDialogsTest::init()
{
    // Puts back the built-in templates that the cleanup() of the previous test removed.
    AssStyleManager::instance()->resetBuiltInStyleTemplates();
}

void AssStyleDialogsTest::cleanup()
{
    for (const QString &name : AssStyleManager::instance()->styleTemplateNames())
        AssStyleManager::instance()->removeStyleTemplate(name);
}

// Starts the answers before the action, because the action may not return until its dialogs are
// closed. The texts of the message boxes stay readable afterwards, up to the next start().
void AssStyleDialogsTest::run(const QStringList &answers, const std::function<void()> &action)
{
    m_answers.start(answers);
    action();
    // Answers still left get ten seconds of event loop; any that remain then are listed in the
    // failure.
    QTRY_VERIFY2_WITH_TIMEOUT(m_answers.unused().isEmpty(), qPrintable(m_answers.unused().join("; ")), 10000);
    // Stops the timer so that a dialog opened outside run() is not looked at.
    m_answers.stop();
}

// Pressing OK without an edit must give back the very attributes that went in, including those the
// controls cannot show, such as a decimal colour, encoding 161 or alignment 11. Writing every
// control back would normalise them.
void AssStyleDialogsTest::editorKeepsUntouchedFields()
{
    for (const SubCtx::SubtitleStyle &style : readStyles()) {
        AssStyleEditDialog editor(style, QSize(384, 288), {}, nullptr);
        click(&editor, "okButton");
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.style().attributes, style.attributes);
    }
}

void AssStyleDialogsTest::editorOneEditOneField()
{
    const SubCtx::SubtitleStyle style = readStyles().first();
    AssStyleEditDialog editor(style, QSize(384, 288), {}, nullptr);
    requireChild<QDoubleSpinBox>(&editor, "rotationSpin")->setValue(-20);
    // Colours are written as alpha, blue, green, red, with alpha counted the other way round:
    // opaque blue becomes 00 FF 00 00. The edit also replaces the decimal form this field had
    // before.
    requireChild<ColorButton>(&editor, "outlineButton")->setColor(QColor(0, 0, 255, 255));
    click(&editor, "okButton");
    // The expected map is the original with two entries changed, so a side effect on another field
    // fails the comparison.
    QMap<QString, QVariant> expected = style.attributes;
    expected.insert("Angle", -20.0);
    expected.insert("OutlineColour", "&H00FF0000");
    QCOMPARE(editor.style().attributes, expected);
    // Shown as libass draws it: "&HFFFFFF" is white, not black.
    QCOMPARE(requireChild<ColorButton>(&editor, "primaryButton")->color(), QColor(Qt::white));
    // The first style has Bold -1, which counts as on.
    QCOMPARE(requireChild<QAbstractButton>(&editor, "boldCheck")->isChecked(), true);
}

void AssStyleDialogsTest::editorRefusesTakenName()
{
    // The taken name is given in lower case and the style is called "Plain", so the check has to
    // ignore case.
    AssStyleEditDialog editor(readStyles().at(1), QSize(384, 288), {"plain"}, nullptr);
    run({"QMessageBox>Ok"}, [&] { click(&editor, "okButton"); });
    QCOMPARE(m_answers.texts(), QStringList{"There is already a same style name."});
    // After the refusal the dialog is not accepted and can be corrected; the second OK goes
    // through without a message.
    QVERIFY(editor.result() != int(QDialog::Accepted));
    requireChild<QLineEdit>(&editor, "styleNameEdit")->setText("Plain 2");
    click(&editor, "okButton");
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.style().attributes.value("Name").toString(), QString("Plain 2"));
}

// Many quick changes may overtake the render thread; what counts is that the preview ends on the
// last value and not on an earlier frame that arrived late.
void AssStyleDialogsTest::editorPreviewAfterQuickSpins()
{
    AssStyleEditDialog editor(readStyles().at(1), QSize(384, 288), {}, nullptr);
    editor.resize(788, 412);
    editor.show();
    // The label's final size comes from the layout, and the expected picture is cut to that size.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *size = requireChild<QDoubleSpinBox>(&editor, "fontSizeSpin");
    for (int i = 0; i < 100; ++i) {
        size->stepUp();
        // Lets each step reach the preview code on its own, so that requests really pile up.
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!editor.previewPending(), 20000);
    QCoreApplication::processEvents();
    PreviewRenderer::Job job;
    // The script is built from the editor's current settings and the same two sample texts, so the
    // comparison is pixel for pixel. The height 288 is that of the resolution given to the editor.
    job.script = AssStylePreview::styleSampleScript(editor.settingsToStyle(), 288, "Chinese sample", "English sample");
    job.seconds = AssStylePreview::FrameSeconds;
    auto *label = requireChild<QLabel>(&editor, "previewLabel");
    const QImage expected = AssStylePreview::cutForLabel(PreviewRenderer::renderBlocking(job), label->size());
    // QImage equality also compares the format, so both sides are converted to the same one.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void AssStyleDialogsTest::colorButtonAndSpinBox()
{
    ColorButton button(nullptr);
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    // A new button is already opaque black, so setting that colour emits nothing; changing the
    // alpha alone does.
    button.setColor(QColor(0, 0, 0, 255));
    QCOMPARE(changed.count(), 0);
    button.setColor(QColor(0, 0, 0, 128));
    QCOMPARE(changed.count(), 1);
    {
        // Cancelling the chooser changes nothing.
        ModalAnswerer refuse(ModalAnswerer::Refuse);
        // click() returns once the chooser has been refused, and the answerer goes out of scope
        // right after.
        button.click();
    }
    QCOMPARE(changed.count(), 1);

    CustomDoubleSpinBox spin(nullptr);
    spin.setDecimals(1);
    spin.setRange(-1000, 1000);
    // Trailing zeros are dropped: 20 is shown without ".0", and 20.5 keeps its decimal.
    QCOMPARE(spin.textFromValue(20), QString("20"));
    QCOMPARE(spin.textFromValue(20.5), QString("20.5"));
    QCOMPARE(spin.textFromValue(-3), QString("-3"));
    spin.setDecimals(3);
    // Even with three decimals set, 2.004 is shown as "2".
    QCOMPARE(spin.textFromValue(2.004), QString("2"));
}

// The template is 288 high. In a file 576 high, sizes are multiplied by 576 / 288 = 2, so font
// size 20 becomes 40 and the vertical margin 15 becomes 30. With no height in the file, nothing is
// scaled.
void AssStyleDialogsTest::managerRescalesCopies_data()
{
    QTest::addColumn<QString>("playResY");
    QTest::addColumn<QString>("fontSize");
    QTest::addColumn<QString>("marginV");
    QTest::newRow("twice as high") << "576" << "40" << "30";
    QTest::newRow("no play resolution") << "" << "20" << "15";
    QTest::newRow("as high") << "288" << "20" << "15";
}

void AssStyleDialogsTest::managerRescalesCopies()
{
    QFETCH(QString, playResY);
    QFETCH(QString, fontSize);
    QFETCH(QString, marginV);
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    // The empty row leaves the key out altogether, as in a file that states no resolution.
    if (!playResY.isEmpty())
        document.scriptInfo.insert("PlayResY", playResY);
    AssStyleManagerDialog manager(document, nullptr);
    // The manager opens on the first template. That one is built in, so it cannot be removed.
    QCOMPARE(manager.currentTemplateName(), QString("Black"));
    QVERIFY(!requireChild<QPushButton>(&manager, "saveAssButton")->isEnabled());
    QVERIFY(!requireChild<QPushButton>(&manager, "removeTplButton")->isEnabled());
    // Nothing is selected on the left yet, so the copy is refused with a note.
    run({"QMessageBox>Ok"}, [&] { click(&manager, "copyToFileButton"); });
    QCOMPARE(m_answers.texts(), QStringList{"Please select a style from left."});
    selectItem(&manager, "tplStyleList", "Default");
    // Called without run(), as the first copy of a name is expected to raise no question.
    click(&manager, "copyToFileButton");
    // value(0) yields an empty style when the list is empty, so a failed copy shows up as a
    // mismatch and not as a crash.
    const SubCtx::SubtitleStyle copied = manager.fileSubtitleData().styles.value(0);
    QCOMPARE(copied.attributes.value("Fontsize").toString(), fontSize);
    QCOMPARE(copied.attributes.value("MarginV").toString(), marginV);
    // A second copy of the same name asks; No keeps the first.
    run({"QMessageBox>No"}, [&] { click(&manager, "copyToFileButton"); });
    QCOMPARE(manager.fileSubtitleData().styles.size(), 1);
}

void AssStyleDialogsTest::managerCopyTemplateName()
{
    // Takes the first free name in advance, so the copy has to be offered "Black (2)".
    QCOMPARE(AssStyleManager::instance()->addStyleTemplate("Black (1)", stored("Black")), AssStyleManager::Ok);
    AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
    // The answer names no field, so the name that the dialog suggests is accepted unchanged.
    run({"NewStyleTemplateDialog:>okButton"}, [&] { click(&manager, "copyTplButton"); });
    QVERIFY(AssStyleManager::instance()->contains("Black (2)"));
    QCOMPARE(manager.currentTemplateName(), QString("Black (2)"));
    QCOMPARE(stored("Black (2)").styles.size(), 3);
    // Names the folder cannot hold, and taken ones in any case, are refused.
    run({"NewStyleTemplateDialog:nameEdit=config>okButton", "QMessageBox>Ok", "NewStyleTemplateDialog:nameEdit=BLACK>okButton",
         "QMessageBox>Ok", "NewStyleTemplateDialog:>cancelButton"},
        [&] { click(&manager, "newTplButton"); });
    // "config" is refused because the store keeps its own index under that name in the template
    // folder, and "BLACK" because it differs from "Black" in case alone. After each note the name
    // dialog is in front again and takes the next answer.
    QCOMPARE(m_answers.texts(), QStringList({"This name is reserved, please choose another one.",
                                             "There is already a same template!"}));
    // A copied template can be removed, unlike the built-in one the dialog started with; the
    // button asks first.
    QVERIFY(requireChild<QPushButton>(&manager, "removeTplButton")->isEnabled());
    run({"QMessageBox>Yes"}, [&] { click(&manager, "removeTplButton"); });
    QVERIFY(!AssStyleManager::instance()->contains("Black (2)"));
}

void AssStyleDialogsTest::managerImportOverwrites()
{
    // Differs from the built-in "Blue" in case alone, so the import counts as the same template
    // and asks.
    const QString path = m_dir.filePath("BLUE.ass");
    QVERIFY(FileHelper::writeToFile(path, kStyles));
    AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
    run({"QFileDialog:file=" + path + ">x", "QMessageBox>Yes"}, [&] { click(&manager, "importTplButton"); });
    QCOMPARE(m_answers.texts(), QStringList{"There is already a same template, overwrite?"});
    // Overwriting keeps the old spelling and place in the list; the two styles of the file replace
    // the contents.
    QCOMPARE(AssStyleManager::instance()->styleTemplateNames(), QStringList({"Black", "Blue", "Yahei"}));
    QCOMPARE(stored("Blue").styles.size(), 2);
    QCOMPARE(stored("Blue").styles.first().attributes.value("Name").toString(), QString("Short"));

    // Just the last suffix is cut off, so the dot inside the name stays.
    const QString night = m_dir.filePath("Night.film.tpl");
    QVERIFY(FileHelper::writeToFile(night, kStyles));
    run({"QFileDialog:file=" + night + ">x"}, [&] { click(&manager, "importTplButton"); });
    QCOMPARE(manager.currentTemplateName(), QString("Night.film"));
}

// An imported ASS file that names no leading styles applies what the combos
// show for it, and Close keeps that as Ok would.
void AssStyleDialogsTest::managerImportThenClose()
{
    const QString plain = m_dir.filePath("Plain.ass");
    QVERIFY(FileHelper::writeToFile(plain, kStyles));
    // The same file with its second style renamed, so that one style name contains "原文".
    QByteArray named = kStyles;
    named.replace("Style: Plain,", "Style: 原文 small,");
    const QString blue = m_dir.filePath("blue.ass");
    QVERIFY(FileHelper::writeToFile(blue, named));
    {
        AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
        run({"QFileDialog:file=" + plain + ">x"}, [&] { click(&manager, "importTplButton"); });
        QCOMPARE(manager.currentTemplateName(), QString("Plain"));
        // The file names no leading styles, and neither of its style names gives a hint, so both
        // combos show the first style.
        QCOMPARE(requireChild<QComboBox>(&manager, "transStyleCombo")->currentText(), QString("Short"));
        QCOMPARE(requireChild<QComboBox>(&manager, "originStyleCombo")->currentText(), QString("Short"));
        run({"QFileDialog:file=" + blue + ">x", "QMessageBox>Yes"}, [&] { click(&manager, "importTplButton"); });
        // Close reports Rejected, yet the leading styles shown for the imported templates have to
        // be stored by then.
        click(&manager, "closeButton");
        QCOMPARE(manager.result(), int(QDialog::Rejected));
    }
    QCOMPARE(stored("Plain").customInfo.value("TranslationTextStyle").toString(), QString("Short"));
    QCOMPARE(stored("Plain").customInfo.value("OriginalTextStyle").toString(), QString("Short"));
    QCOMPARE(stored("Blue").customInfo.value("TranslationTextStyle").toString(), QString("Short"));
    // Here the style with "原文" in its name was taken for the original text, although it comes
    // second; the translation still got the first style.
    QCOMPARE(stored("Blue").customInfo.value("OriginalTextStyle").toString(), QString("原文 small"));
    // The store read afresh, as at the next start, holds the same.
    SubCtx::SubtitleData reread;
    // A second manager over the same folder reads the files again, so this does not depend on what
    // the singleton has in memory.
    AssStyleManager(AssStyleManager::instance()->folder()).getStyleTemplate("Plain", reread);
    QCOMPARE(reread.customInfo.value("TranslationTextStyle").toString(), QString("Short"));
}

// Two imports that have to leave the store untouched: one file whose name would clash with the
// index file, and one without any style.
void AssStyleDialogsTest::managerRefusesBadImports()
{
    AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
    const QString config = m_dir.filePath("config.ass");
    QVERIFY(FileHelper::writeToFile(config, kStyles));
    const QString empty = m_dir.filePath("empty.ass");
    QVERIFY(FileHelper::writeToFile(empty, "[Script Info]\nTitle: none\n"));
    // Read after the manager has been opened, so the comparison covers the two imports alone.
    const QByteArray index = FileHelper::readBytesFromFile(AssStyleManager::instance()->folder() + "/config");
    run({"QFileDialog:file=" + config + ">x", "QMessageBox>Ok"}, [&] { click(&manager, "importTplButton"); });
    run({"QFileDialog:file=" + empty + ">x", "QMessageBox>Ok"}, [&] { click(&manager, "importTplButton"); });
    QCOMPARE(FileHelper::readBytesFromFile(AssStyleManager::instance()->folder() + "/config"), index);
    QCOMPARE(AssStyleManager::instance()->styleTemplateNames().size(), 3);
}

void AssStyleDialogsTest::managerExportBytes()
{
    AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
    const QString path = m_dir.filePath("out.tpl");
    run({"QFileDialog:file=" + path + ">x"}, [&] { click(&manager, "exportTplButton"); });
    // The exported file is byte for byte what templateBytes() gives for the stored template.
    QCOMPARE(FileHelper::readBytesFromFile(path), AssStyleManager::templateBytes(stored("Black")));
    // The file must not begin with a UTF-8 byte order mark.
    QVERIFY(!FileHelper::readBytesFromFile(path).startsWith("\xEF\xBB\xBF"));
}

void AssStyleDialogsTest::managerOkAgainstClose()
{
    SubCtx::SubtitleData document;
    // With an SRT document the button for saving as ASS is enabled, unlike with the ASS document
    // in managerRescalesCopies().
    document.type = SubCtx::Srt;
    document.scriptInfo.insert("ScaledBorderAndShadow", "Yes");
    {
        AssStyleManagerDialog manager(document, nullptr);
        QVERIFY(requireChild<QPushButton>(&manager, "saveAssButton")->isEnabled());
        // The document states no width, so the control shows 384.
        QCOMPARE(requireChild<QSpinBox>(&manager, "filePlayResXSpin")->value(), 384);
        // "Yes" with a capital letter leaves the box unchecked, and OK later writes the value back
        // as "no".
        QVERIFY(!requireChild<QCheckBox>(&manager, "borderShadowScaledCheck")->isChecked());
        // Closing has to discard this edit, so the store still says 384 below; the same edit
        // followed by OK stores 640.
        requireChild<QSpinBox>(&manager, "tplPlayResXSpin")->setValue(640);
        click(&manager, "closeButton");
        QCOMPARE(manager.result(), int(QDialog::Rejected));
    }
    QCOMPARE(stored("Black").scriptInfo.value("PlayResX").toString(), QString("384"));
    AssStyleManagerDialog manager(document, nullptr);
    requireChild<QSpinBox>(&manager, "tplPlayResXSpin")->setValue(640);
    click(&manager, "okButton");
    QCOMPARE(manager.result(), int(QDialog::Accepted));
    QCOMPARE(stored("Black").scriptInfo.value("PlayResX").toInt(), 640);
    // OK also fills in the height that the document did not state.
    QCOMPARE(manager.fileSubtitleData().scriptInfo.value("PlayResY").toInt(), 288);
    QCOMPARE(manager.fileSubtitleData().scriptInfo.value("ScaledBorderAndShadow").toString(), QString("no"));
}

void AssStyleDialogsTest::managerRenamedLeadingStyle()
{
    AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
    selectItem(&manager, "tplStyleList", "原文字幕");
    // Renaming a style that the template names as a leading one has to change that reference too,
    // or it would point at a style that no longer exists. Both are in the store at once, without
    // pressing OK in the manager.
    run({"AssStyleEditDialog:styleNameEdit=Orig>okButton"}, [&] { click(&manager, "editTplStyleButton"); });
    QCOMPARE(stored("Black").customInfo.value("OriginalTextStyle").toString(), QString("Orig"));
    QCOMPARE(requireChild<QComboBox>(&manager, "originStyleCombo")->currentText(), QString("Orig"));
    // The other leading style was not renamed and keeps its name.
    QCOMPARE(stored("Black").customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
    // The preview follows the stored template without holding the window.
    QTRY_VERIFY_WITH_TIMEOUT(!manager.previewPending(), 20000);
    // The picture arrives from the render thread, so it is looked at only after nothing is
    // pending.
    QVERIFY(!requireChild<QLabel>(&manager, "previewLabel")->pixmap(Qt::ReturnByValue).isNull());
}

void AssStyleDialogsTest::templateCombo()
{
    StyleTemplateComboBox combo(nullptr);
    // Three templates and, as the last entry, the one that opens the preview.
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemData(3).toString(), StyleTemplateComboBox::PreviewValue);
    QCOMPARE(combo.currentStyleTemplate(), QString("Black"));
    // Choosing the preview entry opens the dialog at once; closing it without applying returns to
    // the entry chosen before, here the first.
    run({"StylePreviewDialog:>closeButton"}, [&] { combo.setCurrentIndex(3); });
    QCOMPARE(combo.currentIndex(), 0);
    combo.setCurrentIndex(2);
    // Yahei was chosen before, but the preview opens on Black, and applying takes over what the
    // preview shows.
    run({"StylePreviewDialog:>applyButton"}, [&] { combo.setCurrentIndex(3); });
    QCOMPARE(combo.currentStyleTemplate(), QString("Black"));
    // The new entry goes in at the front and becomes current. It stands for no template, hence the
    // empty name, and moves Yahei from index 2 to 3.
    combo.addKeepOriginalItem();
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.currentStyleTemplate(), QString());
    QCOMPARE(combo.findIndexByTemplateName("Yahei"), 3);
}

// A template imported while an export window is open is listed at once and
// can be chosen through the preview; one removed goes, and the choice falls
// back to the first entry only when its own template is the one removed.
void AssStyleDialogsTest::templateComboFollowsTheStore()
{
    StyleTemplateComboBox plain(nullptr);
    StyleTemplateComboBox keeping(nullptr);
    keeping.addKeepOriginalItem();
    // The two combos start differently, one on a real template and one on the keep entry, to show
    // that neither choice is lost when the list changes.
    plain.setCurrentIndex(plain.findIndexByTemplateName("Yahei"));

    const QString night = m_dir.filePath("Night.ass");
    QVERIFY(FileHelper::writeToFile(night, kStyles));
    {
        AssStyleManagerDialog manager(SubCtx::SubtitleData(), nullptr);
        run({"QFileDialog:file=" + night + ">x"}, [&] { click(&manager, "importTplButton"); });
    }
    // A new template goes to the end of the list, not into alphabetical order.
    QCOMPARE(AssStyleManager::instance()->styleTemplateNames(), QStringList({"Black", "Blue", "Yahei", "Night"}));
    QCOMPARE(plain.findIndexByTemplateName("Night"), 3);
    // The preview entry has to move back by one and stay last.
    QCOMPARE(plain.itemData(4).toString(), StyleTemplateComboBox::PreviewValue);
    QCOMPARE(plain.currentStyleTemplate(), QString("Yahei"));
    QCOMPARE(keeping.itemText(0), StyleTemplateComboBox::tr("Keep original style"));
    QCOMPARE(keeping.currentStyleTemplate(), QString());
    // One higher than in the other combo because of the keep entry in front.
    QCOMPARE(keeping.findIndexByTemplateName("Night"), 4);

    // Index 5 is now the preview entry. Applying there chooses a template that was not yet stored
    // when this combo was built.
    run({"StylePreviewDialog:styleTemplateCombo=Night>applyButton"}, [&] { keeping.setCurrentIndex(5); });
    QCOMPARE(keeping.currentStyleTemplate(), QString("Night"));
    QCOMPARE(keeping.currentText(), QString("Night"));

    QCOMPARE(AssStyleManager::instance()->removeStyleTemplate("Night"), AssStyleManager::Ok);
    // The keep entry, three templates and the preview entry. The current template was the removed
    // one, so the choice falls back to the first entry.
    QCOMPARE(keeping.count(), 5);
    QCOMPARE(keeping.currentIndex(), 0);
    QCOMPARE(keeping.currentStyleTemplate(), QString());
    QCOMPARE(keeping.findIndexByTemplateName("Night"), -1);
    // Another template was chosen here, so the removal must not touch the choice.
    QCOMPARE(plain.currentStyleTemplate(), QString("Yahei"));
    QCOMPARE(plain.count(), 4);
}

void AssStyleDialogsTest::attributeDialog()
{
    // The style "Gone" is not among the styles offered, as happens when a line refers to a deleted
    // one; it still has to be shown and not be replaced silently.
    const QMap<QString, QVariant> given{{"Name", "Ann"}, {"Effect", "fx"}, {"MarginL", 3}, {"Style", "Gone"}};
    AssAttrEditDialog dialog(given, {"Default", "Sign"}, nullptr);
    QCOMPARE(requireChild<QComboBox>(&dialog, "styleCombo")->currentText(), QString("Gone"));
    // A negative margin is taken as it is, while text that is no number ends up as 0.
    requireChild<QLineEdit>(&dialog, "marginREdit")->setText("-5");
    requireChild<QLineEdit>(&dialog, "marginVEdit")->setText("x");
    click(&dialog, "okButton");
    const QMap<QString, QVariant> result = dialog.styleAttrbutes();
    QCOMPARE(result.value("Name").toString(), QString("Ann"));
    QCOMPARE(result.value("Effect").toString(), QString("fx"));
    // A field that was not given comes back as 0 for the layer and as an empty string for the
    // font.
    QCOMPARE(result.value("Layer").toInt(), 0);
    QCOMPARE(result.value("MarginL").toInt(), 3);
    QCOMPARE(result.value("MarginR").toInt(), -5);
    QCOMPARE(result.value("MarginV").toInt(), 0);
    QCOMPARE(result.value("FontStyle").toString(), QString());

    QFont font("DejaVu Sans");
    font.setPointSize(20);
    font.setBold(true);
    // All four switches are written, the ones that are off as 0, so the tags also undo whatever
    // was set before them.
    QCOMPARE(AssAttrEditDialog::fontTags(font), QString("{\\fnDejaVu Sans\\fs20\\b1\\i0\\u0\\s0}"));
    const QFont read = AssAttrEditDialog::fontFromTags("{\\bord2\\fnArial}{\\b1}");
    QCOMPARE(read.family(), QString("Arial"));
    QVERIFY(!read.bold()); // the first \b is the border's
}

void AssStyleDialogsTest::styleSettingDialog()
{
    // The lists after the first hold the values in use for the attribute style, the translation
    // and the original. One value is shown as the current one; several different ones, "A" and
    // "B", show "(No modify)".
    StyleSettingDialog dialog({"Sign", "Top"}, {"Default"}, {QString()}, {"A", "B"}, nullptr);
    auto *attr = requireChild<QComboBox>(&dialog, "styleAttrCombo");
    auto *translation = requireChild<QComboBox>(&dialog, "transStyleCombo");
    auto *original = requireChild<QComboBox>(&dialog, "originalStyleCombo");
    // "Default" is not among the two styles offered, so it is added to them.
    QCOMPARE(attr->count(), 3);
    QCOMPARE(attr->currentText(), QString("Default"));
    QVERIFY(dialog.styleAttributeShouldModified());
    // An empty name is a value like any other and is shown as such; it does not mean "(No
    // modify)".
    QCOMPARE(translation->currentText(), QString());
    QCOMPARE(translation->itemText(translation->count() - 1), QString("(Clear)"));
    QCOMPARE(original->currentText(), QString("(No modify)"));
    QVERIFY(!dialog.originalStyleShouldModified());
    // The last entry is "(Clear)": choosing it asks for a change to an empty style, which differs
    // from leaving the style alone.
    original->setCurrentIndex(original->count() - 1);
    QVERIFY(dialog.originalStyleShouldModified());
    QCOMPARE(dialog.originalStyle(), QString());
}

void AssStyleDialogsTest::dialogsAreChinese()
{
    // Comes before the dialogs are built, because they fetch their texts while being constructed.
    StartUp::installTranslations(*qApp);
    // The dialogs have no parent, so the list owns them and deletes them at the end.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new AssStyleManagerDialog(SubCtx::SubtitleData(), nullptr));
    dialogs.emplace_back(new AssStyleEditDialog(readStyles().first(), QSize(384, 288), {}, nullptr));
    dialogs.emplace_back(new AssAttrEditDialog({}, {}, nullptr));
    dialogs.emplace_back(new StyleSettingDialog({}, {}, {}, {}, nullptr));
    dialogs.emplace_back(new NewStyleTemplateDialog({}, nullptr));
    dialogs.emplace_back(new StyleTemplateApplyDialog(nullptr));
    dialogs.emplace_back(new StylePreviewDialog(nullptr));
    // The toolkit's own window behind every colour button.
    auto *colours = new QColorDialog(nullptr);
    // Adds the alpha field, so that its label is checked too.
    colours->setOption(QColorDialog::ShowAlphaChannel);
    dialogs.emplace_back(colours);
    for (const auto &dialog : dialogs) {
        const QStringList english = englishTexts(dialog.get());
        // The failure lists the object name and text of each untranslated widget, so one run shows
        // all of them for a dialog.
        QVERIFY2(english.isEmpty(), qPrintable(dialog->objectName() + ": " + english.join("; ")));
    }
}

QTEST_MAIN(AssStyleDialogsTest)
#include "tst_assstyledialogs.moc"
