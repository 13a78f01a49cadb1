#include "mapping/MappingExchange.h"

#include "core/TextHelpers.h"
#include "engine/DataPacket.h"

#include <QDir>
#include <QFileInfo>

namespace korva::mapping {

namespace {

std::size_t requiredField(const engine::DataPacket& packet, const QString& name, const QString& path)
{
    const auto index = packet.fieldIndex(name);
    if (!index)
        throw engine::DataPacketError(
            QStringLiteral("O arquivo de relacionamento não tem o campo %1: %2").arg(name, path));
    return *index;
}

QString valueAt(const std::vector<std::optional<QString>>& row, std::size_t index)
{
    return row[index].value_or(QString());
}

}  // namespace

ExportResult exportMapping(const RevenueAccounts& accounts, const QString& caminho)
{
    if (!QFileInfo(caminho).absoluteDir().exists())
        return ExportResult::FolderMissing;

    engine::DataPacket packet;
    packet.fields = {{QStringLiteral("CODIGO_TCE"), QStringLiteral("string"), 30},
                     {QStringLiteral("CODIGO_NUVEO"), QStringLiteral("string"), 30},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("string"), 150},
                     {QStringLiteral("FICHA"), QStringLiteral("string"), 10}};
    for (int row = 0; row < accounts.size(); ++row) {
        const RevenueAccount& account = accounts.at(row);
        if (Empty(account.COD_TCE))
            continue;
        packet.rows.push_back({OnlyDigit(account.COD_TCE), account.CODRE, account.nomre, QString::number(account.FICHA)});
    }
    engine::writeDataPacket(caminho, packet);
    return ExportResult::Written;
}

ImportResult importMapping(RevenueAccounts& accounts, const QString& caminho)
{
    ImportResult result;
    if (!QFileInfo(caminho).isFile())
        return result;
    result.fileFound = true;

    const engine::DataPacket packet = engine::readDataPacket(caminho);
    const std::size_t codigoTce = requiredField(packet, QStringLiteral("CODIGO_TCE"), caminho);
    const std::size_t codigoNuveo = requiredField(packet, QStringLiteral("CODIGO_NUVEO"), caminho);
    const std::size_t ficha = requiredField(packet, QStringLiteral("FICHA"), caminho);
    if (accounts.isEmpty() || packet.rows.empty())
        return result;

    for (const auto& fileRow : packet.rows) {
        bool isNumber = false;
        const int account = valueAt(fileRow, ficha).toInt(&isNumber);
        if (!isNumber)
            continue;
        const int row = accounts.find(valueAt(fileRow, codigoNuveo), account);
        if (row < 0)
            continue;
        accounts.setCourtCode(row, OnlyDigit(valueAt(fileRow, codigoTce)));
        ++result.matched;
    }
    result.applied = true;
    return result;
}

QString exportDoneText(const QString& caminho)
{
    return QStringLiteral("Arquivo: \"") + caminho + QStringLiteral("\" foi Salvo com Sucesso!");
}

QString importDoneText()
{
    return QStringLiteral("Operação Concluída com Sucesso!");
}

}  // namespace korva::mapping
