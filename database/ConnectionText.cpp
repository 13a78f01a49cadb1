#include "database/ConnectionText.h"

#include "core/Windows1252.h"

#include <QStringDecoder>

#include <array>

namespace korva::db {
namespace {

constexpr int firstHighByte = 0x80;
constexpr int highByteCount = 0x20;  // 0x80 to 0x9F, the only bytes that differ from Latin-1

// The characters of bytes 0x80 to 0x9F, taken once from the shared code page.
const std::array<QChar, highByteCount>& highCharacters()
{
    static const std::array<QChar, highByteCount> table = [] {
        QByteArray bytes;
        for (int i = 0; i < highByteCount; ++i)
            bytes.append(char(firstHighByte + i));
        const QString text = decodeWindows1252(bytes);
        std::array<QChar, highByteCount> characters{};
        for (int i = 0; i < highByteCount; ++i)
            characters[std::size_t(i)] = text.at(i);
        return characters;
    }();
    return table;
}

}  // namespace

void appendWindows1252Text(QString& out, QByteArrayView bytes)
{
    const auto& high = highCharacters();
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    QChar* next = out.data() + start;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        const bool isHigh = value >= firstHighByte && value < firstHighByte + highByteCount;
        *next++ = isHigh ? high[value - firstHighByte] : QChar(value);
    }
}

void appendLatin1Text(QString& out, QByteArrayView bytes)
{
    out.append(QLatin1StringView(bytes.data(), bytes.size()));
}

QByteArray toConnectionText(QStringView text)
{
    return encodeWindows1252(text);
}

QString decodeMessageText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

}  // namespace korva::db
