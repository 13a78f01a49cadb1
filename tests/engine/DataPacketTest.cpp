#include "engine/DataPacket.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace korva::engine {
namespace {

using Row = std::vector<std::optional<QString>>;

QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("KORVA_TEST_DATA")).filePath(QStringLiteral("datapacket/") + name);
}

QString value(const DataPacket& packet, std::size_t row, QStringView field)
{
    return packet.rows.at(row).at(packet.fieldIndex(field).value()).value_or(QStringLiteral("<NULL>"));
}

DataPacket awkwardPacket()
{
    DataPacket packet;
    packet.fields = {
        {QStringLiteral("DESCRICAO"), QStringLiteral("string"), 5000, 0, false},
        {QStringLiteral("CODRE"), QStringLiteral("string"), 13, 0, true},
        {QStringLiteral("VALOR"), QStringLiteral("fixed"), 15, 2, false},
        {QStringLiteral("REGISTRO"), QStringLiteral("i4"), 0, 0, false},
    };
    packet.rows = {
        Row{QStringLiteral("Fornecedor \"ACME\" d'Água & Filhos <Ltda> > 0"), QStringLiteral("1.1.1.2"),
            QStringLiteral("10,50"), QStringLiteral("5")},
        Row{QStringLiteral("Linha 1\r\nLinha 2\tcoluna\nfim\r"), std::nullopt, QString(), std::nullopt},
        Row{QStringLiteral("  espaços nas pontas  "), QStringLiteral("ÇÃÕÉÍ çãõéí ºª €“”–"),
            QStringLiteral("😀 fora do plano básico"), QStringLiteral("-1")},
    };
    return packet;
}

void expectSamePacket(const DataPacket& read, const DataPacket& written)
{
    ASSERT_EQ(read.fields.size(), written.fields.size());
    for (std::size_t f = 0; f < written.fields.size(); ++f) {
        SCOPED_TRACE(written.fields[f].name.toStdString());
        EXPECT_EQ(read.fields[f].name, written.fields[f].name);
        EXPECT_EQ(read.fields[f].type, written.fields[f].type);
        EXPECT_EQ(read.fields[f].width, written.fields[f].width);
        EXPECT_EQ(read.fields[f].decimals, written.fields[f].decimals);
        EXPECT_EQ(read.fields[f].required, written.fields[f].required);
    }
    EXPECT_EQ(read.rows, written.rows);
}

TEST(DataPacketTest, RoundTripKeepsEveryValueNullsAndEmptyTextsApart)
{
    const DataPacket packet = awkwardPacket();
    expectSamePacket(parseDataPacket(serializeDataPacket(packet), QStringLiteral("memória")), packet);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    writeDataPacket(path, packet);
    expectSamePacket(readDataPacket(path), packet);
}

TEST(DataPacketTest, WritesUtf8WithDeclarationAndLeavesNullsOut)
{
    DataPacket packet;
    packet.fields = {{QStringLiteral("A"), QStringLiteral("string"), 5}, {QStringLiteral("B"), QStringLiteral("i4")}};
    packet.rows = {Row{QStringLiteral("ç"), std::nullopt}, Row{std::nullopt, QString()}};
    const QByteArray bytes = serializeDataPacket(packet);

    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    EXPECT_TRUE(bytes.contains("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>"));
    EXPECT_TRUE(bytes.contains("<ROW A=\"\xc3\xa7\"/>"));
    EXPECT_TRUE(bytes.contains("<ROW B=\"\"/>"));
}

TEST(DataPacketTest, LineBreaksAreWrittenAsReferencesSoTheySurviveAttributeNormalisation)
{
    DataPacket packet;
    packet.fields = {{QStringLiteral("T"), QStringLiteral("string"), 50}};
    packet.rows = {Row{QStringLiteral("a\r\nb\tc")}};
    EXPECT_TRUE(serializeDataPacket(packet).contains("T=\"a&#13;&#10;b&#9;c\""));
}

TEST(DataPacketTest, CharactersXmlCannotCarryAreReplacedAndTheFileStaysReadable)
{
    DataPacket packet;
    packet.fields = {{QStringLiteral("NOME"), QStringLiteral("string"), 50}};
    packet.rows = {Row{QStringLiteral("a") + QChar(0) + u'b' + QChar(0x1B) + u'c' + QChar(0xD800) + u'd'}};
    const DataPacket read = parseDataPacket(serializeDataPacket(packet), QStringLiteral("memória"));
    EXPECT_EQ(value(read, 0, u"NOME"), QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd"));
}

TEST(DataPacketTest, RefusesToWriteWhatCouldNotBeReadBack)
{
    const std::vector<std::pair<DataPacket, QString>> cases = {
        {DataPacket{{{QStringLiteral("A"), QStringLiteral("string")}}, {Row{QStringLiteral("1"), QStringLiteral("2")}}},
         QStringLiteral("a linha 1 tem 2 valores para 1 campos")},
        {DataPacket{{{QStringLiteral("CODIGO TCE"), QStringLiteral("string")}}, {}}, QStringLiteral("\"CODIGO TCE\"")},
        {DataPacket{{{QStringLiteral("Ficha"), QStringLiteral("i4")}, {QStringLiteral("FICHA"), QStringLiteral("i4")}}, {}},
         QStringLiteral("\"FICHA\"")},
    };
    for (const auto& [packet, fragment] : cases) {
        SCOPED_TRACE(fragment.toStdString());
        try {
            serializeDataPacket(packet);
            ADD_FAILURE() << "no error";
        } catch (const DataPacketError& e) {
            EXPECT_TRUE(e.message().contains(fragment)) << e.message().toStdString();
        }
    }
}

TEST(DataPacketTest, FailedWriteNamesTheFileAndKeepsThePreviousOne)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("nao_existe/LOG_ERROS.XML"));
    try {
        writeDataPacket(missingFolder, awkwardPacket());
        ADD_FAILURE() << "no error";
    } catch (const DataPacketError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo XML: ") + missingFolder))
            << e.message().toStdString();
    }

    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    writeDataPacket(path, awkwardPacket());
    DataPacket unwritable = awkwardPacket();
    unwritable.rows.push_back(Row{});
    EXPECT_THROW(writeDataPacket(path, unwritable), DataPacketError);
    expectSamePacket(readDataPacket(path), awkwardPacket());
}

TEST(DataPacketTest, ReadsUndeclaredWindows1252File)
{
    const DataPacket packet = readDataPacket(fixture(QStringLiteral("court_table_windows1252.xml")));
    ASSERT_EQ(packet.rows.size(), 3u);
    ASSERT_EQ(packet.fields.size(), 4u);
    EXPECT_EQ(packet.fields[1].name, QStringLiteral("NOME"));
    EXPECT_EQ(packet.fields[1].width, 200);
    EXPECT_EQ(value(packet, 0, u"NOME"), QStringLiteral("Taxa de Inspeção Sanitária"));
    EXPECT_EQ(value(packet, 1, u"NOME"), QStringLiteral("Cota-Parte do Fundo de Participação dos Municípios – FPM"));
    EXPECT_EQ(value(packet, 1, u"REC_SUPERIOR"), QStringLiteral("<NULL>"));
    EXPECT_EQ(value(packet, 2, u"NOME"), QStringLiteral("Outras Receitas “Diversas” & Eventuais"));
    EXPECT_EQ(value(packet, 2, u"REC_SUPERIOR"), QString());
}

TEST(DataPacketTest, ReadsDeclaredUtf8FileWithReferencesAndCaseBlindNames)
{
    const DataPacket packet = readDataPacket(fixture(QStringLiteral("mapping_utf8.xml")));
    ASSERT_EQ(packet.rows.size(), 2u);
    EXPECT_EQ(value(packet, 0, u"CODIGO_TCE"), QStringLiteral("11120200"));
    EXPECT_EQ(value(packet, 0, u"codigo_nuveo"), QStringLiteral("1.1.1.2.02.00"));
    EXPECT_EQ(value(packet, 0, u"DESCRICAO"), QStringLiteral("Imposto Predial à vista ção"));
    EXPECT_EQ(value(packet, 1, u"DESCRICAO"), QStringLiteral("Linha 1\r\nLinha 2 \"FPM\" d'Água <>"));
    EXPECT_EQ(value(packet, 1, u"FICHA"), QStringLiteral("<NULL>"));
}

TEST(DataPacketTest, DeclaredLatinEncodingIsTakenAsWindows1252EvenWhenTheBytesLookLikeUtf8)
{
    for (const char* encoding : {"ISO-8859-1", "windows-1252", "latin1"}) {
        SCOPED_TRACE(encoding);
        const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding
            + "\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"9\"/>"
              "</FIELDS></METADATA><ROWDATA><ROW N=\"\xc3\xa7\xe2\x82\xac &#231;\"/></ROWDATA></DATAPACKET>";
        EXPECT_EQ(value(parseDataPacket(bytes, QStringLiteral("x.xml")), 0, u"N"), QStringLiteral("Ã§â‚¬ ç"));
    }
}

TEST(DataPacketTest, ReadsUtf8ByteOrderMarkAndPacketWithoutRows)
{
    const QByteArray bytes = "\xef\xbb\xbf<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS><PARAMS/></METADATA>"
                             "</DATAPACKET>";
    const DataPacket packet = parseDataPacket(bytes, QStringLiteral("x.xml"));
    EXPECT_EQ(packet.fields.size(), 1u);
    EXPECT_TRUE(packet.rows.empty());
}

TEST(DataPacketTest, ChangeLogRowsAreAppliedNotListed)
{
    const DataPacket packet = readDataPacket(fixture(QStringLiteral("change_log.xml")));
    ASSERT_EQ(packet.rows.size(), 3u);
    EXPECT_EQ(value(packet, 0, u"NOME"), QStringLiteral("Inserida"));
    EXPECT_EQ(value(packet, 1, u"RECEITA"), QStringLiteral("2"));
    EXPECT_EQ(value(packet, 1, u"NOME"), QStringLiteral("Alterada"));
    EXPECT_EQ(value(packet, 2, u"NOME"), QStringLiteral("Sem alteração"));
}

TEST(DataPacketTest, DamagedOrMisshapenPacketsAreRefusedNamingTheFile)
{
    const QString field = QStringLiteral("<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"9\"/>");
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), QStringLiteral("vazio")},
        {QStringLiteral("   \r\n"), QStringLiteral("vazio")},
        {QStringLiteral("RECEITA;NOME\r\n1;Imposto"), QStringLiteral("XML mal formado na linha 1")},
        {QStringLiteral("<DATAPACKET><METADATA><FIELDS>") + field, QStringLiteral("termina no meio")},
        {QStringLiteral("<DATAPACKET><METADATA><FIELDS>") + field + QStringLiteral("</FIELDS></METADATA></DATAPACKET><X/>"),
         QStringLiteral("XML mal formado")},
        {QStringLiteral("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" WIDTH=\"9\"></FIELDS></METADATA></DATAPACKET>"),
         QStringLiteral("XML mal formado")},
        {QStringLiteral("<ROWDATA/>"), QStringLiteral("<ROWDATA>, não <DATAPACKET>")},
        {QStringLiteral("<DATAPACKET><ROWDATA/></DATAPACKET>"), QStringLiteral("ROWDATA aparece antes")},
        {QStringLiteral("<DATAPACKET/>"), QStringLiteral("falta o elemento METADATA")},
        {QStringLiteral("<DATAPACKET><METADATA><PARAMS/></METADATA></DATAPACKET>"), QStringLiteral("falta o elemento FIELDS")},
        {QStringLiteral("<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>"),
         QStringLiteral("campo sem attrname")},
        {QStringLiteral("<DATAPACKET><METADATA><FIELDS>") + field
             + QStringLiteral("<FIELD attrname=\"n\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>"),
         QStringLiteral("campo repetido: n")},
        {QStringLiteral("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" WIDTH=\"dez\"/></FIELDS></METADATA></DATAPACKET>"),
         QStringLiteral("WIDTH inválido no campo N: \"dez\"")},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text.toStdString());
        try {
            parseDataPacket(text.toUtf8(), QStringLiteral("C:\\NUVEO\\TABDEF\\AM_RECEITAS_2015.xml"));
            ADD_FAILURE() << "no error";
        } catch (const DataPacketError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Arquivo XML inválido: C:\\NUVEO\\TABDEF\\AM_RECEITAS_2015.xml (")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(reason)) << e.message().toStdString();
        }
    }
}

TEST(DataPacketTest, FileErrorsNameThePath)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {fixture(QStringLiteral("truncated.xml")), QStringLiteral("Arquivo XML inválido: %1 (o arquivo termina no meio")},
        {fixture(QStringLiteral("wrong_root.xml")), QStringLiteral("Arquivo XML inválido: %1 (o elemento principal é <RECEITAS>")},
        {fixture(QStringLiteral("nao_existe.xml")), QStringLiteral("Arquivo XML não encontrado: %1")},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path.toStdString());
        try {
            readDataPacket(path);
            ADD_FAILURE() << "no error";
        } catch (const DataPacketError& e) {
            EXPECT_TRUE(e.message().startsWith(expected.arg(path))) << e.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace korva::engine
