#include "ui/LogTableModel.h"

#include "ui/LookAndFeel.h"
#include "ui/StateImages.h"

namespace korva::ui {

namespace {

const QString kErro = QStringLiteral("ERRO");
const QString kAdvertencia = QStringLiteral("ADVERTENCIA");

QString cellText(const engine::LogMessage& m, int column)
{
    switch (column) {
    case LogTableModel::Status: return m.status;
    case LogTableModel::Arquivo: return m.arquivo;
    case LogTableModel::Descricao: return m.descricao;
    case LogTableModel::Resolver: return m.resolver;
    case LogTableModel::Registro: return QString::number(m.registro);
    case LogTableModel::TipoArquivo: return m.tipoArquivo;
    case LogTableModel::Data: return m.data.toString(QStringLiteral("dd/MM/yyyy"));
    case LogTableModel::Hora: return m.hora.toString(QStringLiteral("hh:mm:ss"));
    }
    return {};
}

QVariant sortValue(const engine::LogMessage& m, int column)
{
    switch (column) {
    case LogTableModel::Registro: return m.registro;
    case LogTableModel::Data: return m.data;
    case LogTableModel::Hora: return m.hora;
    default: return cellText(m, column);
    }
}

}  // namespace

LogTableModel::LogTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void LogTableModel::setMessages(std::vector<engine::LogMessage> messages)
{
    beginResetModel();
    messages_ = std::move(messages);
    endResetModel();
}

QString LogTableModel::title(int column)
{
    switch (column) {
    case Status: return QStringLiteral("MSG");
    case Arquivo: return QStringLiteral("Arquivo REM");
    case Descricao: return QStringLiteral("Descrição do Erro / Advertência");
    case Resolver: return QStringLiteral("Como Resolver");
    case Registro: return QStringLiteral("N.º da Linha");
    case TipoArquivo: return QStringLiteral("Tipo de Arquivo");
    case Data: return QStringLiteral("Data de Geração");
    case Hora: return QStringLiteral("Hora");
    }
    return {};
}

int LogTableModel::width(int column)
{
    static const int widths[ColumnCount] = {34, 241, 700, 500, 73, 142, 0, 64};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

int LogTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(messages_.size()); }

int LogTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const engine::LogMessage& m = messages_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The status is shown by its image only.
        return column == Status ? QVariant() : QVariant(cellText(m, column).trimmed());
    case Qt::DecorationRole:
        if (column == Status)
            return stateImage(m.status.trimmed() == kErro ? 0 : 4);
        return {};
    case Qt::ToolTipRole:
        return column == Status ? QVariant(m.status.trimmed()) : QVariant();
    case SortRole:
        return sortValue(m, column);
    case FullTextRole:
        return cellText(m, column);
    default:
        return {};
    }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return title(section);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::FontRole: return section == Status ? QVariant(uiFont(8, true)) : QVariant();
    default: return {};
    }
}

LogFilterModel::LogFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(LogTableModel::SortRole);
    setDynamicSortFilter(false);
}

void LogFilterModel::titleClicked(int column)
{
    if (column == orderColumn_) {
        order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        orderColumn_ = column;
        order_ = Qt::AscendingOrder;
    }
    sort(orderColumn_, order_);
}

void LogFilterModel::resetOrder()
{
    orderColumn_ = -1;
    order_ = Qt::AscendingOrder;
    sort(-1);
}

void LogFilterModel::setStatusFilter(StatusFilter filter)
{
    status_ = filter;
    invalidateFilter();
}

void LogFilterModel::setFileFilter(const QString& arquivo)
{
    file_ = arquivo.trimmed() == QLatin1String("TODOS") ? QString() : arquivo.trimmed();
    invalidateFilter();
}

std::vector<engine::LogMessage> LogFilterModel::visibleMessages() const
{
    const auto* log = qobject_cast<const LogTableModel*>(sourceModel());
    std::vector<engine::LogMessage> result;
    if (!log)
        return result;
    for (int row = 0; row < rowCount(); ++row)
        result.push_back(log->messages()[std::size_t(mapToSource(index(row, 0)).row())]);
    return result;
}

bool LogFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const auto* log = qobject_cast<const LogTableModel*>(sourceModel());
    if (!log)
        return true;
    const engine::LogMessage& m = log->messages()[std::size_t(sourceRow)];
    const QString status = m.status.trimmed();
    if (status_ == StatusFilter::Erros && status != kErro)
        return false;
    if (status_ == StatusFilter::Advertencias && status != kAdvertencia)
        return false;
    return file_.isEmpty() || m.arquivo.trimmed() == file_;
}

bool LogFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

}  // namespace korva::ui
