#include "layouts/LegalActRules.h"

#include "core/TextHelpers.h"

namespace korva::layouts {

engine::RowStep referencePeriod()
{
    return engine::rowRule([](engine::Row& row) {
        const engine::RunValues& run = row.run();
        QString month = run.MES;
        month.remove(u'\'');
        row.setDerived(kReferencePeriod, run.Mexer + month);
    });
}

std::function<QString(const engine::Row&)> resolveNaming(const QString& prefix, const QString& keyColumn)
{
    return [prefix, keyColumn](const engine::Row& row) { return prefix + row.value(keyColumn) + QLatin1Char(')'); };
}

engine::RowStep blankCheck(const QString& columnName, const QString& descricao, const QString& resolverPrefix,
                           const QString& keyColumn)
{
    return engine::check([columnName](const engine::Row& row) { return isBlank(row.value(columnName)); }, descricao,
                         resolveNaming(resolverPrefix, keyColumn));
}

}  // namespace korva::layouts
