// The court revenue table: reading the delivered file and the search window's filter rule.

#include "engine/DataPacket.h"
#include "mapping/CourtRevenueTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva;
using mapping::CourtRevenue;

namespace {

QString dataFile(const QString& name)
{
    return qEnvironmentVariable("KORVA_TEST_DATA") + QStringLiteral("/datapacket/") + name;
}

QStringList codes(const std::vector<CourtRevenue>& revenues)
{
    QStringList list;
    for (const CourtRevenue& revenue : revenues)
        list << revenue.RECEITA;
    return list;
}

TEST(CourtRevenueTable, ReadsUndeclaredWindows1252AndOrdersByCode)
{
    const auto table = mapping::loadCourtRevenueTable(dataFile(QStringLiteral("court_table_windows1252.xml")));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(codes(table), (QStringList{"1.1.2.1.01.00", "1.7.2.1.01.02", "1.9.9.0.99.00"}));
    EXPECT_EQ(table[0].NOME, QStringLiteral("Taxa de Inspeção Sanitária"));
    EXPECT_EQ(table[0].REC_SUPERIOR, QStringLiteral("1.1.2.1.00.00"));
    EXPECT_EQ(table[1].NOME, QStringLiteral("Cota-Parte do Fundo de Participação dos Municípios – FPM"));
    EXPECT_EQ(table[1].REC_SUPERIOR, QString());  // left out of the row: NULL
    EXPECT_EQ(table[2].NOME, QStringLiteral("Outras Receitas “Diversas” & Eventuais"));
}

TEST(CourtRevenueTable, ReadsDeclaredUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AM_RECEITAS_2015.xml"));
    engine::DataPacket packet;
    packet.fields = {{"RECEITA", "string", 20}, {"NOME", "string", 200}, {"NIVEL", "string", 1},
                     {"REC_SUPERIOR", "string", 20}};
    packet.rows = {{QStringLiteral("2000"), QStringLiteral("Receitas de Capital – Operações"), QStringLiteral("1"),
                    std::nullopt},
                   {QStringLiteral("1000"), QStringLiteral("Receitas Correntes"), QStringLiteral("1"), std::nullopt}};
    engine::writeDataPacket(path, packet);

    const auto table = mapping::loadCourtRevenueTable(path);
    EXPECT_EQ(codes(table), (QStringList{"1000", "2000"}));
    EXPECT_EQ(table[1].NOME, QStringLiteral("Receitas de Capital – Operações"));
}

TEST(CourtRevenueTable, UnreadableFileIsAnErrorNamingIt)
{
    const QString cases[] = {dataFile(QStringLiteral("truncated.xml")), dataFile(QStringLiteral("wrong_root.xml")),
                             dataFile(QStringLiteral("mapping_utf8.xml")),  // no RECEITA field
                             dataFile(QStringLiteral("no_such_table.xml"))};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        try {
            mapping::loadCourtRevenueTable(path);
            ADD_FAILURE() << "no error";
        } catch (const engine::DataPacketError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
        }
    }
}

TEST(CourtRevenueSearch, FiltersByCodeOrDescriptionAsTyped)
{
    const std::vector<CourtRevenue> table = {
        {"1112020000", "Imposto Predial e Territorial Urbano", "6", "1112000000"},
        {"1.1.2.1.01.00", "Taxa de Inspeção d'Água", "6", ""},
        {"1721010200", "Cota-Parte do FPM", "6", ""},
        {"1911_3800", "Multas 100% Trânsito", "6", ""},
        {"1113050000", "IMPOSTO SOBRE A RENDA RETIDO NAS FONTES - TRABALHO E A RENDA", "6", ""},
    };
    const QStringList everyRow = {"1112020000", "1.1.2.1.01.00", "1721010200", "1911_3800", "1113050000"};
    struct Case {
        QString search;
        QStringList expected;
    };
    const Case cases[] = {
        {"", everyRow},
        {"    ", everyRow},
        {"11120", {"1112020000"}},
        {"2.1.01", {"1.1.2.1.01.00"}},
        {"Taxa", {"1.1.2.1.01.00"}},
        {"taxa", {"1.1.2.1.01.00"}},      // letter case does not count
        {"Renda", {"1113050000"}},        // as a clerk types an upper-case description
        {"inspecao d'agua", {"1.1.2.1.01.00"}},  // nor do accents, in the text or in the table
        {"TRÂNSITO", {"1911_3800"}},
        {"d'Água", {"1.1.2.1.01.00"}},    // an apostrophe is just a character
        {"Cota%FPM", {"1721010200"}},     // "%" inside the text is a wildcard
        {"Urbano ", {}},                  // not trimmed
        {"1_3", {"1911_3800"}},           // "_" is no wildcard
        {"0%", everyRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        QStringList shown;
        for (const CourtRevenue& revenue : table) {
            if (mapping::matchesSearch(revenue, c.search))
                shown << revenue.RECEITA;
        }
        EXPECT_EQ(shown, c.expected);
    }
}

TEST(CourtRevenueSearch, LikePatternEdges)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"abc", "abc", true},   {"abc", "ab", false},   {"abc", "a%", true},     {"abc", "%c", true},
        {"aba", "ab%ba", false},  // head and tail may not share characters
        {"abba", "ab%ba", true}, {"axbyc", "%x%y%", true}, {"aybxc", "%x%y%", false}, {"", "%", true},
        {"ABC", "a%", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapping::likeMatches(c.text, c.pattern), c.matches) << c.text << " LIKE " << c.pattern;
}

TEST(CourtRevenueSearch, PrefillTakesFiveCharactersWithoutDots)
{
    EXPECT_EQ(mapping::searchPrefill(QStringLiteral("1.1.1.2.02.00")), QStringLiteral("11120"));
    EXPECT_EQ(mapping::searchPrefill(QStringLiteral("9517.21.01.02")), QStringLiteral("95172"));
    EXPECT_EQ(mapping::searchPrefill(QStringLiteral("1.7")), QStringLiteral("17"));
}

TEST(CourtRevenueSearch, SortsByAnyColumnKeepingTiesInOrder)
{
    std::vector<CourtRevenue> table = {{"3", "B", "2", ""}, {"1", "C", "1", ""}, {"2", "A", "2", ""}};
    mapping::sortCourtRevenues(table, mapping::CourtRevenueColumn::Nome);
    EXPECT_EQ(codes(table), (QStringList{"2", "3", "1"}));
    mapping::sortCourtRevenues(table, mapping::CourtRevenueColumn::Nivel);
    EXPECT_EQ(codes(table), (QStringList{"1", "2", "3"}));
}

}  // namespace
