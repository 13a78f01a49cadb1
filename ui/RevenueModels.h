#pragma once
// Table models of the revenue windows: the court revenue table with the search filter, and the
// suite's revenue accounts with their court code.

#include "mapping/CourtRevenueTable.h"
#include "mapping/RevenueAccounts.h"

#include <QAbstractTableModel>
#include <vector>

namespace korva::ui {

class CourtRevenueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Receita, Nome, Nivel, RecSuperior };

    explicit CourtRevenueModel(std::vector<mapping::CourtRevenue> revenues, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows only the rows the search text selects.
    void setSearchText(const QString& text);
    // Ascending by the column; the search stays.
    void sortByColumn(int column);
    const mapping::CourtRevenue& revenueAt(int row) const;

private:
    void refilter();

    std::vector<mapping::CourtRevenue> revenues_;
    std::vector<int> visible_;  // positions in revenues_
    QString searchText_;
};

class RevenueAccountsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CodTce, Codre, Nomre, Ficha };

    explicit RevenueAccountsModel(mapping::RevenueAccounts& accounts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The accounts changed as a whole (loaded, sorted, filled automatically or imported).
    void refresh();
    // One row's code changed.
    void refreshRow(int row);
    void sortByColumn(int column);

private:
    mapping::RevenueAccounts& accounts_;
};

}  // namespace korva::ui
