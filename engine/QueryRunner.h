#pragma once
// Runs one generator's query, keeps only the run's entity, and hands the rows over in order.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace korva::db {
class Connection;
}

namespace korva::engine {

// The six-line block of the SQL transcript for one query.
QString transcriptBlock(const QString& arqREM, const QString& query);

// The visible rows of one query result, their columns read as text.
class QueryResult {
public:
    QueryResult() = default;
    QueryResult(QStringList columns, std::vector<QString> values);

    int rowCount() const;
    int columnIndex(const QString& name) const;  // case-blind; -1 when absent
    const QStringList& columns() const;
    const QString& value(int row, int column) const;

private:
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<QString> values_;  // row-major
};

// Runs `query`; with `filter` set keeps only rows whose EMPRESA equals `empresa`
// (throws when the result has no EMPRESA column).
QueryResult runQuery(db::Connection& connection, const QString& query, bool filter, const QString& empresa,
                     const QString& arqREM);

}  // namespace korva::engine
