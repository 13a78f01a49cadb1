#pragma once
// Rows of an open cursor, decoded from one message buffer into their text form.

#include "database/Connection.h"
#include "database/FirebirdAttachment.h"
#include "database/FirebirdStatement.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace korva::db::firebird {

class FirebirdResultSet final : public ResultSet {
public:
    // Who ends the transaction: the result set itself (a query of its own), or its owner.
    enum class Ending { CommitWithResult, LeaveToOwner };

    FirebirdResultSet(std::shared_ptr<Attachment> attachment, Ref<Firebird::ITransaction> transaction,
                      Ending ending, Cursor cursor);
    ~FirebirdResultSet() override;

    const QStringList& columnNames() const override;
    int columnIndex(QStringView name) const override;
    bool next() override;
    bool isNull(int column) const override;
    QString text(int column) const override;
    void appendText(int column, QString& out) const override;

private:
    struct Column {
        unsigned type = 0;  // without the nullable bit
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned charSet = 0;
    };

    // The column of the current row; throws DatabaseError for a bad index or no current row.
    const Column& currentColumn(int column) const;
    bool isNullAt(const Column& column) const;
    void appendBlob(const Column& column, QString& out) const;

    std::shared_ptr<Attachment> attachment_;
    Ref<Firebird::ITransaction> transaction_;
    Ending ending_;
    Cursor cursor_;
    mutable Status status_;  // one status for every fetch and blob read of this result
    std::vector<Column> columns_;
    QStringList names_;
    std::vector<unsigned char> row_;
    bool onRow_ = false;
    bool exhausted_ = false;
};

}  // namespace korva::db::firebird
