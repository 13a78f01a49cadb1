#include "mapping/RevenueAccounts.h"

#include "core/TextHelpers.h"
#include "database/Connection.h"

#include <QHash>
#include <algorithm>

namespace korva::mapping {

RevenueAccounts::RevenueAccounts(std::vector<RevenueAccount> rows)
{
    for (RevenueAccount& account : rows)
        rows_.push_back({std::move(account), 0});
}

QString RevenueAccounts::mainQuery()
{
    return QStringLiteral(
        "SELECT B.ficha, A.codre, A.cod_tce,\r\n"
        "   CASE WHEN (SELECT COUNT(Z.NLANC) FROM RECEIT Z WHERE Z.FICHA = B.FICHA) > 0 THEN 'S' ELSE 'N' END AS TEM_LANC\r\n"
        "FROM RECTAB A\r\n"
        "INNER JOIN RECDIS B ON B.CODRE = A.CODRE\r\n"
        "WHERE\r\n"
        "B.extra = 'N' \r\n"
        "AND SUBSTRING(A.CODRE FROM 1 FOR 2) NOT IN ('95') \r\n"
        "order by 2");
}

QString RevenueAccounts::descriptionQuery()
{
    return QStringLiteral("select nomre, codre from rectab");
}

void RevenueAccounts::load(db::Connection& connection)
{
    QHash<QString, QString> descriptions;
    const auto names = connection.query(descriptionQuery());
    while (names->next())
        descriptions.insert(names->text(1), names->text(0));

    std::vector<Entry> rows;
    const auto accounts = connection.query(mainQuery());
    while (accounts->next()) {
        RevenueAccount account;
        account.FICHA = accounts->text(0).toInt();
        account.CODRE = accounts->text(1);
        account.COD_TCE = accounts->text(2);
        account.TEM_LANC = accounts->text(3);
        account.nomre = descriptions.value(account.CODRE);
        rows.push_back({std::move(account), 0});
    }
    rows_ = std::move(rows);
    lastEdit_ = 0;
}

void RevenueAccounts::setCourtCode(int row, const QString& code)
{
    Entry& entry = rows_.at(std::size_t(row));
    entry.account.COD_TCE = code;
    entry.editSequence = ++lastEdit_;
}

bool RevenueAccounts::clearCourtCode(int row)
{
    if (isBlank(at(row).COD_TCE))
        return false;
    setCourtCode(row, QString());
    return true;
}

bool RevenueAccounts::hasPending() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const Entry& entry) { return entry.editSequence != 0; });
}

std::vector<int> RevenueAccounts::pendingRows() const
{
    std::vector<int> pending;
    for (int row = 0; row < size(); ++row) {
        if (isPending(row))
            pending.push_back(row);
    }
    std::sort(pending.begin(), pending.end(), [this](int a, int b) {
        return rows_[std::size_t(a)].editSequence < rows_[std::size_t(b)].editSequence;
    });
    return pending;
}

void RevenueAccounts::acceptPending()
{
    for (Entry& entry : rows_)
        entry.editSequence = 0;
}

void RevenueAccounts::sortBy(RevenueAccountColumn column)
{
    std::stable_sort(rows_.begin(), rows_.end(), [column](const Entry& a, const Entry& b) {
        switch (column) {
        case RevenueAccountColumn::CodTce:
            return a.account.COD_TCE < b.account.COD_TCE;
        case RevenueAccountColumn::Codre:
            return a.account.CODRE < b.account.CODRE;
        case RevenueAccountColumn::Nomre:
            return a.account.nomre < b.account.nomre;
        case RevenueAccountColumn::Ficha:
            break;
        }
        return a.account.FICHA < b.account.FICHA;
    });
}

int RevenueAccounts::find(const QString& CODRE, int FICHA) const
{
    for (int row = 0; row < size(); ++row) {
        if (at(row).CODRE == CODRE && at(row).FICHA == FICHA)
            return row;
    }
    return -1;
}

}  // namespace korva::mapping
