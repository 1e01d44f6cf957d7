#pragma once

#include <QList>
#include <QMetaType>

class SubtitleModelBase;

// A choice of the page's filter box: which rows stay visible. The model is
// read afresh at every call and not owned.
class SubtitleDialogFilterBase
{
public:
    explicit SubtitleDialogFilterBase(SubtitleModelBase *model) : m_model(model) {}
    virtual ~SubtitleDialogFilterBase() = default;

    // The rows to show, ascending (SpecifiedDialogFilter: as they were set).
    virtual QList<int> filter() = 0;

protected:
    SubtitleModelBase *model() const { return m_model; }
    // The rows from 0 whose dialog passes `test`.
    template <typename Test>
    QList<int> rowsWhere(Test test) const;

private:
    SubtitleModelBase *m_model;
};

class AllDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;
    QList<int> filter() override;
};

class TagDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;
    QList<int> filter() override;
};

class NoTagDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;
    QList<int> filter() override;
};

class TranslatedDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;
    QList<int> filter() override;
};

class NoTranslatedDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;
    QList<int> filter() override;
};

class SpecifiedDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;
    QList<int> filter() override { return m_specifiedRows; }
    // Keeps the first of repeated rows, in the given order; rows are not
    // checked against the model.
    void setRows(const QList<int> &rows);

private:
    QList<int> m_specifiedRows;
};

Q_DECLARE_METATYPE(SubtitleDialogFilterBase *)
