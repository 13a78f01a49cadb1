// The statements that the fixtures send one by one through a test server, cut from isql scripts.

#include "ServerScripts.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korva::test {
namespace {

using namespace Qt::StringLiterals;

TEST(ScriptSplit, StatementsEndAtSemicolonsOutsideQuotesAndComments)
{
    struct Case {
        const char* name;
        QString sql;
        QStringList statements;
    };
    const Case cases[] = {
        {"two statements, blanks around", u"  CREATE TABLE T (A INT) ;\n\nINSERT INTO T VALUES (1);"_s,
         {u"CREATE TABLE T (A INT)"_s, u"INSERT INTO T VALUES (1)"_s}},
        {"last one unterminated", u"INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2)\n"_s,
         {u"INSERT INTO T VALUES (1)"_s, u"INSERT INTO T VALUES (2)"_s}},
        {"semicolon and doubled quote in a string", u"INSERT INTO T VALUES ('a;b', 'D''Ávila;');"_s,
         {u"INSERT INTO T VALUES ('a;b', 'D''Ávila;')"_s}},
        {"semicolon in a quoted name", u"CREATE TABLE \"X;Y\" (A INT);"_s, {u"CREATE TABLE \"X;Y\" (A INT)"_s}},
        {"comments, with semicolons and quotes", u"/* a; 'b */ SELECT 1 FROM T; -- c; 'd\nSELECT 2 FROM T;"_s,
         {u"SELECT 1 FROM T"_s, u"SELECT 2 FROM T"_s}},
        {"comment markers inside a string", u"INSERT INTO T VALUES ('--', '/*');"_s,
         {u"INSERT INTO T VALUES ('--', '/*')"_s}},
        {"script commands each statement covers", u"SET SQL DIALECT 3;\nINSERT INTO T VALUES (1);\ncommit;\nROLLBACK WORK;"_s,
         {u"INSERT INTO T VALUES (1)"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitSqlStatements(SqlScript::text(c.sql)), c.statements);
    }
}

TEST(ScriptSplit, WhatCannotBeSentIsRefusedWithTheScriptsName)
{
    struct Case {
        const char* name;
        QString sql;
        const char* message;
    };
    const Case cases[] = {
        {"terminator change", u"SET TERM ^ ;\nCREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN END^"_s, "SET TERM ^"},
        {"another dialect", u"SET SQL DIALECT 1;"_s, "SET SQL DIALECT 1"},
        {"unclosed quote", u"INSERT INTO T VALUES ('a);"_s, "unclosed quote"},
        {"unclosed comment", u"/* INSERT INTO T VALUES (1);"_s, "unclosed comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            splitSqlStatements({c.sql, u"fixture.sql"_s});
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("fixture.sql"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace korva::test
