#pragma once
// The XML data packet of in-memory tables: the validation log, the court revenue table and the
// revenue mapping exchange file are all kept in this one format.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="NOME" fieldtype="string" WIDTH="20"/>
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME="valor"/></ROWDATA></DATAPACKET>

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

namespace korva::engine {

// A packet that cannot be read or written; the message names the file and the cause.
class DataPacketError : public std::runtime_error {
public:
    explicit DataPacketError(const QString& message);
    QString message() const;
};

struct DataPacketField {
    QString name;   // attrname
    QString type;   // fieldtype as written: "string", "i4", "date", "time", "fixed", ...
    int width = 0;  // WIDTH; 0 when the packet gives none
    int decimals = 0;
    bool required = false;
};

struct DataPacket {
    std::vector<DataPacketField> fields;
    // One entry per field, in the order of `fields`: the attribute's text as written
    // (dates as YYYYMMDD, times as hh:mm:ss plus milliseconds); nullopt is NULL.
    std::vector<std::vector<std::optional<QString>>> rows;

    // Position of the field with this name, compared case-blind.
    std::optional<std::size_t> fieldIndex(QStringView name) const;
};

// Reads a packet from its bytes: UTF-8 with or without a declaration, Windows-1252 when the
// declaration says ISO-8859-1 or Windows-1252 or the bytes are not valid UTF-8.
// nameForErrors is the file name shown in messages. Throws DataPacketError.
DataPacket parseDataPacket(const QByteArray& bytes, const QString& nameForErrors);
DataPacket readDataPacket(const QString& path);

// UTF-8 with declaration; a NULL value is left out of its row.
// Throws DataPacketError for a packet whose rows do not match its fields.
QByteArray serializeDataPacket(const DataPacket& packet);
// Replaces the file in one step, so a failed write leaves the previous file whole.
void writeDataPacket(const QString& path, const DataPacket& packet);

}  // namespace korva::engine
