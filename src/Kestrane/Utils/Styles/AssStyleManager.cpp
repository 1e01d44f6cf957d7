/*
 * Keeps named style templates in a folder, one ASS file for each, beside an index that holds the
 * store's version and the template names in order. The constructor loads the whole store into
 * m_entries, or fills a new one from the built-in resources, and then upgrades older data; later
 * lookups are answered from memory. Changes go to disk first and reach m_entries only when the
 * writes succeeded, so a reported write failure leaves the list in memory as it was. Names double
 * as file names and index lines, which is why they are checked both when added and when read back.
 */
#include "Styles/AssStyleManager.h"

#include "Base/SubCtxAssText.h"
#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>

// Raising this needs a matching case in upgradeStep and a wider range in tryUpgradeStyleTemplates,
// because a store of version n runs the steps from n to 4.
const QString AssStyleManager::StoreVersion = QStringLiteral("5");

namespace {

// The index lies in the same folder as the templates, so nameProblem reserves this name.
const QString kIndexName = QStringLiteral("config");
const QString kVersionPrefix = QStringLiteral("version:");
const QString kTranslationKey = QStringLiteral("TranslationTextStyle");
const QString kOriginalKey = QStringLiteral("OriginalTextStyle");
const QString kTranslationStyle = QStringLiteral("译文字幕");
const QString kOriginalStyle = QStringLiteral("原文字幕");

QString resetTag(const QString &styleName)
{
    // In ASS text, \r followed by a style name resets the text after it to that style.
    return QLatin1String("{\\r") + styleName + QLatin1Char('}');
}

QString builtInResource(const QString &name)
{
    return QLatin1String(":/ass/") + name + QLatin1String(".ass");
}

// When the key is missing, the first style whose name holds the marker.
void fillLeadingStyle(SubCtx::SubtitleData &data, const QString &key, const QString &marker)
{
    // A key that is present wins, even with an empty value.
    if (data.customInfo.contains(key))
        return;
    for (const SubCtx::SubtitleStyle &style : data.styles) {
        const QString name = style.attributes.value(QStringLiteral("Name")).toString();
        if (name.contains(marker)) {
            data.customInfo.insert(key, name);
            return;
        }
    }
}

// Takes a template one version further, from `step` to the next. The steps must run in ascending
// order: step 1 records reset tags, which step 4 turns into plain style names. Step 2 falls
// through into step 3, which then runs a second time without effect, since it only adds a key that
// is missing.
void upgradeStep(int step, SubCtx::SubtitleData &data)
{
    switch (step) {
    case 1: {
        data.customInfo.insert(kTranslationKey, resetTag(kTranslationStyle));
        data.customInfo.insert(kOriginalKey, resetTag(kOriginalStyle));
        SubCtx::SubtitleStyle defaultStyle;
        for (SubCtx::SubtitleStyle &style : data.styles) {
            const QString name = style.attributes.value(QStringLiteral("Name")).toString();
            if (name == QLatin1String("Default"))
                defaultStyle = style;
            else if (name == QLatin1String("Original"))
                style.attributes.insert(QStringLiteral("Name"), kOriginalStyle);
        }
        defaultStyle.attributes.insert(QStringLiteral("Name"), kTranslationStyle);
        // Appended after the loop, because growing the list inside it could invalidate the
        // iteration. The "Default" style itself stays; the new one is a copy under another name.
        data.styles.append(defaultStyle);
        break;
    }
    case 2:
        if (!data.scriptInfo.contains(QStringLiteral("PlayResX")))
            data.scriptInfo.insert(QStringLiteral("PlayResX"), QStringLiteral("384"));
        if (!data.scriptInfo.contains(QStringLiteral("PlayResY")))
            data.scriptInfo.insert(QStringLiteral("PlayResY"), QStringLiteral("288"));
        Q_FALLTHROUGH();
    case 3:
        if (!data.scriptInfo.contains(QStringLiteral("ScaledBorderAndShadow")))
            data.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("no"));
        break;
    case 4:
        for (const QString &key : {kOriginalKey, kTranslationKey}) {
            const QString name = SubCtx::grabInlineStyleName(data.customInfo.value(key).toString());
            // Without a name found in the text, the recorded value stays as it is.
            if (!name.isEmpty())
                data.customInfo.insert(key, name);
        }
        break;
    default:
        break;
    }
}

} // namespace

AssStyleManager *AssStyleManager::instance()
{
    static AssStyleManager store(Common::appDataPath() + QLatin1String("/ass_style"));
    return &store;
}

AssStyleManager::AssStyleManager(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    // On a first start this adds templates and emits the change signal before anyone can have
    // connected to it.
    loadStyleTemplates();
}

QStringList AssStyleManager::builtInTemplateNames()
{
    return {QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Yahei")};
}

AssStyleManager::NameProblem AssStyleManager::nameProblem(const QString &name)
{
    if (name.isEmpty())
        return EmptyName;
    if (name == kIndexName || name == QLatin1String(".") || name == QLatin1String(".."))
        return ReservedName;
    // The name is joined to the folder path as it stands, so a separator would lead to another
    // folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return PathCharacter;
    // The index holds one name a line; a line break inside a name would split it in two on the
    // next load.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return ControlCharacter;
    }
    // The limit counts UTF-8 bytes, not characters: a name of 10 Chinese characters of the common
    // range takes 30.
    if (name.toUtf8().size() > MaxNameBytes)
        return NameTooLong;
    return NameOk;
}

QString AssStyleManager::nameProblemText(NameProblem problem)
{
    switch (problem) {
    case NameOk:
        return QString();
    case EmptyName:
        return QCoreApplication::translate("AssStyleManager", "Name must not be empty!");
    case ReservedName:
        return QCoreApplication::translate("AssStyleManager", "This name is reserved, please choose another one.");
    case PathCharacter:
        return QCoreApplication::translate("AssStyleManager", "A name must not contain / or \\.");
    case NameTooLong:
        return QCoreApplication::translate("AssStyleManager", "The name is too long.");
    case ControlCharacter:
        return QCoreApplication::translate("AssStyleManager",
                                           "A name must not contain line breaks or other control characters.");
    }
    // The switch has no default, so compilers can warn when a new problem lacks its text; this
    // return serves values outside the enum.
    return QString();
}

QString AssStyleManager::filePath(const QString &name) const
{
    return m_folder + QLatin1Char('/') + name;
}

int AssStyleManager::indexOf(const QString &name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first == name)
            return i;
    return -1;
}

QStringList AssStyleManager::styleTemplateNames() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        names.append(entry.first);
    return names;
}

bool AssStyleManager::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

// Returns the stored spelling, so "black" finds "Black". An empty result can only mean no match,
// since empty names are never admitted. addStyleTemplate relies on this to keep apart names that
// would share one file on a file system that ignores case.
QString AssStyleManager::findNameNoCase(const QString &name) const
{
    for (const auto &entry : m_entries)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.first;
    return QString();
}

bool AssStyleManager::getStyleTemplate(const QString &name, SubCtx::SubtitleData &data) const
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    data = m_entries.at(index).second;
    return true;
}

QByteArray AssStyleManager::templateBytes(const SubCtx::SubtitleData &data)
{
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(SubCtx::Ass));
    QString text;
    writer->output(data, text);
    return text.toUtf8();
}

// Writes the file alone; the index and m_entries are left to the caller.
bool AssStyleManager::saveStyleTemplate(const QString &name, const SubCtx::SubtitleData &data)
{
    if (FileHelper::writeToFile(filePath(name), templateBytes(data)))
        return true;
    qWarning().noquote() << "AssStyleManager: cannot write the template" << filePath(name);
    return false;
}

bool AssStyleManager::saveStyleTemplatesConfig(const QList<QPair<QString, SubCtx::SubtitleData>> &entries)
{
    // An empty store keeps its old index: nothing would name the templates
    // to load, and an index with the version alone already means "empty".
    if (entries.isEmpty())
        return true;
    // Two templates give "version: 5", "Black" and "Blue" joined by CRLF, with no line end after
    // the last.
    QStringList lines{QStringLiteral("version: ") + StoreVersion};
    for (const auto &entry : entries)
        lines.append(entry.first);
    const QString path = m_folder + QLatin1Char('/') + kIndexName;
    if (FileHelper::writeToFile(path, lines.join(QLatin1String("\r\n")).toUtf8()))
        return true;
    qWarning().noquote() << "AssStyleManager: cannot write the index" << path;
    return false;
}

AssStyleManager::Result AssStyleManager::addStyleTemplate(const QString &name, const SubCtx::SubtitleData &data)
{
    if (nameProblem(name) != NameOk)
        return BadName;
    if (!findNameNoCase(name).isEmpty())
        return NameTaken;
    const QString path = filePath(name);
    const bool existedBefore = QFileInfo::exists(path);
    if (!saveStyleTemplate(name, data))
        return WriteFailed;
    // The index is written from a changed copy, so a failure leaves m_entries as it was. The copy
    // is taken over before the signal, so a slot that asks for the names already sees the new one.
    auto entries = m_entries;
    entries.append({name, data});
    if (!saveStyleTemplatesConfig(entries)) {
        // A file the index never named is never read; a stray file of the
        // same name that was there before is not ours to remove.
        if (!existedBefore)
            QFile::remove(path);
        return WriteFailed;
    }
    m_entries = entries;
    emit styleTemplateNamesChanged();
    return Ok;
}

AssStyleManager::Result AssStyleManager::modifyStyleTemplate(const QString &name, const SubCtx::SubtitleData &data)
{
    const int index = indexOf(name);
    if (index < 0)
        return NotFound;
    // Written before memory changes, so a failed write keeps the old data in use. The index holds
    // names only and needs no rewrite, and no name signal is due.
    if (!saveStyleTemplate(name, data))
        return WriteFailed;
    m_entries[index].second = data;
    return Ok;
}

AssStyleManager::Result AssStyleManager::removeStyleTemplate(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0)
        return NotFound;
    if (builtInTemplateNames().contains(name))
        return Protected;
    // The index gives up the name before the file is deleted. If the program ends in between, an
    // unnamed file is left over, which loading ignores; the other order would leave the index
    // naming a missing file.
    auto entries = m_entries;
    entries.removeAt(index);
    if (entries.isEmpty()) {
        // The index must stop naming it, or it would return after a restart.
        const QString indexPath = m_folder + QLatin1Char('/') + kIndexName;
        // Written directly, because saveStyleTemplatesConfig returns true for an empty list
        // without writing anything.
        if (!FileHelper::writeToFile(indexPath, (QStringLiteral("version: ") + StoreVersion).toUtf8()))
            return WriteFailed;
    } else if (!saveStyleTemplatesConfig(entries)) {
        return WriteFailed;
    }
    m_entries = entries;
    // remove also fails when the file was already gone, which is no reason to warn. A file that
    // stays does not change the result, as the index no longer names it.
    if (!QFile::remove(filePath(name)) && QFileInfo::exists(filePath(name)))
        qWarning().noquote() << "AssStyleManager: cannot remove" << filePath(name);
    emit styleTemplateNamesChanged();
    return Ok;
}

AssStyleManager::Result AssStyleManager::resetBuiltInStyleTemplates()
{
    Result result = Ok;
    for (const QString &name : builtInTemplateNames()) {
        // A built-in template that the store does not list is not brought back. After a failure
        // the others are still reset, and the first failure is the one returned.
        if (indexOf(name) < 0)
            continue;
        SubCtx::SubtitleData data;
        readStyleTemplate(builtInResource(name), data);
        const Result one = modifyStyleTemplate(name, data);
        if (one != Ok && result == Ok)
            result = one;
    }
    return result;
}

AssStyleManager::ReadProblem AssStyleManager::readStyleTemplate(const QString &path, SubCtx::SubtitleData &data,
                                                                QString *error)
{
    QString text;
    QString readError;
    TextCodecDetector::fileToString(path, text, &readError);
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::create(SubCtx::Ass));
    // The caller's data is replaced whatever the outcome, so nothing of its earlier content
    // survives a failed read. Of the parsed file, events are dropped, since a template is about
    // styles and script settings.
    data = SubCtx::SubtitleData();
    reader->parse(text, data);
    data.dialogs.clear();
    data.commentEvents.clear();
    fillLeadingStyle(data, kOriginalKey, QStringLiteral("原文"));
    fillLeadingStyle(data, kTranslationKey, QStringLiteral("译文"));
    // Empty text alone does not mean a failed read: an existing empty file goes on to the style
    // check, while a missing path counts as unreadable.
    if (!readError.isEmpty() || (text.isEmpty() && !QFileInfo(path).isFile())) {
        if (error)
            *error = readError.isEmpty()
                         ? QCoreApplication::translate("AssStyleManager", "The file cannot be read.")
                         : readError;
        return Unreadable;
    }
    if (data.styles.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("AssStyleManager", "The file holds no ASS style.");
        return NoStyles;
    }
    return ReadOk;
}

AssStyleManager::Index AssStyleManager::readIndex(const QString &text)
{
    Index index;
    QStringList lines = text.split(QLatin1Char('\n'));
    // An LF after the last name ends that line; it starts no empty one. Only
    // a real LF counts: a lone CR after it is a line of its own, told below.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // first() is valid even for empty text, because splitting that still gives one empty line.
    // Without the version line no name is taken over.
    if (!lines.first().startsWith(kVersionPrefix))
        return index;
    index.hasVersion = true;
    index.version = lines.first().mid(lines.first().lastIndexOf(QLatin1Char(':')) + 1).trimmed();
    QSet<QString> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &name = lines.at(i);
        // A hand-edited index must not make us read files outside the
        // folder, the index itself, or one file under two names.
        const NameProblem problem = nameProblem(name);
        const QString folded = name.toCaseFolded();
        if (problem != NameOk)
            index.skipped.append(QStringLiteral("line %1 (%2)").arg(i + 1).arg(nameProblemText(problem)));
        else if (seen.contains(folded))
            index.skipped.append(QStringLiteral("line %1 repeating %2").arg(i + 1).arg(name));
        else
            index.names.append(name);
        seen.insert(folded);
    }
    return index;
}

void AssStyleManager::loadStyleTemplates()
{
    if (!QDir().mkpath(m_folder))
        qWarning().noquote() << "AssStyleManager: cannot create" << m_folder;
    const QString indexPath = m_folder + QLatin1Char('/') + kIndexName;
    if (!QFileInfo::exists(indexPath)) {
        // Each successful add rewrites the index, so it grows by one name a turn and lists all the
        // built-in templates at the end.
        for (const QString &name : builtInTemplateNames()) {
            SubCtx::SubtitleData data;
            readStyleTemplate(builtInResource(name), data);
            if (addStyleTemplate(name, data) != Ok)
                m_entries.append({name, data}); // usable for this run; reported above
        }
        return;
    }

    const Index index = readIndex(FileHelper::readFromFile(indexPath));
    if (!index.hasVersion) {
        qWarning().noquote() << "AssStyleManager: the index has no version line:" << indexPath;
        return;
    }
    for (const QString &skipped : index.skipped)
        qWarning().noquote() << "AssStyleManager: skipping index" << skipped;
    for (const QString &name : index.names) {
        SubCtx::SubtitleData data;
        QString error;
        // An unreadable template is reported but keeps its entry; otherwise its name would vanish
        // from the index at the next rewrite.
        if (readStyleTemplate(filePath(name), data, &error) == Unreadable)
            qWarning().noquote() << "AssStyleManager: template" << name << "unreadable:" << error;
        m_entries.append({name, data});
    }
    const QString &version = index.version;
    // Runs after the loop because it rewrites the index from m_entries, which must hold every name
    // by then.
    tryUpgradeStyleTemplates(version);
}

void AssStyleManager::tryUpgradeStyleTemplates(const QString &version)
{
    if (version == StoreVersion)
        return;
    bool known = false;
    const int from = version.toInt(&known);
    if (known && from >= 1 && from <= 4) {
        for (auto &entry : m_entries) {
            // A store of version 3 runs steps 3 and 4; one of version 1 runs all four.
            for (int step = from; step <= 4; ++step)
                upgradeStep(step, entry.second);
            saveStyleTemplate(entry.first, entry.second);
        }
    }
    // The new version is recorded after the templates are written, so a run that ends midway still
    // finds the old number at the next start.
    saveStyleTemplatesConfig(m_entries);
}
