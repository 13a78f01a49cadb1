#include "ui/VerificationTab.h"

#include "ui/LookAndFeel.h"
#include "ui/VerificationTableModel.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

QLabel* titleBar(QWidget* parent)
{
    auto* title = new QLabel(QStringLiteral("Verificação dos Arquivos"), parent);
    title->setObjectName(QStringLiteral("LabTituloVerificacao"));
    title->setFont(uiFont(10, true));
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, tealColour());
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setContentsMargins(8, 4, 8, 4);
    return title;
}

}  // namespace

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
    grid_->setFont(fixedFont(8));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setFont(uiFont(8));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    for (int c = 0; c < VerificationTableModel::ColumnCount; ++c) {
        if (const int width = VerificationTableModel::width(c))
            grid_->setColumnWidth(c, width);
    }

    memo_->setObjectName(QStringLiteral("MemoVerificacao"));
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(titleBar(this));
    layout->addWidget(summary_);
    layout->addWidget(grid_, 1);
    layout->addWidget(memo_);

    // The description can be longer than its column: the clicked row's shows in full below.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        memo_->setPlainText(index.siblingAtColumn(VerificationTableModel::Descricao).data().toString());
    });
}

void VerificationTab::showReport(const engine::VerificationReport& report)
{
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    model_->setFindings(report.findings);
    memo_->clear();
    summary_->setText(QDir::toNativeSeparators(report.pasta) + QStringLiteral(" - ") + report.summary());
    summary_->setStyleSheet(report.exitStatus() == 2 ? QStringLiteral("color: red;") : QString());
}

}  // namespace korva::ui
