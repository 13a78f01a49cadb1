#pragma once
// The suite's revenue accounts with their court code, as the mapping editor lists and edits
// them. Edits stay pending here until a save applies them to RECTAB.

#include <QString>
#include <cstdint>
#include <vector>

namespace korva::db {
class Connection;
}

namespace korva::mapping {

struct RevenueAccount {
    QString COD_TCE;   // court revenue code; the one value that is edited and saved
    QString CODRE;     // the suite's revenue code; key of the save
    int FICHA = 0;     // revenue account
    QString nomre;     // description looked up in RECTAB by CODRE
    QString TEM_LANC;  // "S" when the account has revenue entries
};

enum class RevenueAccountColumn { CodTce, Codre, Nomre, Ficha };

class RevenueAccounts {
public:
    // Rows as given, none pending; load() reads them from the database instead.
    explicit RevenueAccounts(std::vector<RevenueAccount> rows = {});

    // One row per budget revenue account of every entity, codes beginning with "95" left out.
    static QString mainQuery();
    static QString descriptionQuery();

    // Reads the accounts afresh, ordered by code; pending edits are dropped.
    void load(db::Connection& connection);

    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const RevenueAccount& at(int row) const { return rows_.at(std::size_t(row)).account; }

    // Edits the row's court code; the edit is pending until the save.
    void setCourtCode(int row, const QString& code);
    // The Delete key: empties a code that is not blank after trimming; false when it left the row alone.
    bool clearCourtCode(int row);

    bool isPending(int row) const { return rows_.at(std::size_t(row)).editSequence != 0; }
    bool hasPending() const;
    // Pending rows in the order their last edit was made, so of two rows sharing a code the
    // later edit is applied last and stands.
    std::vector<int> pendingRows() const;
    // After a committed save: nothing is pending any more.
    void acceptPending();

    // Title click: ascending by the column; equal values keep their order.
    void sortBy(RevenueAccountColumn column);
    // Position of the row with this code and account, -1 when there is none.
    int find(const QString& CODRE, int FICHA) const;

private:
    struct Entry {
        RevenueAccount account;
        std::uint64_t editSequence = 0;  // 0 while unchanged
    };
    std::vector<Entry> rows_;
    std::uint64_t lastEdit_ = 0;
};

}  // namespace korva::mapping
