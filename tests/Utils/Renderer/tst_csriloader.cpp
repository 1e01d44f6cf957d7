// The CSRI loader with stand-in plug-ins built beside this test. Each scan
// runs once per process, so scans of a folder layout run in a child process
// (this program again, with --scan-child) and the parent reads its output.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Renderer/CsriLoader.h"

namespace {

QString fixture(const QString &variant)
{
    return QStringLiteral(KESTRANE_CSRI_FIXTURES "/csri_fixture_") + variant + ".so";
}

// Child mode: scan, then list every registered renderer from the default on.
int scanChild()
{
    // The first call makes the loader scan with the CSRI_PATH and HOME that the parent put in the
    // environment. Each renderer becomes one line such as "fixture 1.0", which scan() compares
    // with its expected list, so the print format and the rows must change together.
    for (csri_rend *r = csri_renderer_default(); r; r = csri_renderer_next(r)) {
        csri_info *info = csri_renderer_info(r);
        printf("%s %s\n", info->name, info->specific);
    }
    return 0;
}

// Nests folders below base until the full path is longer than the system accepts. Each level adds
// 250 letters and a slash, so 20 levels add 5020 characters, more than the 4096 of Linux's
// PATH_MAX. Returns false when any level can't be made or opened.
bool makeDeepChain(const QString &base, int levels)
{
    const std::string name(250, 'd');
    int fd = open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        // Working relative to an open folder keeps the name passed to the system at 250
        // characters, within the usual limit of 255 for one name. A call with the whole path would
        // fail once the chain got deep.
        if (mkdirat(fd, name.c_str(), 0755) != 0) {
            close(fd);
            return false;
        }
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        // Only the descriptor of the deepest folder stays open. If openat failed, fd is now
        // negative, which ends the loop and gives the false result below.
        fd = next;
    }
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Builds a folder layout under root from lines of the form
// "copy VARIANT PATH", "link TARGET PATH", "noexec PATH", "garbage PATH",
// "deep PATH LEVELS", "chmod OCTAL PATH" and "chown PATH" (to "nobody").
bool buildLayout(const QString &root, const QStringList &ops)
{
    // Operations run in the order given and the first failure stops the build. Later lines may
    // rely on earlier ones: "noexec A/g.so" changes the file that "copy good A/g.so" has just
    // made.
    for (const QString &op : ops) {
        const QStringList part = op.split(' ');
        // The path is the third word if there is one, else the second: "copy good A/p.so" gives
        // A/p.so and "noexec A/g.so" gives A/g.so. "deep A 20" would give "20" here, so that
        // branch takes its folder from part[1] instead. Paths can't hold spaces, because the line
        // is split at each one.
        const QString path = root + "/" + part.value(part.size() > 2 ? 2 : 1);
        QDir().mkpath(QFileInfo(path).path());
        const auto exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        if (part[0] == "copy") {
            // QFile::copy doesn't overwrite, so naming one path in two copy lines fails the
            // layout. The mode set here gives rights to the owner alone, so a copy is writable by
            // group or others only after a chmod line.
            if (!QFile::copy(fixture(part[1]), path) || !QFile::setPermissions(path, exec))
                return false;
        } else if (part[0] == "link") {
            // The target is stored as written and is resolved from the link's own folder: "link
            // sub/g.so A/link.so" leads to A/sub/g.so.
            if (!QFile::link(part[1], path))
                return false;
        } else if (part[0] == "noexec") {
            if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
                return false;
        } else if (part[0] == "garbage") {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("not a library") < 0)
                return false;
            file.close();
            // The executable bit gets the garbage past the loader's check for it, so that the file
            // reaches dlopen and fails there.
            if (!QFile::setPermissions(path, exec))
                return false;
        } else if (part[0] == "chmod") {
            // The mode is read in base 8, so "0757" lets others write but not the group.
            if (::chmod(QFile::encodeName(path).constData(), mode_t(part[1].toUInt(nullptr, 8))) != 0)
                return false;
        } else if (part[0] == "chown") {
            if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                return false;
        } else if (part[0] == "deep") {
            QDir().mkpath(root + "/" + part[1]);
            if (!makeDeepChain(root + "/" + part[1], part[2].toInt()))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// A second handle on a plug-in that the loader already holds, used to read the plug-in's own count
// of closed instances. The destructor gives back the reference that dlopen took.
struct FixtureLibrary {
    explicit FixtureLibrary(const QString &path)
        : handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD))
    {
    }
    ~FixtureLibrary()
    {
        if (handle)
            dlclose(handle);
    }
    int closeCount() const
    {
        // The symbol is the address of an int inside the plug-in, read afresh on each call. The
        // result is -1 when the library or the symbol is not there, which no real count can equal.
        auto *count = static_cast<int *>(handle ? dlsym(handle, "fixture_close_count") : nullptr);
        return count ? *count : -1;
    }
    void *handle;
};

// Filled by captureLog while logging() has it installed. The text is copied into a std::string, so
// it can be checked after the callback has returned.
std::vector<std::pair<int, std::string>> g_logged;
void captureLog(void *, int level, const char *message)
{
    g_logged.emplace_back(level, message);
}

} // namespace

// Qt Test runs initTestCase() first and then the slots in the order declared, calling scan() and
// lookupByNameAndVersion() once for each row of their _data slots. All slots but scan() use the
// one set of plug-ins loaded into this process, so counts and instances left by one slot are still
// there in the next.
class TestCsriLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scan_data();
    void scan();
    void lookupByNameAndVersion_data();
    void lookupByNameAndVersion();
    void rendererList();
    void forwarding();
    void unknownInstance();
    void manyInstances();
    void streamInstances();
    void logging();

private:
    // Has to last as long as the tests, because forwarding() and manyInstances() find the loaded
    // library again by its path in this folder.
    QTemporaryDir m_apiDir;
    QString m_goodPath;
    // Handles that belong to the loader. They are set once in initTestCase() and are never freed
    // here.
    csri_rend *m_good = nullptr;
    csri_rend *m_old = nullptr;
};

void TestCsriLoader::initTestCase()
{
    for (const char *v : {"good", "old", "nonext", "loader"})
        QVERIFY2(QFile::exists(fixture(v)), v);
    // This process scans one layout: good in A, the older version in B.
    QVERIFY(m_apiDir.isValid());
    QVERIFY(buildLayout(m_apiDir.path(), {"copy good A/good.so", "copy old B/old.so"}));
    m_goodPath = m_apiDir.path() + "/A/good.so";
    // Must be set before the first loader call below, as the scan that the call starts reads it
    // and isn't repeated for a later value.
    qputenv("CSRI_PATH", QFile::encodeName(m_apiDir.path() + "/A:" + m_apiDir.path() + "/B"));
    // The renderer found last comes first in the list. A is scanned before B, so the default is
    // the 0.8 one from B and the next is the 1.0 one from A.
    m_old = csri_renderer_default();
    QVERIFY(m_old);
    m_good = csri_renderer_next(m_old);
    QVERIFY(m_good);
}

void TestCsriLoader::scan_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("csriPath");      // $T is the layout's root
    QTest::addColumn<QStringList>("renderers");  // from the default on
    QTest::addColumn<QStringList>("logInOrder"); // lines that must appear, in this order
    QTest::addColumn<QStringList>("notLogged");

    // The colon at the end of the path makes an empty last entry, which the loader reports as a
    // folder that doesn't exist. The log order also fixes that the two system folders and the home
    // folder come before the entries of CSRI_PATH.
    QTest::newRow("folder order, last found is default")
        << QStringList{"copy good A/p.so", "copy old B/p.so"} << "$T/A:$T/B:"
        << QStringList{"fixture 0.8", "fixture 1.0"}
        << QStringList{"\"/usr/lib/csri\"", "\"/usr/local/lib/csri\"", "\"$T/home/.csri/lib\"",
                       "scanning directory \"$T/A\"", "loading $T/A/p.so",
                       "scanning directory \"$T/B\"", "loading $T/B/p.so",
                       "ignoring directory \"\": No such file or directory (2)"}
        << QStringList{};
    // The count at the end of scan() needs two "loading" lines here: n.so is loaded and then
    // turned away with a ": symbol " line, g.so stays, and 2 - 1 matches the one renderer.
    QTest::newRow("missing symbol")
        << QStringList{"copy nonext A/n.so", "copy good A/sub/g.so"} << "$T/A"
        << QStringList{"fixture 1.0"}
        << QStringList{"$T/A/n.so: symbol csri_renderer_next not found ("} << QStringList{};
    QTest::newRow("a loader is not a plug-in")
        << QStringList{"copy loader A/l.so"} << "$T/A" << QStringList{}
        << QStringList{"ignoring library $T/A/l.so"} << QStringList{"loading $T/A/l.so"};
    // The unwanted texts are short on purpose: "g.so" also matches g.so.1, so any mention of the
    // three files fails the row.
    QTest::newRow("not executable or not .so, without a word")
        << QStringList{"copy good A/g.so", "noexec A/g.so", "copy good A/g.so.1", "copy good A/g.txt"}
        << "$T/A" << QStringList{} << QStringList{"scanning directory \"$T/A\""}
        << QStringList{"g.so", "g.txt"};
    QTest::newRow("hidden names never scanned")
        << QStringList{"copy good A/.g.so", "copy good A/.sub/g.so"} << "$T/A" << QStringList{}
        << QStringList{"scanning directory \"$T/A\""} << QStringList{".sub", ".g.so", "loading"};
    // One file can be reached by two names and through two passes over A, yet must register once.
    // The expected text stops at "$T/A/" because either name may be the one that is loaded.
    QTest::newRow("same file through a link and a repeated folder")
        << QStringList{"copy good A/sub/g.so", "link sub/g.so A/link.so"} << "$T/A:$T/A"
        << QStringList{"fixture 1.0"} << QStringList{"loading $T/A/"} << QStringList{};
    // Both links lead back to A. The expected text stops after "$T/A/s", so it fits sub/back as
    // well as self, whichever is reported.
    QTest::newRow("symbolic link loops")
        << QStringList{"copy good A/sub/g.so", "link .. A/sub/back", "link . A/self"} << "$T/A"
        << QStringList{"fixture 1.0"}
        << QStringList{"ignoring directory \"$T/A/s", "Too many levels of symbolic links (40)"}
        << QStringList{"scanning directory \"$T/A/sub/back\"", "scanning directory \"$T/A/self\""};
    // Links that lead out of the plug-in folder load nothing, even when the
    // target would be a good plug-in that would become the default.
    QTest::newRow("links out of the plug-in folder")
        << QStringList{"copy old A/o.so", "copy good Out/sub/g.so", "link ../Out/sub A/ext",
                       "link ../Out/sub/g.so A/z.so"}
        << "$T/A" << QStringList{"fixture 0.8"}
        << QStringList{"ignoring directory \"$T/A/ext\": outside the plug-in folder", "loading $T/A/o.so",
                       "ignoring \"$T/A/z.so\": outside the plug-in folder"}
        << QStringList{"scanning directory \"$T/A/ext\"", "loading $T/A/ext", "loading $T/A/z.so"};
    // Covers both ways to be too long: a chain of folders with legal names whose whole path is
    // over the limit, and a single name of 5000 characters in CSRI_PATH itself.
    QTest::newRow("over-long paths are skipped and said")
        << QStringList{"copy good A/g.so", "deep A 20"} << "$T/A:$T/" + QString(5000, 'x')
        << QStringList{"fixture 1.0"}
        << QStringList{"ignoring \"$T/A/ddd", "File name too long (36)",
                       "ignoring directory \"$T/xxxx", "File name too long (36)"}
        << QStringList{};
    // scan() sets HOME to $T/home, so the plug-in is found through the home folder. "~x/lib" is
    // taken literally and reported as a folder that can't be used.
    QTest::newRow("home folder and a tilde that is not expanded")
        << QStringList{"copy good home/.csri/lib/g.so"} << "~x/lib" << QStringList{"fixture 1.0"}
        << QStringList{"scanning directory \"$T/home/.csri/lib\"", "loading $T/home/.csri/lib/g.so",
                       "ignoring directory \"~x/lib\""}
        << QStringList{};
    // Created out of name order; scanned in name order, so the last name
    // holds the default renderer whatever order the file system lists.
    QTest::newRow("entries in name order")
        << QStringList{"copy old A/c.so", "copy old A/a.so", "copy good A/e.so", "copy old A/b.so",
                       "copy old A/d.so"}
        << "$T/A" << QStringList{"fixture 1.0", "fixture 0.8", "fixture 0.8", "fixture 0.8", "fixture 0.8"}
        << QStringList{"loading $T/A/a.so", "loading $T/A/b.so", "loading $T/A/c.so", "loading $T/A/d.so",
                       "loading $T/A/e.so"}
        << QStringList{};
    // W has the sticky bit as well (1777), which must not excuse it. In A the folder "open" and
    // the file w.so are refused one by one, while safe/o.so beside them still loads and becomes
    // the default.
    QTest::newRow("writable by every user")
        << QStringList{"copy good A/w.so", "chmod 0757 A/w.so", "copy good A/open/g.so", "chmod 0777 A/open",
                       "copy old A/safe/o.so", "copy good W/g.so", "chmod 1777 W"}
        << "$T/A:$T/W" << QStringList{"fixture 0.8"}
        << QStringList{"ignoring directory \"$T/A/open\": writable by every user", "loading $T/A/safe/o.so",
                       "ignoring \"$T/A/w.so\": writable by every user",
                       "ignoring directory \"$T/W\": writable by every user"}
        << QStringList{"loading $T/A/w.so", "loading $T/A/open", "loading $T/W"};
    // A group member could rewrite such a plug-in, or put one beside it.
    QTest::newRow("writable by its group")
        << QStringList{"copy good A/g.so", "chmod 0775 A/g.so", "copy good A/team/t.so", "chmod 0775 A/team",
                       "copy old A/safe/o.so"}
        << "$T/A" << QStringList{"fixture 0.8"}
        << QStringList{"ignoring \"$T/A/g.so\": writable by its group", "loading $T/A/safe/o.so",
                       "ignoring directory \"$T/A/team\": writable by its group"}
        << QStringList{"loading $T/A/g.so", "loading $T/A/team"};
    // The chown lines work only for the superuser, so scan() skips this row for anyone else.
    QTest::newRow("owned by another user")
        << QStringList{"copy good A/x.so", "chown A/x.so", "copy good A/theirs/g.so", "chown A/theirs",
                       "copy old A/mine/o.so"}
        << "$T/A" << QStringList{"fixture 0.8"}
        << QStringList{"loading $T/A/mine/o.so", "ignoring directory \"$T/A/theirs\": owned by another user",
                       "ignoring \"$T/A/x.so\": owned by another user"}
        << QStringList{"loading $T/A/x.so", "loading $T/A/theirs"};
    // b.so comes before sub in name order, so the row also shows that a failed dlopen doesn't stop
    // the scan.
    QTest::newRow("library that does not load")
        << QStringList{"garbage A/b.so", "copy old A/sub/o.so"} << "$T/A" << QStringList{"fixture 0.8"}
        << QStringList{"dlopen(\"$T/A/b.so\") says: "} << QStringList{};
}

void TestCsriLoader::scan()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, csriPath);
    QFETCH(QStringList, renderers);
    QFETCH(QStringList, logInOrder);
    QFETCH(QStringList, notLogged);

    // Comes before anything is created, since buildLayout() would report a refused chown as a
    // failure and not as a skip.
    if (layout.join(' ').contains("chown") && ::geteuid() != 0)
        QSKIP("giving a file to another user needs the superuser");
    QTemporaryDir dir(QDir::homePath() + "/layout-XXXXXX");
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(root + "/home"));
    QVERIFY(buildLayout(root, layout));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CSRI_PATH", QString(csriPath).replace("$T", root));
    // Puts the home folder that the loader scans inside the layout, so plug-ins in the real home
    // of the user can't add renderers to the result.
    env.insert("HOME", root + "/home");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--scan-child"});
    // The child has to end before its output is read, so that both texts are complete. A child
    // that hangs fails the row after 30 seconds, and one that crashes fails at the exit status
    // below.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString log = QString::fromUtf8(child.readAllStandardError());
    // Deep chains are longer than the folder API can remove.
    QProcess::execute("rm", {"-rf", root});

    // Compared only after the folder is gone, because a failed QCOMPARE returns from the function
    // at once and would leave the deep chain on disk.
    QCOMPARE(out.split('\n', Qt::SkipEmptyParts), renderers);
    int at = 0;
    for (QString line : logInOrder) {
        line.replace("$T", root);
        const int found = log.indexOf(line, at);
        if (found < 0)
            QFAIL(qPrintable("not logged after position " + QString::number(at) + ": " + line + "\nlog:\n" + log));
        // The next search starts behind this match, so a text listed twice must be logged twice.
        // The row for over-long paths relies on this with its two "File name too long (36)"
        // entries.
        at = found + line.size();
    }
    for (QString line : notLogged) {
        line.replace("$T", root);
        if (log.contains(line))
            QFAIL(qPrintable("logged: " + line + "\nlog:\n" + log));
    }
    // Every plug-in that was loaded and not turned away registered its renderer.
    QCOMPARE(log.count("loading ") - log.count(": symbol "), renderers.size());
}

// B was scanned after A, so the newest registered renderer is the 0.8 one: the order of
// registration decides, not the version number.
void TestCsriLoader::lookupByNameAndVersion_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("specific"); // "-" for a null text
    QTest::addColumn<QString>("expected");    // "good", "old" or "none"
    QTest::newRow("name alone gives the newest registered") << QByteArray("fixture") << QByteArray("-") << "old";
    QTest::newRow("version 1.0") << QByteArray("fixture") << QByteArray("1.0") << "good";
    QTest::newRow("version 0.8") << QByteArray("fixture") << QByteArray("0.8") << "old";
    QTest::newRow("unknown version") << QByteArray("fixture") << QByteArray("2.0") << "none";
    QTest::newRow("letter case") << QByteArray("Fixture") << QByteArray("-") << "none";
    QTest::newRow("plug-in not here") << QByteArray("libass") << QByteArray("-") << "none";
}

void TestCsriLoader::lookupByNameAndVersion()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, specific);
    QFETCH(QString, expected);
    // "-" in a row stands for a null version, which accepts any version. An empty text couldn't
    // mark this as clearly, since it is itself a value one could pass.
    csri_rend *r = csri_renderer_byname(name.constData(), specific == "-" ? nullptr : specific.constData());
    QCOMPARE(r, expected == "good" ? m_good : expected == "old" ? m_old : nullptr);
    QVERIFY(!csri_renderer_byname(nullptr, nullptr));
}

void TestCsriLoader::rendererList()
{
    QCOMPARE(csri_renderer_default(), m_old);
    QVERIFY(!csri_renderer_next(m_good));
    int unknown = 0;
    // The address of a local int that no plug-in registered. The loader has to refuse it by
    // looking the pointer up, as there is no renderer behind it to read.
    auto *stranger = reinterpret_cast<csri_rend *>(&unknown);
    QVERIFY(!csri_renderer_next(stranger));
    QVERIFY(!csri_renderer_info(stranger));
    QCOMPARE(QByteArray(csri_renderer_info(m_good)->specific), QByteArray("1.0"));
    QCOMPARE(QByteArray(csri_library()), QByteArray("DEV"));
    // Only the good one streams; with no extensions asked the newest answers.
    const char *stream[] = {"csri.stream.ass"};
    QCOMPARE(csri_renderer_byext(1, stream), m_good);
    const char *both[] = {"csri.stream.ass", "csri.unknown"};
    // A renderer must offer all the extensions asked for. The good one has the first but not the
    // second, so the answer is null.
    QVERIFY(!csri_renderer_byext(2, both));
    QCOMPARE(csri_renderer_byext(0, nullptr), m_old);
    // A rescan loads nothing twice.
    QCOMPARE(csri_init(), m_old);
    // The list still has two entries in the same order, which shows that csri_init() didn't
    // register the plug-ins again.
    QCOMPARE(csri_renderer_next(m_old), m_good);
    QVERIFY(!csri_renderer_next(m_good));
    QVERIFY(!csri_open_mem(stranger, "x", 1, nullptr));
    QVERIFY(!csri_open_file(stranger, "/nonexistent", nullptr));
}

void TestCsriLoader::forwarding()
{
    FixtureLibrary library(m_goodPath);
    QVERIFY(library.handle);
    // The count lives in the plug-in and goes on rising through the whole process, so the checks
    // compare with this starting value and not with zero.
    const int closedBefore = library.closeCount();
    csri_inst *inst = csri_open_mem(m_good, "script", 6, nullptr);
    QVERIFY(inst);
    QVERIFY(!csri_open_mem(m_good, "", 0, nullptr)); // the plug-in's failure comes back as null

    // The plug-in's own answer comes back, whatever it is.
    csri_fmt fmt = {CSRI_PIXFMT_BGRX, 0, 1};
    QCOMPARE(csri_request_fmt(inst, &fmt), 0);
    fmt.width = 7;
    QCOMPARE(csri_request_fmt(inst, &fmt), 7);

    unsigned char pixel[4] = {};
    csri_frame frame = {};
    frame.pixfmt = CSRI_PIXFMT_BGRX;
    frame.planes[0] = pixel;
    csri_render(inst, &frame, 1.0);
    // The letter shows which plug-in drew: the call reached the good one and it wrote into the
    // caller's buffer.
    QCOMPARE(pixel[0], uchar('G'));

    csri_close(inst);
    QCOMPARE(library.closeCount(), closedBefore + 1);
    // Closed twice: the second close reaches no plug-in.
    csri_close(inst);
    QCOMPARE(library.closeCount(), closedBefore + 1);

    csri_inst *fromFile = csri_open_file(m_good, "/any/path", nullptr);
    QVERIFY(fromFile);
    csri_close(fromFile);
    QCOMPARE(library.closeCount(), closedBefore + 2);
}

void TestCsriLoader::unknownInstance()
{
    // An instance nobody registered is refused, not reported as accepted.
    int unknown = 0;
    auto *stranger = reinterpret_cast<csri_inst *>(&unknown);
    csri_fmt fmt = {CSRI_PIXFMT_BGRX, 0, 0};
    QCOMPARE(csri_request_fmt(stranger, &fmt), -1);
    QCOMPARE(csri_request_fmt(nullptr, &fmt), -1);

    csri_inst *inst = csri_open_mem(m_good, "script", 6, nullptr);
    QVERIFY(inst);
    csri_close(inst);
    // Once closed it is unknown too; render and close do nothing.
    QCOMPARE(csri_request_fmt(inst, &fmt), -1);
    unsigned char pixel[4] = {};
    csri_frame frame = {};
    frame.planes[0] = pixel;
    csri_render(stranger, &frame, 0.0);
    csri_render(nullptr, &frame, 0.0);
    // Still zero, so neither of the two render calls above reached a plug-in that draws.
    QCOMPARE(pixel[0], uchar(0));
    csri_close(stranger);
    csri_close(nullptr);
}

void TestCsriLoader::manyInstances()
{
    // More instances than chains, closed in an order unlike the opening one.
    FixtureLibrary library(m_goodPath);
    const int closedBefore = library.closeCount();
    std::vector<csri_inst *> insts;
    for (int i = 0; i < 600; ++i) {
        // Odd indexes belong to the good plug-in and even ones to the old one, 300 each, so the
        // two kinds alternate in the order of opening.
        insts.push_back(csri_open_mem(i % 2 ? m_good : m_old, "s", 1, nullptr));
        QVERIFY(insts.back());
    }
    csri_fmt fmt = {CSRI_PIXFMT_BGRX, 3, 3};
    for (size_t i = 0; i < insts.size(); i += 2)
        csri_close(insts[i]); // the older plug-in's, then
    // With every even instance gone, each odd one must still be found. An answer of 3 is the
    // plug-in's, while -1 would mean that the loader lost it.
    for (size_t i = 1; i < insts.size(); i += 2)
        QCOMPARE(csri_request_fmt(insts[i], &fmt), 3);
    // Runs from 599 down to 1 in steps of two, so the good instances are closed newest first.
    for (int i = int(insts.size()) - 1; i > 0; i -= 2)
        csri_close(insts[size_t(i)]);
    // Exactly 300: the counter is the good plug-in's own, and closing the old one's instances
    // doesn't change it.
    QCOMPARE(library.closeCount(), closedBefore + 300);
    for (csri_inst *inst : insts)
        QCOMPARE(csri_request_fmt(inst, &fmt), -1);
}

void TestCsriLoader::streamInstances()
{
    auto *ext = static_cast<csri_stream_ext *>(csri_query_ext(m_good, "csri.stream.ass"));
    QVERIFY(ext);
    QVERIFY(ext->push_packet);
    QVERIFY(!ext->discard);
    QVERIFY(!csri_query_ext(m_old, "csri.stream.ass"));
    QVERIFY(!csri_query_ext(m_good, "csri.other"));
    // The opener handed out registers what it opens with the loader.
    csri_inst *inst = ext->init_stream(m_good, "header", 6, nullptr);
    QVERIFY(inst);
    csri_fmt fmt = {CSRI_PIXFMT_BGRX, 5, 1};
    QCOMPARE(csri_request_fmt(inst, &fmt), 5);
    int unknown = 0;
    // The opener refuses a renderer that nobody registered, just as csri_open_mem() does.
    QVERIFY(!ext->init_stream(reinterpret_cast<csri_rend *>(&unknown), "header", 6, nullptr));
    csri_close(inst);
    // csri_close() works for an instance opened through the extension too: the loader answered 5
    // for it before and no longer knows it now.
    QCOMPARE(csri_request_fmt(inst, &fmt), -1);
}

void TestCsriLoader::logging()
{
    // The loader's own extension is there without asking any plug-in.
    auto *ext = static_cast<csri_logging_ext *>(csri_query_ext(nullptr, "csri.logging"));
    QVERIFY(ext);
    QVERIFY(!csri_query_ext(nullptr, "csri.stream.ass"));
    ext->set_logcallback(captureLog, nullptr);
    // Drops whatever may have arrived while the callback was being set, so that the count of three
    // below covers only the calls that follow.
    g_logged.clear();
    subhelp_log(CSRI_LOG_ERROR, "value %d of %s", 42, "test");
    const std::string longText(1000, 'z');
    subhelp_log(CSRI_LOG_INFO, "long: %s!", longText.c_str());
    // This call takes the text as it is: "%d" has no argument here and must come out unchanged,
    // where subhelp_log() would try to format it.
    subhelp_slog(CSRI_LOG_INFO, "ready %d");
    // Stops later messages from reaching captureLog and growing the list.
    ext->set_logcallback(nullptr, nullptr);
    QCOMPARE(int(g_logged.size()), 3);
    QCOMPARE(g_logged[0].first, 3);
    QCOMPARE(QByteArray(g_logged[0].second.c_str()), QByteArray("value 42 of test"));
    // The message has 1007 characters. The "!" at its end would be missing if the loader cut long
    // messages to a fixed buffer.
    QCOMPARE(g_logged[1].second, "long: " + longText + "!");
    QCOMPARE(QByteArray(g_logged[2].second.c_str()), QByteArray("ready %d"));
}

int main(int argc, char **argv)
{
    // Checked before Qt Test sees the arguments, since it would reject an option it doesn't know.
    // The child must also never run the tests, or each scan row would start further children.
    if (argc > 1 && std::strcmp(argv[1], "--scan-child") == 0)
        return scanChild();
    QCoreApplication app(argc, argv);
    TestCsriLoader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_csriloader.moc"
