#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace korva {
namespace {

struct PadCase {
    QString text;
    int count;
    QString vazio;
    QString zeroesq;
    QString right;
    QString strZero;
};

TEST(TextHelpers, PaddingAndCutting)
{
    const std::vector<PadCase> cases = {
        // text      count  Vazio       Zeroesq     Right     StrZero
        {"12345", 3, "12345", "12345", "345", "345"},
        {"12", 5, "12   ", "00012", "12", "00012"},
        {"", 2, "  ", "00", "", "00"},
        {"ab", 2, "ab", "ab", "ab", "00"},
        {"1.2-3", 4, "1.2-3", "1.2-3", ".2-3", "0123"},
        {"abc", 0, "abc", "abc", "", ""},
        {"abc", -1, "abc", "abc", "", ""},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.count));
        EXPECT_EQ(Vazio(c.text, c.count), c.vazio);
        EXPECT_EQ(Zeroesq(c.text, c.count), c.zeroesq);
        EXPECT_EQ(Right(c.text, c.count), c.right);
        EXPECT_EQ(StrZero(c.text, c.count), c.strZero);
    }
}

TEST(TextHelpers, CharacterClasses)
{
    struct Case {
        QString text;
        bool empty;
        bool isDigit;
        QString onlyDigit;
        QString upper;
        QString tiraEnter;
    };
    const std::vector<Case> cases = {
        {"", true, false, "", "", ""},
        {"   ", true, false, "", "   ", "   "},
        {" \t ", false, false, "", " \t ", " \t "},
        {"7", false, true, "7", "7", "7"},
        {"345", false, true, "345", "345", "345"},
        {"13", false, false, "13", "13", "13"},
        {"٣", false, false, "", "٣", "٣"},  // an Arabic-Indic digit is no decimal digit here
        {"açaí z", false, false, "", "AçAí Z", "açaí z"},
        {"a1\r\nb2\n", false, false, "12", "A1\r\nB2\n", "a1b2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Empty(c.text), c.empty);
        EXPECT_EQ(IsDigit(c.text), c.isDigit);
        EXPECT_EQ(OnlyDigit(c.text), c.onlyDigit);
        EXPECT_EQ(Upper(c.text), c.upper);
        EXPECT_EQ(TiraEnter(c.text), c.tiraEnter);
    }
}

TEST(TextHelpers, ReplicAndIifStr)
{
    EXPECT_EQ(Replic(3, u'*'), "***");
    EXPECT_EQ(Replic(0, u'*'), "");
    EXPECT_EQ(Replic(-2, u'*'), "");
    EXPECT_EQ(IifStr(true, "sim", "não"), "sim");
    EXPECT_EQ(IifStr(false, "sim", "não"), "não");
}

}  // namespace
}  // namespace korva
