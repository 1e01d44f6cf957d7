#pragma once

#include "Base/Language.h"

#include <QPlainTextEdit>

// Plain-text editor with a 30-pixel strip on its left that shows, beside
// every visible paragraph, its character count for the chosen language, so a
// translator sees the line budget while typing.
class SidebarEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The strip itself paints nothing; it hands its paint events to the editor.
    class SidebarArea : public QWidget
    {
    public:
        explicit SidebarArea(SidebarEdit *editor);
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        SidebarEdit *m_editor;
    };

    explicit SidebarEdit(QWidget *parent = nullptr);

    // Counts follow the language at once (the editor repaints). Until it is
    // set, characters count as in a language written with blanks.
    void setLanguage(Common::Language language);
    Common::Language language() const;

    int sidebarAreaWidth() const;
    void sidebarAreaPaintEvent(QPaintEvent *event);

public slots:
    void updateSidebarAreaWidth(int blockCount);
    void updateSidebarArea(const QRect &rect, int dy);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SidebarArea *m_sidebarArea = nullptr;
    Common::Language m_language = Common::NoLanguage;
};
