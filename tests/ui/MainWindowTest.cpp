// The main window against the demo installation: start-up checks, the caption, the commands of
// the side bar, the exit button and a request to end the program from outside.

#include "DesktopFixture.h"

#include "platform/SystemServices.h"
#include "engine/AccountingData.h"
#include "engine/ValidationLog.h"
#include "ui/BuildInfo.h"
#include "ui/GenerationWindow.h"
#include "ui/MainWindow.h"
#include "ui/RevenueMappingWindow.h"
#include "ui/SideBar.h"
#include "ui/StatusPanes.h"
#include "ui/TerminationWatch.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <csignal>

using namespace korva;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpChecks_data();
    void startUpChecks();
    void databaseThatCannotBeOpened();
    void captionOnlyUnderTheProgramsName();
    void logDeErros_data();
    void logDeErros();
    void exitButton();
    void gerarArquivosKeepsOneWindow();
    void cancelarAndEscCloseTheIdleWindow();
    void siteEContas();
    void relacionarReceitasOpensTheEditorModally();
    void sideBarIsOffDuringARun();
    void closingDuringARunCancelsItAndEnds();
    void terminationRequestEndsTheProgram_data();
    void terminationRequestEndsTheProgram();

private:
    void startWindow();
    int openChildren() const;

    std::unique_ptr<test::DesktopFixture> f_;
    std::unique_ptr<ui::MainWindow> window_;
};

void MainWindowTest::init() { f_ = std::make_unique<test::DesktopFixture>(); }

void MainWindowTest::cleanup()
{
    window_.reset();
    f_.reset();
}

void MainWindowTest::startWindow()
{
    window_ = std::make_unique<ui::MainWindow>(f_->context);
    window_->resize(1366, 768);
    window_->show();
    QVERIFY(window_->startUp());
    f_->dialogs.clear();
}

int MainWindowTest::openChildren() const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int visible = 0;
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList())
        visible += sub->isHidden() ? 0 : 1;
    return visible;
}

void MainWindowTest::startUpChecks_data()
{
    QTest::addColumn<int>("script");
    QTest::addColumn<bool>("courtTable");
    QTest::addColumn<bool>("unmapped");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("texts");

    const QString outdated = engine::outdatedScriptText();
    const QString missing = engine::missingRevenueTableText();
    const QString unmapped = engine::unmappedRevenueText();
    QTest::newRow("7245 passes") << 7245 << true << false << true << QStringList() << QStringList();
    QTest::newRow("7244 stops") << 7244 << true << false << false << QStringList{""} << QStringList{outdated};
    QTest::newRow("court table missing stops") << 7300 << false << false << false << QStringList{"Importante"}
                                               << QStringList{missing};
    QTest::newRow("unmapped revenue warns") << 7300 << true << true << true << QStringList{"Receitas (NUVEO x TCE)"}
                                            << QStringList{unmapped};
    // A stop does not skip the later checks.
    QTest::newRow("all three, in order") << 7000 << false << true << false
                                         << QStringList{"", "Importante", "Receitas (NUVEO x TCE)"}
                                         << QStringList{outdated, missing, unmapped};
}

void MainWindowTest::startUpChecks()
{
    QFETCH(int, script);
    QFETCH(bool, courtTable);
    QFETCH(bool, unmapped);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, texts);

    f_->execute(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = %1").arg(script));
    if (!courtTable)
        QVERIFY(QFile::remove(f_->demo.tabdefDir() + "AM_RECEITAS_2015.xml"));
    if (unmapped)
        f_->execute("UPDATE RECTAB SET COD_TCE = NULL WHERE CODRE = '1.1.1.2.02.00'");

    window_ = std::make_unique<ui::MainWindow>(f_->context);
    QSignalSpy closed(window_.get(), &ui::MainWindow::closed);
    window_->show();
    QCOMPARE(window_->startUp(), goesOn);
    QCOMPARE(window_->isVisible(), goesOn);
    QCOMPARE(closed.count(), goesOn ? 0 : 1);
    QStringList shownCaptions;
    for (const test::RecordedMessage& m : f_->dialogs.messages)
        shownCaptions << m.caption;
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(f_->dialogs.texts(), texts);

    // The status bar names the year, the version and the client whatever the checks say.
    QCOMPARE(window_->statusPanes()->exercicioText(), QStringLiteral("EXERC:2015"));
    QCOMPARE(window_->statusPanes()->versaoText(), QStringLiteral("VRS: ") + ui::GetBuildInfo());
    QCOMPARE(window_->statusPanes()->clienteText(), QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA DO RIO NEGRO"));
}

void MainWindowTest::databaseThatCannotBeOpened()
{
    f_->demo.setIniValue("NUVEO", "Ano", "2016");
    window_ = std::make_unique<ui::MainWindow>(f_->context);
    window_->show();
    QVERIFY(!window_->startUp());
    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f_->dialogs.messages[0].caption, QStringLiteral("Erro"));
    // The engine's own text, below a Portuguese line that says what happened.
    QVERIFY2(f_->dialogs.messages[0].text.startsWith("Não foi possível abrir o banco de dados.\n"),
             qPrintable(f_->dialogs.messages[0].text));
    QVERIFY2(f_->dialogs.messages[0].text.contains("NUVEO2016.FDB"), qPrintable(f_->dialogs.messages[0].text));
    QVERIFY(!window_->isVisible());
}

void MainWindowTest::captionOnlyUnderTheProgramsName()
{
    QTemporaryDir folder;
    QCOMPARE(ui::mainCaption(folder.path()), QString());
    QFile program(folder.filePath("KORVA2015.exe"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    QCOMPARE(ui::mainCaption(folder.path()), QStringLiteral("NUVEO 8.0 - MÓDULO TCE-AM Versão : ") + ui::GetBuildInfo());
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(ui::GetBuildInfo()).hasMatch());

    f_->context.executableDir = folder.path();
    startWindow();
    QCOMPARE(window_->windowTitle(), ui::mainCaption(folder.path()));
}

void MainWindowTest::logDeErros_data()
{
    QTest::addColumn<QByteArray>("contents");  // empty: no file at all
    QTest::addColumn<int>("messages");         // messages to save; -1 writes `contents` as it is
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("previews");

    QTest::newRow("missing") << QByteArray() << 0 << "Atenção" << "Arquivo de Log não Econtrado!" << 0;
    QTest::newRow("empty") << QByteArray("save") << 0 << "Aviso"
                           << "Não existe(m) erro(s) para a última geração de arquivos\rdo módulo Orçamento." << 0;
    QTest::newRow("full") << QByteArray("save") << 3 << "" << "" << 1;
    QTest::newRow("damaged") << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA>") << -1 << "Erro"
                             << "LOG_ERROS.XML" << 0;
}

void MainWindowTest::logDeErros()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, messages);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, previews);

    const QString path = f_->demo.programDir() + "LOG_ERROS.XML";
    if (messages >= 0 && !contents.isEmpty()) {
        engine::ValidationLog log([] { return QDateTime(QDate(2015, 3, 31), QTime(9, 0)); });
        for (int i = 0; i < messages; ++i)
            log.Log("ATOS JURÍDICOS", QStringLiteral("ARQ%1.REM").arg(i), "DATA VAZIA", "Corrija", i + 1, false);
        log.save(path);
    } else if (messages < 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    startWindow();
    window_->findChild<QPushButton*>("BtnErros")->click();
    if (caption.isEmpty()) {
        QVERIFY(f_->dialogs.messages.empty());
    } else {
        QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
        QCOMPARE(f_->dialogs.messages[0].caption, caption);
        QVERIFY2(f_->dialogs.messages[0].text.contains(text), qPrintable(f_->dialogs.messages[0].text));
    }
    QCOMPARE(f_->dialogs.previewTitles.size(), qsizetype(previews));
    if (previews) {
        QCOMPARE(f_->dialogs.previewTitles[0], QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
        QCOMPARE(f_->dialogs.previewPages[0], 1);
        QVERIFY(f_->dialogs.lastPdf.startsWith("%PDF"));
    }
}

void MainWindowTest::exitButton()
{
    startWindow();
    auto* sbSair = window_->findChild<QToolButton*>("SbSair");
    QSignalSpy closed(window_.get(), &ui::MainWindow::closed);

    // With a child window open the button only closes it.
    window_->gerarArquivos();
    QCOMPARE(openChildren(), 1);
    sbSair->click();
    QCOMPARE(openChildren(), 0);
    QVERIFY(f_->dialogs.questions.isEmpty());
    QVERIFY(window_->isVisible());

    // Then it asks, No being the answer to stay.
    f_->dialogs.answer = false;
    sbSair->click();
    QCOMPARE(f_->dialogs.questions, QStringList({"Atenção: Deseja sair do Sistema?"}));
    QVERIFY(window_->isVisible());
    QCOMPARE(closed.count(), 0);

    f_->dialogs.answer = true;
    sbSair->click();
    QVERIFY(!window_->isVisible());
    QCOMPARE(closed.count(), 1);
}

void MainWindowTest::gerarArquivosKeepsOneWindow()
{
    startWindow();
    auto* gerar = window_->findChild<QPushButton*>("BtnGerar");
    gerar->click();
    ui::GenerationWindow* first = window_->generationWindow();
    QVERIFY(first);
    QVERIFY(window_->mdiArea()->subWindowList().first()->isMaximized());
    gerar->click();
    QCOMPARE(openChildren(), 1);
    QVERIFY(window_->generationWindow());
}

void MainWindowTest::cancelarAndEscCloseTheIdleWindow()
{
    startWindow();
    window_->gerarArquivos();
    QTest::mouseClick(window_->generationWindow()->cancelButton(), Qt::LeftButton);
    QCOMPARE(openChildren(), 0);
    QVERIFY(window_->isVisible());

    window_->gerarArquivos();
    ui::GenerationWindow* generation = window_->generationWindow();
    generation->findChild<QLineEdit*>("EdPasta")->setFocus();
    QTest::keyClick(generation->findChild<QLineEdit*>("EdPasta"), Qt::Key_Escape);
    QCOMPARE(openChildren(), 0);
    QVERIFY(f_->dialogs.messages.empty());
}

void MainWindowTest::siteEContas()
{
    startWindow();
    auto* site = window_->findChild<QPushButton*>("BtnSite");
    QCOMPARE(site->text(), QStringLiteral(" Site E-Contas"));
    site->click();
    f_->demo.setIniValue("KORVA", "SITE_ECONTAS", "https://econtas.example/login");
    site->click();
    QCOMPARE(f_->opened, QList<QUrl>({QUrl("https://econtas.tce.am.gov.br/"), QUrl("https://econtas.example/login")}));
    QVERIFY(f_->dialogs.messages.empty());

    // A browser that cannot be started: the address is shown so it can be typed.
    f_->browserAnswers = false;
    site->click();
    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QVERIFY(f_->dialogs.messages[0].text.contains("https://econtas.example/login"));
}

void MainWindowTest::relacionarReceitasOpensTheEditorModally()
{
    startWindow();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* editor = qobject_cast<ui::RevenueMappingWindow*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        shown = editor->windowTitle();
        editor->closeButton()->click();
    });
    window_->findChild<QPushButton*>("BtnRec")->click();
    QCOMPARE(shown, QStringLiteral("Configurar Receitas (NUVEO x TCE)"));
    QVERIFY(!window_->findChild<ui::RevenueMappingWindow*>());  // freed when it closed
    QVERIFY(!window_->findChild<QPushButton*>("BtnClassif")->isVisibleTo(window_.get()));
    QVERIFY(!window_->findChild<QPushButton*>("btnDotacao")->isVisibleTo(window_.get()));
}

void MainWindowTest::sideBarIsOffDuringARun()
{
    startWindow();
    window_->gerarArquivos();
    ui::GenerationWindow* generation = window_->generationWindow();
    generation->findChild<QComboBox*>("CbMes")->setCurrentIndex(0);
    generation->findChild<QLineEdit*>("EdPasta")->setText(f_->demo.outFolder());
    QList<bool> duringRun;
    connect(generation, &ui::GenerationWindow::fileRowAdded, this,
            [&] { duringRun << window_->groupBar()->isEnabled(); });
    QTest::mouseClick(generation->generateButton(), Qt::LeftButton);
    QVERIFY(duringRun.size() > 30);
    QVERIFY(!duringRun.contains(true));
    QVERIFY(window_->groupBar()->isEnabled());
    QCOMPARE(f_->dialogs.texts(), QStringList({"Arquivos Gerados com Sucesso!"}));

    // The saved log of a run without problems has nothing to print.
    f_->dialogs.clear();
    window_->findChild<QPushButton*>("BtnErros")->click();
    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f_->dialogs.messages[0].caption, QStringLiteral("Aviso"));
}

void MainWindowTest::closingDuringARunCancelsItAndEnds()
{
    startWindow();
    window_->gerarArquivos();
    ui::GenerationWindow* generation = window_->generationWindow();
    generation->findChild<QComboBox*>("CbMes")->setCurrentIndex(0);
    generation->findChild<QLineEdit*>("EdPasta")->setText(f_->demo.outFolder());
    QSignalSpy closed(window_.get(), &ui::MainWindow::closed);
    int rows = 0;
    connect(generation, &ui::GenerationWindow::fileRowAdded, this, [&] {
        if (++rows == 2)
            window_->close();
    });
    QList<int> closedAtEachBox;
    f_->dialogs.onMessage = [&](const test::RecordedMessage&) { closedAtEachBox << closed.count(); };
    QTest::mouseClick(generation->generateButton(), Qt::LeftButton);

    // The run stopped at the second file and said so with its own boxes; then the program ends.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(rows, 2);
    QVERIFY(!window_->isVisible());
    QVERIFY(f_->dialogs.texts().size() >= 2);
    QCOMPARE(f_->dialogs.texts().first(), QStringLiteral("Progresso Cancelado"));
    QVERIFY(!closedAtEachBox.contains(1));
}

void MainWindowTest::terminationRequestEndsTheProgram_data()
{
    QTest::addColumn<int>("atRow");  // 0: while the program is idle
    QTest::newRow("idle") << 0;
    QTest::newRow("during a run") << 2;
}

// SIGTERM (a shutdown, a service manager) ends the program as closing its window does: a run is
// cancelled and leaves its unfinished file under its incomplete name; nobody is left to answer
// the run's boxes, and none holds the program.
void MainWindowTest::terminationRequestEndsTheProgram()
{
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
        QSKIP("SIGTERM is a POSIX signal: Windows asks a program to end through its console's events, and "
              "raising SIGTERM there ends the test program at once");
    QFETCH(int, atRow);
    startWindow();
    platform::catchTerminationRequests();
    ui::TerminationWatch watch;
    connect(&watch, &ui::TerminationWatch::terminationRequested, window_.get(), &QWidget::close);
    QSignalSpy closed(window_.get(), &ui::MainWindow::closed);
    if (atRow == 0) {
        std::raise(SIGTERM);
        QTRY_COMPARE(closed.count(), 1);
        platform::releaseTerminationRequests();
        return;
    }
    window_->gerarArquivos();
    ui::GenerationWindow* generation = window_->generationWindow();
    generation->findChild<QComboBox*>("CbMes")->setCurrentIndex(0);
    generation->findChild<QLineEdit*>("EdPasta")->setText(f_->demo.outFolder());
    QStringList rows;
    QSignalSpy requested(&watch, &ui::TerminationWatch::terminationRequested);
    connect(generation, &ui::GenerationWindow::fileRowAdded, this, [&](const QString& arquivo) {
        rows << arquivo;
        if (rows.size() != atRow)
            return;
        std::raise(SIGTERM);
        // The watch looks at its own pace; a fast machine would finish the whole run before it did.
        requested.wait(5000);
    });
    QTest::mouseClick(generation->generateButton(), Qt::LeftButton);
    platform::releaseTerminationRequests();

    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(rows.size() >= atRow);
    QVERIFY(QFileInfo::exists(f_->demo.outFolder() + rows.last() + ".incompleto"));
    QVERIFY(!QFileInfo::exists(f_->demo.outFolder() + rows.last()));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
