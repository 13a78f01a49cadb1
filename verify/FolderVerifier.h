#pragma once
// The check of a folder of REM files before they are sent: every file on its own, then the
// files against each other and against the accounting rules, and the folder's totals. Reads
// only; writes nothing anywhere.

#include "engine/Layout.h"
#include "verify/RemFileVerifier.h"
#include "verify/VerificationFinding.h"

#include <QString>
#include <QStringList>

namespace korva::verify {

struct VerificationOptions {
    ReferencePeriod period;      // the month (and year) the folder is meant for, where known
    QStringList earlierFolders;  // folders of earlier months, for keys and amounts sent before
    QStringList expectedFiles;   // upper-case names of the files the month must have; empty: not checked
};

// At most this many findings are listed per file; the rest are counted in one last finding.
constexpr int kMostFindingsPerFile = 200;

VerificationReport verifyFolder(const QString& folder, const engine::LayoutCatalog& catalog, const VerificationOptions& options);

}  // namespace korva::verify
