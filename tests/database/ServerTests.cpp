// A server installation: the session connects through a real Firebird server on the loopback.

#include "FirebirdServer.h"
#include "TempInstallation.h"

#include "database/Session.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using namespace Qt::StringLiterals;
using test::FirebirdServer;
using test::SqlScript;
using test::TempInstallation;

TEST(ServerSession, ConnectsThroughTheServerNamedInTheIni)
{
    if (const QString reason = FirebirdServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();

    TempInstallation installation({SqlScript::text(
        u"CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4));\n"
        "INSERT INTO CADCLI VALUES ('Prefeitura de Maués', '2015');\n"_s)});
    FirebirdServer server;
    installation.setIniValue(u"Servidor"_s, server.address());
    installation.setIniValue(u"SO_Servidor"_s, u"LINUX"_s);

    Session session(installation.installation());
    const Session::ConnectTarget target = session.resolveTarget();
    EXPECT_FALSE(target.embedded);
    EXPECT_EQ(target.database, server.address() + u':' + installation.databasePath());

    {
        auto transaction = session.connection().startTransaction();
        transaction->execute(u"UPDATE CADCLI SET CLNT1 = ? WHERE MEXER = ?"_s, {u"Câmara de Maués"_s, u"2015"_s});
        transaction->commit();
    }
    auto rows = session.connection().query(
        u"SELECT CLNT1, CURRENT_USER, A.MON$REMOTE_PROTOCOL FROM CADCLI, MON$ATTACHMENTS A "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"_s);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->text(0), u"Câmara de Maués"_s);
    EXPECT_EQ(rows->text(1), u"NUVEOBD8"_s);
    EXPECT_EQ(rows->text(2).trimmed(), u"TCPv4"_s);
    EXPECT_FALSE(rows->next());
}

}  // namespace
}  // namespace korva
