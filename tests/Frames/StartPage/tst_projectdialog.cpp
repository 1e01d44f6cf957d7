/*
 * Checks the project dialog on a database in a temporary directory: which records it lists and in
 * what order, how a row is opened, how one is removed and whether the time column is wide enough.
 * Each test starts with no records and logged out, adds records of known age and only then builds
 * the dialog, handing it the storage directly. Results are read from the dialog's model, whose
 * columns are name, time, kind and remove button, and from the storage itself.
 */
#include "ProjectDialog/ProjectDialog.h"
#include "StartPageTestSupport.h"
#include "../SubtitleEditPage/ModalAnswerer.h"

#include "Core/GlobalSettings.h"
#include "StartUp.h"
#include "Core/LocalStorage.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using K = GlobalSettings;

class TestProjectDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void listsNewestFirstCloudOnlyWhenLoggedIn();
    void openNeedsASelectedRow();
    void removeAsksAndDropsTheRecord_data();
    void removeAsksAndDropsTheRecord();
    void timeColumnShowsWholeTimes();

private:
    QStringList names(const ProjectDialog &dialog) const;
    QPushButton *removeButtonOfRow(ProjectDialog &dialog, int row) const;

    // Declared before the storage so that it is destroyed after it; the directory is not removed
    // while the database object in it still exists.
    QTemporaryDir m_dir;
    LocalStorage m_storage;
};

void TestProjectDialog::initTestCase()
{
    // The program's look: its fonts decide what a column needs.
    StartUp::installLook(*qApp);
    QVERIFY(m_storage.open(m_dir.filePath(QStringLiteral("local.db"))));
}

void TestProjectDialog::init()
{
    clearProjects(&m_storage);
    // The login state is shared by the whole process and decides whether cloud projects are
    // listed, so a test that logs in must not leave it to the next one.
    K::instance()->setLogoutState();
}

// Joins name and kind of each row in model order, such as "new/offline", so one comparison covers
// content, kind and order.
QStringList TestProjectDialog::names(const ProjectDialog &dialog) const
{
    QStringList result;
    for (int row = 0; row < dialog.model()->rowCount(); ++row)
        result << dialog.model()->item(row, 0)->text() + QLatin1Char('/') + dialog.model()->item(row, 2)->text();
    return result;
}

// The button sits inside a container widget set on column 3. Gives null when the row has no such
// widget.
QPushButton *TestProjectDialog::removeButtonOfRow(ProjectDialog &dialog, int row) const
{
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("projectTable"));
    QWidget *container = table->indexWidget(dialog.model()->index(row, 3));
    return container ? container->findChild<QPushButton *>(QStringLiteral("removeBtn")) : nullptr;
}

void TestProjectDialog::listsNewestFirstCloudOnlyWhenLoggedIn()
{
    addLocalProject(&m_storage, QStringLiteral("old"), 60);
    addCloudProject(&m_storage, QStringLiteral("mine"), 30, 7, 100);
    addCloudProject(&m_storage, QStringLiteral("theirs"), 20, 8, 101);
    addLocalProject(&m_storage, QStringLiteral("new"), 1);
    {
        // Logged out, mid 7 alone does not bring its cloud project. After setLoginState() a new
        // dialog puts "mine" (30 minutes) between "new" (1) and "old" (60), while "theirs" stays
        // out because it belongs to mid 8.
        ProjectDialog dialog(7, nullptr, &m_storage);
        QCOMPARE(names(dialog), (QStringList{"new/" + dialog.tr("offline"), "old/" + dialog.tr("offline")}));
    }
    K::instance()->setLoginState();
    ProjectDialog dialog(7, nullptr, &m_storage);
    QCOMPARE(names(dialog), (QStringList{"new/" + dialog.tr("offline"), "mine/" + dialog.tr("online"),
                                         "old/" + dialog.tr("offline")}));
    QCOMPARE(dialog.model()->item(1, 0)->data(ProjectDialog::TaskIdRole).toInt(), 100);
    // A local project has no task id at all, and the role is left unset instead of holding 0 or
    // -1.
    QVERIFY(!dialog.model()->item(0, 0)->data(ProjectDialog::TaskIdRole).isValid());
}

void TestProjectDialog::openNeedsASelectedRow()
{
    const int id = addLocalProject(&m_storage, QStringLiteral("one"), 5);
    ProjectDialog dialog(-1, nullptr, &m_storage);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Nothing is selected yet, so the button must neither close the dialog nor choose a project;
    // -1 stands for no choice.
    dialog.findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.selectedProjectId(), -1);
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("projectTable"));
    const QRect cell = table->visualRect(dialog.model()->index(0, 0));
    // The single click selects the row, the double click accepts the dialog with it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedProjectId(), id);
}

void TestProjectDialog::removeAsksAndDropsTheRecord_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("cloud");
    QTest::newRow("no keeps all") << false << false;
    QTest::newRow("local project") << true << false;
    QTest::newRow("cloud project drops its video") << true << true;
}

void TestProjectDialog::removeAsksAndDropsTheRecord()
{
    QFETCH(bool, yes);
    QFETCH(bool, cloud);
    K::instance()->setLoginState();
    addLocalProject(&m_storage, QStringLiteral("keep"), 50);
    const int id = cloud ? addCloudProject(&m_storage, QStringLiteral("gone"), 5, 7, 300)
                         : addLocalProject(&m_storage, QStringLiteral("gone"), 5);
    // The video is stored under task id 300 in every row, but only the cloud project has that task
    // id. Removing the local project must therefore leave the video, which is why videoKept is
    // compared with !cloud below.
    LocalStorage::AttachVideoHistoryItem video;
    video.task_id = 300;
    video.file = QStringLiteral("/tmp/v.mp4");
    m_storage.addOrModifyAttachVideoItem(video);

    ProjectDialog dialog(7, nullptr, &m_storage);
    QSignalSpy removed(&dialog, &ProjectDialog::projectRemoved);
    // Has to exist before the click, since the question is asked while click() is still running.
    // It stays in scope to the end and so answers the second removal too.
    ModalAnswerer answerer(yes ? ModalAnswerer::Accept : ModalAnswerer::Refuse);
    // Row 0 is "gone": at 5 minutes it is newer than "keep" at 50.
    removeButtonOfRow(dialog, 0)->click();
    QCOMPARE(answerer.take(), QStringList{"QMessageBox"});
    LocalStorage::AttachVideoHistoryItem found;
    const bool videoKept = m_storage.queryAttachVideoItemByTaskId(300, found);
    if (!yes) {
        QCOMPARE(removed.count(), 0);
        QCOMPARE(dialog.model()->rowCount(), 2);
        QVERIFY(m_storage.projectExist(id));
        QVERIFY(videoKept);
        return;
    }
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(0).toInt(), id);
    QCOMPARE(dialog.model()->rowCount(), 1);
    QCOMPARE(dialog.model()->item(0, 0)->text(), QStringLiteral("keep"));
    QVERIFY(!m_storage.projectExist(id));
    QCOMPARE(videoKept, !cloud);
    // The remaining row's button, made for row 1, finds its row where it is now.
    removeButtonOfRow(dialog, 0)->click();
    QCOMPARE(dialog.model()->rowCount(), 0);
}

// The modified-time column holds a whole time in the program's look, also
// where the fonts at hand draw wider than the designed ones.
void TestProjectDialog::timeColumnShowsWholeTimes()
{
    addLocalProject(&m_storage, QStringLiteral("a project with a name"), 1);
    const QString look = qApp->styleSheet();
    // The added rule comes last so that it wins over an equal one in the look, and it is set
    // before the dialog is built, so the column has to be sized for the larger font.
    qApp->setStyleSheet(look + QStringLiteral("\nQTableView#projectTable { font-size: 19px; }"));
    ProjectDialog dialog(7, nullptr, &m_storage);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("projectTable"));
    // QTableView makes sizeHintForColumn() protected, while it is public in QAbstractItemView, so
    // it is called through the base class.
    const QAbstractItemView *view = table;
    const QString time = dialog.model()->item(0, 1)->text();
    // 19 characters is the length of a full date and time, as in yyyy-MM-dd HH:mm:ss (10 + 1 + 8).
    QCOMPARE(time.size(), 19);
    QVERIFY2(table->columnWidth(1) >= view->sizeHintForColumn(1),
             qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(1)).arg(view->sizeHintForColumn(1))));
    // Measures the text itself as well, with 8 pixels to spare, so the check does not rest on the
    // view's own size hint alone.
    QVERIFY(table->columnWidth(1) >= table->fontMetrics().horizontalAdvance(time) + 8);
    // The style sheet belongs to the application and would otherwise carry over into later tests.
    qApp->setStyleSheet(look);
}

QTEST_MAIN(TestProjectDialog)
#include "tst_projectdialog.moc"

