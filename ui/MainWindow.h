#pragma once
// The main window `TFrmPrincipal`: the frame of the program, with the top bar, the side bar of
// commands, the status bar, the start-up checks and the generation window as its child.

#include "ui/DesktopContext.h"

#include <QMainWindow>

class QMdiArea;
class QPushButton;

namespace korva::ui {

class GenerationWindow;
class GroupBar;
class StatusPanes;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(DesktopContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // FormShow: opens the database, fills the status bar, collapses the side bar and makes the
    // start-up checks. Returns false when the program must end (the window is then closed).
    bool startUp();

    GroupBar* groupBar() const { return grPrinc_; }
    StatusPanes* statusPanes() const { return panes_; }
    QMdiArea* mdiArea() const { return mdi_; }
    // The generation window, while one is open.
    GenerationWindow* generationWindow() const;

public slots:
    void gerarArquivos();
    void siteEContas();
    void logDeErros();
    void relacionarReceitas();
    // The exit button: closes the open child window, or asks whether to leave.
    void sair();

signals:
    // The window closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* topBar();
    // Closes the active child window; false when it refused (a run is under way).
    bool closeActiveChild();

    DesktopContext& context_;
    QMdiArea* mdi_;
    GroupBar* grPrinc_;
    StatusPanes* panes_;
    // The window was closed during a run: it closes again once the run has ended.
    bool closeAfterRun_ = false;
};

}  // namespace korva::ui
