#pragma once
// Runs one generator's query, keeps only the run's entity, and hands the rows over in order.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <functional>
#include <vector>

namespace korva::db {
class Connection;
class ResultSet;
}

namespace korva::engine {

// The six-line block of the SQL transcript for one query.
QString transcriptBlock(const QString& arqREM, const QString& query);

// The visible rows of one query result, their columns read as text. The texts of all rows
// sit in one buffer, so a result costs no allocation per value.
class QueryResult {
public:
    QueryResult() = default;
    explicit QueryResult(QStringList columns);

    int rowCount() const;
    int columnIndex(QStringView name) const;  // case-blind; -1 when absent
    const QStringList& columns() const;
    // Valid while the result lives and no row is added.
    QStringView value(int row, int column) const;

    // Adds the current row of `rows` (whose columns are this result's), each column as text.
    void appendRow(const db::ResultSet& rows);
    // The memory the rows take, about.
    qsizetype byteSize() const;

private:
    QStringList columns_;
    QString text_;                 // every value of every row, one after the other
    std::vector<qsizetype> ends_;  // where each value ends in text_, row-major
};

// Runs `query`; with `filter` set keeps only rows whose EMPRESA equals `empresa`
// (throws when the result has no EMPRESA column). When `stop` becomes true the fetch ends
// early and the result is incomplete. `pace`, when given, is called with the result so far
// every few hundred rows kept, and may block to hold the fetch back.
QueryResult runQuery(db::Connection& connection, const QString& query, bool filter, const QString& empresa,
                     const QString& arqREM, const std::atomic<bool>* stop = nullptr,
                     const std::function<void(const QueryResult&)>& pace = {});

}  // namespace korva::engine
