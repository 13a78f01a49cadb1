#include "engine/Layout.h"

namespace korva::engine {

RowStep check(std::function<bool(const Row&)> fails, QString descricao, QString resolver)
{
    return RowStep{std::move(fails), std::move(descricao), [resolver](const Row&) { return resolver; }, {}};
}

RowStep check(std::function<bool(const Row&)> fails, QString descricao, std::function<QString(const Row&)> resolver)
{
    return RowStep{std::move(fails), std::move(descricao), std::move(resolver), {}};
}

RowStep rowRule(std::function<void(Row&)> rule) { return RowStep{{}, {}, {}, std::move(rule)}; }

void LayoutCatalog::add(Layout layout) { layouts_.push_back(std::move(layout)); }

const Layout* LayoutCatalog::find(const QString& arqREM) const
{
    for (const Layout& layout : layouts_) {
        if (layout.arqREM.compare(arqREM, Qt::CaseInsensitive) == 0)
            return &layout;
    }
    return nullptr;
}

const std::vector<Layout>& LayoutCatalog::all() const { return layouts_; }

QString buildRecord(const Layout& layout, const Row& row)
{
    QString record;
    record.reserve(layout.recordLength + 16);
    for (const FieldSpec& field : layout.fields) {
        QString value;
        switch (field.source.kind) {
        case FieldSource::Kind::Column: value = row.value(field.source.text); break;
        case FieldSource::Kind::Constant: value = field.source.text; break;
        case FieldSource::Kind::Derived: value = row.derivedValue(field.source.text); break;
        }
        appendField(record, field.code, value, field.width);
    }
    return record;
}

}  // namespace korva::engine
