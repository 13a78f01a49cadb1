#include "engine/QueryRunner.h"

#include "database/Connection.h"

namespace korva::engine {

QString transcriptBlock(const QString& arqREM, const QString& query)
{
    return QStringLiteral("--********** ") + arqREM.toUpper() + QStringLiteral(" **********\n \n") + query
        + QStringLiteral("\n \n \n \n");
}

QueryResult::QueryResult(QStringList columns, std::vector<QString> values)
    : columns_(std::move(columns)), values_(std::move(values))
{
    for (int i = 0; i < columns_.size(); ++i)
        index_.insert(columns_[i].toUpper(), i);
}

int QueryResult::rowCount() const
{
    return columns_.isEmpty() ? 0 : static_cast<int>(values_.size() / static_cast<size_t>(columns_.size()));
}

int QueryResult::columnIndex(const QString& name) const { return index_.value(name.toUpper(), -1); }

const QStringList& QueryResult::columns() const { return columns_; }

const QString& QueryResult::value(int row, int column) const
{
    return values_[static_cast<size_t>(row) * static_cast<size_t>(columns_.size()) + static_cast<size_t>(column)];
}

namespace {

// The entity filter compares like the original's " EMPRESA = '1' ": numbers by value, texts case-blind.
bool sameEntity(const QString& value, const QString& empresa)
{
    bool valueIsNumber = false;
    bool empresaIsNumber = false;
    const qlonglong a = value.trimmed().toLongLong(&valueIsNumber);
    const qlonglong b = empresa.trimmed().toLongLong(&empresaIsNumber);
    if (valueIsNumber && empresaIsNumber)
        return a == b;
    return value.compare(empresa, Qt::CaseInsensitive) == 0;
}

}  // namespace

QueryResult runQuery(db::Connection& connection, const QString& query, bool filter, const QString& empresa,
                     const QString& arqREM)
{
    auto rows = connection.query(query);
    const QStringList columns = rows->columnNames();
    const bool restrict = filter && !empresa.isEmpty();
    int empresaColumn = -1;
    if (restrict) {
        empresaColumn = rows->columnIndex(u"EMPRESA");
        if (empresaColumn < 0)
            throw db::DatabaseError(QStringLiteral("A consulta de %1 não tem a coluna EMPRESA, necessária para filtrar a entidade.")
                                        .arg(arqREM));
    }
    std::vector<QString> values;
    const int columnCount = static_cast<int>(columns.size());
    while (rows->next()) {
        if (restrict && !sameEntity(rows->text(empresaColumn), empresa))
            continue;
        for (int c = 0; c < columnCount; ++c)
            values.push_back(rows->text(c));
    }
    return QueryResult(columns, std::move(values));
}

}  // namespace korva::engine
