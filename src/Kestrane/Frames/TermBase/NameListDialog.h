#pragma once

#include "Base/Language.h"
#include "Base/SubCtx.h"

#include <QDialog>
#include <QMap>

#include <memory>

class QAbstractButton;
class SubtitleTableModel;

namespace Ui {
class NameListDialog;
}

// Collects the person names of a subtitle with one Chinese side and
// announces them, with the user's replace and save requests, by signal; an
// owner does the replacing and saving.
class NameListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NameListDialog(QWidget *parent = nullptr);
    ~NameListDialog() override;

    void setSubtitleModel(SubtitleTableModel *model) { m_model = model; }
    // Term-base id -> name; refills the combo box in key order.
    void setTermList(const QMap<QString, QString> &map);
    QMap<QString, QString> termListMap() const { return m_termList; }
    QString idToAddTerm() const;
    QString nameToAddTerm() const;
    QString nameToNewTerm() const;
    void setNewTermName(const QString &name);
    void showFrame();

    QString getOriginItem(int row, int column) const;
    int getIndex(int row) const;
    int getStartTime(int row) const;
    int getEndTime(int row) const;
    QString getLines(int row) const;
    SubCtx::SubtitleDialog getDialog(int row) const;

signals:
    void onNameList(const QStringList &namelist);
    void applayNameList();
    void onTermList();
    void addTerm();
    void newTerm();

private slots:
    void on_createButton_clicked();
    void on_replaceButton_clicked();
    void on_saveButton_clicked();
    void on_addButton_clicked();
    void on_newButton_clicked();
    void on_buttonGroup_buttonClicked(QAbstractButton *button);

private:
    std::unique_ptr<Ui::NameListDialog> ui;
    SubtitleTableModel *m_model = nullptr;
    QMap<QString, QString> m_termList;
};
