// Automatic mapping by code prefix, and the editor's Delete rule.

#include "mapping/AutomaticMapping.h"

#include <gtest/gtest.h>

using namespace korva;
using mapping::RevenueAccount;
using mapping::RevenueAccounts;

namespace {

// 1.1.1.2.02.00 has one court code under its first eight digits, 1.7.2.1.01.02 two,
// 1.9.1.1.38.00 none.
const std::vector<mapping::CourtRevenue> kCourtTable = {
    {"1112020000", "IPTU", "6", ""},
    {"1.1.1.3.05.00", "ISS", "6", ""},
    {"1113050000", "ISS", "6", ""},
    {"1721010200", "FPM", "6", ""},
    {"1721010299", "FPM (outras)", "6", ""},
    {"13250100.01", "Remuneração de depósitos", "7", ""},
};

RevenueAccount account(const char* codre, int ficha, const char* codTce = "")
{
    return {codTce, codre, ficha, QStringLiteral("Receita ") + codre, QStringLiteral("N")};
}

QStringList courtCodes(const RevenueAccounts& accounts)
{
    QStringList list;
    for (int row = 0; row < accounts.size(); ++row)
        list << accounts.at(row).COD_TCE;
    return list;
}

TEST(AutomaticMapping, FillsOnlyEmptyRowsWithExactlyOneMatch)
{
    RevenueAccounts accounts({account("1.1.1.2.02.00", 101),        // one match
                              account("1.7.2.1.01.02", 102),        // two matches
                              account("1.9.1.1.38.00", 103),        // none
                              account("1.1.1.2.02.00", 104, "   "),  // blanks count as set
                              account("1.1.1.2.02.00", 105, "777"),  // already set
                              account("1.3.2.5.01.00", 106)});      // the digits of a court code with punctuation
    const mapping::AutomaticMappingResult result = mapping::mapAutomatically(accounts, kCourtTable);

    EXPECT_EQ(courtCodes(accounts), (QStringList{"1112020000", "", "", "   ", "777", "1325010001"}));
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.filled, 2);
    EXPECT_EQ(accounts.pendingRows(), (std::vector<int>{0, 5}));
}

TEST(AutomaticMapping, SecondRunTouchesOnlyRowsStillEmpty)
{
    RevenueAccounts accounts({account("1.1.1.2.02.00", 101), account("1.7.2.1.01.02", 102)});
    mapping::mapAutomatically(accounts, kCourtTable);
    accounts.setCourtCode(0, QStringLiteral("999"));  // the user's own choice after the first run

    const mapping::AutomaticMappingResult second = mapping::mapAutomatically(accounts, kCourtTable);
    EXPECT_EQ(courtCodes(accounts), (QStringList{"999", ""}));
    EXPECT_FALSE(second.complete);
    EXPECT_EQ(second.filled, 0);

    accounts.clearCourtCode(0);
    const mapping::AutomaticMappingResult third = mapping::mapAutomatically(accounts, kCourtTable);
    EXPECT_EQ(courtCodes(accounts), (QStringList{"1112020000", ""}));
    EXPECT_EQ(third.filled, 1);
}

TEST(AutomaticMapping, RunWithEveryEmptyRowMatchedIsComplete)
{
    RevenueAccounts accounts({account("1.1.1.2.02.00", 101), account("1.7.2.1.01.02", 102, "1721010200")});
    EXPECT_TRUE(mapping::mapAutomatically(accounts, kCourtTable).complete);
}

TEST(AutomaticMapping, PatternIsEightCharactersWithoutDots)
{
    EXPECT_EQ(mapping::automaticPattern(QStringLiteral("1.1.1.2.02.00")), QStringLiteral("11120200%"));
    EXPECT_EQ(mapping::automaticPattern(QStringLiteral("1.7")), QStringLiteral("17%"));
}

TEST(DeleteKey, EmptiesOnlyCodesThatAreNotBlank)
{
    RevenueAccounts accounts({account("1.1", 1, "1112"), account("1.2", 2, "   "), account("1.3", 3, "\t")});
    EXPECT_TRUE(accounts.clearCourtCode(0));
    EXPECT_FALSE(accounts.clearCourtCode(1));
    EXPECT_FALSE(accounts.clearCourtCode(2));
    EXPECT_EQ(courtCodes(accounts), (QStringList{"", "   ", "\t"}));
    EXPECT_EQ(accounts.pendingRows(), std::vector<int>{0});
}

}  // namespace
