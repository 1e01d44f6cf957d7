#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class MainWindow;
}

// The program's window with its six tab pages; a page that is not built yet
// leaves its tab empty.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private:
    std::unique_ptr<Ui::MainWindow> ui;
};
