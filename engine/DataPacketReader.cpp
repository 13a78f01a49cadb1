// Reading of data packets, including those of older writers: undeclared ANSI bytes, character
// references, and rows that still carry the table's change log.

#include "engine/DataPacket.h"

#include "core/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace korva::engine {

namespace {

// RowState bits of a row that belongs to the change log.
constexpr int RowOriginal = 0x01;
constexpr int RowDeleted = 0x02;
constexpr int RowModified = 0x08;

bool declaresWindows1252(const QByteArray& bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"));
    const QString head = QString::fromLatin1(bytes.left(256));
    const QRegularExpressionMatch match = declaration.match(head);
    if (!match.hasMatch())
        return false;
    static const QStringList ansiNames = {
        QStringLiteral("iso-8859-1"), QStringLiteral("iso8859-1"),    QStringLiteral("iso_8859-1"),
        QStringLiteral("latin1"),     QStringLiteral("latin-1"),      QStringLiteral("windows-1252"),
        QStringLiteral("cp1252"),     QStringLiteral("x-cp1252"),
    };
    return ansiNames.contains(match.captured(1).trimmed(), Qt::CaseInsensitive);
}

// The packet's text. The reader is then handed text, not bytes, so it ignores whatever
// encoding the declaration names.
QString decodePacketText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8) {
        QStringDecoder decoder(*bom);
        return decoder(bytes);
    }
    if (declaresWindows1252(bytes))
        return decodeWindows1252(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    return text;
}

QString attributeValue(const QXmlStreamAttributes& attributes, QStringView name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name().compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value().toString();
    }
    return {};
}

bool isElement(const QXmlStreamReader& xml, QStringView name)
{
    return xml.name().compare(name, Qt::CaseInsensitive) == 0;
}

class PacketParser {
public:
    PacketParser(const QString& text, const QString& nameForErrors) : xml_(text), name_(nameForErrors) {}

    DataPacket parse()
    {
        if (!xml_.readNextStartElement())
            failOnReaderError(QStringLiteral("o arquivo não contém nenhum elemento"));
        if (!isElement(xml_, u"DATAPACKET"))
            fail(QStringLiteral("o elemento principal é <%1>, não <DATAPACKET>").arg(xml_.name()));
        while (xml_.readNextStartElement()) {
            if (isElement(xml_, u"METADATA"))
                readMetadata();
            else if (isElement(xml_, u"ROWDATA"))
                readRows();
            else
                xml_.skipCurrentElement();
        }
        while (!xml_.atEnd())
            xml_.readNext();
        if (xml_.hasError())
            failOnReaderError(QString());
        if (!metadataSeen_)
            fail(QStringLiteral("falta o elemento METADATA"));
        if (!fieldsSeen_)
            fail(QStringLiteral("falta o elemento FIELDS"));
        return std::move(packet_);
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        throw DataPacketError(QStringLiteral("Arquivo XML inválido: %1 (%2)").arg(name_, reason));
    }

    [[noreturn]] void failOnReaderError(const QString& reasonWithoutError) const
    {
        switch (xml_.error()) {
        case QXmlStreamReader::NoError:
            fail(reasonWithoutError);
        case QXmlStreamReader::PrematureEndOfDocumentError:
            fail(QStringLiteral("o arquivo termina no meio do documento, linha %1").arg(xml_.lineNumber()));
        default:
            fail(QStringLiteral("XML mal formado na linha %1, coluna %2: %3")
                     .arg(xml_.lineNumber())
                     .arg(xml_.columnNumber())
                     .arg(xml_.errorString()));
        }
    }

    void readMetadata()
    {
        metadataSeen_ = true;
        while (xml_.readNextStartElement()) {
            if (isElement(xml_, u"FIELDS") && !fieldsSeen_)
                readFields();
            else
                xml_.skipCurrentElement();
        }
    }

    void readFields()
    {
        fieldsSeen_ = true;
        while (xml_.readNextStartElement()) {
            if (isElement(xml_, u"FIELD"))
                readField();
            xml_.skipCurrentElement();
        }
    }

    void readField()
    {
        const QXmlStreamAttributes attributes = xml_.attributes();
        DataPacketField field;
        field.name = attributeValue(attributes, u"attrname");
        if (field.name.isEmpty())
            fail(QStringLiteral("campo sem attrname na linha %1").arg(xml_.lineNumber()));
        if (fieldByName_.contains(field.name.toLower()))
            fail(QStringLiteral("campo repetido: %1").arg(field.name));
        field.type = attributeValue(attributes, u"fieldtype");
        field.width = numberAttribute(attributes, u"WIDTH", field.name);
        field.decimals = numberAttribute(attributes, u"DECIMALS", field.name);
        field.required = attributeValue(attributes, u"required").compare(u"true", Qt::CaseInsensitive) == 0;
        fieldByName_.insert(field.name.toLower(), packet_.fields.size());
        packet_.fields.push_back(std::move(field));
    }

    int numberAttribute(const QXmlStreamAttributes& attributes, QStringView attribute, const QString& fieldName) const
    {
        const QString text = attributeValue(attributes, attribute);
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int number = text.toInt(&ok);
        if (!ok || number < 0)
            fail(QStringLiteral("%1 inválido no campo %2: \"%3\"").arg(attribute.toString(), fieldName, text));
        return number;
    }

    void readRows()
    {
        if (!fieldsSeen_)
            fail(QStringLiteral("ROWDATA aparece antes da definição dos campos (METADATA/FIELDS)"));
        while (xml_.readNextStartElement()) {
            if (isElement(xml_, u"ROW"))
                readRow();
            xml_.skipCurrentElement();
        }
    }

    void readRow()
    {
        std::vector<std::optional<QString>> values(packet_.fields.size());
        int rowState = 0;
        for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
            const QString key = attribute.name().toString().toLower();
            if (key == u"rowstate") {
                rowState = attribute.value().toInt();
                continue;
            }
            const auto field = fieldByName_.constFind(key);
            if (field != fieldByName_.constEnd())
                values[*field] = attribute.value().toString();
        }
        if (rowState & RowDeleted)
            return;
        // A modification carries only the changed values and follows the row's original.
        if ((rowState & RowModified) && previousWasOriginal_ && !packet_.rows.empty()) {
            std::vector<std::optional<QString>>& original = packet_.rows.back();
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (values[i])
                    original[i] = std::move(values[i]);
            }
            previousWasOriginal_ = false;
            return;
        }
        previousWasOriginal_ = (rowState & RowOriginal) != 0;
        packet_.rows.push_back(std::move(values));
    }

    QXmlStreamReader xml_;
    QString name_;
    DataPacket packet_;
    QHash<QString, std::size_t> fieldByName_;  // lower-case name -> position
    bool metadataSeen_ = false;
    bool fieldsSeen_ = false;
    bool previousWasOriginal_ = false;
};

}  // namespace

DataPacketError::DataPacketError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString DataPacketError::message() const
{
    return QString::fromStdString(what());
}

std::optional<std::size_t> DataPacket::fieldIndex(QStringView name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

DataPacket parseDataPacket(const QByteArray& bytes, const QString& nameForErrors)
{
    if (bytes.trimmed().isEmpty())
        throw DataPacketError(QStringLiteral("Arquivo XML inválido: %1 (o arquivo está vazio)").arg(nameForErrors));
    return PacketParser(decodePacketText(bytes), nameForErrors).parse();
}

DataPacket readDataPacket(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        throw DataPacketError(QStringLiteral("Arquivo XML não encontrado: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw DataPacketError(QStringLiteral("Não foi possível abrir o arquivo XML: %1 (%2)").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DataPacketError(QStringLiteral("Não foi possível ler o arquivo XML: %1 (%2)").arg(path, file.errorString()));
    return parseDataPacket(bytes, path);
}

}  // namespace korva::engine
