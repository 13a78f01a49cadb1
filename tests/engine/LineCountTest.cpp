// The "Linhas" and "Tamanho" columns of the file list: Quantaslin counts the lines of a written
// file whatever its size (the count reads the file in blocks), and the size is rounded to whole
// kilobytes.

#include "engine/RemWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LineCountTest, CountsLinesAtEveryKindOfBreak)
{
    // A block ends after 64 KiB: a CR LF split there still ends one line.
    const QByteArray longLine(64 * 1024 - 1, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
        int lines;
    } cases[] = {
        {"empty file", "", 0},
        {"lone CR LF", "\r\n", 0},
        {"lone LF", "\n", 0},
        {"lone CR", "\r", 0},
        {"two breaks", "\n\n", 2},
        {"text without a break", "x", 1},
        {"records", "a\r\nb\r\n", 2},
        {"text after the last break", "a\r\nb", 2},
        {"mixed breaks", "a\rb\nc\r\n", 3},
        {"CR CR LF", "a\r\r\n", 2},
        {"CR LF across blocks", longLine + "\r\n" + "y", 2},
        {"many records", QByteArray("0123456789\r\n").repeated(100000), 100000},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("file.rem");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(korva::engine::Quantaslin(path), c.lines);
    }
    EXPECT_EQ(korva::engine::Quantaslin(dir.filePath("missing.rem")), 0);
}

TEST(SizeTextTest, RoundsToTheNearestKilobyte)
{
    const struct {
        qsizetype bytes;
        const char* text;
    } cases[] = {
        {0, "0 Kb"}, {511, "0 Kb"}, {512, "1 Kb"}, {1535, "1 Kb"}, {1536, "2 Kb"}, {10 * 1024 + 511, "10 Kb"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString path = dir.filePath("file.rem");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.bytes, 'x'));
        file.close();
        EXPECT_EQ(korva::engine::sizeText(path), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(korva::engine::sizeText(dir.filePath("missing.rem")), QStringLiteral("1 Kb"));
}

}  // namespace
