#pragma once

#include "PageState.h"

#include <QPointer>

#include <functional>

class QWidget;

// The one table that says which of the page's controls are enabled, shown,
// read-only or how they are labelled in a page state. apply() recomputes
// every control from the state it is given and holds no state of its own;
// nothing else of the page switches these properties.
class PageStateRules
{
public:
    enum Aspect { Enabled, Visible, ReadOnly };

    // Controls are looked up by object name among the children of `page` at
    // every apply, so a rebuilt menu is the one switched.
    explicit PageStateRules(QWidget *page);

    // `available` answers whether a button has a handler at all; a button
    // without one stays disabled whatever its rule says.
    void setAvailability(std::function<bool(const QWidget *)> available);

    void apply(const PageState &state) const;

    // Which editor holds the translation (the other holds the original);
    // the translation side is shown only with a translation language.
    void setTranslationSide(QWidget *edit, QWidget *title, QWidget *otherEdit, QWidget *otherTitle);

    // The rule's verdict for a named control's aspect; `found` tells whether
    // the table has such a rule.
    static bool ruleFor(const QString &objectName, Aspect aspect, const PageState &state,
                        bool *found = nullptr);

private:
    QWidget *m_page;
    std::function<bool(const QWidget *)> m_available;
    QPointer<QWidget> m_translationEdit;
    QPointer<QWidget> m_translationTitle;
    QPointer<QWidget> m_originalEdit;
    QPointer<QWidget> m_originalTitle;
};
