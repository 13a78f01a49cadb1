#pragma once
// A REM file described as data: its query, its record fields, its checks and row rules.
// The generation run executes every layout with one generic loop.

#include "core/FieldEncoder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace korva::db {
class Connection;
}

namespace korva::engine {

// Values of the run that queries and row rules read.
struct RunValues {
    QString EMPRESA;  // entity number without leading zeros, e.g. "1"
    QString MES;      // quoted month literal, e.g. "'03'"
    QString Mexer;    // fiscal year, e.g. "2015"
};

class Row;

// Where a field's value comes from.
struct FieldSource {
    enum class Kind { Column, Constant, Derived };
    Kind kind;
    QString text;  // column name, constant text, or derived value name
};

inline FieldSource column(const QString& name) { return {FieldSource::Kind::Column, name}; }
inline FieldSource constant(const QString& value) { return {FieldSource::Kind::Constant, value}; }
inline FieldSource derived(const QString& name) { return {FieldSource::Kind::Derived, name}; }

// One field of a record. FieldCode::Other writes the value as it is (a field that is not encoded).
struct FieldSpec {
    FieldSource source;
    FieldCode code;
    int width;
};

// A check or a row rule, run on every row in the order the layout lists them.
struct RowStep {
    // Check: when `fails` holds, the message (descricao, resolver) goes to the validation log.
    std::function<bool(const Row&)> fails;
    QString descricao;
    std::function<QString(const Row&)> resolver;
    // Row rule: sets derived values or decides that the row is not written.
    std::function<void(Row&)> rule;
};

RowStep check(std::function<bool(const Row&)> fails, QString descricao, QString resolver);
RowStep check(std::function<bool(const Row&)> fails, QString descricao, std::function<QString(const Row&)> resolver);
RowStep rowRule(std::function<void(Row&)> rule);

// Reports a problem found outside the row loop (a validation query of its own).
using LogFn = std::function<void(const QString& descricao, const QString& resolver, int registro)>;

// Work a generator does before its query; returns false to close its file without records.
using Preflight = std::function<bool(db::Connection& connection, const RunValues& run, const LogFn& log)>;

struct Layout {
    QString arqREM;        // "ACAOGOVERNO.REM"
    int recordLength = 0;  // nominal length of a record
    bool filter = true;    // keep only the run's entity (needs an EMPRESA column)
    std::function<QString(const RunValues&)> query;
    std::vector<FieldSpec> fields;
    std::vector<RowStep> steps;
    Preflight preflight;   // optional
};

// The current row as the checks, rules and fields see it.
class Row {
public:
    virtual ~Row() = default;
    // Text form of a column of the result (case-blind name); throws when the result lacks it.
    virtual QString value(const QString& columnName) const = 0;
    // A value set by a row rule; empty when never set for this row.
    virtual QString derivedValue(const QString& name) const = 0;
    virtual void setDerived(const QString& name, const QString& value) = 0;
    // The record number: 1 for the first row of the entity, counting visible rows only.
    virtual int recNo() const = 0;
    virtual const RunValues& run() const = 0;
    // A rule that clears this leaves the row unwritten (the result still moves on).
    virtual void setWritten(bool written) = 0;
};

// Layouts by their file name.
class LayoutCatalog {
public:
    void add(Layout layout);
    const Layout* find(const QString& arqREM) const;
    const std::vector<Layout>& all() const;

private:
    std::vector<Layout> layouts_;
};

}  // namespace korva::engine
