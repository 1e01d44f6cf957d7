#include "SubtitleTable/SubtitleTableDelegate.h"

#include "SubtitleTableModel.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QColor SignalColor(0x4a, 0xff, 0xff);        // tagged text and the current-row frame
const QColor FirstHighlightColor(0xff, 0xff, 0x31);  // highlighted-words list
const QColor SecondHighlightColor(0xfb, 0xac, 0x38); // term-base terms
const QColor HighlightTextColor(0x33, 0x33, 0x33);

// Distance between the tag icon's centre and the left of the centred number.
constexpr int TagIconGap = 12;

constexpr int SubtitleColumn = 3;

// From this many keywords on (some thousand terms) making them ready takes
// longer than a frame: it happens in the thread pool.
constexpr int PooledHighlightKeywords = 2000;

const QPixmap &tagIcon()
{
    static const QPixmap icon(QStringLiteral(":/icons/tag_icon.png"));
    return icon;
}

QPalette::ColorGroup colorGroupOf(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

} // namespace

SubtitleTableDelegate::SubtitleTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void SubtitleTableDelegate::setTableView(QTableView *view)
{
    m_tableView = view;
}

void SubtitleTableDelegate::setHighlight(const QList<HighlightHelper::HighlightCondition> &conditions)
{
    m_highlightConditions = conditions;
    QList<HighlightHelper::HighlightCondition> translationConditions, originalConditions;
    int keywords = 0;
    for (const HighlightHelper::HighlightCondition &condition : conditions) {
        if (condition.matchScope & SubCtx::TranslationScope)
            translationConditions.append(condition);
        if (condition.matchScope & SubCtx::OriginalScope)
            originalConditions.append(condition);
        keywords += condition.keywords.size();
    }
    const quint64 generation = ++m_highlightGeneration;
    if (keywords < PooledHighlightKeywords) {
        m_translationMatchers = HighlightHelper::compile(translationConditions);
        m_originalMatchers = HighlightHelper::compile(originalConditions);
        m_highlightPending = false;
        return;
    }
    using Compiled = QPair<QVector<KeywordMatcher>, QVector<KeywordMatcher>>;
    m_highlightPending = true;
    auto *watcher = new QFutureWatcher<Compiled>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation]() {
        watcher->deleteLater();
        // Conditions set meanwhile win over these.
        if (generation != m_highlightGeneration)
            return;
        const Compiled compiled = watcher->result();
        m_translationMatchers = compiled.first;
        m_originalMatchers = compiled.second;
        m_highlightPending = false;
        emit highlightCompiled();
    });
    watcher->setFuture(QtConcurrent::run([translationConditions, originalConditions]() {
        return Compiled(HighlightHelper::compile(translationConditions), HighlightHelper::compile(originalConditions));
    }));
}

void SubtitleTableDelegate::resetHighlight()
{
    ++m_highlightGeneration;
    m_highlightPending = false;
    m_highlightConditions.clear();
    m_translationMatchers.clear();
    m_originalMatchers.clear();
}

void SubtitleTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus; // never a focus rectangle

    const auto *model = qobject_cast<const SubtitleTableModel *>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }

    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    // The model's text itself: the option's copy has its line breaks turned
    // into line separators, and the bands are cut at the breaks.
    opt.text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setFont(opt.font);
    if (model->tag(index.row()) == 1) {
        // A tagged line is one signal-coloured text, without bands or highlights.
        painter->setPen(SignalColor);
        QRect bounds;
        painter->drawText(opt.rect, int(opt.displayAlignment), opt.text, &bounds);
        if (index.column() == 0 && !tagIcon().isNull()) {
            const QPixmap &icon = tagIcon();
            const int x = bounds.left() - TagIconGap - icon.width() / 2;
            const int y = (opt.rect.top() + opt.rect.bottom()) / 2 - icon.height() / 2;
            painter->drawPixmap(x, y, icon);
        }
    } else {
        paintLines(painter, opt, index);
    }
    painter->restore();

    if (model->isCurrent(index.row()))
        paintFrame(painter, opt, index);
}

void SubtitleTableDelegate::paintLines(QPainter *painter, const QStyleOptionViewItem &opt,
                                       const QModelIndex &index) const
{
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const QColor textColor = opt.palette.color(colorGroupOf(opt), role);
    painter->setPen(textColor);

    const QStringList lines = opt.text.split(QLatin1Char('\n'));
    const int bandHeight = opt.rect.height() / lines.size();
    const int alignment = int(opt.displayAlignment);

    // The sides' line numbers are only needed when there is something to highlight.
    QSet<int> translationLines, originalLines;
    const bool highlighted = index.column() == SubtitleColumn && !m_highlightConditions.isEmpty();
    if (highlighted) {
        const auto *model = static_cast<const SubtitleTableModel *>(index.model());
        SubCtx::pickSubtitleLines(model->dialogData(index.row()).text, model->textSettings().translation.translationFirst,
                                  translationLines, originalLines);
    }

    const QFontMetrics metrics(opt.font);
    for (int k = 0; k < lines.size(); ++k) {
        QRect remaining(opt.rect.left(), opt.rect.top() + k * bandHeight, opt.rect.width(), bandHeight);
        QList<HighlightHelper::Segment> segments;
        if (highlighted && translationLines.contains(k))
            segments = HighlightHelper::cutForWords(lines.at(k), m_translationMatchers);
        else if (highlighted && originalLines.contains(k))
            segments = HighlightHelper::cutForWords(lines.at(k), m_originalMatchers);
        else
            segments.append(HighlightHelper::Segment(lines.at(k), 0));

        if (segments.size() == 1 && segments.first().second == 0) {
            // One plain segment fills the band as it is: laying it out a
            // second time for its bounds would double the cost of a repaint.
            if (!remaining.isEmpty())
                painter->drawText(remaining, alignment, segments.first().first);
            continue;
        }
        for (const HighlightHelper::Segment &segment : segments) {
            QRect bounds = metrics.boundingRect(remaining, alignment, segment.first);
            // The advance keeps a segment's trailing blanks, which the bounding
            // rectangle leaves out, so the next segment starts after them.
            bounds.setWidth(qMax(bounds.width(), metrics.horizontalAdvance(segment.first)));
            const QRect drawn = bounds & remaining;
            if (drawn.isEmpty())
                break; // what no longer fits in the band is not drawn
            if (segment.second == 1 || segment.second == 2) {
                painter->fillRect(drawn, segment.second == 1 ? FirstHighlightColor : SecondHighlightColor);
                painter->setPen(HighlightTextColor);
                painter->drawText(remaining, alignment, segment.first);
                painter->setPen(textColor);
            } else {
                painter->drawText(remaining, alignment, segment.first);
            }
            remaining.setLeft(drawn.right() + 1);
        }
    }
}

void SubtitleTableDelegate::paintFrame(QPainter *painter, const QStyleOptionViewItem &opt,
                                       const QModelIndex &index) const
{
    painter->save();
    painter->setPen(SignalColor);
    const QRect &r = opt.rect;
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (m_tableView) {
        // The frame's ends follow the columns' visual order, so a column the
        // user dragged to the front carries the left edge.
        const QHeaderView *header = m_tableView->horizontalHeader();
        const int visual = header->visualIndex(index.column());
        if (visual == 0)
            painter->drawLine(r.topLeft(), r.bottomLeft());
        if (visual == header->count() - 1)
            painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
}

QWidget *SubtitleTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &) const
{
    return new QPlainTextEdit(parent);
}

void SubtitleTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
}

bool SubtitleTableDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            if (auto *editor = qobject_cast<QWidget *>(object))
                emit editorCommitRequested(editor);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
