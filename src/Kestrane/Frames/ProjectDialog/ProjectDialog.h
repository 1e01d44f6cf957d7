#pragma once

#include <QDialog>

#include <memory>

class LocalStorage;
class QModelIndex;
class QStandardItemModel;
namespace Ui {
class ProjectDialog;
}

// The list of the projects in the record store, newest first: every local
// project and, while a user is logged in, that user's cloud-task projects.
// It opens one (the caller reads selectedProjectId after Accepted) or
// removes records; files on disk are never touched.
class ProjectDialog : public QDialog
{
    Q_OBJECT

public:
    // Item data roles of the rows.
    enum Role { ProjectIdRole = 3333, TaskIdRole = 4444, ModifiedTimeRole = 5555 };

    // storage null: GlobalSettings' record store.
    ProjectDialog(int memberId, QWidget *parent = nullptr, LocalStorage *storage = nullptr);
    ~ProjectDialog() override;

    int selectedProjectId() const { return m_selectedProjectId; }
    QStandardItemModel *model() const { return m_model; }

signals:
    void projectRemoved(int projectId);

private slots:
    void on_projectTable_doubleClicked(const QModelIndex &index);
    void on_openButton_clicked();
    void on_closeButton_clicked();
    void onRemoveButtonClicked();

private:
    void initTable();
    void loadProjects();

    std::unique_ptr<Ui::ProjectDialog> ui;
    LocalStorage *m_storage;
    int m_memberId;
    QStandardItemModel *m_model = nullptr;
    int m_selectedProjectId = -1;
};
