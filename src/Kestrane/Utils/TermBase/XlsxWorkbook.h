#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class QuaZip;

// A small reader and writer of xlsx workbooks (Office Open XML spreadsheets)
// over QuaZip and the XML stream classes, for what term bases need: the text,
// number and boolean values of one sheet's cells, and a sheet of text cells.
//
// The file comes from anywhere: no part may carry a DOCTYPE, each part is
// inflated to at most MaxPartBytes and refused when it inflates more than
// MaxRatio times its stored size (a zip bomb), and the sheet is streamed row
// by row, never held whole.
class XlsxReader
{
public:
    static constexpr qint64 MaxPartBytes = qint64(256) << 20;
    static constexpr qint64 MaxRatio = 200;
    static constexpr int MaxColumn = 16384;

    XlsxReader();
    ~XlsxReader();

    // Opens the archive and finds the sheet shown when the workbook opens
    // (its active tab, else the first) and the shared strings. Without
    // withStrings the shared strings are left unread: a quick check that
    // the file is a workbook at all, before anything is asked about it.
    bool open(const QString &path, bool withStrings = true);
    // Calls onRow once for every row of the sheet that holds a cell with a
    // value, in the sheet's order, with its cells by column: cells[c - 1] for
    // column c, up to lastColumn (null values for empty cells). Numbers come
    // as double, booleans as bool, the rest as text. onRow returns false to
    // stop early. False when a part is missing, damaged or refused.
    bool readRows(int lastColumn, const std::function<bool(int row, const QVector<QVariant> &cells)> &onRow);

    QString errorString() const { return m_error; }

    // "_xHHHH_" escapes of OOXML strings decoded.
    static QString decodeEscapes(const QString &text);

private:
    struct Part;
    bool fail(const QString &reason);
    QString resolvePart(const QString &name) const;
    bool readPart(const QString &name, const std::function<bool(Part &)> &reader);
    bool readRelationships(const QString &partName, QHash<QString, QPair<QString, QString>> &targets);
    bool readSharedStrings(const QString &name);

    std::unique_ptr<QuaZip> m_zip;
    QHash<QString, QString> m_entries; // lower-case name -> name in the archive
    QString m_sheetPart;
    QStringList m_sharedStrings;
    QString m_error;
};

// A one-sheet workbook of text cells, built in memory; saveAs replaces the
// file only when the whole archive is written.
class XlsxWriter
{
public:
    void write(int row, int column, const QString &text);
    void setColumnWidth(int column, double width);
    QByteArray toBytes() const;
    bool saveAs(const QString &path) const;

    // Characters an XML string cannot carry as "_xHHHH_", and a "_x" that
    // would read as an escape guarded with "_x005F_".
    static QString encodeEscapes(const QString &text);

private:
    QMap<int, QMap<int, QString>> m_rows;
    QMap<int, double> m_widths;
};
