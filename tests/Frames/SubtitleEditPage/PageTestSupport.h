#pragma once

#include "Core/GlobalSettings.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TestSupport.h"

#include <QItemSelectionModel>
#include <QTest>
#include <QUndoStack>

#include <memory>

// The document in `view` as the text a save in its own format would write.
inline QString writtenDocument(const SubtitleTableView &view)
{
    SubCtx::SubtitleData data;
    view.outputSubtitleData(data);
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(data.type));
    parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
    QString text;
    parser->output(data, text);
    return text;
}

// A table with a document read from SRT text and the undo stack the page's
// commands push on; the document is compared as the SRT a save would write.
struct PageFixture
{
    SubtitleTableView view;
    QUndoStack stack;

    // Whole rows, several at once, as the page's form sets its table.
    PageFixture()
    {
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    void load(const QString &srt)
    {
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(SubCtx::Srt));
        parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
        SubCtx::SubtitleData data;
        if (!parser->parse(srt, data))
            qFatal("unreadable test document");
        view.loadSubtitle(data);
        setCurrent(-1);
        stack.clear();
    }

    void loadLines(const QList<SubCtx::SubtitleDialog> &lines)
    {
        SubCtx::SubtitleData data;
        data.type = SubCtx::Srt;
        data.dialogs = lines;
        view.loadSubtitle(data);
        setCurrent(-1);
        stack.clear();
    }

    QString document() const { return writtenDocument(view); }

    SubtitleModelBase *model() const { return view.subtitleModel(); }
    SubCtx::SubtitleDialog line(int row) const { return model()->dialogData(row); }

    // Selects `rows` in this order; the first becomes current.
    void select(const QList<int> &rows)
    {
        QItemSelectionModel *selection = view.selectionModel();
        selection->clearSelection();
        for (int i = 0; i < rows.size(); ++i) {
            const QModelIndex index = model()->index(rows.at(i), 0);
            if (i == 0)
                selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void setCurrent(int row)
    {
        view.selectionModel()->clearSelection();
        view.selectionModel()->setCurrentIndex(row < 0 ? QModelIndex() : model()->index(row, 0),
                                               QItemSelectionModel::NoUpdate);
    }
};

// Runs `action`, which must push exactly one command (or none when
// `pushes` is false), then checks that undo gives back the document byte for
// byte and redo the changed one.
template <typename Action>
void checkUndo(PageFixture &fixture, Action action, bool pushes = true)
{
    const QString before = fixture.document();
    const int index = fixture.stack.index();
    action();
    QCOMPARE(fixture.stack.index(), index + (pushes ? 1 : 0));
    if (!pushes) {
        QCOMPARE(fixture.document(), before);
        return;
    }
    const QString after = fixture.document();
    fixture.stack.undo();
    QCOMPARE(fixture.document(), before);
    fixture.stack.redo();
    QCOMPARE(fixture.document(), after);
}
