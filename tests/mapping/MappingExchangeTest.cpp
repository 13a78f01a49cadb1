// Export and import of the mapping exchange file.

#include "engine/DataPacket.h"
#include "mapping/MappingExchange.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva;
using mapping::RevenueAccount;
using mapping::RevenueAccounts;

namespace {

TEST(MappingExchange, ExportsMappedAccountsAndImportsThemElsewhere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relacionamento.xml"));
    QFile stale(path);  // an earlier file is replaced, not appended to
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();

    const RevenueAccounts source({{"1.112.020-000", "1.1.1.2.02.00", 101, "IPTU – Predial", "S"},
                                  {"   ", "1.9.1.1.38.00", 103, "Multas", "N"},
                                  {"", "1.3.2.5.01.00", 104, "Remuneração", "N"},
                                  {"1325010000", "1.3.2.5.01.00", 201, "Remuneração", "N"}});
    ASSERT_EQ(mapping::exportMapping(source, path), mapping::ExportResult::Written);

    const engine::DataPacket packet = engine::readDataPacket(path);
    ASSERT_EQ(packet.fields.size(), 4u);
    EXPECT_EQ(packet.fields[0].name, QStringLiteral("CODIGO_TCE"));
    EXPECT_EQ(packet.fields[2].width, 150);
    ASSERT_EQ(packet.rows.size(), 2u);
    EXPECT_EQ(packet.rows[0],
              (std::vector<std::optional<QString>>{"1112020000", "1.1.1.2.02.00", "IPTU – Predial", "101"}));
    EXPECT_EQ(packet.rows[1][3], QStringLiteral("201"));

    // The other installation has the same code under another account number for one row.
    RevenueAccounts target({{"", "1.1.1.2.02.00", 101, "IPTU", "N"},
                            {"9", "1.3.2.5.01.00", 202, "Remuneração", "N"},
                            {"", "1.9.1.1.38.00", 103, "Multas", "N"}});
    const mapping::ImportResult result = mapping::importMapping(target, path);
    EXPECT_TRUE(result.fileFound);
    EXPECT_TRUE(result.applied);
    EXPECT_EQ(result.matched, 1);
    EXPECT_EQ(target.at(0).COD_TCE, QStringLiteral("1112020000"));
    EXPECT_EQ(target.at(1).COD_TCE, QStringLiteral("9"));
    EXPECT_EQ(target.pendingRows(), std::vector<int>{0});
}

TEST(MappingExchange, MissingPlacesDoNothing)
{
    QTemporaryDir dir;
    RevenueAccounts accounts({{"1112020000", "1.1.1.2.02.00", 101, "IPTU", "S"}});
    EXPECT_EQ(mapping::exportMapping(accounts, dir.filePath(QStringLiteral("nao/existe/x.xml"))),
              mapping::ExportResult::FolderMissing);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nao"))));

    const mapping::ImportResult result = mapping::importMapping(accounts, dir.filePath(QStringLiteral("x.xml")));
    EXPECT_FALSE(result.fileFound);
    EXPECT_FALSE(accounts.hasPending());
}

TEST(MappingExchange, ImportOfAFileWithoutTheFieldsNamesIt)
{
    const QString path = qEnvironmentVariable("KORVA_TEST_DATA") + QStringLiteral("/datapacket/court_table_windows1252.xml");
    RevenueAccounts accounts({{"", "1.1.1.2.02.00", 101, "IPTU", "S"}});
    try {
        mapping::importMapping(accounts, path);
        ADD_FAILURE() << "no error";
    } catch (const engine::DataPacketError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("CODIGO_TCE"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(path));
    }
}

}  // namespace
