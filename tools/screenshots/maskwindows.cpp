/*
 * Opens one mask editor on a painted 1080p frame and takes two pictures of it: the preset mask at
 * rest, then the preview while the mouse button is held in a drag. Script resolution, frame and
 * mask share one 1920 by 1080 coordinate system, so their numbers can be compared directly. The
 * preview lags behind its input, which is why both pictures first wait for isPreviewPending() to
 * turn false.
 */
#include "maskwindows.h"

#include "shots.h"

#include "AssShow/AssMaskAdjustWidget.h"
#include "AssShow/AssMaskEditDialog.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// A 1080p frame: a sky, a ground and a sign the mask is meant to cover.
QImage frame()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 700);
    sky.setColorAt(0, QColor(60, 100, 150));
    sky.setColorAt(1, QColor(150, 170, 190));
    painter.fillRect(QRect(0, 0, 1920, 700), sky);
    painter.fillRect(QRect(0, 700, 1920, 380), QColor(60, 80, 50));
    painter.fillRect(QRect(1300, 120, 480, 200), QColor(230, 230, 220));
    painter.setPen(QColor(40, 40, 40));
    QFont font = painter.font();
    font.setPixelSize(90);
    painter.setFont(font);
    painter.drawText(QRect(1300, 120, 480, 200), Qt::AlignCenter, QStringLiteral("HOTEL"));
    return image;
}

} // namespace

bool maskWindows(const QString &folder)
{
    AssMaskEditDialog dialog;
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    document.scriptInfo.insert(QStringLiteral("PlayResX"), QStringLiteral("1920"));
    document.scriptInfo.insert(QStringLiteral("PlayResY"), QStringLiteral("1080"));
    dialog.setSubtitleData(document);
    AssMaskContext mask;
    mask.from = 61000;
    mask.to = 64500;
    // Alpha 200 of 255 leaves the frame faintly visible through the mask.
    mask.color = QColor(20, 20, 20, 200);
    // Ten pixels beyond the sign on each side: frame() paints it from 1300 to 1780 across and from
    // 120 to 320 down.
    mask.left = 1290;
    mask.top = 110;
    mask.right = 1790;
    mask.bottom = 330;
    dialog.setMaskContext(mask);
    dialog.setModifyButtonVisible(true);
    dialog.setVideoScreenshot(frame());
    bool ok = Shots::shoot(&dialog, folder, QStringLiteral("mask_editor"),
                           [&dialog] { Shots::settle(5, [&dialog] { return !dialog.isPreviewPending(); }); });
    ok &= Shots::shoot(&dialog, folder, QStringLiteral("mask_editor_drag"), [&dialog] {
        Shots::settle(5, [&dialog] { return !dialog.isPreviewPending(); });
        auto *preview = dialog.findChild<AssMaskAdjustWidget *>(QStringLiteral("previewWidget"));
        // Pressed without a release, so the drag is still going on when the picture is taken: from
        // (40, 260) to (220, 330), in the preview widget's coordinates.
        QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, QPoint(40, 260));
        // A drag as the pointer delivers it: moves with the button held.
        QMouseEvent move(QEvent::MouseMove, QPoint(220, 330), preview->mapToGlobal(QPoint(220, 330)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        Shots::settle(3);
    });
    return ok;
}
