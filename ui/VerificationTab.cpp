#include "ui/VerificationTab.h"

#include "ui/LookAndFeel.h"
#include "ui/MessageGrid.h"
#include "ui/VerificationTableModel.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace korva::ui {

VerificationTab::VerificationTab(QWidget* parent)
    : QWidget(parent), model_(new VerificationTableModel(this)), sorted_(new QSortFilterProxyModel(this)),
      summary_(new QLabel(this)), grid_(new QTableView(this)), memo_(new QPlainTextEdit(this))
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(gridTitleBar(QStringLiteral("Verificação dos Arquivos"), QStringLiteral("LabTituloVerificacao"), this));
    layout->addWidget(summary_);
    layout->addWidget(grid_, 1);
    layout->addWidget(memo_);

    // The description can be longer than its column: the clicked row's shows in full below.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        memo_->setPlainText(index.siblingAtColumn(VerificationTableModel::Descricao).data().toString());
    });
}

void VerificationTab::showReport(const verify::VerificationReport& report)
{
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    model_->setFindings(report.findings);
    memo_->clear();
    summary_->setText(QDir::toNativeSeparators(report.pasta) + QStringLiteral(" - ") + report.summary());
    summary_->setStyleSheet(report.exitStatus() == 2 ? QStringLiteral("color: red;") : QString());
}

}  // namespace korva::ui
