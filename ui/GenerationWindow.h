#pragma once
// The generation window `TFrmGerar`: the user's choices, one generation run per press of
// "Gerar Arquivos", the file list filling as the files are written, the validation log and the
// SQL transcript. The run itself is engine::GenerationRun; this window configures and observes it.

#include "engine/GenerationRun.h"
#include "engine/Layout.h"
#include "ui/DesktopContext.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace korva::ui {

class FileChoiceTab;
class FileListView;
class LogTab;
class SelectionPanel;
class VerificationTab;

class GenerationWindow : public QWidget, private engine::RunObserver {
    Q_OBJECT
public:
    // Tabs by index, in their order.
    enum Tab { GeradorTab, LogErrosTab, EscolhaTab, SqlTab, VerificacaoTab };

    // setCommandBarEnabled switches the main window's side bar off during a run and on again.
    GenerationWindow(DesktopContext& context, std::function<void(bool)> setCommandBarEnabled,
                     QWidget* parent = nullptr);
    ~GenerationWindow() override;

    // FormShow: the entity list, the remembered choices, the check list and the clean-up.
    // Throws the database's error when the database cannot be read.
    void open();

    bool isRunning() const;

    QTabWidget* tabs() const { return tabs_; }
    SelectionPanel* selectionPanel() const { return panel_; }
    FileListView* fileList() const { return fileList_; }
    FileChoiceTab* fileChoice() const { return fileChoice_; }
    LogTab* logTab() const { return logTab_; }
    QPlainTextEdit* sqlView() const { return sqlView_; }
    QLabel* errorCountLabel() const { return labContaErros_; }
    QLabel* ignoredLabel() const { return labErroIgnorado_; }
    QPushButton* generateButton() const { return btnOk_; }
    QPushButton* cancelButton() const { return btnCancel_; }
    QPushButton* verifyButton() const { return btnVerificar_; }
    VerificationTab* verificationTab() const { return verificationTab_; }

public slots:
    // "Gerar Arquivos": one generation run.
    void generate();
    // "Cancelar" or Esc: closes the window when idle, cancels the run while one is under way.
    void cancelOrClose();
    // "Verificar Arquivos": checks the REM files of the output folder; the log stays as it is.
    void verifyOutputFolder();

signals:
    void fileRowAdded(const QString& arquivo);
    void runEnded(engine::RunOutcome outcome);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // engine::RunObserver
    void runStarted() override;
    void fileRowCreated(const engine::FileRow& row) override;
    void progress(int done, int total) override;
    void fileClosed(const engine::FileRow& row) override;
    void logMessageAdded(const engine::LogMessage& message, const QString& contaErrosText,
                         const QString& erroIgnoradoText) override;
    void duplicateIgnored(const QString& erroIgnoradoText) override;
    void transcript(const QString& block) override;
    void processEvents() override;
    void cancelled() override;

    engine::RunRequest request() const;
    void report(const engine::RunResult& result);
    void showLog(bool switchToIt);
    // The entity, month or folder field takes the keyboard after the refusal that names it.
    void focusFieldAtFault(const QString& refusal);
    void chooseFolder();
    void openRemFile(const QString& arquivo);
    void setIdle(bool idle);
    void closeWindow();

    DesktopContext& context_;
    std::function<void(bool)> setCommandBarEnabled_;
    engine::LayoutCatalog catalog_;
    QString mexer_;
    std::unique_ptr<engine::GenerationRun> run_;
    QElapsedTimer sinceEvents_;
    bool closeAfterRun_ = false;

    QTabWidget* tabs_;
    SelectionPanel* panel_;
    QLabel* labContaErros_;
    FileListView* fileList_;
    LogTab* logTab_;
    FileChoiceTab* fileChoice_;
    QPlainTextEdit* sqlView_;
    QLabel* labErroIgnorado_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
    QPushButton* btnVerificar_;
    VerificationTab* verificationTab_;
};

}  // namespace korva::ui
