#pragma once
// Every REM layout of the submission, by group.

#include "engine/Layout.h"

namespace korva::layouts {

void addBudgetLayouts(engine::LayoutCatalog& catalog);
void addAccountLayouts(engine::LayoutCatalog& catalog);
void addCommitmentLayouts(engine::LayoutCatalog& catalog);
void addLiquidationPaymentLayouts(engine::LayoutCatalog& catalog);
void addRetentionLayouts(engine::LayoutCatalog& catalog);
void addContractLayouts(engine::LayoutCatalog& catalog);
void addTenderLayouts(engine::LayoutCatalog& catalog);
void addAdhesionLayouts(engine::LayoutCatalog& catalog);
void addTransferLayouts(engine::LayoutCatalog& catalog);
void addRevenueLayouts(engine::LayoutCatalog& catalog);

engine::LayoutCatalog allLayouts();

}  // namespace korva::layouts
