/*
 * Runs one query and copies its rows, as text, into a QueryResult. A result keeps every value in
 * one string plus a row-major list of where each value ends. runQuery reads the rows in order,
 * drops other entities' rows when filtering, and appends the rest. It checks the stop flag before
 * each row and calls pace every 256 kept rows.
 */
#include "engine/QueryRunner.h"

#include "database/Connection.h"

namespace korva::engine {

QString transcriptBlock(const QString& arqREM, const QString& query)
{
    return QStringLiteral("--********** ") + arqREM.toUpper() + QStringLiteral(" **********\n \n") + query
        + QStringLiteral("\n \n \n \n");
}

QueryResult::QueryResult(QStringList columns) : columns_(std::move(columns)) {}

int QueryResult::rowCount() const
{
    // Each value has one end offset, so 12 ends over 3 columns make 4 rows; no columns means no
    // rows and no division by zero.
    return columns_.isEmpty() ? 0 : static_cast<int>(ends_.size() / static_cast<size_t>(columns_.size()));
}

int QueryResult::columnIndex(QStringView name) const
{
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (name.compare(columns_[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const QStringList& QueryResult::columns() const { return columns_; }

QStringView QueryResult::value(int row, int column) const
{
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(columns_.size()) + static_cast<size_t>(column);
    // A value starts where the previous one ended: with ends_ {3,5}, value 1 spans text_[3,5).
    const qsizetype begin = at == 0 ? 0 : ends_[at - 1];
    return QStringView(text_).mid(begin, ends_[at] - begin);
}

void QueryResult::appendRow(const db::ResultSet& rows)
{
    for (qsizetype c = 0; c < columns_.size(); ++c) {
        rows.appendText(static_cast<int>(c), text_);
        ends_.push_back(text_.size());
    }
}

qsizetype QueryResult::byteSize() const
{
    // Counts capacity rather than length, so memory reserved by growth is included.
    return text_.capacity() * qsizetype(sizeof(QChar)) + qsizetype(ends_.capacity() * sizeof(qsizetype));
}

namespace {

constexpr int kPaceRows = 256;

// The entity filter compares like the original's " EMPRESA = '1' ": numbers by value, texts case-blind.
class EntityFilter {
public:
    explicit EntityFilter(const QString& empresa) : empresa_(empresa)
    {
        // Parsed once, so each row needs only one number conversion.
        number_ = empresa.trimmed().toLongLong(&isNumber_);
    }

    bool matches(QStringView value) const
    {
        bool valueIsNumber = false;
        const qlonglong number = value.trimmed().toLongLong(&valueIsNumber);
        // Numeric when both sides parse: "007" matches " 7"; otherwise a case-blind text
        // comparison.
        if (valueIsNumber && isNumber_)
            return number == number_;
        return value.compare(empresa_, Qt::CaseInsensitive) == 0;
    }

private:
    QString empresa_;
    qlonglong number_ = 0;
    bool isNumber_ = false;
};

}  // namespace

QueryResult runQuery(db::Connection& connection, const QString& query, bool filter, const QString& empresa,
                     const QString& arqREM, const std::atomic<bool>* stop,
                     const std::function<void(const QueryResult&)>& pace)
{
    // A stop raised before the query starts returns an empty result without querying.
    if (stop && stop->load())
        return {};
    auto rows = connection.query(query);
    QueryResult result(rows->columnNames());
    // An empty empresa turns filtering off even when filter is set.
    const bool restrict = filter && !empresa.isEmpty();
    int empresaColumn = -1;
    if (restrict) {
        empresaColumn = rows->columnIndex(u"EMPRESA");
        if (empresaColumn < 0)
            throw db::DatabaseError(QStringLiteral("A consulta de %1 não tem a coluna EMPRESA, necessária para filtrar a entidade.")
                                        .arg(arqREM));
    }
    const EntityFilter entity(empresa);
    QString entityText;  // reused: the other entities' rows cost no allocation
    while (!(stop && stop->load(std::memory_order_relaxed)) && rows->next()) {
        if (restrict) {
            // Keeps its capacity, so reading each row's EMPRESA allocates nothing after the first.
            entityText.resize(0);
            rows->appendText(empresaColumn, entityText);
            if (!entity.matches(entityText))
                continue;
        }
        result.appendRow(*rows);
        // Only kept rows count, so pace runs at 256, 512 and so on.
        if (pace && result.rowCount() % kPaceRows == 0)
            pace(result);
    }
    return result;
}

}  // namespace korva::engine
