#pragma once
// The mapping exchange file: the mapped accounts as a data packet (CODIGO_TCE, CODIGO_NUVEO,
// DESCRICAO, FICHA), written by one installation and read back by another.

#include "mapping/RevenueAccounts.h"

#include <QString>

namespace korva::mapping {

enum class ExportResult { Written, FolderMissing };

// Writes one row per account whose code is not blank. A folder that does not exist writes
// nothing. Throws engine::DataPacketError when the file cannot be written.
ExportResult exportMapping(const RevenueAccounts& accounts, const QString& caminho);

struct ImportResult {
    bool fileFound = false;
    bool applied = false;  // both the file and the accounts had rows
    int matched = 0;       // rows of the file that found their account
};

// Gives every account named in the file (same code and same account number) the file's court
// code, pending until the save. A missing file does nothing. Throws engine::DataPacketError,
// naming the file, when it is damaged or lacks one of the fields it needs.
ImportResult importMapping(RevenueAccounts& accounts, const QString& caminho);

QString exportDoneText(const QString& caminho);  // "Arquivo: \"...\" foi Salvo com Sucesso!"
QString importDoneText();                        // "Operação Concluída com Sucesso!"

}  // namespace korva::mapping
