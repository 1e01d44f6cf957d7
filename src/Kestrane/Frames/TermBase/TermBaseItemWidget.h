#pragma once

#include "TermBase/TBCtx.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TermBaseItemWidget;
}

// The tile of one term base in the page's term-base list: a type label and
// the name, over the page's record of the base (the base, its file and, for
// a cloud base, the service's last-modified time of the copy held).
class TermBaseItemWidget : public QWidget
{
    Q_OBJECT

public:
    enum Type { Local = 0, Cloud = 1 };

    explicit TermBaseItemWidget(QWidget *parent = nullptr);
    ~TermBaseItemWidget() override;

    void setType(Type type);
    Type type() const { return m_type; }
    // Shows the name; later changes through termBase() do not refresh it.
    void setTermBase(const TBCtx::TermBase &termBase);
    TBCtx::TermBase &termBase() { return m_termBase; }
    const TBCtx::TermBase &termBase() const { return m_termBase; }
    void setLocalFile(const QString &path) { m_localFile = path; }
    QString localFile() const { return m_localFile; }
    void setLastModifiedTime(qint64 ms) { m_lastModifiedTime = ms; }
    qint64 lastModifiedTime() const { return m_lastModifiedTime; }

private:
    std::unique_ptr<Ui::TermBaseItemWidget> ui;
    Type m_type = Local;
    TBCtx::TermBase m_termBase;
    QString m_localFile;
    qint64 m_lastModifiedTime = 0;
};
