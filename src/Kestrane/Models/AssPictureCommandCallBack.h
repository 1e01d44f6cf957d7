#pragma once

#include <QColor>
#include <QRect>
#include <QString>

// The picture editor's background box in script coordinates, with its colour.
struct AssPictureCommand_BackgroundData
{
    QRect rect;
    QColor color;
};

// The picture's conversion precision, zoom in percent and top-left corner.
struct AssPictureCommand_PictureData
{
    int precision = 0;
    int horizontalZoom = 0;
    int verticalZoom = 0;
    int left = 0;
    int top = 0;
};

// The display time shared by the picture's and the background's lines.
struct AssPictureCommand_BackgroundAndPictureData
{
    int startTime = 0;
    int endTime = 0;
};

// What the picture editor offers its undo steps. Each update writes the
// snapshot into the controls without recording a step, keeps it as the last
// recorded values and refreshes the text and the preview; AddPicture with an
// empty path removes the picture.
class AssPictureCommandCallBack
{
public:
    virtual bool isAddBackground() = 0;
    virtual void AddBackground(bool on) = 0;
    virtual void AddPicture(const QString &path) = 0;
    virtual void updateBackgroundParam(const AssPictureCommand_BackgroundData &data) = 0;
    virtual void updatePictureParam(const AssPictureCommand_PictureData &data) = 0;
    virtual void updateBackgroundAndPictureParam(const AssPictureCommand_BackgroundAndPictureData &data) = 0;

protected:
    ~AssPictureCommandCallBack() = default;
};
