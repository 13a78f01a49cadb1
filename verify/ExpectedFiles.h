#pragma once
// The REM files a month's submission is made of, so that a folder missing some shows it.

#include <QStringList>

namespace korva::verify {

// The upper-case names ("EMPENHO.REM") of the files the ticked groups produce, in the groups'
// order; the entries never produced (vetoed) are left out. All four groups give all 33.
QStringList expectedRemFiles(bool orcamento, bool contabil, bool execucao, bool juridico);

}  // namespace korva::verify
