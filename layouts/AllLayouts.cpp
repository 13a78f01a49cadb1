#include "layouts/AllLayouts.h"

namespace korva::layouts {

engine::LayoutCatalog allLayouts()
{
    engine::LayoutCatalog catalog;
    addBudgetLayouts(catalog);
    addAccountLayouts(catalog);
    addCommitmentLayouts(catalog);
    addLiquidationPaymentLayouts(catalog);
    addRetentionLayouts(catalog);
    addContractLayouts(catalog);
    addTenderLayouts(catalog);
    addAdhesionLayouts(catalog);
    addTransferLayouts(catalog);
    addRevenueLayouts(catalog);
    return catalog;
}

}  // namespace korva::layouts
