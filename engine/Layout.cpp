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

}  // namespace korva::engine
