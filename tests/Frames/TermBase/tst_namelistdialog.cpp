/*
 * Walks a NameListDialog through one session: a one-line subtitle is loaded into a view, its model
 * goes to the dialog, the create button lists the names found and the save button opens a frame
 * for choosing a term. The dialog asks for terms with onTermList, and the test answers from a
 * connected lambda. The steps build on one another, since a press of save acts differently while
 * the frame is showing.
 */
#include "../SubtitleEditPage/DialogTestSupport.h"

#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/NameListDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

class TestNameListDialog : public QObject
{
    Q_OBJECT

private slots:
    void namesAndFrame();
};

void TestNameListDialog::namesAndFrame()
{
    GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
    SubtitleTableView view;
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    dialog.text.original = "Hello Anna";
    dialog.text.translation = QString::fromUtf8("你好Anna");
    data.dialogs << dialog;
    view.loadSubtitle(data);

    NameListDialog names;
    names.setSubtitleModel(view.subtitleModel());
    names.show();
    QCOMPARE(names.getStartTime(0), 1000);
    QCOMPARE(names.getEndTime(0), 2000);
    QSignalSpy listed(&names, &NameListDialog::onNameList);
    click(&names, "createButton");
    QCOMPARE(listed.takeFirst().first().toStringList(), QStringList{"Anna"});

    // Runs inside the click, as a direct connection, so the frame is already up when the click
    // returns.
    connect(&names, &NameListDialog::onTermList, &names, [&names] {
        names.setTermList({{"2", "b"}, {"1", "a"}});
        names.showFrame();
    });
    QSignalSpy termList(&names, &NameListDialog::onTermList);
    click(&names, "saveButton");
    QVERIFY(requireChild<QFrame>(&names, "frame")->isVisible());
    // Id 1 was given second yet is the current choice, so the order given here does not decide.
    QCOMPARE(requireChild<QComboBox>(&names, "comboBox")->currentText(), QStringLiteral("a"));
    QCOMPARE(names.idToAddTerm(), QStringLiteral("1"));
    click(&names, "saveButton");
    QVERIFY(!requireChild<QFrame>(&names, "frame")->isVisible());
    // With the frame open, save closes it and does not ask for the terms again.
    QCOMPARE(termList.size(), 1);

    click(&names, "saveButton");
    requireChild<QRadioButton>(&names, "newtermRadioButton")->click();
    QVERIFY(requireChild<QLineEdit>(&names, "lineEdit")->isEnabled());
    QVERIFY(!requireChild<QComboBox>(&names, "comboBox")->isEnabled());
    QCOMPARE(termList.size(), 2);
    // Going back to existing terms asks for the list once more, whereas choosing a new term did
    // not.
    requireChild<QRadioButton>(&names, "addTermRadioButton")->click();
    QCOMPARE(termList.size(), 3);
}

QTEST_MAIN(TestNameListDialog)
#include "tst_namelistdialog.moc"
