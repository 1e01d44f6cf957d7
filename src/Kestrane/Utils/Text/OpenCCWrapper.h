#pragma once

#include <QObject>
#include <QString>

// Converts Chinese text between scripts and regional standards through
// OpenCC. One configuration is open at a time; open the mode once, then
// convert any number of texts. Open and close on the GUI thread (opening
// moves the working directory for a moment); convert may run on another
// thread while no other thread uses the same wrapper.
class OpenCCWrapper : public QObject
{
    Q_OBJECT

public:
    // The values are stored by callers; keep them.
    enum Mode { S2T = 0, T2S, S2TW, TW2S, S2HK, HK2S, S2TWP, TW2SP, T2TW, T2HK };
    Q_ENUM(Mode)

    // Configurations from defaultConfigFolder().
    explicit OpenCCWrapper(QObject *parent = nullptr);
    // Configurations from the given folder, which holds the JSON files.
    OpenCCWrapper(const QString &configFolder, QObject *parent);
    ~OpenCCWrapper() override;

    // Closes any open configuration, then opens the mode's; false (and closed)
    // when its file is missing or OpenCC refuses it.
    bool open(Mode mode);
    // The converted text; empty while no configuration is open.
    QString convert(const QString &text) const;
    void close();
    bool isOpen() const;

    // "OpenCC/config" beside the program when a copy ships there, otherwise
    // the system's OpenCC data folder.
    static QString defaultConfigFolder();
    static QString configFileName(Mode mode);

private:
    void *m_handle = nullptr;  // opencc_t; null while closed
    QString m_configFolder;
};
