#include "ui/RevenueModels.h"

#include "ui/RevenueWindowLook.h"

namespace korva::ui {

namespace {

QVariant rowBackground(int row, int role)
{
    if (role == Qt::BackgroundRole)
        return revenueRowColour(row);
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    return {};
}

}  // namespace

CourtRevenueModel::CourtRevenueModel(std::vector<mapping::CourtRevenue> revenues, QObject* parent)
    : QAbstractTableModel(parent), revenues_(std::move(revenues))
{
    refilter();
}

int CourtRevenueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(visible_.size());
}

int CourtRevenueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant CourtRevenueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return mapping::columnValue(revenueAt(index.row()), mapping::CourtRevenueColumn(index.column()));
    return rowBackground(index.row(), role);
}

QVariant CourtRevenueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Receita:
        return QStringLiteral("Receita TCE");
    case Nome:
        return QStringLiteral("Descrição");
    case Nivel:
        return QStringLiteral("Nível");
    default:
        return QStringLiteral("Receita Superior");
    }
}

void CourtRevenueModel::setSearchText(const QString& text)
{
    beginResetModel();
    searchText_ = text;
    refilter();
    endResetModel();
}

void CourtRevenueModel::sortByColumn(int column)
{
    beginResetModel();
    mapping::sortCourtRevenues(revenues_, mapping::CourtRevenueColumn(column));
    refilter();
    endResetModel();
}

const mapping::CourtRevenue& CourtRevenueModel::revenueAt(int row) const
{
    return revenues_.at(std::size_t(visible_.at(std::size_t(row))));
}

void CourtRevenueModel::refilter()
{
    visible_.clear();
    for (int i = 0; i < int(revenues_.size()); ++i) {
        if (mapping::matchesSearch(revenues_[std::size_t(i)], searchText_))
            visible_.push_back(i);
    }
}

RevenueAccountsModel::RevenueAccountsModel(mapping::RevenueAccounts& accounts, QObject* parent)
    : QAbstractTableModel(parent), accounts_(accounts)
{
}

int RevenueAccountsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : accounts_.size();
}

int RevenueAccountsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant RevenueAccountsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const mapping::RevenueAccount& account = accounts_.at(index.row());
        switch (index.column()) {
        case CodTce:
            return account.COD_TCE;
        case Codre:
            return account.CODRE;
        case Nomre:
            return account.nomre;
        default:
            return account.FICHA;
        }
    }
    return rowBackground(index.row(), role);
}

QVariant RevenueAccountsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CodTce:
        return QStringLiteral("Receita TCE");
    case Codre:
        return QStringLiteral("Código Receita");
    case Nomre:
        return QStringLiteral("Descrição da Receita");
    default:
        return QStringLiteral("Ficha");
    }
}

void RevenueAccountsModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void RevenueAccountsModel::refreshRow(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RevenueAccountsModel::sortByColumn(int column)
{
    beginResetModel();
    const mapping::RevenueAccountColumn columns[] = {mapping::RevenueAccountColumn::CodTce,
                                                     mapping::RevenueAccountColumn::Codre,
                                                     mapping::RevenueAccountColumn::Nomre,
                                                     mapping::RevenueAccountColumn::Ficha};
    accounts_.sortBy(columns[column]);
    endResetModel();
}

}  // namespace korva::ui
