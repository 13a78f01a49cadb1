#pragma once
// Checks between the REM files of one folder, reported as warnings: the commitments, tenders
// and contracts that a file cites are present in the file that lists them (EMPENHO.REM,
// LICITACAO.REM, CONTRATO.REM), or come from an earlier month; and the legal-acts files agree
// on their reference month.

#include "verify/RemFileVerifier.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace korva::verify {

// One REM file of a folder, with the records whose fields could be located.
struct FolderFile {
    QString name;  // as found in the folder
    const engine::Layout* layout = nullptr;
    std::vector<VerifiedRecord> records;
    int recordCount = 0;  // every record, located or not
};

// The REM files of a folder by their upper-case name ("EMPENHO.REM").
using FolderFiles = std::map<QString, FolderFile>;

enum class KeyKind { Commitment, Tender, Contract };

// A file that cites keys of another, and the columns that hold the key's parts in its layout
// (any of the names; the widths and codes come from the layout).
struct CitedKeys {
    KeyKind kind;
    QString citingFile;
    std::vector<QStringList> columns;
};

// Where each kind of key is listed, and by whom it is cited.
const std::vector<CitedKeys>& keyListings();
const std::vector<CitedKeys>& keyCitations();

// A key's part as it compares between files: blanks around and zeros on the left of a number
// do not count ("000123" written with code N is "123   " written with code S).
QString keyPart(QStringView text);

// The columns of a commitment's key (number, year, unit) in the files that cite one.
const std::vector<QStringList>& commitmentKeyColumns();

// Field indexes of the key's parts in `layout`; empty when a part has no field there.
std::vector<int> keyFields(const engine::Layout& layout, const std::vector<QStringList>& columns);

// `earlier`: folders of earlier months, whose EMPENHO.REM and CONTRATO.REM also count.
// `period`: a year or month of 0 is taken from the files where they tell it.
std::vector<VerificationFinding> crossFileChecks(const FolderFiles& folder, const std::vector<FolderFiles>& earlier,
                                                 const ReferencePeriod& period);

}  // namespace korva::verify
