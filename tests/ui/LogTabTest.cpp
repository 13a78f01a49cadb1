// The log tab: title clicks sort ascending, then reverse, then another column ascending; the two
// drop-downs filter the grid; the memo shows the clicked cell; "Imprimir" prints what is shown.

#include "RecordingDialogs.h"

#include "ui/LogTab.h"
#include "ui/StateImages.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

using namespace korva;

namespace {

engine::LogMessage message(const QString& status, const QString& arquivo, int registro, const QString& descricao)
{
    return {status, QStringLiteral("ATOS JURÍDICOS"), arquivo, registro, descricao,
            QStringLiteral("Corrija no módulo: ") + descricao, QDate(2015, 3, 31), QTime(10, 30, registro)};
}

}  // namespace

class LogTabTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsAndImages();
    void titleClicksSortAscendingThenReverse();
    void gridStaysWhereTheUserScrolledIt();
    void columnsFitTheirTitlesAndTheScreen();
    void dropDownsFilterTheGrid();
    void memoShowsTheChosenCell();
    void imprimirPrintsWhatTheGridShows();

private:
    QList<int> registros() const;
    void clickTitle(int column);

    std::unique_ptr<test::RecordingDialogs> dialogs_;
    std::unique_ptr<ui::LogTab> tab_;
};

void LogTabTest::init()
{
    dialogs_ = std::make_unique<test::RecordingDialogs>();
    tab_ = std::make_unique<ui::LogTab>();
    tab_->resize(1200, 600);
    tab_->setMessages({message("ERRO", "LICITACAO.REM", 9, "DATA VAZIA"),
                       message("ADVERTENCIA", "COTACAO.REM", 2, "VALOR ZERADO"),
                       message("ERRO", "COTACAO.REM", 10, "FORNECEDOR SEM CNPJ"),
                       message("ERRO", "CONTRATO.REM", 1, "OBJETIVO DO CONTRATO NÃO PODE SER VAZIO")});
    for (const char* file : {"LICITACAO.REM", "COTACAO.REM", "CONTRATO.REM"})
        tab_->addFileName(file);
    tab_->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab_.get()));
}

void LogTabTest::cleanup()
{
    tab_.reset();
    dialogs_.reset();
}

QList<int> LogTabTest::registros() const
{
    QList<int> result;
    for (const engine::LogMessage& m : tab_->visibleMessages())
        result << m.registro;
    return result;
}

void LogTabTest::clickTitle(int column)
{
    QHeaderView* header = tab_->grid()->horizontalHeader();
    tab_->grid()->scrollTo(tab_->grid()->model()->index(0, column));
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void LogTabTest::columnsAndImages()
{
    const QStringList titles{"MSG", "Arquivo REM", "Descrição do Erro / Advertência", "Como Resolver", "N.º da Linha",
                             "Tipo de Arquivo", "Data de Geração", "Hora"};
    const QAbstractItemModel* model = tab_->grid()->model();
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
    QCOMPARE(tab_->fileFilter()->itemText(0), QStringLiteral("TODOS"));
    QCOMPARE(tab_->fileFilter()->count(), 4);
    QCOMPARE(tab_->statusFilter()->currentText(), QStringLiteral("Erros e Advertências"));

    // The status column shows the error image or the warning image, no text.
    const QImage erro = ui::stateImage(0).toImage();
    const QImage advertencia = ui::stateImage(4).toImage();
    QCOMPARE(model->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), erro);
    QCOMPARE(model->index(1, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), advertencia);
    QVERIFY(model->index(0, 0).data(Qt::DisplayRole).toString().isEmpty());
}

void LogTabTest::titleClicksSortAscendingThenReverse()
{
    QCOMPARE(registros(), QList<int>({9, 2, 10, 1}));
    // Line numbers sort as numbers: 9 before 10.
    clickTitle(ui::LogTableModel::Registro);
    QCOMPARE(registros(), QList<int>({1, 2, 9, 10}));
    clickTitle(ui::LogTableModel::Registro);
    QCOMPARE(registros(), QList<int>({10, 9, 2, 1}));
    clickTitle(ui::LogTableModel::Registro);
    QCOMPARE(registros(), QList<int>({1, 2, 9, 10}));
    // Another title: ascending by that column, the current row back at the top.
    clickTitle(ui::LogTableModel::Arquivo);
    QStringList files;
    for (const engine::LogMessage& m : tab_->visibleMessages())
        files << m.arquivo;
    QCOMPARE(files, QStringList({"CONTRATO.REM", "COTACAO.REM", "COTACAO.REM", "LICITACAO.REM"}));
    QCOMPARE(tab_->grid()->currentIndex().row(), 0);

    tab_->resetOrder();
    QCOMPARE(registros(), QList<int>({9, 2, 10, 1}));
}

void LogTabTest::gridStaysWhereTheUserScrolledIt()
{
    // A narrow window: the grid scrolls sideways. Scrolled to its right end first.
    tab_->resize(400, 500);
    QTest::qWait(0);
    ui::MessageGridView* grid = tab_->grid();
    QHeaderView* header = grid->horizontalHeader();
    QScrollBar* sideways = grid->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    const int scrolled = sideways->value();
    QVERIFY(scrolled > 0);

    // Two clicks on the same spot of "N.º da Linha": ascending, then descending, nothing moves.
    const QPoint registro(header->sectionViewportPosition(ui::LogTableModel::Registro) +
                              header->sectionSize(ui::LogTableModel::Registro) / 2,
                          header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, registro);
    QCOMPARE(registros(), QList<int>({1, 2, 9, 10}));
    QCOMPARE(sideways->value(), scrolled);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, registro);
    QCOMPARE(registros(), QList<int>({10, 9, 2, 1}));
    QCOMPARE(sideways->value(), scrolled);

    // Back at the left end, "Como Resolver" is cut at the right edge: a click in it chooses the
    // row where it is.
    sideways->setValue(0);
    const QRect resolver = grid->visualRect(grid->model()->index(2, ui::LogTableModel::Resolver));
    QVERIFY(resolver.left() < grid->viewport()->width() && resolver.right() >= grid->viewport()->width());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      QPoint((resolver.left() + grid->viewport()->width()) / 2, resolver.center().y()));
    QCOMPARE(grid->currentIndex().row(), 2);
    // The view brings a clicked cell into sight once a double click can no longer follow.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    QCOMPARE(sideways->value(), 0);
    QCOMPARE(tab_->memo()->toPlainText(), QStringLiteral("Corrija no módulo: VALOR ZERADO"));
}

void LogTabTest::columnsFitTheirTitlesAndTheScreen()
{
    ui::MessageGridView* grid = tab_->grid();
    const auto totalWidth = [grid] {
        int total = 0;
        for (int c = 0; c < ui::LogTableModel::ColumnCount; ++c)
            total += grid->columnWidth(c);
        return total;
    };
    // With room enough the long texts keep their widths.
    tab_->resize(2400, 600);
    QTest::qWait(0);
    QCOMPARE(grid->columnWidth(ui::LogTableModel::Descricao), 700);
    QCOMPARE(grid->columnWidth(ui::LogTableModel::Resolver), 500);

    // The space a maximised window leaves on a screen 1366 pixels wide: every column in sight,
    // none narrower than its title.
    tab_->resize(1366 - 172 - 16, 600);
    QTest::qWait(0);
    QVERIFY2(totalWidth() <= grid->viewport()->width(), qPrintable(QString::number(totalWidth())));
    for (int c = 0; c < ui::LogTableModel::ColumnCount; ++c)
        QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c), qPrintable(QString::number(c)));

    // A cut text shows whole in the cell's tooltip.
    const QModelIndex cut = grid->model()->index(3, ui::LogTableModel::Resolver);
    const QString whole = QStringLiteral("Corrija no módulo: OBJETIVO DO CONTRATO NÃO PODE SER VAZIO");
    QVERIFY(grid->fontMetrics().horizontalAdvance(whole) > grid->columnWidth(ui::LogTableModel::Resolver));
    const QPoint at = grid->visualRect(cut).center();
    QHelpEvent hover(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(), whole);
}

void LogTabTest::dropDownsFilterTheGrid()
{
    struct Case {
        int status;  // 0 "Erros", 1 "Advertências", 2 "Erros e Advertências", 3 empty
        const char* file;
        QList<int> registros;
    };
    const Case cases[] = {
        {0, "TODOS", {9, 10, 1}},
        {1, "TODOS", {2}},
        {2, "TODOS", {9, 2, 10, 1}},
        {3, "TODOS", {9, 2, 10, 1}},
        {2, "COTACAO.REM", {2, 10}},
        {0, "COTACAO.REM", {10}},
        {1, "CONTRATO.REM", {}},
    };
    for (const Case& c : cases) {
        tab_->statusFilter()->setCurrentIndex(c.status);
        tab_->fileFilter()->setCurrentText(QString::fromLatin1(c.file));
        QVERIFY2(registros() == c.registros, qPrintable(QStringLiteral("%1 %2").arg(c.status).arg(c.file)));
    }
}

void LogTabTest::memoShowsTheChosenCell()
{
    QTableView* grid = tab_->grid();
    const QModelIndex cell = grid->model()->index(3, ui::LogTableModel::Descricao);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(tab_->memo()->toPlainText(), QStringLiteral("OBJETIVO DO CONTRATO NÃO PODE SER VAZIO"));

    // Moving with the keyboard shows the new cell once the key is released.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(tab_->memo()->toPlainText(), QStringLiteral("Corrija no módulo: OBJETIVO DO CONTRATO NÃO PODE SER VAZIO"));
}

void LogTabTest::imprimirPrintsWhatTheGridShows()
{
    QSignalSpy printed(tab_.get(), &ui::LogTab::printRequested);
    tab_->statusFilter()->setCurrentIndex(1);
    tab_->fileFilter()->setCurrentText(QStringLiteral("CONTRATO.REM"));
    QTest::mouseClick(tab_->printButton(), Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList({"Não há registros para Imprimir!!!"}));
    QCOMPARE(printed.count(), 0);

    tab_->statusFilter()->setCurrentIndex(2);
    tab_->fileFilter()->setCurrentIndex(0);
    clickTitle(ui::LogTableModel::Registro);
    QTest::mouseClick(tab_->printButton(), Qt::LeftButton);
    QCOMPARE(printed.count(), 1);
    const auto messages = printed.at(0).at(0).value<std::vector<engine::LogMessage>>();
    QCOMPARE(messages.size(), std::size_t(4));
    QCOMPARE(messages.front().registro, 1);
    QCOMPARE(messages.back().registro, 10);
}

QTEST_MAIN(LogTabTest)
#include "LogTabTest.moc"
