#pragma once

#include <QPushButton>

#include <memory>

namespace Ui {
class VideoToolItemWidget;
}

// One tile of the toolbox tab: a button that draws no bevel and no text of
// its own; its picture, name and description sit in labels, and the style
// sheets give it its panel.
class VideoToolItemWidget : public QPushButton
{
    Q_OBJECT

public:
    explicit VideoToolItemWidget(QWidget *parent = nullptr);
    ~VideoToolItemWidget() override;

    // A path that loads no picture leaves the tile without one.
    void setToolIcon(const QString &path);
    void setToolName(const QString &name);
    void setToolInfo(const QString &info);

    QString toolName() const;
    QString toolInfo() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::VideoToolItemWidget> ui;
};
