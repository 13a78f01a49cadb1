// The revenue mapping editor and its search windows against the demo installation.

#include "DesktopFixture.h"
#include "TempDatabase.h"

#include "engine/DataPacket.h"
#include "ui/RevenueMappingWindow.h"
#include "ui/RevenueModels.h"
#include "ui/RevenueSearchWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace korva;

class RevenueWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsTheAccountsWithHiddenExchangeButtons();
    void searchWindowsWriteIntoTheCurrentRow();
    void searchFilter_data();
    void searchFilter();
    void deleteAndAutomaticMapping();
    void confirmarSavesAndFecharDrops();
    void refusedSaveLeavesTheDatabaseAlone();
    void anotherUsersChangeKeepsTheEditsAndTheProgram();
    void exchangeFileRoundTrip();
    void titleClickSorts();

private:
    void openEditor();
    int rowOf(const QString& codre) const;
    void selectRow(int row);
    QString storedCode(const QString& codre);

    std::unique_ptr<test::DesktopFixture> f_;
    std::unique_ptr<ui::RevenueMappingWindow> editor_;
};

void RevenueWindowsTest::init() { f_ = std::make_unique<test::DesktopFixture>(); }

void RevenueWindowsTest::cleanup()
{
    editor_.reset();
    f_.reset();
}

void RevenueWindowsTest::openEditor()
{
    editor_ = std::make_unique<ui::RevenueMappingWindow>(f_->context);
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
}

int RevenueWindowsTest::rowOf(const QString& codre) const
{
    for (int row = 0; row < editor_->accounts().size(); ++row) {
        if (editor_->accounts().at(row).CODRE == codre)
            return row;
    }
    return -1;
}

void RevenueWindowsTest::selectRow(int row)
{
    editor_->grid()->setCurrentIndex(editor_->grid()->model()->index(row, 0));
}

QString RevenueWindowsTest::storedCode(const QString& codre)
{
    const auto rows = f_->session.connection().query(
        QStringLiteral("SELECT COALESCE(COD_TCE, '<null>') FROM RECTAB WHERE CODRE = '%1'").arg(codre));
    return rows->next() ? rows->text(0) : QString();
}

void RevenueWindowsTest::listsTheAccountsWithHiddenExchangeButtons()
{
    openEditor();
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Configurar Receitas (NUVEO x TCE)"));
    QCOMPARE(editor_->grid()->model()->rowCount(), 15);
    const QStringList titles = {"Receita TCE", "Código Receita", "Descrição da Receita", "Ficha"};
    for (int column = 0; column < titles.size(); ++column)
        QCOMPARE(editor_->grid()->model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
    const QModelIndex first = editor_->grid()->model()->index(0, 2);
    QCOMPARE(first.data().toString(), QStringLiteral("Imposto s/ a Propriedade Predial e Territorial Urbana"));
    QCOMPARE(editor_->grid()->currentIndex().row(), 0);
    QVERIFY(editor_->automaticButton()->isVisible());
    QVERIFY(!editor_->importButton()->isVisible());
    QVERIFY(!editor_->exportButton()->isVisible());
    QVERIFY(f_->dialogs.messages.empty());
}

void RevenueWindowsTest::searchWindowsWriteIntoTheCurrentRow()
{
    openEditor();
    const int iptu = rowOf("1.1.1.2.02.00");
    const int iss = rowOf("1.1.1.3.05.00");
    selectRow(iptu);
    QTest::keyClick(editor_->grid(), Qt::Key_F3);
    auto* first = editor_->findChild<ui::RevenueSearchWindow*>();
    QVERIFY(first);
    QPointer<ui::RevenueSearchWindow> firstWindow(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Pesquisa da Receita do TCE"));
    QCOMPARE(first->searchBox()->text(), QStringLiteral("11120"));
    QCOMPARE(first->grid()->model()->rowCount(), 6);

    // A second window beside the first, on another row of the editor.
    selectRow(iss);
    ui::RevenueSearchWindow* second = editor_->openSearch();
    QVERIFY(second && second != first);
    QCOMPARE(second->searchBox()->text(), QStringLiteral("11130"));

    // Choosing writes the digits into whatever row is current in the editor.
    selectRow(iptu);
    first->grid()->setCurrentIndex(first->grid()->model()->index(2, 0));
    const QString chosen = first->model()->revenueAt(2).RECEITA;
    QTest::keyClick(first->grid(), Qt::Key_Return);
    QCOMPARE(editor_->accounts().at(iptu).COD_TCE, chosen);
    QVERIFY(firstWindow);  // stays open

    selectRow(iss);
    second->searchBox()->setText(QStringLiteral("1113000000"));
    QVERIFY(QTest::qWaitForWindowExposed(second));
    const QRect cell = second->grid()->visualRect(second->grid()->model()->index(0, 1));
    QTest::mouseClick(second->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(second->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(editor_->accounts().at(iss).COD_TCE, QStringLiteral("1113000000"));
    QVERIFY(editor_->accounts().isPending(iptu) && editor_->accounts().isPending(iss));

    QTest::keyClick(editor_->grid(), Qt::Key_Escape);
    QVERIFY(editor_->isVisible());
    QTest::keyClick(first->searchBox(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!firstWindow);
    QTest::keyClick(second->grid(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor_->findChild<ui::RevenueSearchWindow*>());
    QCOMPARE(storedCode("1.1.1.2.02.00"), QStringLiteral("1112020000"));  // nothing saved yet
}

void RevenueWindowsTest::searchFilter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("rows");
    QTest::newRow("blanks show all") << "   " << 46;
    QTest::newRow("code") << "17210102" << 1;
    QTest::newRow("description") << "IMPOSTOS" << 3;
    QTest::newRow("as a clerk types it") << "Renda" << 2;
    QTest::newRow("without accents") << "patrimonio e a renda" << 1;
    QTest::newRow("apostrophe") << "d'Água" << 0;
    QTest::newRow("wildcard") << "Cota%ICMS" << 2;
}

void RevenueWindowsTest::searchFilter()
{
    QFETCH(QString, search);
    QFETCH(int, rows);
    openEditor();
    ui::RevenueSearchWindow* window = editor_->openSearch();
    QVERIFY(window);
    window->searchBox()->setText(search);
    QCOMPARE(window->grid()->model()->rowCount(), rows);
}

void RevenueWindowsTest::deleteAndAutomaticMapping()
{
    openEditor();
    const int fpm = rowOf("1.7.2.1.01.02");
    selectRow(fpm);
    QTest::keyClick(editor_->grid(), Qt::Key_Delete);
    QCOMPARE(editor_->accounts().at(fpm).COD_TCE, QString());

    editor_->automaticButton()->click();
    QCOMPARE(editor_->accounts().at(rowOf("1.7.2.1.01.02")).COD_TCE, QStringLiteral("1721010200"));
    QCOMPARE(f_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f_->dialogs.messages[0].text, QStringLiteral("Todas as Contas foram Parametrizadas com Sucesso!"));
    QCOMPARE(f_->dialogs.messages[0].icon, ui::MessageIcon::None);
}

void RevenueWindowsTest::confirmarSavesAndFecharDrops()
{
    openEditor();
    selectRow(rowOf("1.1.2.1.25.00"));
    QTest::keyClick(editor_->grid(), Qt::Key_Delete);
    editor_->confirmButton()->click();
    QCOMPARE(f_->dialogs.texts(), QStringList{"Salvo com sucesso!"});
    QCOMPARE(storedCode("1.1.2.1.25.00"), QStringLiteral("<null>"));

    // A new editor fills the code again, and "Fechar" drops it unsaved.
    editor_.reset();
    openEditor();
    editor_->automaticButton()->click();
    QCOMPARE(editor_->accounts().at(rowOf("1.1.2.1.25.00")).COD_TCE, QStringLiteral("1121250000"));
    editor_->closeButton()->click();
    QCOMPARE(storedCode("1.1.2.1.25.00"), QStringLiteral("<null>"));
}

void RevenueWindowsTest::refusedSaveLeavesTheDatabaseAlone()
{
    f_->execute("ALTER TABLE RECTAB ADD CONSTRAINT CHK_RECTAB_COD_TCE CHECK (COD_TCE IS NULL OR COD_TCE <> '000')");
    openEditor();
    selectRow(rowOf("1.1.1.2.02.00"));
    editor_->chooseCourtCode(QStringLiteral("0.0.0"));
    selectRow(rowOf("1.1.1.3.05.00"));
    QTest::keyClick(editor_->grid(), Qt::Key_Delete);
    editor_->confirmButton()->click();

    QCOMPARE(f_->dialogs.messages.size(), std::size_t(2));
    QVERIFY(f_->dialogs.messages[0].text.startsWith("Ocorreram Problemas...\r"));
    QVERIFY(f_->dialogs.messages[0].text.contains("CHK_RECTAB_COD_TCE"));
    QCOMPARE(f_->dialogs.messages[1].caption, QStringLiteral("Erro"));
    QCOMPARE(f_->dialogs.messages[1].text, QStringLiteral("Erro ao Gravar o Registro!"));
    QCOMPARE(storedCode("1.1.1.2.02.00"), QStringLiteral("1112020000"));
    QCOMPARE(storedCode("1.1.1.3.05.00"), QStringLiteral("1113050000"));
}

// Another user changed a revenue and has not committed: "Confirmar" gives up after a moment and
// says why; the editor stays open with every edit (a deadlock would have closed it and ended
// the program).
void RevenueWindowsTest::anotherUsersChangeKeepsTheEditsAndTheProgram()
{
    openEditor();
    selectRow(rowOf("1.1.1.2.02.00"));
    editor_->chooseCourtCode(QStringLiteral("1112029900"));
    selectRow(rowOf("1.1.1.3.05.00"));
    QTest::keyClick(editor_->grid(), Qt::Key_Delete);
    const auto otherUser = db::Connection::open(test::connectionSettings(f_->demo.databasePath()));
    const auto holding = otherUser->startTransaction();
    holding->execute(QStringLiteral("UPDATE RECTAB SET NOMRE = NOMRE WHERE CODRE = '1.1.1.3.05.00'"));
    editor_->confirmButton()->click();
    holding->rollback();

    QCOMPARE(f_->dialogs.texts(),
             QStringList({"Receita 1.1.1.3.05.00 (ficha " + QString::number(editor_->accounts().at(rowOf("1.1.1.3.05.00")).FICHA)
                              + "): outro usuário está alterando a mesma receita; tente de novo.",
                          "Erro ao Gravar o Registro!"}));
    QVERIFY(editor_->isVisible());
    QCOMPARE(editor_->accounts().pendingRows().size(), std::size_t(2));
    QCOMPARE(storedCode("1.1.1.2.02.00"), QStringLiteral("1112020000"));
    QCOMPARE(storedCode("1.1.1.3.05.00"), QStringLiteral("1113050000"));
}

void RevenueWindowsTest::exchangeFileRoundTrip()
{
    openEditor();
    const QString file = f_->demo.programDir() + "relacionamento.xml";
    editor_->exportTo(file);
    QCOMPARE(f_->dialogs.texts(), QStringList{"Arquivo: \"" + file + "\" foi Salvo com Sucesso!"});
    QCOMPARE(engine::readDataPacket(file).rows.size(), std::size_t(15));

    f_->execute("UPDATE RECTAB SET COD_TCE = NULL");
    editor_.reset();
    f_->dialogs.clear();
    openEditor();
    editor_->importFrom(file);
    QCOMPARE(f_->dialogs.texts(), QStringList{"Operação Concluída com Sucesso!"});
    QCOMPARE(editor_->accounts().at(rowOf("1.7.2.2.01.01")).COD_TCE, QStringLiteral("1722010100"));
    QCOMPARE(storedCode("1.7.2.2.01.01"), QStringLiteral("<null>"));
}

void RevenueWindowsTest::titleClickSorts()
{
    openEditor();
    QHeaderView* header = editor_->grid()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    QCOMPARE(editor_->accounts().at(0).FICHA, 101);
    QCOMPARE(editor_->accounts().at(editor_->accounts().size() - 1).FICHA, 302);
    QCOMPARE(editor_->grid()->currentIndex().row(), 0);
}

QTEST_MAIN(RevenueWindowsTest)
#include "RevenueWindowsTest.moc"
