// Writing of data packets: UTF-8, one row per line, values escaped so that any text read back
// is the text written.

#include "engine/DataPacket.h"

#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace korva::engine {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
}

// Field names become attribute names of ROW, so they must be XML names, distinct even
// when compared case-blind as the reader does.
void checkFieldNames(const std::vector<DataPacketField>& fields)
{
    QSet<QString> seen;
    for (const DataPacketField& field : fields) {
        const QString& name = field.name;
        const bool valid = !name.isEmpty() && isNameStart(name.front())
            && std::all_of(name.begin(), name.end(), isNameChar);
        if (!valid)
            throw DataPacketError(QStringLiteral("Nome de campo inválido para o pacote XML: \"%1\"").arg(name));
        if (name.compare(u"RowState", Qt::CaseInsensitive) == 0 || seen.contains(name.toLower()))
            throw DataPacketError(QStringLiteral("Nome de campo repetido ou reservado no pacote XML: \"%1\"").arg(name));
        seen.insert(name.toLower());
    }
}

// Characters that XML 1.0 cannot carry at all, not even as references (NUL and the other
// control characters, unpaired surrogates, U+FFFE/U+FFFF) become U+FFFD, so the file stays
// readable and the place of the bad character stays visible.
void appendEscaped(QString& out, const QString& value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'"': out += u"&quot;"; continue;
        // Attribute normalisation would turn raw tabs and line breaks into spaces.
        case u'\t': out += u"&#9;"; continue;
        case u'\n': out += u"&#10;"; continue;
        case u'\r': out += u"&#13;"; continue;
        default: break;
        }
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) {
            out += QChar::ReplacementCharacter;
        } else {
            out += c;
        }
    }
}

void appendAttribute(QString& out, QStringView name, const QString& value)
{
    out += u' ';
    out += name;
    out += u"=\"";
    appendEscaped(out, value);
    out += u'"';
}

void appendField(QString& out, const DataPacketField& field)
{
    out += u"<FIELD";
    appendAttribute(out, u"attrname", field.name);
    appendAttribute(out, u"fieldtype", field.type);
    if (field.required)
        appendAttribute(out, u"required", QStringLiteral("true"));
    if (field.decimals > 0)
        appendAttribute(out, u"DECIMALS", QString::number(field.decimals));
    if (field.width > 0)
        appendAttribute(out, u"WIDTH", QString::number(field.width));
    out += u"/>";
}

}  // namespace

QByteArray serializeDataPacket(const DataPacket& packet)
{
    checkFieldNames(packet.fields);

    QString out;
    out += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out += u"<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const DataPacketField& field : packet.fields)
        appendField(out, field);
    out += u"</FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        const auto& row = packet.rows[r];
        if (row.size() != packet.fields.size()) {
            throw DataPacketError(QStringLiteral("Pacote XML inconsistente: a linha %1 tem %2 valores para %3 campos")
                                      .arg(r + 1)
                                      .arg(row.size())
                                      .arg(packet.fields.size()));
        }
        out += u"<ROW";
        for (std::size_t f = 0; f < row.size(); ++f) {
            if (row[f])
                appendAttribute(out, packet.fields[f].name, *row[f]);
        }
        out += u"/>\n";
    }
    out += u"</ROWDATA></DATAPACKET>\n";
    return out.toUtf8();
}

void writeDataPacket(const QString& path, const DataPacket& packet)
{
    const QByteArray bytes = serializeDataPacket(packet);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw DataPacketError(QStringLiteral("Não foi possível gravar o arquivo XML: %1 (%2)").arg(path, file.errorString()));
    }
}

}  // namespace korva::engine
