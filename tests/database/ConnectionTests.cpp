// Reading, writing and failing through a real embedded Firebird database.

#include "TempDatabase.h"

#include "database/Connection.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <memory>

namespace korva::db {
namespace {

using namespace Qt::StringLiterals;
using test::SqlScript;
using test::TempDatabase;

// One column per type the accounting database uses; row 4 is all NULL.
const char* const typesFixture = R"SQL(
CREATE TABLE TIPOS (
  ID          INTEGER NOT NULL,
  C_SMALLINT  SMALLINT,
  C_INTEGER   INTEGER,
  C_BIGINT    BIGINT,
  C_NUM42     NUMERIC(4,2),
  C_NUM92     NUMERIC(9,2),
  C_NUM152    NUMERIC(15,2),
  C_DEC184    DECIMAL(18,4),
  C_FLOAT     FLOAT,
  C_DOUBLE    DOUBLE PRECISION,
  C_DATE      DATE,
  C_TIME      TIME,
  C_TIMESTAMP TIMESTAMP,
  C_CHAR      CHAR(6),
  C_VARCHAR   VARCHAR(20),
  C_TEXTO     BLOB SUB_TYPE TEXT,
  C_BINARIO   BLOB SUB_TYPE BINARY,
  C_BOOLEAN   BOOLEAN
);
INSERT INTO TIPOS VALUES (1, 12, 2147483647, 9223372036854775807, 10.00, 1234.50, 0.05,
  922337203685477.5807, 0.1, 1234.5678, '2015-03-31', '13:45:07.1234', '2015-03-31 00:00:00',
  'ab', 'ação €', 'Texto com ç', x'00FF80', TRUE);
INSERT INTO TIPOS VALUES (2, -32768, -7, -9223372036854775808, -0.50, -1234.50, -1234567890123.45,
  -922337203685477.5808, -2.5, 1e20, '0001-01-01', '00:00:00', '2015-12-01 08:05:09',
  'ç', '', LPAD(_WIN1252 '', 30000, _WIN1252 'x') ||
    CAST(LPAD(_WIN1252 '', 30000, _WIN1252 'y') AS BLOB SUB_TYPE TEXT), x'', FALSE);
INSERT INTO TIPOS VALUES (3, 0, 0, 0, 0, 0, 0, 0, 0, -2.5e-7, '2016-02-29', '23:59:59.9999',
  '2016-02-29 00:00:00.5000', '', ' a ', '', NULL, NULL);
INSERT INTO TIPOS (ID) VALUES (4);

CREATE TABLE TRANSACOES (
  ID    INTEGER NOT NULL PRIMARY KEY,
  NOME  VARCHAR(20),
  VALOR NUMERIC(15,2)
);
)SQL";

class ConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database_ = new TempDatabase({SqlScript::text(QString::fromUtf8(typesFixture))});
        connection_ = Connection::open(database_->settings()).release();
    }
    static void TearDownTestSuite()
    {
        delete connection_;
        delete database_;
    }

    // Every column's text form of every row, by row ID and column name.
    static std::map<int, std::map<QString, QString>> readTypes()
    {
        std::map<int, std::map<QString, QString>> rows;
        auto result = connection_->query(QStringLiteral("SELECT * FROM TIPOS ORDER BY ID"));
        const int id = result->columnIndex(u"id");
        while (result->next()) {
            auto& row = rows[result->text(id).toInt()];
            for (int c = 0; c < result->columnNames().size(); ++c)
                row[result->columnNames().at(c)] = result->text(c);
        }
        return rows;
    }

    static int count(const QString& table, int id)
    {
        auto result = connection_->query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(table).arg(id));
        EXPECT_TRUE(result->next());
        return result->text(0).toInt();
    }

    static inline TempDatabase* database_ = nullptr;
    static inline Connection* connection_ = nullptr;
};

TEST_F(ConnectionTest, EveryColumnTypeReadsAsItsTextForm)
{
    struct Case {
        int row;
        const char* column;
        QString expected;
    };
    const Case cases[] = {
        {1, "C_SMALLINT", u"12"_s},
        {2, "C_SMALLINT", u"-32768"_s},
        {1, "C_INTEGER", u"2147483647"_s},
        {2, "C_INTEGER", u"-7"_s},
        {1, "C_BIGINT", u"9223372036854775807"_s},
        {2, "C_BIGINT", u"-9223372036854775808"_s},
        {1, "C_NUM42", u"10"_s},
        {2, "C_NUM42", u"-0,5"_s},
        {3, "C_NUM42", u"0"_s},
        {1, "C_NUM92", u"1234,5"_s},
        {2, "C_NUM92", u"-1234,5"_s},
        {1, "C_NUM152", u"0,05"_s},
        {2, "C_NUM152", u"-1234567890123,45"_s},
        {3, "C_NUM152", u"0"_s},
        {1, "C_DEC184", u"922337203685477,5807"_s},
        {2, "C_DEC184", u"-922337203685477,5808"_s},
        {1, "C_FLOAT", u"0,1"_s},
        {2, "C_FLOAT", u"-2,5"_s},
        {3, "C_FLOAT", u"0"_s},
        {1, "C_DOUBLE", u"1234,5678"_s},
        {2, "C_DOUBLE", u"1E20"_s},
        {3, "C_DOUBLE", u"-2,5E-7"_s},
        {1, "C_DATE", u"31/03/2015"_s},
        {2, "C_DATE", u"01/01/0001"_s},
        {3, "C_DATE", u"29/02/2016"_s},
        {1, "C_TIME", u"13:45:07"_s},
        {2, "C_TIME", u"00:00:00"_s},
        {3, "C_TIME", u"23:59:59"_s},
        {1, "C_TIMESTAMP", u"31/03/2015"_s},
        {2, "C_TIMESTAMP", u"01/12/2015 08:05:09"_s},
        {3, "C_TIMESTAMP", u"29/02/2016 00:00:00"_s},  // half a second past midnight is not midnight
        {1, "C_CHAR", u"ab    "_s},
        {2, "C_CHAR", u"ç     "_s},
        {3, "C_CHAR", u"      "_s},
        {1, "C_VARCHAR", u"ação €"_s},
        {2, "C_VARCHAR", u""_s},
        {3, "C_VARCHAR", u" a "_s},
        {1, "C_TEXTO", u"Texto com ç"_s},
        {2, "C_TEXTO", QString(30000, u'x') + QString(30000, u'y')},
        {1, "C_BINARIO", QString::fromLatin1("\x00\xFF\x80", 3)},
        {2, "C_BINARIO", u""_s},
        {1, "C_BOOLEAN", u"True"_s},
        {2, "C_BOOLEAN", u"False"_s},
    };

    const auto rows = readTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1, %2").arg(c.row).arg(QLatin1String(c.column)).toStdString());
        EXPECT_EQ(rows.at(c.row).at(QLatin1String(c.column)), c.expected);
    }
    for (const auto& [column, text] : rows.at(4)) {
        if (column != u"ID") {
            EXPECT_EQ(text, QString()) << column.toStdString();
        }
    }
}

TEST_F(ConnectionTest, NullIsToldApartFromEmptyAndAppendTextAddsToWhatIsThere)
{
    auto result = connection_->query(
        QStringLiteral("SELECT C_VARCHAR, C_NUM92, C_TEXTO, C_DATE FROM TIPOS WHERE ID IN (2, 4) ORDER BY ID"));
    ASSERT_TRUE(result->next());
    EXPECT_FALSE(result->isNull(0));  // '' is a value
    QString out = u"<"_s;
    result->appendText(1, out);
    result->appendText(0, out);
    result->appendText(3, out);
    EXPECT_EQ(out, u"<-1234,501/01/0001"_s);

    ASSERT_TRUE(result->next());
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(result->isNull(c)) << c;
    EXPECT_FALSE(result->next());
    EXPECT_FALSE(result->next());
}

TEST_F(ConnectionTest, CharacterDataTravelsAsWindows1252Bytes)
{
    // Seen as raw bytes, "ação €" is one byte per character: E7 for "ç", 80 for "€".
    auto result = connection_->query(
        QStringLiteral("SELECT CAST(C_VARCHAR AS VARCHAR(20) CHARACTER SET OCTETS), C_VARCHAR FROM TIPOS "
                       "WHERE C_VARCHAR = 'ação €'"));
    ASSERT_TRUE(result->next());
    EXPECT_EQ(result->text(0), QString::fromLatin1("a\xE7\xE3o \x80"));
    EXPECT_EQ(result->text(1), u"ação €"_s);
}

TEST_F(ConnectionTest, ColumnsAreFoundByAliasIgnoringCase)
{
    auto result = connection_->query(QStringLiteral("SELECT ID AS Codigo, C_VARCHAR AS \"Nome\" FROM TIPOS"));
    EXPECT_EQ(result->columnNames(), QStringList({u"CODIGO"_s, u"Nome"_s}));
    EXPECT_EQ(result->columnIndex(u"codigo"), 0);
    EXPECT_EQ(result->columnIndex(u"NOME"), 1);
    EXPECT_EQ(result->columnIndex(u"C_VARCHAR"), -1);
}

TEST_F(ConnectionTest, ReadingOutsideARowOrTheColumnsIsRefused)
{
    auto result = connection_->query(QStringLiteral("SELECT ID FROM TIPOS WHERE ID = 1"));
    EXPECT_THROW(result->text(0), DatabaseError);  // before the first row
    ASSERT_TRUE(result->next());
    EXPECT_THROW(result->text(1), DatabaseError);
    EXPECT_THROW(result->isNull(-1), DatabaseError);
    EXPECT_FALSE(result->next());
    EXPECT_THROW(result->text(0), DatabaseError);  // after the last row
}

TEST_F(ConnectionTest, ErrorsCarryTheDatabasesWholeText)
{
    struct Case {
        const char* sql;
        bool isQuery;
        QStringList fragments;
    };
    const Case cases[] = {
        // First and last lines: the message is the database's whole text.
        {"SELEC ID FROM TIPOS", true, {u"Dynamic SQL Error\n"_s, u"\n-Token unknown - line 1, column 1\n-SELEC"_s}},
        {"SELECT * FROM TABELA_AUSENTE", true,
         {u"Dynamic SQL Error\n"_s, u"\n-Table unknown\n-TABELA_AUSENTE\n-At line 1, column 15"_s}},
        {"SELECT NADA FROM TIPOS", true, {u"\n-Column unknown\n-NADA\n-At line 1, column 8"_s}},
        {"INSERT INTO TIPOS (ID, C_SMALLINT) VALUES (9, 99999)", false,
         {u"arithmetic exception, numeric overflow, or string truncation\n-numeric value is out of range"_s}},
        {"INSERT INTO TIPOS (C_INTEGER) VALUES (1)", false,
         {u"validation error for column \"TIPOS\".\"ID\", value \"*** null ***\""_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            if (c.isQuery)
                connection_->query(QString::fromUtf8(c.sql));
            else
                connection_->execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            for (const QString& fragment : c.fragments)
                EXPECT_TRUE(error.message().contains(fragment)) << error.message().toStdString();
        }
    }
    EXPECT_EQ(count(u"TIPOS"_s, 9), 0);
}

TEST_F(ConnectionTest, ExplicitTransactionCommitsOrRollsBackWithParameters)
{
    const QString insert = u"INSERT INTO TRANSACOES (ID, NOME, VALOR) VALUES (?, ?, ?)"_s;
    {
        auto transaction = connection_->startTransaction();
        transaction->execute(insert, {u"101"_s, u"Conceição"_s, std::nullopt});
        transaction->execute(insert, {u"102"_s, std::nullopt, u"-12.5"_s});
        auto seen = transaction->query(u"SELECT NOME, VALOR FROM TRANSACOES WHERE ID = ?"_s, {u"101"_s});
        ASSERT_TRUE(seen->next());
        EXPECT_EQ(seen->text(0), u"Conceição"_s);
        EXPECT_TRUE(seen->isNull(1));
        EXPECT_EQ(count(u"TRANSACOES"_s, 101), 0);  // not committed yet
        transaction->commit();
        EXPECT_THROW(transaction->execute(insert, {u"199"_s, u"x"_s, u"1"_s}), DatabaseError);
    }
    EXPECT_EQ(count(u"TRANSACOES"_s, 101), 1);
    auto committed = connection_->query(u"SELECT NOME, VALOR FROM TRANSACOES WHERE ID = 102"_s);
    ASSERT_TRUE(committed->next());
    EXPECT_TRUE(committed->isNull(0));
    EXPECT_EQ(committed->text(1), u"-12,5"_s);

    {
        auto transaction = connection_->startTransaction();
        transaction->execute(insert, {u"103"_s, u"desfeita"_s, u"1"_s});
        transaction->rollback();
    }
    {
        auto transaction = connection_->startTransaction();
        transaction->execute(insert, {u"104"_s, u"abandonada"_s, u"1"_s});
    }
    EXPECT_EQ(count(u"TRANSACOES"_s, 103), 0);
    EXPECT_EQ(count(u"TRANSACOES"_s, 104), 0);
}

TEST_F(ConnectionTest, FailedStatementLeavesTheTransactionUsable)
{
    auto transaction = connection_->startTransaction();
    const QString insert = u"INSERT INTO TRANSACOES (ID, NOME) VALUES (?, ?)"_s;
    transaction->execute(insert, {u"201"_s, u"primeira"_s});
    EXPECT_THROW(transaction->execute(insert, {u"201"_s, u"repetida"_s}), DatabaseError);
    EXPECT_THROW(transaction->execute(insert, {u"202"_s}), DatabaseError);  // a parameter short
    EXPECT_THROW(transaction->execute(insert, {u"203"_s, QString(40000, u'x')}), DatabaseError);
    transaction->commit();
    EXPECT_EQ(count(u"TRANSACOES"_s, 201), 1);
    EXPECT_EQ(count(u"TRANSACOES"_s, 202), 0);
}

// Another attachment changed the row and has not committed: a bounded wait ends in
// LockConflictError, and once the other ends, the same update goes through.
TEST_F(ConnectionTest, RowAnotherTransactionHoldsIsALockConflict)
{
    connection_->execute(u"INSERT INTO TRANSACOES (ID, NOME) VALUES (301, 'antes')"_s);
    auto other = Connection::open(database_->settings());
    auto holding = other->startTransaction();
    holding->execute(u"UPDATE TRANSACOES SET NOME = 'outro' WHERE ID = 301"_s);

    const QString update = u"UPDATE TRANSACOES SET NOME = 'meu' WHERE ID = 301"_s;
    auto mine = connection_->startTransaction(1);
    EXPECT_THROW(mine->execute(update), LockConflictError);
    holding->rollback();
    mine->execute(update);
    mine->commit();
    auto stored = connection_->query(u"SELECT NOME FROM TRANSACOES WHERE ID = 301"_s);
    ASSERT_TRUE(stored->next());
    EXPECT_EQ(stored->text(0), u"meu"_s);
}

TEST_F(ConnectionTest, ResultOutlivesItsConnection)
{
    auto connection = Connection::open(database_->settings());
    auto result = connection->query(u"SELECT C_TEXTO FROM TIPOS WHERE ID = 1"_s);
    connection.reset();
    ASSERT_TRUE(result->next());
    EXPECT_EQ(result->text(0), u"Texto com ç"_s);
}

TEST(ConnectionOpen, MissingDatabaseFileIsNamedInTheError)
{
    TempDatabase database;
    ConnectionSettings settings = database.settings();
    settings.database = database.folder() + u"/AUSENTE.FDB"_s;
    try {
        Connection::open(settings);
        FAIL() << "opened a missing file";
    } catch (const ClientLibraryError& error) {
        FAIL() << error.message().toStdString();
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(settings.database)) << error.message().toStdString();
    }
}

TEST(ConnectionOpen, UnloadableClientLibraryIsNamedInTheError)
{
    const QString libraries[] = {u"/nao/existe/libfbclient.so"_s, u"libm.so.6"_s};
    for (const QString& library : libraries) {
        ConnectionSettings settings;
        settings.clientLibrary = library;
        settings.database = u"/tmp/qualquer.fdb"_s;
        try {
            Connection::open(settings);
            ADD_FAILURE() << "loaded " << library.toStdString();
        } catch (const ClientLibraryError& error) {
            EXPECT_TRUE(error.message().startsWith(u"Não foi possível carregar a biblioteca cliente do Firebird: "_s +
                                                   library + u" ("_s))
                << error.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace korva::db
