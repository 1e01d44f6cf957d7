#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class SubUnitWidget;
}

// One card of the sub-unit strip: a part of a cloud task in one version.
// The first line is the part name (and " / " with the progress text when
// there is one), the second the translator. The style sheet colours a card
// whose property "selected" is true.
class SubUnitWidget : public QWidget
{
    Q_OBJECT

public:
    struct Profile
    {
        int id = -1;        // part id
        int versionId = -1; // snapshot id
        QString name;
        QString label;
        QString extra;
    };

    explicit SubUnitWidget(QWidget *parent = nullptr);
    ~SubUnitWidget() override;

    void setProfile(const Profile &profile);
    Profile profile() const { return m_currentProfile; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::SubUnitWidget> ui;
    bool m_selected = false;
    Profile m_currentProfile;
};
