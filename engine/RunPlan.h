#pragma once
// The generators a run calls, in their fixed order, for the groups the user checked.

#include "engine/FileSelection.h"
#include "engine/GenerationRun.h"
#include "engine/Layout.h"

#include <vector>

namespace korva::engine {

struct PlannedFile {
    const Layout* layout;
    Group group;
};

// The generator table filtered by the checked groups and the fiscal year (the 2014-only
// generators in 2014 only), each generator found in the catalog; files not ticked are
// included, as the run visits them too.
std::vector<PlannedFile> runPlan(const LayoutCatalog& catalog, const RunRequest& request, const QString& mexer);

}  // namespace korva::engine
