/*
 * Drives the quality check dialog and its two helpers, the reverse check and the contents editor,
 * through their real widgets. Most tests load lines into a PageFixture, tick checks or click
 * buttons on the dialog owned by PageQualityChecks, and then read the result model, the emitted
 * row lists or the edited lines. Two tests build a whole SubtitleEditPage instead, because the
 * drawn colours depend on its style sheet. The fixture, the page and the global settings are set
 * up anew for each test, and the settings have to be reset before the page objects are built.
 */
#include "../SubtitleEditPage/ModalAnswerer.h"
#include "../SubtitleEditPage/PageTestMain.h"
#include "../SubtitleEditPage/PageTestSupport.h"

#include "AssStyles/ColorButton.h"
#include "CheckResultModel.h"
#include "Check/QualityCheckTable.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "QualityCheck/CustomContentsDialog.h"
#include "QualityCheck/SubtitleReverseCheckDialog.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/LanguageTools/PageQualityChecks.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

int checkIndex(const char *key)
{
    // Boxes, swatches and parameters are addressed by position in the table, so looking up the key
    // keeps the tests valid when rows are reordered.
    return QualityCheckTable::indexOfKey(QLatin1String(key));
}

// The display texts of the result list, "number title" per row.
QStringList listed(const CheckResultModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + QLatin1Char(' ') + model->index(row, 1).data().toString();
    return rows;
}

void runAndWait(CheckErrorDialog *dialog)
{
    // QSignalSpy::wait only counts a signal that arrives after the wait has begun, so this helper
    // needs runChecks to report its end later, from the event loop. A failed QVERIFY returns from
    // the helper only, and the calling test goes on after it.
    QSignalSpy finished(dialog, &CheckErrorDialog::checksFinished);
    dialog->runChecks();
    QVERIFY(finished.wait(5000));
}

} // namespace

class TestCheckErrorDialog : public QObject
{
    Q_OBJECT

    PageFixture *m_fixture = nullptr;
    QWidget *m_page = nullptr;
    PageQualityChecks *m_checks = nullptr;

    // Asked for anew at each use and not kept in a field, because templateRoundTrip replaces
    // m_checks halfway and a kept pointer would then be stale.
    CheckErrorDialog *dialog() const { return m_checks->checkErrorDialog(); }

private slots:
    void init()
    {
        // The chosen checks outlive the page in this setting, as templateRoundTrip shows, so
        // without the reset one test's ticks would turn up in the next. The languages are reset
        // for the same reason: the reverse tests change them.
        GlobalSettings::instance()->setSetting(GlobalSettings::CheckErrorSetting, QString());
        GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
        m_fixture = new PageFixture;
        m_page = new QWidget;
        m_checks = new PageQualityChecks(&m_fixture->view, &m_fixture->stack, m_page);
    }
    void cleanup()
    {
        // The page goes before the fixture, since m_checks was built with m_page and was given
        // pointers to the fixture's view and stack.
        delete m_page;
        delete m_fixture;
    }

    void selectAllStates()
    {
        auto *all = dialog()->findChild<QCheckBox *>("selectAllCheck");
        QVERIFY(all);
        QCOMPARE(all->checkState(), Qt::Unchecked);
        // Eight pixels from the left edge at half height aims at the box itself, wherever the
        // widget's middle may be.
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
        for (int i = 0; i < 39; ++i)
            QVERIFY(dialog()->checkBoxAt(i)->isChecked());
        QCOMPARE(all->checkState(), Qt::Checked);
        dialog()->checkBoxAt(7)->setChecked(false);
        QCOMPARE(all->checkState(), Qt::PartiallyChecked);
        // A click on the partial state completes the selection and does not clear it. Only the
        // next click, made from the fully checked state, turns every box off.
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
        QCOMPARE(all->checkState(), Qt::Checked);
        QVERIFY(dialog()->checkBoxAt(7)->isChecked());
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
        QCOMPARE(all->checkState(), Qt::Unchecked);
        for (int i = 0; i < 39; ++i)
            QVERIFY(!dialog()->checkBoxAt(i)->isChecked());
    }

    // A line hit by two checks is listed under each, in check order, on the
    // colour its swatch had at the run.
    void resultsAndColours()
    {
        // The second line starts at 5000 while the first runs to 6000, so they overlap by 1000 ms
        // and the later line is the one reported. Its original text has three lines, which is over
        // the default limit, so the same line is listed twice. Numbers in the list count from 1.
        m_fixture->loadLines({testLine(0, 6000, "one", "一"), testLine(5000, 7000, "a\nb\nc", "二")});
        dialog()->checkBoxAt(checkIndex("TimeOverlapped"))->setChecked(true);
        dialog()->checkBoxAt(checkIndex("LinesExceed"))->setChecked(true);
        runAndWait(dialog());
        QCOMPARE(listed(dialog()->resultModel()),
                 QStringList({"2 Time overlapped", "2 Lines exceed"}));
        const QColor first = dialog()->resultModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>();
        QCOMPARE(first, QColor("#00ff80"));

        dialog()->colorButtonAt(checkIndex("TimeOverlapped"))->setColor(QColor("#123456"));
        // Changing a swatch leaves the rows already listed alone; the new colour is seen only
        // after another run.
        QCOMPARE(dialog()->resultModel()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor("#00ff80"));
        runAndWait(dialog());
        QCOMPARE(dialog()->resultModel()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor("#123456"));
        QCOMPARE(dialog()->resultModel()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#8080ff"));

        // No check on: nothing listed.
        for (int i = 0; i < 39; ++i)
            dialog()->checkBoxAt(i)->setChecked(false);
        // A run with no check on must still emit checksFinished, or the wait in the helper would
        // time out. It must also empty the list of the earlier results.
        runAndWait(dialog());
        QCOMPARE(dialog()->resultModel()->rowCount(), 0);
    }

    // Every result reads: its text contrasts with its row's colour at least
    // 4.5 to 1 (the usual bar for body text), for each check's own colour and
    // for colours a user may pick.
    void resultsReadableOnTheirColours()
    {
        // Relative luminance as WCAG defines it: each channel is made linear first, then weighted
        // by how bright the eye sees it. The 0.05 added to both sides further down belongs to the
        // same contrast formula and keeps the division defined for black.
        const auto luminance = [](const QColor &color) {
            const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
        };
        QVector<QColor> colors;
        for (const QualityCheckTable::Row &row : QualityCheckTable::rows())
            colors << QColor(QLatin1String(row.color));
        // The mid grey is the tight case. #777777 has a luminance of about 0.184, so white text
        // reaches 1.05 / 0.234 = 4.48 and misses the bar, while black reaches 0.234 / 0.05 = 4.69
        // and passes.
        colors << QColor("#123456") << QColor("#ffffff") << QColor("#000000") << QColor("#777777") << QColor("#00ff00");
        QVector<CheckResultModel::Result> results;
        // One result is made per colour in the same order, so row n of the model belongs to
        // colors.at(n) in the messages below.
        for (const QColor &color : colors)
            results.append({quint64(results.size() + 1), results.size() + 1, QStringLiteral("check"), color});
        CheckResultModel model;
        model.setResults(results);
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                const QModelIndex index = model.index(row, column);
                const QVariant text = index.data(Qt::ForegroundRole);
                // The model has to name a text colour itself. A row that left it to the palette
                // would return an empty variant and fail here.
                QVERIFY2(text.canConvert<QColor>(), qPrintable(colors.at(row).name()));
                const qreal a = luminance(text.value<QColor>()) + 0.05;
                const qreal b = luminance(index.data(Qt::BackgroundRole).value<QColor>()) + 0.05;
                const qreal contrast = qMax(a, b) / qMin(a, b);
                QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(colors.at(row).name()).arg(contrast)));
            }
        }
    }

    // Made as the editing page makes it, with the page and its style sheet
    // as parent, every check's label reads on its row: at least 4.5 to 1
    // between the text's colour and the row's as drawn.
    void checkLabelsReadableWithThePageAsParent()
    {
        SubtitleEditPage page;
        auto *checks = page.findChild<PageQualityChecks *>(QStringLiteral("qualityChecks"));
        QVERIFY(checks);
        CheckErrorDialog *dialog = checks->checkErrorDialog();
        QCOMPARE(dialog->parentWidget(), &page);
        dialog->resize(900, 640);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const auto luminance = [](QRgb rgb) {
            const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            const QColor color(rgb);
            return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
        };
        // The search is recursive and takes in the labels of the tab that is hidden at the moment,
        // so one list serves both passes.
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        int rowLabels = 0;
        int measured = 0;
        for (int tab = 0; tab < 2; ++tab) {
            dialog->switchTab(tab);
            for (QLabel *label : labels) {
                if (!label->parentWidget() || label->parentWidget()->objectName() != QLatin1String("checkRow")
                    || label->text().isEmpty())
                    continue;
                // Counted in the first pass only, because both passes walk the same list. Labels
                // are measured in whichever pass shows them, so the two totals agree when each one
                // is visible on exactly one tab.
                rowLabels += tab == 0 ? 1 : 0;
                if (!label->isVisible())
                    continue;
                // The row drawn whole, so that the label's text lies on the
                // row's own background.
                const QImage image = label->parentWidget()->grab().toImage();
                // The label's geometry is in its parent's coordinates and the parent is what was
                // grabbed, so it indexes the image directly as long as one image pixel stands for
                // one widget pixel.
                const QRect area = label->geometry();
                QHash<QRgb, int> counts;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        ++counts[image.pixel(x, y)];
                // The most frequent colour in the label's area is taken as the background, since
                // glyphs cover less of it than the space around them. An absent key counts as 0 in
                // value(), so the first colour visited always replaces the starting one, and
                // nothing is inserted while iterating.
                QRgb background = 0;
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    if (it.value() > counts.value(background))
                        background = it.key();
                // Smoothed glyph edges are blends of text and background and contrast less than
                // the full text colour, so the highest contrast found stands for the text. It
                // starts at 1, the contrast of a colour with itself.
                qreal best = 1;
                for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                    const qreal a = luminance(it.key()) + 0.05;
                    const qreal b = luminance(background) + 0.05;
                    best = qMax(best, qMax(a, b) / qMin(a, b));
                }
                QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                     .arg(label->text(), QColor(background).name())
                                                     .arg(best)));
                ++measured;
            }
        }
        QCOMPARE(measured, rowLabels);
        // Without this floor the comparison above would pass with 0 against 0 if no label sat in a
        // widget named checkRow.
        QVERIFY(measured >= 30);
    }

    // Taller than its rows, each check list shows its dark rows' background
    // below the last row, not the light default of the palette; so does the
    // result list below its rows.
    void emptyListAreasAreDark()
    {
        SubtitleEditPage page;
        auto *checks = page.findChild<PageQualityChecks *>(QStringLiteral("qualityChecks"));
        QVERIFY(checks);
        CheckErrorDialog *dialog = checks->checkErrorDialog();
        dialog->resize(900, 700);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Returns an empty string when the area is dark and a message otherwise. It samples one
        // pixel at mid width, halfway between the end of the content and the bottom of the
        // viewport: with content ending at 200 in a viewport 300 high, that is y = 250.
        const auto darkBelow = [dialog](QWidget *list, int contentBottom) {
            QWidget *viewport = list->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"), Qt::FindDirectChildrenOnly);
            if (!viewport)
                viewport = list;
            // Less than 20 pixels of free height is reported as a fault too, so a list without an
            // empty area cannot pass unseen.
            if (viewport->height() - contentBottom < 20)
                return QStringLiteral("%1: no empty area to look at").arg(list->objectName());
            const QImage image = dialog->grab().toImage();
            const QPoint at = viewport->mapTo(dialog, QPoint(viewport->width() / 2, (contentBottom + viewport->height()) / 2));
            // The point is in widget coordinates while a grab on a scaled screen has more pixels,
            // hence the factor.
            const QColor color = image.pixelColor(at * image.devicePixelRatio());
            return color.lightness() < 128 ? QString()
                                           : QStringLiteral("%1: %2 below the rows").arg(list->objectName(), color.name());
        };
        int measured = 0;
        for (int tab = 0; tab < 2; ++tab) {
            dialog->switchTab(tab);
            auto *area = requireChild<QScrollArea>(dialog, tab == 0 ? "timelineArea" : "textArea");
            int rowsBottom = 0;
            // Each row's lower edge is mapped into the viewport, and the lowest one marks where
            // the empty area begins.
            for (QWidget *row : area->widget()->findChildren<QWidget *>(QStringLiteral("checkRow")))
                rowsBottom = qMax(rowsBottom, row->mapTo(area->viewport(), QPoint(0, row->height())).y());
            if (rowsBottom + 20 > area->viewport()->height())
                continue; // the rows fill the list
            const QString fault = darkBelow(area, rowsBottom);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            ++measured;
        }
        QVERIFY(measured >= 1); // the timeline's five rows leave room below them
        auto *table = requireChild<QTableView>(dialog, "errorTable");
        // No check has been run on this page, so the table has no rows and its whole viewport is
        // the empty area.
        const QString fault = darkBelow(table, 0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Results follow their lines: after a sort the filter passes where the
    // lines stand now; a deleted line is left out and selects nothing.
    void resultsAfterSortAndDeletion()
    {
        // "z" and "m" end where they start and are hits; "a" lasts 1000 ms and is not.
        m_fixture->loadLines({testLine(9000, 9000, "z"), testLine(1000, 2000, "a"), testLine(3000, 3000, "m")});
        dialog()->checkBoxAt(checkIndex("ZeroDuration"))->setChecked(true);
        runAndWait(dialog());
        QCOMPARE(listed(dialog()->resultModel()), QStringList({"1 Zero duration", "3 Zero duration"}));

        m_fixture->model()->sort(1, Qt::AscendingOrder); // by start: a, m, z
        QSignalSpy filtered(m_checks, &PageQualityChecks::filterRowsRequested);
        QTest::mouseClick(dialog()->findChild<QPushButton *>("filterButton"), Qt::LeftButton);
        QCOMPARE(filtered.count(), 1);
        // The filter keeps the order of the results, not of the rows: "z" was found first and now
        // stands at row 2, "m" follows at row 1.
        QCOMPARE(filtered.at(0).at(0).value<QList<int>>(), QList<int>({2, 1}));

        // Shown here so that the last check of the test means something: filtering must hide the
        // dialog again.
        dialog()->show();
        auto *table = dialog()->findChild<QTableView *>("errorTable");
        table->setCurrentIndex(dialog()->resultModel()->index(1, 0));
        QCOMPARE(m_fixture->view.currentIndex().row(), 1);

        m_fixture->model()->removeDialogs(2, 1); // "z" goes
        // The current row is cleared first. Otherwise a row left over from the earlier selection
        // could not be told from one chosen by the deleted line's result.
        m_fixture->setCurrent(-1);
        table->setCurrentIndex(dialog()->resultModel()->index(0, 1));
        QCOMPARE(m_fixture->view.currentIndex().row(), -1);
        filtered.clear();
        QTest::mouseClick(dialog()->findChild<QPushButton *>("filterButton"), Qt::LeftButton);
        QCOMPARE(filtered.at(0).at(0).value<QList<int>>(), QList<int>({1}));
        QVERIFY(!dialog()->isVisible());
    }

    void eliminateThroughThePage()
    {
        // The third line starts before the second one does. Ending the second just before the
        // third would put its end at 3999, ahead of its own start at 5000, which is what the loop
        // over all lines below rules out.
        m_fixture->loadLines({testLine(0, 6000, "a"), testLine(5000, 7000, "b"), testLine(4000, 8000, "c")});
        QSignalSpy rows(dialog(), &CheckErrorDialog::eliminateOverlapRows);
        checkUndo(*m_fixture, [this] {
            QTest::mouseClick(dialog()->findChild<QPushButton *>("eliminateButton"), Qt::LeftButton);
        });
        QCOMPARE(rows.at(0).at(0).value<QList<int>>(), QList<int>({1, 2}));
        for (int row = 0; row < 3; ++row)
            QVERIFY2(m_fixture->line(row).end >= m_fixture->line(row).start, qPrintable(QString::number(row)));
        // The first line is cut to one millisecond before the start of the next: 5000 - 1 = 4999.
        QCOMPARE(m_fixture->line(0).end, 4999);
        // No overlap left: nothing is sent, nothing pushed.
        rows.clear();
        // The undo stack is emptied first, so that a count of 0 at the end shows that the second
        // click pushed nothing. The new lines touch at 1000 without overlapping, and touching is
        // allowed.
        m_fixture->stack.clear();
        m_fixture->loadLines({testLine(0, 1000, "a"), testLine(1000, 2000, "b")});
        QTest::mouseClick(dialog()->findChild<QPushButton *>("eliminateButton"), Qt::LeftButton);
        QCOMPARE(rows.count(), 0);
        QCOMPARE(m_fixture->stack.count(), 0);
    }

    void reverseThroughThePage()
    {
        // English original, Chinese translation: line 1 holds them the wrong way round.
        m_fixture->loadLines({testLine(0, 1000, "hello", "你好"), testLine(1000, 2000, "再见", "bye")});
        SubtitleReverseCheckDialog reverse(m_fixture->model(), dialog());
        QCOMPARE(reverse.listedRows(), QList<int>({1}));
        // The request is passed on to the check dialog's own signal of the same name, the route by
        // which it reaches the page that edits the lines. Unconnected, the click would change
        // nothing.
        connect(&reverse, &SubtitleReverseCheckDialog::reverseSubtitleRequested, dialog(),
                &CheckErrorDialog::reverseSubtitleRequested);
        // Processing asks through a modal message box, which holds the click until it is answered,
        // so the answerer has to exist before the click. The last check on it shows that exactly
        // one box came up.
        ModalAnswerer answerer(ModalAnswerer::Accept);
        checkUndo(*m_fixture, [&] {
            QTest::mouseClick(reverse.findChild<QPushButton *>("processButton"), Qt::LeftButton);
        });
        QCOMPARE(m_fixture->line(1).text.original, QString("bye"));
        QCOMPARE(m_fixture->line(1).text.translation, QString("再见"));
        QCOMPARE(m_fixture->line(0).text.original, QString("hello"));
        QCOMPARE(answerer.answered(), QStringList({"QMessageBox"}));

        // Without a translation language there is nothing to compare against, so the same document
        // lists no line.
        GlobalSettings::instance()->translation.translationLanguage = -1;
        SubtitleReverseCheckDialog none(m_fixture->model(), dialog());
        QCOMPARE(none.listedRows(), QList<int>());
    }

    // The check column and "Select all" follow each other: one box off makes
    // it partial, a click on it checks or clears every listed line.
    void reverseSelection()
    {
        GlobalSettings::instance()->translation.originalLanguage = Common::English;
        GlobalSettings::instance()->translation.translationLanguage = Common::Chinese;
        // Rows 0, 2 and 3 hold Chinese where the English original belongs; row 1 is right and is
        // left out. All listed lines start checked.
        m_fixture->loadLines({testLine(0, 1000, "你好", "hello"), testLine(1000, 2000, "fine", "好的"),
                              testLine(2000, 3000, "再见", "bye"), testLine(3000, 4000, "谢谢", "thanks")});
        SubtitleReverseCheckDialog reverse(m_fixture->model(), dialog());
        auto *table = reverse.findChild<QTableView *>("subtitleTable");
        auto *selectAll = reverse.findChild<QCheckBox *>("selectAllCheck");
        QCOMPARE(reverse.listedRows(), QList<int>({0, 2, 3}));
        QCOMPARE(reverse.checkedRows(), QList<int>({0, 2, 3}));
        QCOMPARE(selectAll->checkState(), Qt::Checked);
        // Table rows and document rows differ from here on: table row 1 shows document row 2. The
        // checks below set states by table row, while checkedRows answers in document rows.
        QCOMPARE(table->model()->index(1, 3).data().toString(), m_fixture->model()->index(2, 3).data().toString());

        QVERIFY(table->model()->setData(table->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(reverse.checkedRows(), QList<int>({0, 3}));
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QCOMPARE(reverse.checkedRows(), QList<int>({0, 2, 3}));
        QCOMPARE(selectAll->checkState(), Qt::Checked);
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QCOMPARE(reverse.checkedRows(), QList<int>());
        QCOMPARE(selectAll->checkState(), Qt::Unchecked);
        // Table row 2 is document row 3, the last of the listed lines. One box on among three
        // gives the partial state, just as one box off did.
        QVERIFY(table->model()->setData(table->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(reverse.checkedRows(), QList<int>({3}));
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);
    }

    // Export, change, import: checks, parameters and lists come back, not the colours.
    void templateRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("checks.json");
        QualityCheckTable::Settings chosen = QualityCheckTable::defaults();
        chosen.enabled[checkIndex("DurationGreater")] = true;
        chosen.parameters[checkIndex("DurationGreater")].value = 7000;
        chosen.parameters[checkIndex("TranslationExceed")].value = 30;
        chosen.parameters[checkIndex("OriginalEndsWithCustomizedContents")].contents = QStringList{"…", ""};
        dialog()->setSettings(chosen);
        // Set after the settings and before the export, so the black swatch can show two things:
        // importing does not reset it, and a fresh dialog does not inherit it.
        dialog()->colorButtonAt(0)->setColor(Qt::black);
        QString error;
        QVERIFY(dialog()->exportTemplate(path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.contains("\n    \"")); // indented

        // Back to the defaults first, so that the values compared afterwards can only have come
        // from the file.
        dialog()->setSettings(QualityCheckTable::defaults());
        QVERIFY(dialog()->importTemplate(path, &error));
        QCOMPARE(QualityCheckTable::toJson(dialog()->settings()), QualityCheckTable::toJson(chosen));
        QCOMPARE(dialog()->colorButtonAt(0)->color(), QColor(Qt::black));

        // The stored setting is the same document, compact, and loads at the next start.
        delete m_page;
        // The old page is gone and m_checks is stale until it is built again below, so dialog()
        // must not be called in between. The new page takes the field's place and is the one
        // cleanup deletes.
        m_page = new QWidget;
        const QString stored = GlobalSettings::instance()->setting(GlobalSettings::CheckErrorSetting);
        QVERIFY(!stored.contains('\n'));
        // Compared as parsed objects, because the stored text and the file differ in their white
        // space.
        QCOMPARE(QJsonDocument::fromJson(stored.toUtf8()).object(), QJsonDocument::fromJson(written).object());
        m_checks = new PageQualityChecks(&m_fixture->view, &m_fixture->stack, m_page);
        QCOMPARE(QualityCheckTable::toJson(dialog()->settings()), QualityCheckTable::toJson(chosen));
        QCOMPARE(dialog()->colorButtonAt(0)->color(), QColor("#b0c4de"));
    }

    void templateFailures()
    {
        QTemporaryDir dir;
        const QString notObject = dir.filePath("array.json");
        // Valid JSON, but an array at the top, where a template has to be an object.
        writeTestFile(notObject, "[1, 2]");
        const QString partial = dir.filePath("partial.json");
        writeTestFile(partial, R"({"Unknown":{"enabled":true},"ZeroDuration":{}})");
        dialog()->checkBoxAt(checkIndex("ZeroDuration"))->setChecked(true);
        dialog()->checkBoxAt(checkIndex("StartTimeLater"))->setChecked(true);
        // Both boxes are on in this snapshot. Each refused import below must leave the settings
        // equal to it, with nothing half applied.
        const QJsonObject before = QualityCheckTable::toJson(dialog()->settings());

        QString error;
        QVERIFY(!dialog()->importTemplate(dir.filePath("missing.json"), &error));
        QVERIFY(error.contains("missing.json"));
        QVERIFY(!dialog()->importTemplate(notObject, &error));
        QCOMPARE(QualityCheckTable::toJson(dialog()->settings()), before);
        // A well-formed template over 1 MB is no template: refused whole.
        const QString huge = dir.filePath("huge.json");
        // Read in spite of its size, this document would switch ZeroDuration off, so the unchanged
        // settings show that none of it was applied.
        writeTestFile(huge, "{\"ZeroDuration\":{\"enabled\":false},\"pad\":\"" + QByteArray(1100000, 'x') + "\"}");
        QVERIFY(!dialog()->importTemplate(huge, &error));
        QVERIFY2(error.contains("1 MB") && error.contains("huge.json"), qPrintable(error));
        QCOMPARE(QualityCheckTable::toJson(dialog()->settings()), before);
        QualityCheckTable::Settings read = QualityCheckTable::defaults();
        // A single byte over the limit is enough to be refused, and the result names the size and
        // not the unusable content.
        QCOMPARE(int(QualityCheckTable::readTemplate(QByteArray(QualityCheckTable::MaxTemplateBytes + 1, ' '), read)),
                 int(QualityCheckTable::TemplateTooLarge));
        // Exporting does not create missing folders; it fails.
        QVERIFY(!dialog()->exportTemplate(dir.filePath("no/such/folder.json"), &error));

        QVERIFY(dialog()->importTemplate(partial, &error));
        // A check that is named without an "enabled" value is switched off, one that is not named
        // keeps its state, and an unknown key does not make the import fail.
        QVERIFY(!dialog()->checkBoxAt(checkIndex("ZeroDuration"))->isChecked());
        QVERIFY(dialog()->checkBoxAt(checkIndex("StartTimeLater"))->isChecked());
    }

    void contentsEditor()
    {
        CustomContentsDialog editor;
        editor.setContents({});
        editor.addContent(QString());
        // Entries are kept as typed: the spaces around the letter survive.
        editor.addContent(" a ");
        QCOMPARE(editor.contents(), QStringList({"", " a "}));
        // Adding entries makes none of them current, so there is nothing to modify and the call
        // answers false.
        QVERIFY(!editor.modifyCurrent("x"));
        editor.setContents({"foo", "bar", "baz"});
        QCOMPARE(editor.contents(), QStringList({"foo", "bar", "baz"}));
        auto *list = editor.findChild<QListWidget *>("contentList");
        // The first and last entries are selected with a gap between them. Once "foo" is gone,
        // "baz" has moved from row 2 to row 1, so the removal has to cope with shifting rows.
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        QTest::mouseClick(editor.findChild<QPushButton *>("removeButton"), Qt::LeftButton);
        QCOMPARE(editor.contents(), QStringList({"bar"}));
    }

    void pageKeysHaveRows()
    {
        bool timeline = false;
        bool content = false;
        // Each key must be paired with its handler's name in one and the same row; a key and a
        // name found in different rows do not count.
        for (const PageActionTable::Row &row : PageActionTable::allRows()) {
            timeline |= row.key == GlobalSettings::TimeLineCheckError
                        && QByteArray(row.handler) == "on_timelineCheckButton_clicked";
            content |= row.key == GlobalSettings::ContentCheckError
                       && QByteArray(row.handler) == "on_contentCheckButton_clicked";
        }
        QVERIFY(timeline && content);
        m_checks->on_contentCheckButton_clicked();
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->findChild<QTabWidget *>("checkItemsTabWidget")->currentIndex(), 1);
        // The dialog is already open on the text tab here, so this call has to switch the tab of a
        // visible dialog and not merely open it.
        m_checks->on_timelineCheckButton_clicked();
        QCOMPARE(dialog()->findChild<QTabWidget *>("checkItemsTabWidget")->currentIndex(), 0);
    }
};

KESTRANE_PAGE_TEST_MAIN(TestCheckErrorDialog)
#include "tst_checkerrordialog.moc"
