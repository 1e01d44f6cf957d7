/*
 * Loads a style's fields into form controls, turns the controls back into a style and has a sample
 * of it rendered after each change. Nothing is kept in step by hand: settingsToStyle() reads the
 * controls anew for the preview and for Ok alike. init() must run in its order, with the renderer
 * first, then connections and list contents, then loadStyle() and last the snapshot in m_shown
 * against which later values are compared. Frames come back through a signal to showFrame(), which
 * keeps the whole frame so that a resized label can be served without a render.
 */
#include "AssStyles/AssStyleEditDialog.h"
#include "ui_AssStyleEditDialog.h"

#include "Core/FileHelper.h"
#include "Renderer/PreviewRenderer.h"
#include "Styles/AssStylePreview.h"

#include <QEvent>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace {

// Drives both the snapshot in init() and the result of settingsToStyle(), so a field left out here
// is missing from the edited style. Each name also needs a branch or spin box in controlValue();
// without one an invalid QVariant would be stored.
const char *const kFields[] = {"Name", "Fontname", "Fontsize", "PrimaryColour", "SecondaryColour",
                               "OutlineColour", "BackColour", "Bold", "Italic", "Underline", "StrikeOut",
                               "ScaleX", "ScaleY", "Spacing", "Angle", "BorderStyle", "Outline", "Shadow",
                               "Alignment", "MarginL", "MarginR", "MarginV", "Encoding"};

struct Encoding
{
    int code;
    const char *label;
};
// QT_TRANSLATE_NOOP only marks the labels for translation; tr() in init() looks them up. The order
// matters, as init() preselects the entry at index 1.
const Encoding kEncodings[] = {
    {0, QT_TRANSLATE_NOOP("AssStyleEditDialog", "0 - ANSI encoding")},
    {1, QT_TRANSLATE_NOOP("AssStyleEditDialog", "1 - Default encoding")},
    {2, QT_TRANSLATE_NOOP("AssStyleEditDialog", "2 - Symbol encoding")},
    {77, QT_TRANSLATE_NOOP("AssStyleEditDialog", "77 - Mac encoding")},
    {128, QT_TRANSLATE_NOOP("AssStyleEditDialog", "128 - Shift_JIF encoding")},
    {129, QT_TRANSLATE_NOOP("AssStyleEditDialog", "129 - Hangeul encoding")},
    {130, QT_TRANSLATE_NOOP("AssStyleEditDialog", "130 - Johab encoding")},
    {134, QT_TRANSLATE_NOOP("AssStyleEditDialog", "134 - GB2312 encoding")},
    {136, QT_TRANSLATE_NOOP("AssStyleEditDialog", "136 - BIG5 encoding")},
    {204, QT_TRANSLATE_NOOP("AssStyleEditDialog", "204 - Russian encoding")},
    {238, QT_TRANSLATE_NOOP("AssStyleEditDialog", "238 - Eastern Europe encoding")},
    {255, QT_TRANSLATE_NOOP("AssStyleEditDialog", "255 - OEM encoding")},
};

// Anything that is not a number, a missing attribute included, reads as 0.
double number(const QVariant &value)
{
    return value.toString().trimmed().toDouble();
}

// Goes through double so that "-1", "1" and "3.0" are all understood; toInt() would turn "3.0"
// into 0.
int flag(const QVariant &value)
{
    return int(value.toString().trimmed().toDouble());
}

} // namespace

// Keeps the style twice: m_style is what style() returns and is replaced on Ok, m_given stays as
// it came and supplies the values of untouched fields.
AssStyleEditDialog::AssStyleEditDialog(const SubCtx::SubtitleStyle &style, const QSize &playResolution,
                                       const QStringList &takenNames, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssStyleEditDialog>())
    , m_style(style)
    , m_given(style)
    , m_playResolution(playResolution)
    , m_takenNames(takenNames)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/ass_style_edit.qss")));
    init();
}

AssStyleEditDialog::~AssStyleEditDialog() = default;

void AssStyleEditDialog::init()
{
    // Has to exist before the controls are connected: adding the first encoding below selects it,
    // which already runs updatePreview() and so uses the renderer.
    m_renderer = std::make_unique<PreviewRenderer>();
    connect(m_renderer.get(), &PreviewRenderer::frameReady, this,
            [this](const QImage &frame) { showFrame(frame); });
    ui->previewLabel->installEventFilter(this);
    // The label shows a cut of its own size; its picture must not decide that size.
    ui->previewLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    connect(ui->styleNameEdit, &QLineEdit::textChanged, this, &AssStyleEditDialog::updatePreview);
    connect(ui->fontCombo, &QFontComboBox::currentTextChanged, this, &AssStyleEditDialog::updatePreview);
    for (QDoubleSpinBox *spin : {static_cast<QDoubleSpinBox *>(ui->fontSizeSpin), static_cast<QDoubleSpinBox *>(ui->hScaleSpin),
                                 static_cast<QDoubleSpinBox *>(ui->vScaleSpin), static_cast<QDoubleSpinBox *>(ui->spacingSpin),
                                 static_cast<QDoubleSpinBox *>(ui->rotationSpin), static_cast<QDoubleSpinBox *>(ui->outlineSpin),
                                 static_cast<QDoubleSpinBox *>(ui->shadowSpin), static_cast<QDoubleSpinBox *>(ui->marginLSpin),
                                 static_cast<QDoubleSpinBox *>(ui->marginRSpin), static_cast<QDoubleSpinBox *>(ui->marginVSpin)}) {
        spin->setDecimals(1);
        // Set before loading, because a spin box clamps what it is given: with the default maximum
        // of 99.99 a ScaleX of 100 could not be shown.
        spin->setRange(0, 1000);
        spin->setSingleStep(1);
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &AssStyleEditDialog::updatePreview);
    }
    // libass takes negative angles and letter spacing; so do we.
    ui->rotationSpin->setRange(-1000, 1000);
    ui->spacingSpin->setRange(-1000, 1000);
    for (QCheckBox *check : {ui->boldCheck, ui->italicCheck, ui->underlineCheck, ui->strikeOutCheck, ui->opaqueCheck})
        connect(check, &QCheckBox::toggled, this, &AssStyleEditDialog::updatePreview);
    for (ColorButton *button : {ui->primaryButton, ui->secondaryButton, ui->outlineButton, ui->shadowButton})
        connect(button, &ColorButton::colorChanged, this, &AssStyleEditDialog::updatePreview);
    connect(ui->alignButtonGroup, &QButtonGroup::idToggled, this,
            &AssStyleEditDialog::updatePreview);
    connect(ui->fontEncodingCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AssStyleEditDialog::updatePreview);

    ui->fontEncodingCombo->setView(new QListView(ui->fontEncodingCombo));
    for (const Encoding &encoding : kEncodings)
        ui->fontEncodingCombo->addItem(tr(encoding.label), encoding.code);
    ui->fontEncodingCombo->setCurrentIndex(1);
    // A comma separates the fields of an ASS style line, so none can be typed into the name. The
    // validator does not stop setText(), so a given name is shown as it is.
    ui->styleNameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), ui->styleNameEdit));
    const QList<QRadioButton *> aligns = {ui->align1, ui->align2, ui->align3, ui->align4, ui->align5,
                                          ui->align6, ui->align7, ui->align8, ui->align9};
    // Gives each button its alignment number as id (align7 gets 7), so button(value) and
    // checkedId() convert both ways without a table.
    for (int i = 0; i < aligns.size(); ++i)
        ui->alignButtonGroup->setId(aligns.at(i), i + 1);

    // Each setter in loadStyle() may fire a change signal; the flag keeps those from rendering
    // half-loaded styles.
    m_loading = true;
    loadStyle();
    m_loading = false;
    // Records what the controls show after rounding and clamping, not the given text. A MarginL of
    // 1500 is shown as 1000; while the control still says 1000, settingsToStyle() returns 1500.
    for (const char *field : kFields)
        m_shown.insert(QLatin1String(field), controlValue(QLatin1String(field)));
    updatePreview();
}

void AssStyleEditDialog::loadStyle()
{
    const auto value = [this](const char *field) { return m_given.attributes.value(QLatin1String(field)); };
    ui->styleNameEdit->setText(value("Name").toString());
    ui->fontCombo->setCurrentText(value("Fontname").toString());
    // The exact name goes into the edit field, so a font that is not installed is still shown and
    // kept.
    ui->fontCombo->setEditText(value("Fontname").toString());
    ui->fontSizeSpin->setValue(number(value("Fontsize")));
    // ASS files commonly write true as -1, hence the test for non-zero rather than for 1.
    ui->boldCheck->setChecked(flag(value("Bold")) != 0);
    ui->italicCheck->setChecked(flag(value("Italic")) != 0);
    ui->underlineCheck->setChecked(flag(value("Underline")) != 0);
    ui->strikeOutCheck->setChecked(flag(value("StrikeOut")) != 0);
    ui->primaryButton->setColor(AssStylePreview::parseStyleColour(value("PrimaryColour").toString()));
    ui->secondaryButton->setColor(AssStylePreview::parseStyleColour(value("SecondaryColour").toString()));
    ui->outlineButton->setColor(AssStylePreview::parseStyleColour(value("OutlineColour").toString()));
    ui->shadowButton->setColor(AssStylePreview::parseStyleColour(value("BackColour").toString()));
    ui->marginLSpin->setValue(number(value("MarginL")));
    ui->marginRSpin->setValue(number(value("MarginR")));
    ui->marginVSpin->setValue(number(value("MarginV")));
    if (QAbstractButton *button = ui->alignButtonGroup->button(flag(value("Alignment")))) {
        button->setChecked(true);
    } else {
        // No button for it: none checked, and the value stays until one is.
        ui->alignButtonGroup->setExclusive(false);
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
        // around this loop. Afterwards checkedId() is -1, which the snapshot takes as the
        // untouched value.
        for (QAbstractButton *any : ui->alignButtonGroup->buttons())
            any->setChecked(false);
        ui->alignButtonGroup->setExclusive(true);
    }
    ui->outlineSpin->setValue(number(value("Outline")));
    ui->shadowSpin->setValue(number(value("Shadow")));
    // Other border styles show as unchecked; controlValue() reads that as 1, but the given value
    // survives while the box still shows what was loaded.
    ui->opaqueCheck->setChecked(flag(value("BorderStyle")) == 3);
    ui->hScaleSpin->setValue(number(value("ScaleX")));
    ui->vScaleSpin->setValue(number(value("ScaleY")));
    ui->rotationSpin->setValue(number(value("Angle")));
    ui->spacingSpin->setValue(number(value("Spacing")));
    const int encoding = flag(value("Encoding"));
    // The code, not the position, identifies an entry: code 128 sits at index 4.
    int index = findFontEncodingIndex(encoding);
    if (index < 0) {
        // A code outside the list is shown as itself rather than as another one.
        ui->fontEncodingCombo->addItem(QString::number(encoding), encoding);
        index = ui->fontEncodingCombo->count() - 1;
    }
    ui->fontEncodingCombo->setCurrentIndex(index);
}

int AssStyleEditDialog::findFontEncodingIndex(int code) const
{
    return ui->fontEncodingCombo->findData(code);
}

// Reads one field from its control, in the form the style stores. The same field comes back in the
// same type on each call, which the comparison with m_shown relies on. Without a checked alignment
// button the result is -1.
QVariant AssStyleEditDialog::controlValue(const QString &field) const
{
    if (field == QLatin1String("Name"))
        return ui->styleNameEdit->text();
    if (field == QLatin1String("Fontname"))
        return ui->fontCombo->currentText();
    if (field == QLatin1String("PrimaryColour"))
        return AssStylePreview::formatStyleColour(ui->primaryButton->color());
    if (field == QLatin1String("SecondaryColour"))
        return AssStylePreview::formatStyleColour(ui->secondaryButton->color());
    if (field == QLatin1String("OutlineColour"))
        return AssStylePreview::formatStyleColour(ui->outlineButton->color());
    if (field == QLatin1String("BackColour"))
        return AssStylePreview::formatStyleColour(ui->shadowButton->color());
    if (field == QLatin1String("Bold"))
        return ui->boldCheck->isChecked() ? 1 : 0;
    if (field == QLatin1String("Italic"))
        return ui->italicCheck->isChecked() ? 1 : 0;
    if (field == QLatin1String("Underline"))
        return ui->underlineCheck->isChecked() ? 1 : 0;
    if (field == QLatin1String("StrikeOut"))
        return ui->strikeOutCheck->isChecked() ? 1 : 0;
    if (field == QLatin1String("BorderStyle"))
        return ui->opaqueCheck->isChecked() ? 3 : 1;
    if (field == QLatin1String("Alignment"))
        return ui->alignButtonGroup->checkedId();
    if (field == QLatin1String("Encoding"))
        return ui->fontEncodingCombo->currentData().toInt();
    const QMap<QString, const QDoubleSpinBox *> spins = {
        {QStringLiteral("Fontsize"), ui->fontSizeSpin}, {QStringLiteral("ScaleX"), ui->hScaleSpin},
        {QStringLiteral("ScaleY"), ui->vScaleSpin},     {QStringLiteral("Spacing"), ui->spacingSpin},
        {QStringLiteral("Angle"), ui->rotationSpin},    {QStringLiteral("Outline"), ui->outlineSpin},
        {QStringLiteral("Shadow"), ui->shadowSpin},     {QStringLiteral("MarginL"), ui->marginLSpin},
        {QStringLiteral("MarginR"), ui->marginRSpin},   {QStringLiteral("MarginV"), ui->marginVSpin}};
    if (const QDoubleSpinBox *spin = spins.value(field))
        return spin->value();
    return QVariant();
}

SubCtx::SubtitleStyle AssStyleEditDialog::settingsToStyle() const
{
    SubCtx::SubtitleStyle result;
    for (const char *name : kFields) {
        const QString field = QLatin1String(name);
        const QVariant value = controlValue(field);
        const auto given = m_given.attributes.constFind(field);
        // Untouched means showing the loaded value again, so 20 changed to 30 and back to 20
        // counts too. While init() is still filling the controls m_shown is empty and the
        // controls' own values are taken.
        const bool untouched = !m_shown.isEmpty() && value == m_shown.value(field);
        if (untouched && given != m_given.attributes.cend())
            result.attributes.insert(field, given.value());
        else
            result.attributes.insert(field, value);
    }
    return result;
}

bool AssStyleEditDialog::previewPending() const
{
    return m_renderer->isBusy();
}

void AssStyleEditDialog::updatePreview()
{
    if (m_loading)
        return;
    PreviewRenderer::Job job;
    job.script = AssStylePreview::styleSampleScript(settingsToStyle(), m_playResolution.height(),
                                                    tr("Chinese sample"), tr("English sample"));
    job.frameSize = QSize(AssStylePreview::FrameWidth, AssStylePreview::FrameHeight);
    job.seconds = AssStylePreview::FrameSeconds;
    m_renderer->request(job);
}

void AssStyleEditDialog::showFrame(const QImage &frame)
{
    m_lastFrame = frame;
    ui->previewLabel->setPixmap(QPixmap::fromImage(AssStylePreview::cutForLabel(frame, ui->previewLabel->size())));
}

// Only watches: the event goes on to the base class, so the label still handles it. Before the
// first frame there is nothing to cut.
bool AssStyleEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A new size needs a new cut of the same frame, not a new render.
    if (watched == ui->previewLabel && event->type() == QEvent::Resize && !m_lastFrame.isNull())
        ui->previewLabel->setPixmap(
            QPixmap::fromImage(AssStylePreview::cutForLabel(m_lastFrame, ui->previewLabel->size())));
    return QDialog::eventFilter(watched, event);
}

void AssStyleEditDialog::on_okButton_clicked()
{
    m_style = settingsToStyle();
    const QString name = m_style.attributes.value(QStringLiteral("Name")).toString();
    for (const QString &taken : m_takenNames) {
        // Names differing only in letter case clash, so "default" is refused beside "Default". The
        // caller must leave the style's own name out of the list when editing, or an unchanged
        // name would be refused. The dialog stays open after the note.
        if (taken.compare(name, Qt::CaseInsensitive) == 0) {
            QMessageBox::information(this, QString(), tr("There is already a same style name."));
            return;
        }
    }
    accept();
}

void AssStyleEditDialog::on_closeButton_clicked()
{
    reject();
}
