#include "core/Windows1252.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using namespace Qt::StringLiterals;

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(Windows1252, MapsTheCodePageCharacters)
{
    struct Case {
        char byte;
        char16_t character;
    };
    const Case cases[] = {
        {'\x80', u'€'}, {'\x81', u'\u0081'}, {'\x8A', u'Š'}, {'\x93', u'“'}, {'\x96', u'–'},
        {'\x9F', u'Ÿ'}, {'\xA0', u'\u00A0'}, {'\xC7', u'Ç'}, {'\xE3', u'ã'}, {'\xFF', u'ÿ'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.byte)));
        EXPECT_EQ(decodeWindows1252(QByteArray(1, c.byte)), QString(QChar(c.character)));
        EXPECT_EQ(encodeWindows1252(QString(QChar(c.character))), QByteArray(1, c.byte));
    }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    struct Case {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"CJK", QStringLiteral(u"a日b"), "a?b"},
        {"surrogate pair", QStringLiteral(u"a😀b"), "a?b"},
        {"lone surrogate", u"a"_s + QChar(0xD800) + u"b"_s, "a?b"},
        {"C1 control whose byte holds another character", QString(QChar(0x0080)), "?"},
        {"Latin Extended", QStringLiteral(u"Ā"), "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeWindows1252(c.text), c.bytes);
    }
}

TEST(Windows1252, AppendKeepsWhatIsAlreadyThere)
{
    QByteArray out("x=");
    appendWindows1252(out, u"Março");
    EXPECT_EQ(out, QByteArray("x=Mar\xE7o"));
}

}  // namespace
}  // namespace korva
