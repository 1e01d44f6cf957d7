/*
 * Puts one picture editor through three states: an SVG, a raster picture with the shaded box
 * switched on, and an SVG refused for its size. All input is made on the spot in a temporary
 * folder, and the editor keeps its position values from one state to the next. Conversion goes on
 * in the event loop, so the first two pictures wait until the editor has produced some text.
 */
#include "pictureeditwindows.h"

#include "shots.h"

#include "AssPicture/AssPictureEditDialog.h"
#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "Picture/PictureAssText.h"

#include <QCheckBox>
#include <QLinearGradient>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The same 1280 by 720 as the empty script given to the editor, so script coordinates equal frame
// pixels.
QImage gradientFrame()
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    QPainter painter(&frame);
    QLinearGradient sky(0, 0, 0, frame.height());
    sky.setColorAt(0, QColor(40, 70, 110));
    sky.setColorAt(1, QColor(20, 30, 40));
    painter.fillRect(frame.rect(), sky);
    return frame;
}

// Returns the full path, or an empty string when the file could not be opened or written in full.
// The file is closed as the function returns, so the caller can hand the path on at once.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

} // namespace

bool pictureEditWindows(const QString &folder)
{
    QTemporaryDir dir;
    const QString svg = writeFile(
        dir, QStringLiteral("badge.svg"),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\">"
        "<rect x=\"0\" y=\"0\" width=\"240\" height=\"120\" rx=\"20\" ry=\"20\" fill=\"#ffcc00\"/>"
        "<circle cx=\"60\" cy=\"60\" r=\"40\" fill=\"#d02020\"/>"
        "<path d=\"M120 30 L220 30 L170 100 Z\" fill=\"#2050d0\"/></svg>");
    // Red grows from left to right and green from top to bottom. Dividing by 95 and 63, the last
    // column and row, makes both reach exactly 255 at the far edge.
    QImage raster(96, 64, QImage::Format_ARGB32);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            raster.setPixel(x, y, qRgba(x * 255 / 95, y * 255 / 63, 160, 255));
    const QString png = dir.filePath(QStringLiteral("mosaic.png"));
    if (svg.isEmpty() || !raster.save(png))
        return false;

    AssPictureEditDialog editor;
    editor.setSubtitleData(PictureAssText::emptyScript(1280, 720));
    editor.setVideoScreenshot(gradientFrame());
    editor.findChild<QSpinBox *>(QStringLiteral("picleftSpinBox"))->setValue(300);
    editor.findChild<QSpinBox *>(QStringLiteral("pictopSpinBox"))->setValue(200);
    editor.choosePictureFile(svg);
    bool ok = Shots::shoot(&editor, folder, QStringLiteral("picture_edit_svg"), [&editor] {
        Shots::settle(10, [&editor] { return !editor.pictureTextForTest().isEmpty(); });
        Shots::settle(10);
        // The pointer over the picture, so its handles show.
        ConvertPicToAssEditWidget *placement = editor.placementWidget();
        // The centre is asked for only now, after the waiting above, because the picture's
        // rectangle depends on the placement.
        QTest::mouseMove(placement, editor.getImageRect().center());
        Shots::settle(5);
    });
    // click() also emits clicked(), as a user's press would; setChecked() would not.
    editor.findChild<QCheckBox *>(QStringLiteral("bgCheckBox"))->click();
    editor.choosePictureFile(png);
    editor.findChild<QSpinBox *>(QStringLiteral("transversezoomSpinBox"))->setValue(300);
    editor.findChild<QSpinBox *>(QStringLiteral("longitudinalzoomSpinBox"))->setValue(300);
    ok &= Shots::shoot(&editor, folder, QStringLiteral("picture_edit_raster"), [&editor] {
        Shots::settle(10, [&editor] { return !editor.pictureTextForTest().isEmpty(); });
        Shots::settle(5);
    });
    // An SVG declaring more than the placement holds: refused with its size.
    const QString huge = writeFile(dir, QStringLiteral("huge.svg"),
                                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000000000\" height=\"120\">"
                                   "<rect x=\"0\" y=\"0\" width=\"240\" height=\"120\" fill=\"#ffcc00\"/></svg>");
    // The declared width, 3000000000, is beyond 2147483647, the largest signed 32-bit integer.
    editor.choosePictureFile(huge);
    // No text is awaited here, since a refused picture need not produce any.
    ok &= Shots::shoot(&editor, folder, QStringLiteral("picture_edit_refused"), [] { Shots::settle(5); });
    return ok;
}
