#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class SubtitleModelBase;
namespace Ui {
class SubtitleReverseCheckDialog;
}

// Lists the lines whose translation and original seem to stand in each
// other's place (by the linguist of the document's language pair), each
// with a check box, and asks for the checked ones to be swapped back. It
// reads the model and changes nothing itself. The lines are found in one
// pass over the thread pool and their texts read from the model when shown,
// so opening and checking stay linear in the document.
class SubtitleReverseCheckDialog : public QDialog
{
    Q_OBJECT

public:
    enum Role { TableRowRole = 5000 };

    // Lists the suspect lines at once; the model is not owned.
    SubtitleReverseCheckDialog(SubtitleModelBase *model, QWidget *parent = nullptr);
    ~SubtitleReverseCheckDialog() override;

    // The table rows listed, and those still checked, in list order.
    QList<int> listedRows() const;
    QList<int> checkedRows() const;

signals:
    void reverseSubtitleRequested(const QList<int> &rows);

private slots:
    void on_selectAllCheck_clicked(bool checked);
    void on_processButton_clicked();
    void on_closeButton_clicked();

private:
    class ListModel;

    QList<int> checkReversedSubtitles() const;
    void updateSelectAllCheckbox();

    std::unique_ptr<Ui::SubtitleReverseCheckDialog> ui;
    SubtitleModelBase *m_model;
    ListModel *m_list = nullptr;
};
