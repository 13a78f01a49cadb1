#include "ui/FileChoiceTab.h"

#include "ui/LookAndFeel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace korva::ui {

namespace {
constexpr int kColumns = 4;
}

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CheckListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    fitColumns();
}

void CheckListBox::fitColumns()
{
    const int rowHeight = fontMetrics().height() + 6;
    setGridSize(QSize(qMax(60, viewport()->width() / kColumns), rowHeight));
    // Entries fill a column top to bottom, then the next: the box is as tall as a quarter of them,
    // so that they spread over the four columns. The view keeps room for a sideways scroll bar.
    const int rows = qMax(1, (count() + kColumns - 1) / kColumns);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setFixedHeight(rows * rowHeight + scrollBar + 2 * frameWidth() + 2);
}

FileChoiceTab::FileChoiceTab(QWidget* parent)
    : QWidget(parent), selection_(engine::FileSelection::initial()), list_(new CheckListBox(this)),
      markAll_(new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), this))
{
    list_->setObjectName(QStringLiteral("CheckREM"));
    markAll_->setObjectName(QStringLiteral("CheckBoxREM"));
    markAll_->setChecked(true);
    auto* hint = new QLabel(
        QStringLiteral("  Mesmo marcando todos os Arquivos o sistema só irá gerar os que forem referentes ao Tipo escolhido."),
        this);
    hint->setObjectName(QStringLiteral("LabDica"));
    hint->setFont(uiFont(8, true));
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(markAll_);
    layout->addWidget(hint);
    layout->addStretch(1);

    connect(markAll_, &QCheckBox::toggled, this, &FileChoiceTab::applyMarkAll);
    connect(list_, &QListWidget::itemChanged, this, &FileChoiceTab::entryChanged);
    refresh();
}

void FileChoiceTab::rebuild(bool ckOrcam, bool ckContab, bool ckExecucao, bool ckJurid)
{
    selection_.rebuild(ckOrcam, ckContab, ckExecucao, ckJurid, markAll_->isChecked());
    refresh();
}

void FileChoiceTab::applyMarkAll()
{
    selection_.markAll(markAll_->isChecked());
    refresh();
}

void FileChoiceTab::refresh()
{
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const engine::CheckEntry& entry : selection_.entries()) {
        auto* item = new QListWidgetItem(entry.text, list_);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (entry.enabled)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    list_->fitColumns();
}

void FileChoiceTab::entryChanged(QListWidgetItem* item)
{
    auto& entries = selection_.entries();
    const int row = list_->row(item);
    if (row < 0 || std::size_t(row) >= entries.size())
        return;
    entries[std::size_t(row)].checked = entries[std::size_t(row)].enabled && item->checkState() == Qt::Checked;
}

}  // namespace korva::ui
