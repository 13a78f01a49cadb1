#include "layouts/AllLayouts.h"

namespace korva::layouts {

engine::LayoutCatalog allLayouts()
{
    engine::LayoutCatalog catalog;
    addBudgetLayouts(catalog);
    return catalog;
}

}  // namespace korva::layouts
