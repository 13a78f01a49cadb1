#include "ui/VerificationTab.h"

#include "ui/Dialogs.h"
#include "ui/LookAndFeel.h"
#include "ui/MessageGrid.h"
#include "ui/VerificationTableModel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

enum TotalsColumn { TotalArquivo, TotalRegistros, TotalCampo, TotalSoma, TotalColumnCount };

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

VerificationTab::VerificationTab(QWidget* parent)
    : QWidget(parent), model_(new VerificationTableModel(this)), sorted_(new QSortFilterProxyModel(this)),
      summary_(new QLabel(this)), views_(new QTabWidget(this)), grid_(new QTableView(this)),
      memo_(new QPlainTextEdit(this)), totals_(new QTableWidget(0, TotalColumnCount, this)),
      earlierList_(new QListWidget(this)), addEarlier_(new QPushButton(QStringLiteral("Adicionar..."), this)),
      removeEarlier_(new QPushButton(QStringLiteral("Remover"), this))
{
    setObjectName(QStringLiteral("TabVerificacao"));
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(VerificationTableModel::SortRole);

    summary_->setObjectName(QStringLiteral("LabResumoVerificacao"));
    summary_->setFont(uiFont(9, true));
    summary_->setWordWrap(true);

    grid_->setObjectName(QStringLiteral("GridVerificacao"));
    grid_->setModel(sorted_);
    setUpMessageGrid(grid_, VerificationTableModel::ColumnCount, &VerificationTableModel::width);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder);

    memo_->setObjectName(QStringLiteral("MemoVerificacao"));
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(90);

    totals_->setObjectName(QStringLiteral("GridTotais"));
    totals_->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Registros"), QStringLiteral("Campo"),
                                        QStringLiteral("Soma")});
    totals_->verticalHeader()->setVisible(false);
    totals_->horizontalHeader()->setStretchLastSection(true);
    totals_->setColumnWidth(TotalArquivo, 260);
    totals_->setColumnWidth(TotalCampo, 160);

    auto* findingsPage = new QWidget(views_);
    auto* findingsLayout = new QVBoxLayout(findingsPage);
    findingsLayout->setContentsMargins(0, 0, 0, 0);
    findingsLayout->addWidget(grid_, 1);
    findingsLayout->addWidget(memo_);
    views_->setObjectName(QStringLiteral("PgVerificacao"));
    views_->addTab(findingsPage, QStringLiteral("Ocorrências"));
    views_->addTab(totals_, QStringLiteral("Resumo"));

    earlierList_->setObjectName(QStringLiteral("ListaMesesAnteriores"));
    earlierList_->setMaximumHeight(60);
    addEarlier_->setObjectName(QStringLiteral("BtnAdicionarAnterior"));
    removeEarlier_->setObjectName(QStringLiteral("BtnRemoverAnterior"));
    auto* earlierButtons = new QVBoxLayout;
    earlierButtons->addWidget(addEarlier_);
    earlierButtons->addWidget(removeEarlier_);
    earlierButtons->addStretch(1);
    auto* earlier = new QHBoxLayout;
    auto* earlierLabel = new QLabel(QStringLiteral("Pastas dos meses anteriores:"), this);
    earlierLabel->setFont(uiFont(8, true));
    earlier->addWidget(earlierLabel, 0, Qt::AlignTop);
    earlier->addWidget(earlierList_, 1);
    earlier->addLayout(earlierButtons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(gridTitleBar(QStringLiteral("Verificação dos Arquivos"), QStringLiteral("LabTituloVerificacao"), this));
    layout->addLayout(earlier);
    layout->addWidget(summary_);
    layout->addWidget(views_, 1);

    // The description can be longer than its column: the current row's, reached by the mouse or
    // the keyboard, shows in full below.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            memo_->setPlainText(current.siblingAtColumn(VerificationTableModel::Descricao).data().toString());
    });
    connect(addEarlier_, &QPushButton::clicked, this, &VerificationTab::addEarlierFolder);
    connect(removeEarlier_, &QPushButton::clicked, this, &VerificationTab::removeEarlierFolder);
}

void VerificationTab::showReport(const verify::VerificationReport& report)
{
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    model_->setFindings(report.findings);
    memo_->clear();
    summary_->setText(QDir::toNativeSeparators(report.pasta) + QStringLiteral(" - ") + report.summary());
    summary_->setStyleSheet(report.exitStatus() == 2 ? QStringLiteral("color: red;") : QString());
    showTotals(report.totais);
}

void VerificationTab::showTotals(const std::vector<verify::FileTotals>& totals)
{
    totals_->setRowCount(0);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (const verify::FileTotals& file : totals) {
        QString records = QString::number(file.registros);
        if (file.ilegiveis > 0)
            records += QStringLiteral(" (%1 ilegível(is) fora das somas)").arg(file.ilegiveis);
        // A file without amounts still shows its records.
        const qsizetype rows = std::max<qsizetype>(1, qsizetype(file.valores.size()));
        for (qsizetype i = 0; i < rows; ++i) {
            const int row = totals_->rowCount();
            totals_->insertRow(row);
            totals_->setItem(row, TotalArquivo, cell(file.arquivo));
            totals_->setItem(row, TotalRegistros, cell(records, right));
            if (i < qsizetype(file.valores.size())) {
                const verify::AmountTotal& total = file.valores[size_t(i)];
                totals_->setItem(row, TotalCampo, cell(QStringLiteral("%1 %2").arg(total.campo).arg(total.nome)));
                totals_->setItem(row, TotalSoma, cell(verify::amountText(total.soma), right));
            }
        }
    }
}

void VerificationTab::setEarlierFolders(const QStringList& folders)
{
    earlierList_->clear();
    for (const QString& folder : folders)
        earlierList_->addItem(QDir::toNativeSeparators(folder));
}

QStringList VerificationTab::earlierFolders() const
{
    QStringList folders;
    for (int i = 0; i < earlierList_->count(); ++i)
        folders << QDir::fromNativeSeparators(earlierList_->item(i)->text());
    return folders;
}

void VerificationTab::addEarlierFolder()
{
    const QStringList folders = earlierFolders();
    const QString chosen = dialogs().chooseFolder(this, folders.isEmpty() ? QString() : folders.last());
    if (chosen.isEmpty() || folders.contains(chosen))
        return;
    earlierList_->addItem(QDir::toNativeSeparators(chosen));
    emit earlierFoldersChanged(earlierFolders());
}

void VerificationTab::removeEarlierFolder()
{
    const int row = earlierList_->currentRow();
    if (row < 0)
        return;
    delete earlierList_->takeItem(row);
    emit earlierFoldersChanged(earlierFolders());
}

}  // namespace korva::ui
