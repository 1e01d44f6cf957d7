/*
 * Keeps a strip in the left viewport margin and paints a character count beside each visible
 * paragraph. The strip widget forwards its paint events to the editor, which alone can reach the
 * block geometry. Scrolls and repaints of the text arrive through updateRequest and are repeated
 * on the strip; resizeEvent keeps it beside the text area.
 */
#include "TextEdits/SidebarEdit.h"

#include "Text/TextHelper.h"

#include <QPainter>
#include <QStyleOption>
#include <QTextBlock>

namespace {

constexpr int SidebarWidth = 30;
// Room between a right-aligned count and the text area.
constexpr int CountRightPadding = 3;

} // namespace

SidebarEdit::SidebarArea::SidebarArea(SidebarEdit *editor)
    : QWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("sidebarArea"));
}

QSize SidebarEdit::SidebarArea::sizeHint() const
{
    return QSize(m_editor->sidebarAreaWidth(), 0);
}

void SidebarEdit::SidebarArea::paintEvent(QPaintEvent *event)
{
    m_editor->sidebarAreaPaintEvent(event);
}

SidebarEdit::SidebarEdit(QWidget *parent)
    : QPlainTextEdit(parent), m_sidebarArea(new SidebarArea(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &SidebarEdit::updateSidebarAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &SidebarEdit::updateSidebarArea);
    // Sets the margin for the start, before any block count has changed.
    updateSidebarAreaWidth(0);
}

// A new language alters the counts but not the text, so no text change would repaint the strip; it
// is asked to here.
void SidebarEdit::setLanguage(Common::Language language)
{
    m_language = language;
    m_sidebarArea->update();
    viewport()->update();
}

Common::Language SidebarEdit::language() const
{
    return m_language;
}

int SidebarEdit::sidebarAreaWidth() const
{
    return SidebarWidth;
}

// The count is ignored because the strip has a fixed width; the parameter is there to match
// blockCountChanged.
void SidebarEdit::updateSidebarAreaWidth(int)
{
    setViewportMargins(sidebarAreaWidth(), 0, 0, 0);
}

void SidebarEdit::updateSidebarArea(const QRect &rect, int dy)
{
    // After a vertical scroll the strip's pixels move by the same distance and just the uncovered
    // part is painted anew. Otherwise the band level with the changed text is repainted.
    if (dy != 0)
        m_sidebarArea->scroll(0, dy);
    else
        m_sidebarArea->update(0, rect.y(), m_sidebarArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateSidebarAreaWidth(0);
}

void SidebarEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    m_sidebarArea->setGeometry(contents.left(), contents.top(), sidebarAreaWidth(), contents.height());
}

void SidebarEdit::sidebarAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(m_sidebarArea);
    // The background through the style, so a style sheet may colour the strip.
    QStyleOption option;
    option.initFrom(m_sidebarArea);
    m_sidebarArea->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, m_sidebarArea);

    // The counts in the editor's text colour, which a style sheet sets too.
    painter.setPen(palette().color(QPalette::Text));
    QTextBlock block = firstVisibleBlock();
    // contentOffset turns document coordinates into viewport ones. The strip and the viewport
    // share their top edge, as the top margin is 0, so the same y serves in the strip.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    const int lineHeight = fontMetrics().height();
    const QRect area = event->rect();
    while (block.isValid() && top <= area.bottom()) {
        // Passes over hidden blocks and those above the area to repaint, but still steps through
        // them to keep top right for the next one.
        if (block.isVisible() && bottom >= area.top()) {
            // The box is one text line high, so a wrapped paragraph has its count beside its first
            // line.
            painter.drawText(0, top, sidebarAreaWidth() - CountRightPadding, lineHeight,
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(TextHelper::countChars(block.text(), m_language)));
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}
