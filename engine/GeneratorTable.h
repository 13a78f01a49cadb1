#pragma once
// The generators in the order a run calls them.

#include "engine/FileSelection.h"

#include <QString>
#include <vector>

namespace korva::engine {

struct GeneratorEntry {
    QString arqREM;
    Group group;
    bool only2014 = false;  // called only when the fiscal year is 2014
};

const std::vector<GeneratorEntry>& generatorTable();

}  // namespace korva::engine
