// Fuzzes the XML data-packet reader (validation log, court revenue table, mapping exchange file).
// Promises checked: a bad packet is refused with DataPacketError and nothing else, and a packet
// that was read, written and read again gives the same fields and values (characters that XML
// cannot carry come back as U+FFFD, as the writer documents).

#include "FuzzSupport.h"

#include "engine/DataPacket.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

using korva::fuzz::require;

using korva::engine::DataPacket;
using korva::engine::DataPacketError;

// What a value becomes after one trip through the writer.
QString asWritten(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        const bool carried = c == u'\t' || c == u'\n' || c == u'\r'
            || (c.unicode() >= 0x20 && !c.isSurrogate() && c.unicode() < 0xFFFE);
        out += carried ? c : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    DataPacket packet;
    try {
        packet = korva::engine::parseDataPacket(bytes, QStringLiteral("fuzz.xml"));
    } catch (const DataPacketError& error) {
        require(error.message().contains(QStringLiteral("fuzz.xml")), "a refusal names the file");
        return 0;
    }
    for (const auto& row : packet.rows)
        require(row.size() == packet.fields.size(), "every row has one value per field");

    QByteArray written;
    try {
        written = korva::engine::serializeDataPacket(packet);
    } catch (const DataPacketError&) {
        return 0;  // field names that are no XML names are refused by the writer
    }
    DataPacket again;
    try {
        again = korva::engine::parseDataPacket(written, QStringLiteral("again.xml"));
    } catch (const DataPacketError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        require(false, "what the writer wrote, the reader reads");
    }
    require(again.fields.size() == packet.fields.size(), "the fields survive a round trip");
    require(again.rows.size() == packet.rows.size(), "the rows survive a round trip");
    for (std::size_t f = 0; f < packet.fields.size(); ++f) {
        require(again.fields[f].name == packet.fields[f].name, "field names survive a round trip");
        require(again.fields[f].width == packet.fields[f].width, "widths survive a round trip");
    }
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        for (std::size_t f = 0; f < packet.fields.size(); ++f) {
            const auto& before = packet.rows[r][f];
            const auto& after = again.rows[r][f];
            require(before.has_value() == after.has_value(), "a NULL stays NULL and a value stays a value");
            if (before)
                require(*after == asWritten(*before), "values survive a round trip");
        }
    }
    return 0;
}
