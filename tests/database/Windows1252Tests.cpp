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

// Every byte between 0x80 and 0x9F, where the code page differs from Latin-1, both ways: a
// round trip cannot see two characters swapped consistently in both directions.
TEST(Windows1252, MapsEveryByteOfTheRangeThatDiffersFromLatin1)
{
    struct Case {
        char byte;
        char16_t character;
    };
    const Case cases[] = {
        {'\x80', u'€'}, {'\x81', u'\u0081'}, {'\x82', u'‚'}, {'\x83', u'ƒ'},
        {'\x84', u'„'}, {'\x85', u'…'}, {'\x86', u'†'}, {'\x87', u'‡'},
        {'\x88', u'ˆ'}, {'\x89', u'‰'}, {'\x8A', u'Š'}, {'\x8B', u'‹'},
        {'\x8C', u'Œ'}, {'\x8D', u'\u008D'}, {'\x8E', u'Ž'}, {'\x8F', u'\u008F'},
        {'\x90', u'\u0090'}, {'\x91', u'‘'}, {'\x92', u'’'}, {'\x93', u'“'},
        {'\x94', u'”'}, {'\x95', u'•'}, {'\x96', u'–'}, {'\x97', u'—'},
        {'\x98', u'˜'}, {'\x99', u'™'}, {'\x9A', u'š'}, {'\x9B', u'›'},
        {'\x9C', u'œ'}, {'\x9D', u'\u009D'}, {'\x9E', u'ž'}, {'\x9F', u'Ÿ'},
        // Around the range the code page is Latin-1.
        {'\x7F', u'\u007F'}, {'\xA0', u'\u00A0'}, {'\xC7', u'Ç'}, {'\xE3', u'ã'}, {'\xFF', u'ÿ'},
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
