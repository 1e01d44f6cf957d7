/*
 * Takes pictures of the terminology windows, using a small in-memory term base and three subtitle
 * lines as sample content. The base is built once and handed to the blocks that need terms, while
 * each block creates its own dialogs and drops them at its end. Most windows need just the default
 * settling; the terms check first runs an event loop of its own until its result is in.
 */
#include "termdialogs.h"

#include "shots.h"

#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/CCOptionDialog.h"
#include "TermBase/MatchedTermDialog.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermBaseLanguagesEdit.h"
#include "TermBase/TermEditDialog.h"
#include "TermBase/TermsCheckDialog.h"
#include "TermBase/TranslationPropertyDialog.h"
#include "TermBase/UnitConversionDialog.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMetaObject>
#include <QTabWidget>
#include <QTimer>

namespace {


// Adds the prefix shared by this family, so "edit" ends up as term_edit.png.
bool shoot(QWidget *widget, const QString &folder, const QString &name)
{
    return Shots::shoot(widget, folder, QStringLiteral("term_") + name);
}

// The texts are UTF-8. The status is the same for all sample terms, and the category stays empty
// unless given.
TBCtx::Term term(const char *original, const char *translation, const char *category = "")
{
    TBCtx::Term t;
    t.original = QString::fromUtf8(original);
    t.translation = QString::fromUtf8(translation);
    t.category = QString::fromUtf8(category);
    t.status4TransStr = QString::fromUtf8("已审核");
    return t;
}

// Gives each line a length of 1800: a start of 1000 ends at 2800, before the next line begins at
// 3000, so the samples do not overlap.
SubCtx::SubtitleDialog line(int start, const char *original, const char *translation)
{
    return Shots::line(start, start + 1800, original, translation);
}

} // namespace

bool termDialogs(const QString &folder)
{
    bool ok = true;
    TBCtx::TermBase base;
    base.name = QStringLiteral("night_train");
    base.originalLanguage = Common::English;
    base.translationLanguage = Common::Chinese;
    for (const TBCtx::Term &t : {term("last train", "末班车", "Phrase"), term("Kowloon", "九龙", "Place name"),
                                 term("Inspector Wong", "黄督察", "Human name"), term("night market", "夜市")})
        base.addTerm(t);
    {
        TermBaseLanguagesEdit dialog;
        dialog.setXlsxSettingVisible(true);
        ok &= shoot(&dialog, folder, QStringLiteral("languages_xlsx"));
    }
    {
        TermBaseLanguagesEdit dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("languages"));
    }
    {
        TermEditDialog dialog(TermEditDialog::Add);
        dialog.setTermData(term("last train", "末班车"));
        dialog.showTermBases(true);
        // Ticks the sample base by its id; the list set next pairs each name with an id, and the
        // base appears there under the same one.
        dialog.setSelectedTermBasedIds({base.localId});
        dialog.setTermBases({{base.name, base.localId}, {QStringLiteral("series_glossary"), 1}});
        ok &= shoot(&dialog, folder, QStringLiteral("add_to_term_library"));
    }
    {
        TermEditDialog dialog(TermEditDialog::Edit);
        TBCtx::Term edited = term("Inspector Wong", "黄督察", "Human name");
        edited.remark = QString::fromUtf8("第一集出场");
        edited.objection = QString::fromUtf8("建议译为“王督察”");
        dialog.setTermData(edited);
        ok &= shoot(&dialog, folder, QStringLiteral("edit"));
    }
    {
        MatchedTermDialog dialog;
        // Takes the first three of the four terms, leaving out "night market".
        dialog.setTerms(base.termList().mid(0, 3));
        ok &= shoot(&dialog, folder, QStringLiteral("matched_terms"));
    }
    {
        TermBaseItemWidget local;
        local.setTermBase(base);
        ok &= shoot(&local, folder, QStringLiteral("tile_local"));
        TermBaseItemWidget cloud;
        // The type is set before the base is handed over; the tile above keeps its default type.
        cloud.setType(TermBaseItemWidget::Cloud);
        cloud.setTermBase(base);
        ok &= shoot(&cloud, folder, QStringLiteral("tile_cloud"));
    }
    {
        // The check dialog works on this table's model, so the table is declared first and
        // destroyed last.
        SubtitleTableView table;
        SubCtx::SubtitleData document;
        document.type = SubCtx::Srt;
        // Only the second line uses the base's translations, for both "Inspector Wong" and
        // "Kowloon". The first renders "last train" and the third "night market" in other words
        // than the base, which gives the check something to compare.
        document.dialogs = {line(1000, "I waited until the last train.", "我一直等到最后一班车。"),
                            line(3000, "Inspector Wong is in Kowloon.", "黄督察在九龙。"),
                            line(5000, "Meet me at the night market.", "在夜里的市场见我。")};
        table.loadSubtitle(document);
        TermsCheckDialog dialog(table.subtitleModel());
        dialog.resize(1000, 420);
        dialog.loadTermBase(base);
        dialog.show();
        QEventLoop loop;
        QObject::connect(&dialog, &TermsCheckDialog::checkFinished, &loop, &QEventLoop::quit);
        // Queued so that the check starts inside loop.exec(). Called directly, it could finish
        // before the loop runs; the quit would then be lost and the wait would last the full five
        // seconds.
        QMetaObject::invokeMethod(&dialog, "on_checkButton_clicked", Qt::QueuedConnection);
        // Ends the wait if no finish signal comes; the picture is then taken of the dialog as it
        // stands.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        ok &= shoot(&dialog, folder, QStringLiteral("terms_check"));
    }
    {
        TranslationPropertyDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("translation_property"));
    }
    {
        CCOptionDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("cc_options"));
    }
    {
        UnitConversionDialog dialog;
        auto *metre = dialog.findChild<QLineEdit *>(QStringLiteral("metreEdit"));
        metre->setText(QStringLiteral("1"));
        // setText() does not emit textEdited, which QLineEdit reserves for edits by the user, so
        // it is emitted by hand to set off the conversion.
        emit metre->textEdited(metre->text());
        ok &= shoot(&dialog, folder, QStringLiteral("unit_conversion"));
        auto *seconds = dialog.findChild<QLineEdit *>(QStringLiteral("totalSecsEdit"));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so hours, minutes and seconds are all
        // non-zero.
        seconds->setText(QStringLiteral("3725"));
        emit seconds->textEdited(seconds->text());
        // Index 7 is the eighth tab; it is made current before the same dialog is shown again for
        // its second picture.
        dialog.findChild<QTabWidget *>(QStringLiteral("unitTab"))->setCurrentIndex(7);
        ok &= shoot(&dialog, folder, QStringLiteral("unit_conversion_time"));
    }
    return ok;
}
