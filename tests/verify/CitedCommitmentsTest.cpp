// A liquidation citing a commitment that EMPENHO.REM does not list under its unit: the warning
// says what was found instead, and offers an earlier month only where one can exist.

#include "RemFolderBuilder.h"
#include "layouts/AllLayouts.h"
#include "verify/FolderVerifier.h"
#include "FindingsText.h"

#include <gtest/gtest.h>

using namespace korva;
using test::Columns;

namespace {

Columns commitment(const char* number, const char* unit, const char* date)
{
    return {{"EMPENHO", number}, {"ANO_EMPENHO", "2015"}, {"UNIDADE", unit}, {"VADEM", "100,00"}, {"DATAE", date}};
}

Columns liquidation(const char* number, const char* unit, const char* date)
{
    return {{"NEMPG", number},     {"ANO_EMPENHO", "2015"}, {"UNIDADE", unit},
            {"VALOR", "100,00"},   {"DATAE", date},         {"NUMSUB", "1"}};
}

struct Case {
    const char* name;
    int month;                      // given as --mes; 0 leaves it to the records
    const char* date;               // of every record of the folder
    const char* listedUnit;     // EMPENHO.REM's unit for commitment 4 of the folder; nullptr: not listed
    const char* earlierNumber;  // the commitment an earlier month lists under unit 020201; nullptr: no earlier folder
    const char* message;            // the one warning, whole
};

const Case kCases[] = {
    {"listed under another unit", 3, "10/03/2015", "020201", nullptr,
     "empenho 4 de 2015, unidade 020601: consta de EMPENHO.REM com a unidade 020201"},
    {"listed under another unit in an earlier month", 3, "10/03/2015", nullptr, "4",
     "empenho 4 de 2015, unidade 020601: consta de EMPENHO.REM de mês anterior com a unidade 020201"},
    {"missing in March", 3, "10/03/2015", nullptr, nullptr,
     "empenho 4 de 2015, unidade 020601: não consta de EMPENHO.REM desta pasta; pode ser de um mês anterior"},
    {"missing in January", 1, "10/01/2015", nullptr, nullptr,
     "empenho 4 de 2015, unidade 020601: não consta de EMPENHO.REM desta pasta"},
    {"missing in a folder whose records tell January", 0, "10/01/2015", nullptr, nullptr,
     "empenho 4 de 2015, unidade 020601: não consta de EMPENHO.REM desta pasta"},
    {"missing from every folder", 3, "10/03/2015", nullptr, "8",
     "empenho 4 de 2015, unidade 020601: não consta de EMPENHO.REM desta pasta nem das pastas de meses anteriores"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CitedCommitments : public ::testing::TestWithParam<Case> {};

TEST_P(CitedCommitments, WarningSaysWhatWasFound)
{
    const Case& c = GetParam();
    test::RemFolderBuilder folder;
    // Another commitment keeps EMPENHO.REM in the folder whatever the case lists.
    folder.record("EMPENHO.REM", commitment("9", "020101", c.date));
    if (c.listedUnit)
        folder.record("EMPENHO.REM", commitment("4", c.listedUnit, c.date));
    folder.record("LIQUIDACAO.REM", liquidation("4", "020601", c.date));
    test::RemFolderBuilder before;
    verify::VerificationOptions options;
    options.period = {c.month, 2015};
    if (c.earlierNumber) {
        before.record("EMPENHO.REM", commitment(c.earlierNumber, "020201", "10/02/2015"));
        options.earlierFolders = {before.write()};
    }

    const verify::VerificationReport report = verify::verifyFolder(folder.write(), layouts::allLayouts(), options);
    ASSERT_EQ(report.findings.size(), 1u) << test::describe(report);
    const verify::VerificationFinding& found = report.findings.front();
    EXPECT_EQ(found.arquivo, QStringLiteral("liquidacao.rem"));
    EXPECT_EQ(found.linha, 1);
    EXPECT_EQ(found.mensagem, QString::fromUtf8(c.message));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(OneSituationEach, CitedCommitments, ::testing::ValuesIn(kCases), caseName);

}  // namespace
