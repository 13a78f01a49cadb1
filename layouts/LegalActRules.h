#pragma once
// Rules that the legal-acts files (contracts, tenders, adhesions, transfers) share.

#include "engine/Layout.h"

#include <QString>
#include <functional>

namespace korva::layouts {

// Derived value of the reference period: the fiscal year and the month's two digits (201503).
inline const QString kReferencePeriod = QStringLiteral("REFERENCIA");

// Row rule that sets kReferencePeriod from the run values.
engine::RowStep referencePeriod();

// Check that fails when `columnName` is blank (isBlank); its resolve text is `resolverPrefix`, the text of
// `keyColumn` as it stands, and ")".
engine::RowStep blankCheck(const QString& columnName, const QString& descricao, const QString& resolverPrefix,
                           const QString& keyColumn);

// The resolve text of a check: `prefix`, the text of `keyColumn` as it stands, and ")".
std::function<QString(const engine::Row&)> resolveNaming(const QString& prefix, const QString& keyColumn);

}  // namespace korva::layouts
