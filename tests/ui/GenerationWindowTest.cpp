// The generation window against the demo installation: opening, remembered choices, the check
// list, refusals, whole runs with their file rows and log, cancelling, and the file list's
// shortcut to the text editor.

#include "DesktopFixture.h"
#include "StandInEditor.h"

#include "engine/ProgramFiles.h"
#include "engine/RunParameters.h"
#include "engine/ValidationLog.h"
#include "ui/FileChoiceTab.h"
#include "ui/FileListView.h"
#include "ui/GenerationWindow.h"
#include "ui/LogTab.h"
#include "ui/LookAndFeel.h"
#include "ui/SelectionPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace korva;

class GenerationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingWithoutRememberedChoices();
    void rememberedChoicesAreApplied();
    void groupBoxesAndMarkAllRebuildTheList();
    void refusals_data();
    void refusals();
    void runWithoutProblems();
    void runWithErrors();
    void cancelDuringARun();
    void cancelAfterLoggedErrors();
    void secondPressDuringARunIsIgnored();
    void diagnosticSwitchShowsTheTranscript();
    void doubleClickOpensTheEditor();

private:
    void openWindow();
    void choose(int entity, int month, const QString& folder);
    QStringList checkListTexts() const;
    QComboBox* combo(const char* name) const { return window_->findChild<QComboBox*>(name); }
    QCheckBox* box(const char* name) const { return window_->findChild<QCheckBox*>(name); }
    QLineEdit* pasta() const { return window_->findChild<QLineEdit*>("EdPasta"); }
    QString parametersPath() const { return engine::runParametersPath(f_->context.installation()); }

    std::unique_ptr<test::DesktopFixture> f_;
    std::unique_ptr<ui::GenerationWindow> window_;
    QList<bool> commandBar_;
};

void GenerationWindowTest::init()
{
    f_ = std::make_unique<test::DesktopFixture>();
    commandBar_.clear();
}

void GenerationWindowTest::cleanup()
{
    window_.reset();
    f_.reset();
}

void GenerationWindowTest::openWindow()
{
    window_ = std::make_unique<ui::GenerationWindow>(f_->context, [this](bool on) { commandBar_ << on; });
    window_->resize(1190, 680);
    window_->open();
    window_->show();
}

void GenerationWindowTest::choose(int entity, int month, const QString& folder)
{
    combo("cbent")->setCurrentIndex(entity);
    combo("CbMes")->setCurrentIndex(month);
    pasta()->setText(folder);
}

QStringList GenerationWindowTest::checkListTexts() const
{
    QStringList texts;
    for (const engine::CheckEntry& entry : window_->fileChoice()->selection().entries())
        texts << entry.text;
    return texts;
}

void GenerationWindowTest::openingWithoutRememberedChoices()
{
    openWindow();
    // The first choice of a run takes the keyboard.
    QCOMPARE(window_->focusWidget(), combo("cbent"));
    QTabWidget* tabs = window_->tabs();
    QCOMPARE(tabs->currentIndex(), int(ui::GenerationWindow::GeradorTab));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Gerador de Arquivos E-CONTAS"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Escolha os Arquivos"));
    QVERIFY(!tabs->isTabVisible(ui::GenerationWindow::LogErrosTab));
    QVERIFY(!tabs->isTabVisible(ui::GenerationWindow::SqlTab));
    QVERIFY(tabs->isTabVisible(ui::GenerationWindow::EscolhaTab));

    QCOMPARE(combo("cbent")->count(), 3);
    QCOMPARE(combo("cbent")->itemText(0), QStringLiteral("001 - PREFEITURA MUNICIPAL DE SANTA LUZIA DO RIO NEGRO"));
    QCOMPARE(combo("cbent")->itemText(2), QStringLiteral("003 - FUNDO MUNICIPAL DE SAÚDE DE SANTA LUZIA DO RIO NEGRO"));
    QCOMPARE(combo("cbent")->currentIndex(), 0);
    QStringList months;
    for (int i = 0; i < combo("CbMes")->count(); ++i)
        months << combo("CbMes")->itemText(i);
    QCOMPARE(months, QStringList({"01 - Janeiro ", "02 - Fevereiro", "03 - Março ", "04 - Abril", "05 - Maio ",
                                  "06 - Junho", "07 - Julho ", "08 -  Agosto", "09 - Setembro ", "10 - Outubro ",
                                  "11 - Novembro ", "12 - Dezembro"}));
    // First use: no folder and no month, every group box checked, the 35 entries as built.
    QCOMPARE(pasta()->text(), QString());
    QCOMPARE(combo("CbMes")->currentIndex(), -1);
    for (const char* name : {"CkOrcam", "CkContab", "CkExecucao", "CkJurid"})
        QVERIFY(box(name)->isChecked());
    QVERIFY(!box("CheckVazio")->isVisibleTo(window_.get()));
    QStringList initial;
    const engine::FileSelection built = engine::FileSelection::initial();
    for (const engine::CheckEntry& entry : built.entries())
        initial << entry.text;
    QCOMPARE(checkListTexts(), initial);
    QCOMPARE(window_->fileChoice()->list()->count(), 35);
    // The check list spreads over four columns.
    window_->tabs()->setCurrentIndex(ui::GenerationWindow::EscolhaTab);
    QListWidget* list = window_->fileChoice()->list();
    QTRY_VERIFY(list->isVisible());
    QSet<int> columns;
    for (int i = 0; i < list->count(); ++i)
        columns << list->visualItemRect(list->item(i)).x();
    QCOMPARE(columns.size(), 4);
    window_->tabs()->setCurrentIndex(ui::GenerationWindow::GeradorTab);
    QCOMPARE(window_->errorCountLabel()->text(), QStringLiteral("..."));
    QVERIFY(!window_->ignoredLabel()->isVisibleTo(window_.get()));
}

void GenerationWindowTest::rememberedChoicesAreApplied()
{
    engine::RunParameters remembered;
    remembered.caminho = f_->demo.outFolder();
    remembered.entidade = 1;
    remembered.referencia = 2;
    remembered.vazio = true;
    remembered.ckOrca = false;
    remembered.ckJuri = false;
    QVERIFY(remembered.write(parametersPath()));

    openWindow();
    QCOMPARE(pasta()->text(), f_->demo.outFolder());
    QCOMPARE(combo("cbent")->currentText().left(3), QStringLiteral("002"));
    QCOMPARE(combo("CbMes")->currentText(), QStringLiteral("03 - Março "));
    QVERIFY(box("CheckVazio")->isChecked());
    QVERIFY(!box("CkOrcam")->isChecked());
    QVERIFY(!box("CkJurid")->isChecked());
    // The changed boxes rebuilt the list: the accounting files, then the execution files.
    QStringList expected = engine::groupEntries(engine::Group::Contabil);
    expected += engine::groupEntries(engine::Group::Execucao);
    QCOMPARE(checkListTexts(), expected);

    // A position beyond the entity list selects none.
    remembered.entidade = 7;
    QVERIFY(remembered.write(parametersPath()));
    openWindow();
    QCOMPARE(combo("cbent")->currentIndex(), -1);
}

void GenerationWindowTest::groupBoxesAndMarkAllRebuildTheList()
{
    openWindow();
    box("CkOrcam")->setChecked(false);
    for (const QString& budget : engine::groupEntries(engine::Group::Orcamento))
        QVERIFY(!checkListTexts().contains(budget));
    QCOMPARE(checkListTexts().size(), 30);

    QCheckBox* markAll = window_->fileChoice()->markAllBox();
    QCOMPARE(markAll->text(), QStringLiteral("Marcar/Desmarcar Todos."));
    markAll->setChecked(false);
    for (const engine::CheckEntry& entry : window_->fileChoice()->selection().entries())
        QVERIFY(!entry.checked);
    markAll->setChecked(true);
    QListWidget* list = window_->fileChoice()->list();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool vetoed = item->text().endsWith(QLatin1String("(Vetado)"));
        QCOMPARE(item->checkState() == Qt::Checked, !vetoed);
        QCOMPARE(bool(item->flags() & Qt::ItemIsEnabled), !vetoed);
    }

    // Unticking one entry in the list is what the run sees.
    QListWidgetItem* empenho = list->findItems("EMPENHO", Qt::MatchExactly).first();
    empenho->setCheckState(Qt::Unchecked);
    QVERIFY(!window_->fileChoice()->selection().wants("EMPENHO"));
    QVERIFY(window_->fileChoice()->selection().wants("LIQUIDACAO"));
}

void GenerationWindowTest::refusals_data()
{
    QTest::addColumn<int>("entity");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldAtFault");

    QTest::newRow("no entity") << -1 << 0 << true << "" << "Selecione uma Entidade." << "cbent";
    QTest::newRow("no month") << 0 << -1 << true << "" << "Selecione o Mês de Referência." << "CbMes";
    QTest::newRow("no folder") << 0 << 0 << false << "Atenção" << "Local onde o Arquivo será gerado Inexistente!"
                               << "EdPasta";
    // First use: neither folder nor month; the folder is asked for first, with its picker.
    QTest::newRow("no folder, no month") << 0 << -1 << false << "Atenção"
                                         << "Local onde o Arquivo será gerado Inexistente!" << "EdPasta";
}

void GenerationWindowTest::refusals()
{
    QFETCH(int, entity);
    QFETCH(int, month);
    QFETCH(bool, folderExists);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, fieldAtFault);

    // A log of an earlier run: every press starts a fresh one, even a refused press.
    engine::ValidationLog earlier;
    earlier.Log("ORÇAMENTO", "DOTACAO.REM", "VALOR VAZIO", "Corrija", 1, false);
    earlier.save(engine::logFilePath(f_->demo.programDir()));

    openWindow();
    const QString missing = f_->demo.programDir() + "nao-existe/";
    choose(entity, month, folderExists ? f_->demo.outFolder() : missing);
    f_->dialogs.folderAnswer = f_->demo.outFolder() + "escolhida";
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);

    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f_->dialogs.messages[0].caption, caption);
    QCOMPARE(f_->dialogs.messages[0].text, text);
    QVERIFY(engine::ValidationLog::load(engine::logFilePath(f_->demo.programDir())).empty());
    QVERIFY(!QFileInfo::exists(parametersPath()));
    QVERIFY(QDir(f_->demo.outFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(!commandBar_.contains(false));
    QVERIFY(window_->generateButton()->isEnabled());
    // The keyboard goes where the refusal points, not back to "Gerar Arquivos".
    QVERIFY(window_->focusWidget());
    QCOMPARE(window_->focusWidget()->objectName(), fieldAtFault);
    // A missing folder opens the picker there; the chosen folder comes back with its separator.
    if (!folderExists) {
        QCOMPARE(f_->dialogs.folderStarts, QStringList({missing}));
        QCOMPARE(pasta()->text(), QDir::toNativeSeparators(f_->demo.outFolder() + "escolhida") + QDir::separator());
    } else {
        QVERIFY(f_->dialogs.folderStarts.isEmpty());
    }
}

void GenerationWindowTest::runWithoutProblems()
{
    openWindow();
    choose(0, 0, f_->demo.outFolder());
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);

    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f_->dialogs.messages[0].caption, QStringLiteral("OK"));
    QCOMPARE(f_->dialogs.messages[0].text, QStringLiteral("Arquivos Gerados com Sucesso!"));
    QCOMPARE(f_->dialogs.messages[0].icon, ui::MessageIcon::Information);
    QCOMPARE(commandBar_, QList<bool>({false, true}));

    // One row per file produced, filled in as the files closed.
    ui::FileListView* list = window_->fileList();
    const QStringList produced = QDir(f_->demo.outFolder()).entryList(QDir::Files, QDir::NoSort);
    QCOMPARE(list->rowCount(), produced.size());
    QCOMPARE(list->rowCount(), 33);
    QCOMPARE(list->text(0, ui::FileListView::Arquivo), QStringLiteral("acaogoverno.rem"));
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->text(row, ui::FileListView::Arquivo);
        QFile file(f_->demo.outFolder() + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const int lines = int(file.readAll().count("\r\n"));
        QCOMPARE(list->text(row, ui::FileListView::Status), QStringLiteral("Concluído!"));
        QCOMPARE(list->text(row, ui::FileListView::Linhas), QString::number(lines));
        QCOMPARE(list->text(row, ui::FileListView::Data), QStringLiteral("31/03/2015"));
        QVERIFY(list->text(row, ui::FileListView::Tamanho).endsWith(QLatin1String(" Kb")));
        QCOMPARE(list->text(row, ui::FileListView::Resultado), QString());
        QCOMPARE(list->stateImage(row), lines > 0 ? 1 : 2);
        QVERIFY(!list->progressVisible(row));
        QVERIFY(!list->background(row).isValid());
    }
    QCOMPARE(list->text(0, ui::FileListView::TipoArquivo), QStringLiteral("ORÇAMENTO"));
    QCOMPARE(list->text(5, ui::FileListView::TipoArquivo), QStringLiteral("CONTÁBEIS"));

    // The log tab shows up without being switched to; the choices are remembered.
    QVERIFY(window_->tabs()->isTabVisible(ui::GenerationWindow::LogErrosTab));
    QCOMPARE(window_->tabs()->currentIndex(), int(ui::GenerationWindow::GeradorTab));
    QCOMPARE(window_->logTab()->grid()->model()->rowCount(), 0);
    QVERIFY(window_->selectionPanel()->isEnabled());
    const engine::RunParameters saved = engine::RunParameters::read(parametersPath());
    QCOMPARE(saved.caminho, f_->demo.outFolder());
    QCOMPARE(saved.entidade, 0);
    QCOMPARE(saved.referencia, 0);
    QVERIFY(saved.ckOrca && saved.ckCont && saved.ckExec && saved.ckJuri && !saved.vazio);
    QVERIFY(engine::ValidationLog::load(engine::logFilePath(f_->demo.programDir())).empty());
}

void GenerationWindowTest::runWithErrors()
{
    openWindow();
    // Drop-downs left on warnings and on one file must not hide this run's errors.
    ui::LogTab* log = window_->logTab();
    log->addFileName("CONTRATO.REM");
    log->fileFilter()->setCurrentText("CONTRATO.REM");
    log->statusFilter()->setCurrentIndex(1);
    choose(0, 2, f_->demo.outFolder());
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);

    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f_->dialogs.messages[0].caption, QStringLiteral("ERRO"));
    QCOMPARE(f_->dialogs.messages[0].text, QStringLiteral("Existem Arquivos Gerados com Erro!"));

    const std::vector<engine::LogMessage> saved = engine::ValidationLog::load(engine::logFilePath(f_->demo.programDir()));
    QVERIFY(!saved.empty());
    const QString count = QString::number(saved.size());
    QCOMPARE(window_->errorCountLabel()->text(),
             saved.size() > 1 ? count + " Erros Encontrados." : count + " Erro Encontrado.");

    // The log tab is shown and current, on its first message.
    QCOMPARE(window_->tabs()->currentIndex(), int(ui::GenerationWindow::LogErrosTab));
    QCOMPARE(log->statusFilter()->currentText(), QStringLiteral("Erros e Advertências"));
    QCOMPARE(log->fileFilter()->currentText(), QStringLiteral("TODOS"));
    QCOMPARE(log->grid()->model()->rowCount(), int(saved.size()));
    QCOMPARE(log->grid()->currentIndex().row(), 0);
    QStringList filesWithMessages{"TODOS"};
    for (const engine::LogMessage& m : saved) {
        if (!filesWithMessages.contains(m.arquivo))
            filesWithMessages << m.arquivo;
    }
    QStringList offered;
    for (int i = 0; i < log->fileFilter()->count(); ++i)
        offered << log->fileFilter()->itemText(i);
    QCOMPARE(offered, filesWithMessages);

    // Rows of files with errors: the count, the error image and the light red background.
    ui::FileListView* list = window_->fileList();
    int withErrors = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString arqREM = list->text(row, ui::FileListView::Arquivo).toUpper();
        const auto errors = std::count_if(saved.begin(), saved.end(),
                                          [&](const engine::LogMessage& m) { return m.arquivo == arqREM; });
        if (errors == 0) {
            QCOMPARE(list->text(row, ui::FileListView::Resultado), QString());
            continue;
        }
        ++withErrors;
        QCOMPARE(list->text(row, ui::FileListView::Resultado), QStringLiteral("%1 REGISTROS COM ERROS!").arg(errors));
        QCOMPARE(list->stateImage(row), 0);
        QCOMPARE(list->background(row), ui::errorRowColour());
    }
    QCOMPARE(withErrors, filesWithMessages.size() - 1);

    // "Imprimir" previews the grid's rows.
    QTest::mouseClick(log->printButton(), Qt::LeftButton);
    QCOMPARE(f_->dialogs.previewTitles.size(), 1);
}

void GenerationWindowTest::cancelDuringARun()
{
    openWindow();
    choose(0, 0, f_->demo.outFolder());
    // A DOTACAO.REM of an earlier month must not pass for this one's.
    QFile earlier(f_->demo.outFolder() + "dotacao.rem");
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("de fevereiro\r\n");
    earlier.close();
    QStringList rows;
    connect(window_.get(), &ui::GenerationWindow::fileRowAdded, this, [&](const QString& arquivo) {
        rows << arquivo;
        if (rows.size() == 3)
            QTest::mouseClick(window_->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);

    // Cancelled at the third file: it is not generated, and no later file is created.
    QCOMPARE(rows, QStringList({"acaogoverno.rem", "programatrabalho.rem", "dotacao.rem"}));
    QCOMPARE(QDir(f_->demo.outFolder()).entryList(QDir::Files),
             QStringList({"acaogoverno.rem", "dotacao.rem.incompleto", "programatrabalho.rem"}));
    ui::FileListView* list = window_->fileList();
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->stateImage(0), 1);
    QCOMPARE(list->stateImage(2), engine::kNotGeneratedImage);
    QCOMPARE(list->text(2, ui::FileListView::Status), QStringLiteral("Não Gerado!"));
    QCOMPARE(list->text(2, ui::FileListView::Resultado), QStringLiteral("NÃO GERADO: CANCELADO!"));
    QCOMPARE(list->background(2), ui::errorRowColour());
    // "Progresso Cancelado", then the run ends with its report, which never calls a cut run a
    // success and names the file that was not generated.
    QCOMPARE(f_->dialogs.texts().size(), 2);
    QCOMPARE(f_->dialogs.texts().first(), QStringLiteral("Progresso Cancelado"));
    QCOMPARE(f_->dialogs.messages[1].caption, QStringLiteral("Atenção"));
    QCOMPARE(f_->dialogs.messages[1].text,
             QStringLiteral("A geração foi cancelada. O arquivo dotacao.rem não foi gerado: os registros gravados até a "
                            "interrupção ficaram em dotacao.rem.incompleto, que não deve ser enviado. Os arquivos "
                            "seguintes não foram gravados."));
    QVERIFY(window_->selectionPanel()->isEnabled());
    QCOMPARE(commandBar_.last(), true);
    QVERIFY(!window_->isRunning());
}

void GenerationWindowTest::cancelAfterLoggedErrors()
{
    openWindow();
    choose(0, 2, f_->demo.outFolder());
    QString stopped;
    connect(window_.get(), &ui::GenerationWindow::fileRowAdded, this, [&](const QString& arquivo) {
        if (stopped.isEmpty() && window_->errorCountLabel()->text() != QStringLiteral("...")) {
            stopped = arquivo;
            QTest::mouseClick(window_->cancelButton(), Qt::LeftButton);
        }
    });
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);
    QVERIFY(!stopped.isEmpty());

    // The errors logged before do not hide the file the cancellation left unfinished.
    QCOMPARE(f_->dialogs.messages.back().caption, QStringLiteral("Atenção"));
    const QString text = f_->dialogs.messages.back().text;
    QVERIFY2(text.startsWith(QStringLiteral("A geração foi cancelada. O arquivo %1 não foi gerado: os registros gravados até "
                                            "a interrupção ficaram em %1.incompleto")
                                 .arg(stopped)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Existem Arquivos Gerados com Erro!")), qPrintable(text));

    // The log, on disk and in the grid, says so too.
    const std::vector<engine::LogMessage> saved = engine::ValidationLog::load(engine::logFilePath(f_->demo.programDir()));
    QVERIFY(saved.size() > 1);
    QCOMPARE(saved.back().arquivo, stopped.toUpper());
    QCOMPARE(saved.back().descricao, QStringLiteral("GERAÇÃO CANCELADA: ARQUIVO NÃO GERADO"));
    QVERIFY(saved.back().resolver.contains(stopped + ".incompleto"));
    QCOMPARE(window_->logTab()->grid()->model()->rowCount(), int(saved.size()));
    QCOMPARE(window_->tabs()->currentIndex(), int(ui::GenerationWindow::LogErrosTab));
}

void GenerationWindowTest::secondPressDuringARunIsIgnored()
{
    openWindow();
    choose(0, 0, f_->demo.outFolder());
    QList<bool> enabledDuringRun;
    connect(window_.get(), &ui::GenerationWindow::fileRowAdded, this, [&] {
        enabledDuringRun << window_->generateButton()->isEnabled();
        window_->generate();
    });
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);
    QCOMPARE(enabledDuringRun.size(), 33);
    QVERIFY(!enabledDuringRun.contains(true));
    QCOMPARE(f_->dialogs.texts(), QStringList({"Arquivos Gerados com Sucesso!"}));
    QCOMPARE(window_->fileList()->rowCount(), 33);
}

void GenerationWindowTest::diagnosticSwitchShowsTheTranscript()
{
    QFile debugSwitch(f_->demo.programDir() + "tce_debug.config");
    QVERIFY(debugSwitch.open(QIODevice::WriteOnly));
    debugSwitch.close();
    openWindow();
    QVERIFY(window_->tabs()->isTabVisible(ui::GenerationWindow::SqlTab));
    QCOMPARE(window_->tabs()->tabText(ui::GenerationWindow::SqlTab), QStringLiteral("SQL dos Arquivos"));

    box("CkContab")->setChecked(false);
    box("CkExecucao")->setChecked(false);
    box("CkJurid")->setChecked(false);
    choose(0, 0, f_->demo.outFolder());
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);
    const QString transcript = window_->sqlView()->toPlainText();
    QVERIFY(transcript.startsWith("--********** ACAOGOVERNO.REM **********\n \n"));
    QCOMPARE(transcript.count("--********** "), 5);
    QVERIFY(!transcript.contains("CONTAS.REM"));

    // Ctrl+A selects the whole transcript.
    window_->tabs()->setCurrentIndex(ui::GenerationWindow::SqlTab);
    window_->sqlView()->setFocus();
    QTest::keyClick(window_->sqlView(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window_->sqlView()->textCursor().selectedText().size(), transcript.size());
}

void GenerationWindowTest::doubleClickOpensTheEditor()
{
    openWindow();
    box("CkContab")->setChecked(false);
    box("CkExecucao")->setChecked(false);
    box("CkJurid")->setChecked(false);
    choose(0, 0, f_->demo.outFolder());
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);
    f_->dialogs.clear();

    QTableWidget* table = window_->fileList()->table();
    const auto doubleClickFirstRow = [&] {
        const QRect cell = table->visualItemRect(table->item(0, 0));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    };

    // No editor named: the system opens the file with its application for text files, or,
    // having none, says so and names the key to set.
    // The row is chosen first: the test's first double click after the run's button does not
    // count as one otherwise.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 0)).center());
    doubleClickFirstRow();
    QCOMPARE(f_->opened, QList<QUrl>({QUrl::fromLocalFile(f_->demo.outFolder() + "acaogoverno.rem")}));
    QVERIFY(f_->dialogs.messages.empty());
    f_->browserAnswers = false;
    doubleClickFirstRow();
    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QVERIFY(f_->dialogs.messages[0].text.contains("BLOCO_NOTAS"));
    QVERIFY(f_->dialogs.messages[0].text.contains(QDir::toNativeSeparators(f_->demo.outFolder() + "acaogoverno.rem")));
    f_->dialogs.clear();
    f_->opened.clear();

    // An editor the INI names but that does not exist, or that cannot be started: the warning
    // names it and the key.
    const QString notExecutable = f_->demo.programDir() + "editor-sem-permissao.sh";
    QFile plain(notExecutable);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& named : {f_->demo.programDir() + "sem-editor", notExecutable}) {
        f_->demo.setIniValue("TALIM2013", "BLOCO_NOTAS", named);
        doubleClickFirstRow();
        QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
        QVERIFY(f_->dialogs.messages[0].text.contains(QDir::toNativeSeparators(named)));
        QVERIFY(f_->dialogs.messages[0].text.contains("BLOCO_NOTAS"));
        f_->dialogs.clear();
    }
    QVERIFY(f_->opened.isEmpty());

    // A real editor receives the REM file's path.
    const QString opened = f_->demo.programDir() + "aberto.txt";
    const QString editor = test::writeStandInEditor(f_->demo.programDir() + "editor", opened);
    QVERIFY(!editor.isEmpty());
    f_->demo.setIniValue("TALIM2013", "BLOCO_NOTAS", editor);
    doubleClickFirstRow();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(opened).size() > 0, 10000);
    QFile result(opened);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(result.readAll().trimmed()), f_->demo.outFolder() + "acaogoverno.rem");
    QVERIFY(f_->dialogs.messages.empty());
    QVERIFY(f_->opened.isEmpty());
}

QTEST_MAIN(GenerationWindowTest)
#include "GenerationWindowTest.moc"
