#pragma once

#include "TermBase/TBCtx.h"

#include <QString>
#include <QStringList>

// One reader and writer per kind of term-base file. parse adds the file's
// terms with addTerm (each with id -1, so each gets a fresh local id) and may
// set the languages; it never sets the name or the id. A failed parse adds no
// term. output writes the whole base in termList order and replaces the file
// only when the new one was written completely. On failure errorString says
// why, in a sentence for the user.
class TermBaseParserBase
{
public:
    virtual ~TermBaseParserBase() = default;

    virtual bool parse(const QString &path, TBCtx::TermBase &termBase) = 0;
    virtual bool output(const TBCtx::TermBase &termBase, const QString &path) = 0;

    QString errorString() const { return m_error; }
    // After a parse: what the file holds that the base does not keep (other
    // languages, notes...), each a phrase for the user; empty when writing
    // the base back would lose nothing.
    QStringList keptOut() const { return m_keptOut; }

protected:
    bool fail(const QString &reason)
    {
        m_error = reason;
        return false;
    }
    void clearError()
    {
        m_error.clear();
        m_keptOut.clear();
    }
    void setKeptOut(const QStringList &parts) { m_keptOut = parts; }

private:
    QString m_error;
    QStringList m_keptOut;
};
