#pragma once
// Every REM layout of the submission, by group.

#include "engine/Layout.h"

namespace korva::layouts {

void addBudgetLayouts(engine::LayoutCatalog& catalog);

engine::LayoutCatalog allLayouts();

}  // namespace korva::layouts
