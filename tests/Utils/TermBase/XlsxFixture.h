/*
 * Assembles small spreadsheet packages in memory and writes them out as zip archives through
 * QuaZip. Parts are collected as name and bytes, either one at a time or through simple(), which
 * supplies the relationships that lead from the package root to the workbook and on to its sheet.
 * Nothing touches the disk until save(), so parts and compression can be changed before that.
 */
#pragma once

#include <quazip.h>
#include <quazipfile.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Workbooks written by hand, part by part, as the OOXML spreadsheet format
// lays them out; each part stored or deflated.
struct XlsxFixture
{
    // Archive entries are written in this order. Names are not checked for duplicates.
    QList<QPair<QString, QByteArray>> parts;
    bool deflate = true;

    void add(const QString &name, const QByteArray &bytes) { parts.append(qMakePair(name, bytes)); }

    // The rows are inserted as raw XML, so the caller has to escape the cell text.
    static QByteArray sheet(const QByteArray &rows)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<sheetData>" + rows + "</sheetData></worksheet>";
    }
    static QByteArray sharedStrings(const QByteArray &items)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items + "</sst>";
    }

    // A workbook of one sheet, with shared strings when given.
    static XlsxFixture simple(const QByteArray &sheetXml, const QByteArray &sharedXml = QByteArray())
    {
        XlsxFixture fixture;
        fixture.add("_rels/.rels",
                              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                              "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
        fixture.add("xl/workbook.xml",
                              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                              "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
        // This rId1 is the one the r:id of the sheet refers to, and the target is relative to xl/.
        QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
        // Tests for null, not for empty: an empty but non-null array still adds the part and its
        // relationship.
        if (!sharedXml.isNull()) {
            rels += "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
            fixture.add("xl/sharedStrings.xml", sharedXml);
        }
        fixture.add("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
        fixture.add("xl/worksheets/sheet1.xml", sheetXml);
        return fixture;
    }

    bool save(const QString &path) const
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdCreate))
            return false;
        for (const auto &part : parts) {
            QuaZipFile file(&zip);
            // 8 is the zip method number for deflate, and 0 stores the bytes uncompressed.
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.first), nullptr, 0, deflate ? 8 : 0))
                return false;
            file.write(part.second);
            file.close();
        }
        // Closing writes the central directory, so the error code is read afterwards to include a
        // failure there.
        zip.close();
        return zip.getZipError() == 0;
    }
};
