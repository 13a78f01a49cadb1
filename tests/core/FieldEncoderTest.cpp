#include "core/FieldEncoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace korva {
namespace {

struct FieldCase {
    QString code;
    QString value;
    int width;
    QString field;
};

void expectFields(const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("Ret(\"%1\", \"%2\", %3)").arg(c.code, c.value).arg(c.width).toStdString());
        EXPECT_EQ(Ret(c.code, c.value, c.width), c.field);
        // The record builder appends behind what is already there.
        QString record = "REC|";
        appendField(record, fieldCodeFromText(c.code), c.value, c.width);
        EXPECT_EQ(record, "REC|" + c.field);
    }
}

TEST(FieldEncoder, WorkedExamples)
{
    expectFields({
        {"N", "12.345.678/0001-90", 14, "12345678000190"},
        {"N", "7", 4, "0007"},
        {"N", "12345", 3, "123"},
        {"N", "-15", 3, "015"},
        {"N", "12,5", 5, "012,5"},
        {"N", "", 2, "00"},
        {"I", "2015", 6, "002015"},
        {"S", "Ação", 6, "Ação  "},
        {"S", "ABCDEFG", 4, "ABCD"},
        {"S", "", 3, "   "},
        {"C", "Ação & Cia\r\nLtda", 20, "Acao   Cia  Ltda    "},
        {"C", "C:\\PASTA", 10, "C:/PASTA  "},
        {"D", "31/01/2015", 8, "20150131"},
        {"D", "", 8, "00000000"},
        {"D", "   ", 8, "00000000"},
        {"V", "1234,5", 16, "0000000001234.50"},
        {"V", "-12,3", 10, "-000012.30"},
        {"V", "", 16, "0000000000000.00"},
        {"V", "123456789,99", 10, "123456789.99"},
        {"NDIR", "1,5", 5, "15000"},
        {"NDIR", "123456", 3, "123456"},
        {"V5", "12,5", 3, "0000000012.5"},
        {"V5", "3,1234567", 0, "0000000003.12345"},
        {"V5", "7", 20, "0000000007.00000"},
        {"X", "abc", 5, "abc"},
    });
}

TEST(FieldEncoder, NumericCodeDropsSeparatorsOnlyAndKeepsTheLeftmostCharacters)
{
    expectFields({
        {"N", "(92) 3232-0000 x12", 14, "(92)3232000012"},
        {"N", "A1b", 4, "0A1b"},
        {"N", "..--//  xX", 3, "000"},
        {"N", "12345", 0, ""},
        {"N", "12345", -2, ""},
        {"I", "1.2", 0, ""},
    });
}

TEST(FieldEncoder, TextCodesAlwaysGiveTheWidth)
{
    expectFields({
        {"S", "a\r\nb&", 6, "a\r\nb& "},
        {"S", "ABC", 0, ""},
        {"S", "ABC", -1, ""},
        {"C", "\r", 2, "  "},
        {"C", "\n", 2, "  "},
        {"C", "ÁÉÍÓÚáéíóú", 3, "AEI"},
        {"C", "ABC", 0, ""},
        {"C", "ABC", -5, ""},
    });
}

TEST(FieldEncoder, FoldingCoversTheAccentedLettersOfLatin1AndNothingElse)
{
    const QString accented = "ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü";
    const QString folded = "AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu";
    EXPECT_EQ(Ret("C", accented, int(accented.size())), folded);

    const QString untouched = "ÅÆÐ×ØÝÞßåæðø÷ýþÿ€Œœ AbZz09!@#$%*()/,.;:'\"\t";
    EXPECT_EQ(Ret("C", untouched, int(untouched.size())), untouched);
}

TEST(FieldEncoder, DatesAreReadDayFirstAndIgnoreTheWidth)
{
    expectFields({
        {"D", "31/01/2015", 10, "20150131"},
        {"D", "31/01/2015", 0, "20150131"},
        {"D", "1/2/2015", 8, "20150201"},
        {"D", " 05/12/2014 ", 8, "20141205"},
        {"D", "29/02/2016", 8, "20160229"},
        {"D", "01/01/0001", 8, "00010101"},
    });
}

TEST(FieldEncoder, BadDatesRaiseAnErrorNamingTheText)
{
    const char* const bad[] = {
        "abc",
        "31/01/2015 10:00:00",
        "29/02/2015",
        "31/04/2015",
        "00/01/2015",
        "01/13/2015",
        "01/01/15",
        "2015-01-31",
        "31/01/2015/",
        "001/01/2015",
        "1/1/12015",
        "31.01.2015",
        "/01/2015",
    };
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        try {
            Ret("D", value, 8);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é uma data válida").arg(QString::fromUtf8(value)));
        }
    }
}

TEST(FieldEncoder, AmountsAreRoundedOnTheirDigits)
{
    expectFields({
        {"V", "0,125", 4, "0.13"},      // tie: half up
        {"V", "-0,125", 5, "-0.13"},    // tie: away from zero
        {"V", "0,124999", 4, "0.12"},
        {"V", "1,005", 4, "1.01"},      // 1.00499999... in binary floating point
        {"V", "9,995", 4, "10.00"},
        {"V", "99,999", 0, "100.00"},
        {"V", "0,005", 0, "0.01"},
        {"V", "0,1", 16, "0000000000000.10"},
        {"V", "12345678901234567,89", 16, "12345678901234567.89"},
        {"V", "007,1", 0, "7.10"},
        {"V", "000", 4, "0.00"},
        {"V", " 12,3 ", 8, "00012.30"},
        {"V", "1234,5", -3, "1234.50"},
    });
}

TEST(FieldEncoder, NegativeAmountsNeverLoseADigitToTheSign)
{
    expectFields({
        {"V", "-1234,5", 16, "-000000001234.50"},
        {"V", "-1234,5", 8, "-1234.50"},
        {"V", "-1234,5", 7, "-1234.50"},
        {"V", "-123456789,99", 10, "-123456789.99"},
        {"V", "-1,5", 0, "-1.50"},
        {"V", "-99,999", 6, "-100.00"},
        {"V", "-0", 6, "000.00"},       // no negative zero
        {"V", "-0,004", 4, "0.00"},
    });
}

TEST(FieldEncoder, BadAmountsRaiseAnErrorNamingTheText)
{
    const char* const bad[] = {
        "1.234,56", "1234.56", "abc", "12a", "-", "--1", "1,", ",5", "-,5", "1,2,3", "1e5", "+1", "12 34", "- 1", "1,-5",
    };
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        try {
            Ret("V", value, 16);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor numérico válido").arg(QString::fromUtf8(value)));
        }
    }
}

TEST(FieldEncoder, RarelyUsedCodes)
{
    expectFields({
        {"NDIR", "1.5", 0, "15"},
        {"NDIR", "", 3, "000"},
        {"NDIR", " 12", 4, " 1200"},
        {"NDIR", "12 ", 4, "12 0"},
        {"NDIR", "12   ", 3, "12   0"},
        {"NDIR", "   ", 2, "   00"},
        {"V5", "1.5", 0, "0000000001.5"},
        {"V5", "12.", 0, "000000012..00000"},
        {"V5", "12345678901,5", 0, "12345678901.5"},
        {"V5", "", 0, "0000000000.00000"},
        {"V5", "1,2,3", 0, "0000000001.2.3"},
        {"V5", "-1,5", 0, "00000000-1.5"},
        {"n", "abc", 5, "abc"},
        {"", " a ", 1, " a "},
        {"NN", "7", 3, "7"},
    });
}

TEST(FieldEncoder, CodeTextsAreExact)
{
    const std::vector<std::pair<QString, FieldCode>> codes = {
        {"N", FieldCode::N}, {"I", FieldCode::I}, {"S", FieldCode::S}, {"C", FieldCode::C},
        {"D", FieldCode::D}, {"V", FieldCode::V}, {"NDIR", FieldCode::NDIR}, {"V5", FieldCode::V5},
        {"v", FieldCode::Other}, {"N ", FieldCode::Other}, {"Ndir", FieldCode::Other}, {"", FieldCode::Other},
    };
    for (const auto& [text, code] : codes)
        EXPECT_EQ(fieldCodeFromText(text), code) << text.toStdString();
}

TEST(FieldEncoder, RecordOfManyFieldsKeepsEveryByte)
{
    QString record;
    QString expected;
    for (int row = 0; row < 200; ++row) {
        appendField(record, FieldCode::N, u"12.345.678/0001-90", 14);
        appendField(record, FieldCode::C, u"Razão & Cia", 15);
        appendField(record, FieldCode::V, u"-1,5", 8);
        expected += "12345678000190Razao   Cia    -0001.50";
    }
    EXPECT_EQ(record, expected);
}

}  // namespace
}  // namespace korva
