#include "ui/FileListView.h"

#include "ui/LookAndFeel.h"
#include "ui/StateImages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

const int kWidths[FileListView::ColumnCount] = {250, 120, 130, 80, 100, 100, 168};
const int kStateRole = Qt::UserRole + 1;

const char* const kBarStyle =
    "QProgressBar { border: 1px solid rgb(120, 120, 120); background: white; color: rgb(0, 125, 125);"
    " text-align: center; font-weight: bold; }"
    "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 black, stop:1 rgb(0, 125, 125)); }";

QWidget* legend(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Legenda"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(6);
    for (int i = 0; i < kStateImageCount; ++i) {
        auto* image = new QLabel(box);
        image->setPixmap(stateImage(i));
        auto* text = new QLabel(stateLegend(i), box);
        text->setObjectName(QStringLiteral("Legenda%1").arg(i));
        layout->addWidget(image);
        layout->addWidget(text);
        layout->addSpacing(12);
    }
    layout->addStretch(1);
    return box;
}

}  // namespace

std::optional<QColor> rowColour(const engine::FileRow& row)
{
    if (row.resultado.endsWith(QLatin1String("COM ERROS!")) || row.stateImage == engine::kNotGeneratedImage)
        return errorRowColour();
    if (row.resultado.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
        return QPalette().color(QPalette::Button);
    return std::nullopt;
}

FileListView::FileListView(QWidget* parent) : QWidget(parent), table_(new QTableWidget(0, ColumnCount, this))
{
    table_->setObjectName(QStringLiteral("lstArqs"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Status"),
                                       QStringLiteral("Tipo de Arquivo"), QStringLiteral("Linhas"),
                                       QStringLiteral("Data"), QStringLiteral("Tamanho"), QStringLiteral("Status")});
    for (int c = 0; c < ColumnCount; ++c)
        table_->setColumnWidth(c, kWidths[c]);
    // Where the system lacks Tahoma the group names may need a little more room.
    const int widestGroup = table_->fontMetrics().horizontalAdvance(QStringLiteral("EXECUÇÃO ORÇAMENTÁRIA")) + 12;
    table_->setColumnWidth(TipoArquivo, qMax(kWidths[TipoArquivo], widestGroup));
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setShowGrid(true);
    table_->setSortingEnabled(false);
    table_->setIconSize(QSize(16, 16));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(table_, 1);
    layout->addWidget(legend(this));

    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QString name = text(row, Arquivo).trimmed();
        if (!name.isEmpty())
            emit fileActivated(name);
    });
}

void FileListView::clear()
{
    table_->setRowCount(0);
    bar_ = nullptr;
}

void FileListView::addRow(const engine::FileRow& row)
{
    const int r = table_->rowCount();
    table_->insertRow(r);
    auto* name = new QTableWidgetItem(stateIcon(row.stateImage), row.arquivo);
    name->setData(kStateRole, row.stateImage);
    table_->setItem(r, Arquivo, name);
    auto* status = new QTableWidgetItem(row.status);
    status->setTextAlignment(Qt::AlignCenter);
    table_->setItem(r, Status, status);
    table_->setItem(r, TipoArquivo, new QTableWidgetItem(row.tipoArquivo));

    bar_ = new QProgressBar;
    bar_->setStyleSheet(QString::fromLatin1(kBarStyle));
    bar_->setFont(uiFont(7, true));
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setFixedHeight(16);
    table_->setCellWidget(r, TipoArquivo, bar_);
    bar_->setVisible(false);
    table_->scrollToBottom();
    table_->setFocus();
}

void FileListView::setProgress(int done, int total)
{
    if (!bar_)
        return;
    bar_->setMaximum(qMax(1, total));
    bar_->setValue(qBound(0, done, bar_->maximum()));
    bar_->setVisible(true);
}

void FileListView::closeRow(const engine::FileRow& row)
{
    const int r = table_->rowCount() - 1;
    if (r < 0)
        return;
    // The bar is deleted later; hidden now, it no longer covers the group's name.
    if (bar_)
        bar_->hide();
    table_->removeCellWidget(r, TipoArquivo);
    bar_ = nullptr;
    table_->setItem(r, Linhas, new QTableWidgetItem(row.linhas));
    table_->setItem(r, Data, new QTableWidgetItem(row.data));
    table_->setItem(r, Tamanho, new QTableWidgetItem(row.tamanho));
    table_->setItem(r, Resultado, new QTableWidgetItem(row.resultado));
    table_->item(r, Status)->setText(row.status);
    QTableWidgetItem* name = table_->item(r, Arquivo);
    name->setIcon(stateIcon(row.stateImage));
    name->setData(kStateRole, row.stateImage);
    if (const std::optional<QColor> colour = rowColour(row)) {
        for (int c = 0; c < ColumnCount; ++c)
            table_->item(r, c)->setBackground(*colour);
    }
}

int FileListView::rowCount() const { return table_->rowCount(); }

QString FileListView::text(int row, Column column) const
{
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text() : QString();
}

int FileListView::stateImage(int row) const
{
    const QTableWidgetItem* item = table_->item(row, Arquivo);
    return item ? item->data(kStateRole).toInt() : -1;
}

QColor FileListView::background(int row) const
{
    const QTableWidgetItem* item = table_->item(row, Arquivo);
    return item && item->background().style() != Qt::NoBrush ? item->background().color() : QColor();
}

bool FileListView::progressVisible(int row) const
{
    const QWidget* widget = table_->cellWidget(row, TipoArquivo);
    return widget && !widget->isHidden();
}

}  // namespace korva::ui
