#include "ui/GenerationWindow.h"

#include "database/ProfileIni.h"
#include "engine/AccountingData.h"
#include "verify/ExpectedFiles.h"
#include "verify/FolderVerifier.h"
#include "engine/ProgramFiles.h"
#include "engine/RemWriter.h"
#include "engine/RunParameters.h"
#include "layouts/AllLayouts.h"
#include "ui/Dialogs.h"
#include "ui/FileChoiceTab.h"
#include "ui/FileListView.h"
#include "ui/LogPrinting.h"
#include "ui/LogTab.h"
#include "ui/LookAndFeel.h"
#include "ui/SelectionPanel.h"
#include "ui/VerificationTab.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

// The closing box of a cancelled run names the file it left unfinished.
QString cancelledText(const engine::RunResult& result)
{
    const QString note = engine::notGeneratedNote(result);
    if (note.isEmpty())
        return QStringLiteral("A geração foi cancelada: os arquivos seguintes não foram gravados.");
    return QStringLiteral("A geração foi cancelada. %1 Os arquivos seguintes não foram gravados.").arg(note);
}
QString noTextEditorText(const QString& remFile)
{
    return QStringLiteral("Não há um programa para abrir arquivos de texto neste computador:\r%1\r\r"
                          "Informe o editor de texto na chave BLOCO_NOTAS da seção [TALIM2013] do NUVEO.INI.")
        .arg(QDir::toNativeSeparators(remFile));
}

QString editorNotStartedText(const QString& editor)
{
    return QStringLiteral("O editor de texto não pôde ser aberto:\r%1\r\r"
                          "Corrija o caminho na chave BLOCO_NOTAS da seção [TALIM2013] do NUVEO.INI.")
        .arg(QDir::toNativeSeparators(editor));
}

// Painting is left for later when the run asks for events more often than this.
constexpr qint64 kEventsIntervalMs = 50;

// The SQL transcript: read-only, Ctrl+A selects all of it.
QPlainTextEdit* sqlMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFont(fixedFont(9));
    keepOwnLook(memo);
    return memo;
}

}  // namespace

GenerationWindow::GenerationWindow(DesktopContext& context, std::function<void(bool)> setCommandBarEnabled,
                                   QWidget* parent)
    : QWidget(parent), context_(context), setCommandBarEnabled_(std::move(setCommandBarEnabled)),
      catalog_(layouts::allLayouts()), tabs_(new QTabWidget(this)), panel_(new SelectionPanel(this)),
      labContaErros_(new QLabel(QStringLiteral("..."), this)), fileList_(new FileListView(this)),
      logTab_(new LogTab(this)), fileChoice_(new FileChoiceTab(this)), sqlView_(sqlMemo(this)),
      labErroIgnorado_(new QLabel(QStringLiteral("..."), this)),
      btnOk_(new QPushButton(QStringLiteral("&Gerar Arquivos"), this)),
      btnCancel_(new QPushButton(QStringLiteral("Cancela&r"), this)),
      btnVerificar_(new QPushButton(QStringLiteral("&Verificar Arquivos"), this)), verificationTab_(new VerificationTab(this))
{
    setObjectName(QStringLiteral("FrmGerar"));
    setWindowTitle(QStringLiteral("Gerar Arquivos"));
    tabs_->setObjectName(QStringLiteral("PgControl"));

    labContaErros_->setObjectName(QStringLiteral("LabContaErros"));
    labContaErros_->setFont(uiFont(9, true));
    labContaErros_->setStyleSheet(QStringLiteral("color: red;"));
    labContaErros_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The count of repeated messages is kept up to date but never shown.
    labErroIgnorado_->setObjectName(QStringLiteral("LabErroIgnorado"));
    labErroIgnorado_->setVisible(false);

    auto* generator = new QWidget(tabs_);
    auto* generatorLayout = new QVBoxLayout(generator);
    generatorLayout->setContentsMargins(4, 4, 4, 4);
    generatorLayout->addWidget(panel_);
    generatorLayout->addWidget(labContaErros_);
    generatorLayout->addWidget(fileList_, 1);

    tabs_->addTab(generator, QStringLiteral("Gerador de Arquivos E-CONTAS"));
    tabs_->addTab(logTab_, QStringLiteral("LOG de Erros"));
    tabs_->addTab(fileChoice_, QStringLiteral("Escolha os Arquivos"));
    tabs_->addTab(sqlView_, QStringLiteral("SQL dos Arquivos"));
    tabs_->addTab(verificationTab_, QStringLiteral("Verificação dos Arquivos"));

    btnOk_->setObjectName(QStringLiteral("BtnOk"));
    btnCancel_->setObjectName(QStringLiteral("BtnCancel"));
    btnVerificar_->setObjectName(QStringLiteral("BtnVerificar"));
    for (QPushButton* button : {btnVerificar_, btnOk_, btnCancel_}) {
        button->setMinimumSize(130, 28);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(uiFont(8, true));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(labErroIgnorado_);
    buttons->addStretch(1);
    buttons->addWidget(btnVerificar_);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    connect(btnOk_, &QPushButton::clicked, this, &GenerationWindow::generate);
    connect(btnCancel_, &QPushButton::clicked, this, &GenerationWindow::cancelOrClose);
    connect(btnVerificar_, &QPushButton::clicked, this, &GenerationWindow::verifyOutputFolder);
    connect(panel_, &SelectionPanel::groupsChanged, this, [this] {
        fileChoice_->rebuild(panel_->ckOrcam(), panel_->ckContab(), panel_->ckExecucao(), panel_->ckJurid());
    });
    connect(panel_, &SelectionPanel::folderButtonClicked, this, &GenerationWindow::chooseFolder);
    connect(verificationTab_, &VerificationTab::earlierFoldersChanged, this, [this](const QStringList& folders) {
        engine::RunParameters::writeEarlierFolders(engine::runParametersPath(context_.installation()), folders);
        // Findings on screen that counted other folders would mislead: the check runs again.
        if (tabs_->isTabVisible(VerificacaoTab))
            verifyOutputFolder();
    });
    connect(fileList_, &FileListView::fileActivated, this, &GenerationWindow::openRemFile);
    connect(logTab_, &LogTab::printRequested, this, [this](const std::vector<engine::LogMessage>& messages) {
        printLogReport(this, context_.session, messages, context_.clock());
    });
}

GenerationWindow::~GenerationWindow() = default;

void GenerationWindow::open()
{
    tabs_->setTabVisible(SqlTab, false);
    tabs_->setTabVisible(LogErrosTab, false);
    tabs_->setTabVisible(VerificacaoTab, false);
    tabs_->setCurrentIndex(GeradorTab);
    if (engine::diagnosticSwitchExists(context_.programFolder()))
        tabs_->setTabVisible(SqlTab, true);

    db::Connection& connection = context_.session.connection();
    mexer_ = engine::readClient(connection).mexer;
    panel_->setEntities(engine::readEntities(connection));
    const engine::RunParameters remembered = engine::RunParameters::read(engine::runParametersPath(context_.installation()));
    panel_->apply(remembered);
    verificationTab_->setEarlierFolders(remembered.anteriores);
    engine::cleanUpChartOfAccounts(connection);
    fileChoice_->applyMarkAll();
    panel_->focusEntity();

    run_ = std::make_unique<engine::GenerationRun>(connection, catalog_, mexer_,
                                                   engine::logFilePath(context_.programFolder()),
                                                   static_cast<engine::RunObserver&>(*this),
                                                   context_.clock);
    run_->setQueryCostsPath(engine::queryCostsPath(context_.installation()));
}

bool GenerationWindow::isRunning() const { return run_ && run_->isRunning(); }

engine::RunRequest GenerationWindow::request() const
{
    engine::RunRequest request;
    request.empresa = panel_->empresa();
    request.mes = panel_->mes();
    request.pasta = panel_->pasta();
    request.ckOrcam = panel_->ckOrcam();
    request.ckContab = panel_->ckContab();
    request.ckExecucao = panel_->ckExecucao();
    request.ckJurid = panel_->ckJurid();
    request.selection = fileChoice_->selection();
    return request;
}

void GenerationWindow::generate()
{
    if (!run_ || run_->isRunning())
        return;
    btnOk_->setEnabled(false);
    tabs_->setCurrentIndex(GeradorTab);
    // A filter left from the last run would hide this run's messages.
    logTab_->resetOrder();
    logTab_->showEverything();
    tabs_->setTabVisible(LogErrosTab, false);
    tabs_->setTabVisible(VerificacaoTab, false);
    labContaErros_->setText(QStringLiteral("..."));
    labErroIgnorado_->setText(QStringLiteral("..."));

    const engine::RunResult result = run_->run(request());
    report(result);

    setIdle(true);
    btnOk_->setEnabled(true);
    emit runEnded(result.outcome);
    if (closeAfterRun_)
        closeWindow();
}

void GenerationWindow::report(const engine::RunResult& result)
{
    switch (result.outcome) {
    case engine::RunOutcome::Refused:
        if (result.text == engine::folderMissingText()) {
            dialogs().message(this, QStringLiteral("Atenção"), result.text, MessageIcon::Warning);
            chooseFolder();
        } else {
            showMessage(this, result.text);
        }
        focusFieldAtFault(result.text);
        return;
    case engine::RunOutcome::Failed:
        showError(this, result.text);
        // The log says which file the failure left unfinished.
        showLog(false);
        return;
    case engine::RunOutcome::Errors:
    case engine::RunOutcome::Warnings:
    case engine::RunOutcome::Success:
        if (result.cancelled) {
            // Only part of the files was produced: no box may call that a success, and errors
            // logged before the cancellation do not hide the file it left unfinished.
            QString text = cancelledText(result);
            if (result.outcome == engine::RunOutcome::Errors)
                text += QStringLiteral("\r\r") + result.text;
            dialogs().message(this, QStringLiteral("Atenção"), text, MessageIcon::Warning);
            showLog(result.outcome == engine::RunOutcome::Errors);
            return;
        }
        if (result.outcome == engine::RunOutcome::Errors) {
            dialogs().message(this, QStringLiteral("ERRO"), result.text, MessageIcon::Error);
            showLog(true);
            return;
        }
        if (result.outcome == engine::RunOutcome::Warnings) {
            dialogs().message(this, QStringLiteral("Advertências"), result.text, MessageIcon::Warning);
        } else {
            dialogs().message(this, QStringLiteral("OK"), result.text, MessageIcon::Information);
        }
        showLog(false);
        return;
    }
}

void GenerationWindow::focusFieldAtFault(const QString& refusal)
{
    if (refusal == engine::noEntityText())
        panel_->focusEntity();
    else if (refusal == engine::noMonthText())
        panel_->focusMonth();
    else if (refusal == engine::folderMissingText())
        panel_->focusFolder();
}

void GenerationWindow::showLog(bool switchToIt)
{
    logTab_->setMessages(run_->log().messages());
    tabs_->setTabVisible(LogErrosTab, true);
    if (switchToIt) {
        tabs_->setCurrentIndex(LogErrosTab);
        logTab_->goToFirst();
    }
}

void GenerationWindow::cancelOrClose()
{
    if (isRunning())
        run_->cancel();
    else
        closeWindow();
}

void GenerationWindow::verifyOutputFolder()
{
    if (isRunning())
        return;
    verify::VerificationOptions options;
    options.period = {panel_->mes().toInt(), mexer_.toInt()};
    options.earlierFolders = verificationTab_->earlierFolders();
    options.expectedFiles =
        verify::expectedRemFiles(panel_->ckOrcam(), panel_->ckContab(), panel_->ckExecucao(), panel_->ckJurid());
    verificationTab_->showReport(verify::verifyFolder(panel_->pasta(), catalog_, options));
    tabs_->setTabVisible(VerificacaoTab, true);
    tabs_->setCurrentIndex(VerificacaoTab);
}

void GenerationWindow::closeWindow()
{
    // As a child of the main window the frame closes, and asks this window first.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void GenerationWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc reaches the window from any control that leaves it alone, as "Cancelar" would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelOrClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GenerationWindow::closeEvent(QCloseEvent* event)
{
    // The run is on this window's call stack: it stops first, and the window closes after it.
    if (isRunning()) {
        closeAfterRun_ = true;
        run_->cancel();
        event->ignore();
        return;
    }
    event->accept();
}

void GenerationWindow::setIdle(bool idle)
{
    panel_->setEnabled(idle);
    btnVerificar_->setEnabled(idle);
    if (setCommandBarEnabled_)
        setCommandBarEnabled_(idle);
}

void GenerationWindow::chooseFolder()
{
    const QString chosen = dialogs().chooseFolder(this, panel_->pasta());
    if (!chosen.isEmpty())
        panel_->setChosenFolder(chosen);
}

void GenerationWindow::openRemFile(const QString& arquivo)
{
    const QString editor = ProfileIni(context_.installation().nuveoIniPath())
                               .readString(QStringLiteral("TALIM2013"), QStringLiteral("BLOCO_NOTAS"));
    const QString remFile = engine::remFilePath(panel_->pasta(), arquivo);
    if (!QFileInfo(remFile).isFile())
        return;
    if (editor.isEmpty()) {
        // No editor named: the system's own application for text files, or a word on what to set.
        if (!context_.openUrl || !context_.openUrl(QUrl::fromLocalFile(remFile)))
            dialogs().message(this, QStringLiteral("Atenção"), noTextEditorText(remFile), MessageIcon::Warning);
        return;
    }
    // A named editor that is missing or does not start would otherwise leave the double click
    // without any effect: say which program and which key.
    if (!QFileInfo(editor).isFile() || !AbreModulo(editor + QStringLiteral(" \"") + remFile + QLatin1Char('"')))
        dialogs().message(this, QStringLiteral("Atenção"), editorNotStartedText(editor), MessageIcon::Warning);
}

void GenerationWindow::runStarted()
{
    // The choices passed the checks: remember them, then lock the choices for the run.
    panel_->parameters().write(engine::runParametersPath(context_.installation()));
    setIdle(false);
    fileList_->clear();
    sqlView_->clear();
    logTab_->clearFileNames();
    closeAfterRun_ = false;
    sinceEvents_.invalidate();
}

void GenerationWindow::fileRowCreated(const engine::FileRow& row)
{
    fileList_->addRow(row);
    emit fileRowAdded(row.arquivo);
}

void GenerationWindow::progress(int done, int total) { fileList_->setProgress(done, total); }

void GenerationWindow::fileClosed(const engine::FileRow& row) { fileList_->closeRow(row); }

void GenerationWindow::logMessageAdded(const engine::LogMessage& message, const QString& contaErrosText,
                                       const QString& erroIgnoradoText)
{
    labContaErros_->setText(contaErrosText);
    labErroIgnorado_->setText(erroIgnoradoText);
    logTab_->addFileName(message.arquivo);
}

void GenerationWindow::duplicateIgnored(const QString& erroIgnoradoText) { labErroIgnorado_->setText(erroIgnoradoText); }

void GenerationWindow::transcript(const QString& block)
{
    QTextCursor end(sqlView_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(block);
}

void GenerationWindow::processEvents()
{
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsIntervalMs)
        return;
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

void GenerationWindow::cancelled()
{
    setIdle(true);
    showMessage(this, QStringLiteral("Progresso Cancelado"));
}

}  // namespace korva::ui
