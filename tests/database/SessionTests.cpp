// Where the session connects, read from NUVEO.INI before every connect.

#include "TempInstallation.h"

#include "database/Session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korva {
namespace {

using namespace Qt::StringLiterals;
using test::SqlScript;
using test::TempInstallation;

const char* const clientFixture =
    "CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4));\n"
    "INSERT INTO CADCLI VALUES ('Prefeitura de Maués', '2015');\n";

// Replaces NUVEO.INI with these lines of section NUVEO.
void writeIni(const TempInstallation& installation, const QStringList& lines)
{
    QFile ini(installation.iniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(("[NUVEO]\r\n" + lines.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
}

TEST(SessionTarget, ComesFromTheInstallationIni)
{
    TempInstallation installation;
    const QString base = installation.programDir();
    const QString sep(installation.installation().separator());  // this workstation's
    // Without a DLL key: the library in the program folder, then the system's search.
    const QStringList searched{QDir::toNativeSeparators(base) + db::defaultClientLibrary(), db::defaultClientLibrary()};
    struct Case {
        const char* name;
        QStringList ini;
        Session::ConnectTarget expected;
    };
    const Case cases[] = {
        {"local, blank DLL, no Diretorio_Servidor",
         {u"Ano=2015"_s, u"Servidor="_s, u"Caminho_Base_Dados="_s + base, u"DLL=   "_s},
         {searched, base + u"ARQ2015"_s + sep + u"NUVEO2015.FDB"_s, u"C:\\NUVEO_8\\KORVA2014"_s + sep, true}},
        {"local, another year, DLL as a full path",
         {u"Ano=2016"_s, u"Caminho_Base_Dados="_s + base, u"DLL=/opt/fb/lib/libfbclient.so.3"_s,
          u"Diretorio_Servidor=/srv/nuveo/"_s},
         {{u"/opt/fb/lib/libfbclient.so.3"_s}, base + u"ARQ2016"_s + sep + u"NUVEO2016.FDB"_s,
          u"/srv/nuveo/KORVA2014"_s + sep, true}},
        {"Windows server",
         {u"Ano=2015"_s, u"Servidor=srv01"_s, u"Caminho_Base_Dados=D:\\Dados\\"_s,
          u"Diretorio_Servidor=\\\\srv01\\nuveo\\"_s},
         {searched, u"srv01:D:\\Dados\\ARQ2015\\NUVEO2015.FDB"_s, u"\\\\srv01\\nuveo\\KORVA2014"_s + sep, false}},
        {"Linux server on another port",
         {u"Ano=2015"_s, u"Servidor=127.0.0.1/3051"_s, u"SO_Servidor=LINUX"_s, u"Caminho_Base_Dados=/dados/"_s},
         {searched, u"127.0.0.1/3051:/dados/ARQ2015/NUVEO2015.FDB"_s, u"C:\\NUVEO_8\\KORVA2014"_s + sep, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(installation, c.ini);
        const Session::ConnectTarget target = Session(installation.installation()).resolveTarget();
        // The registered Firebird installation, where the system records one, comes after these.
        EXPECT_EQ(target.clientLibraries.first(c.expected.clientLibraries.size()), c.expected.clientLibraries);
        EXPECT_EQ(target.database, c.expected.database);
        EXPECT_EQ(target.workingFolder, c.expected.workingFolder);
        EXPECT_EQ(target.embedded, c.expected.embedded);
    }
}

TEST(SessionConnect, ConnectsLazilyAndReadsTheIniBeforeEveryConnect)
{
    TempInstallation installation({SqlScript::text(QString::fromUtf8(clientFixture))});
    ASSERT_TRUE(QDir(installation.programDir()).mkdir(u"srv"_s));
    installation.setIniValue(u"Diretorio_Servidor"_s, installation.programDir() + u"srv/"_s);

    Session session(installation.installation());
    EXPECT_FALSE(session.isConnected());
    EXPECT_FALSE(QFileInfo::exists(installation.programDir() + u"srv/KORVA2014"_s));

    auto client = session.connection().query(u"SELECT CLNT1 FROM CADCLI"_s);
    ASSERT_TRUE(client->next());
    EXPECT_EQ(client->text(0), u"Prefeitura de Maués"_s);
    EXPECT_TRUE(session.isConnected());
    EXPECT_TRUE(QFileInfo(installation.programDir() + u"srv/KORVA2014"_s).isDir());

    // A working folder whose parent is missing is not created, and the connect goes on.
    session.disconnect();
    installation.setIniValue(u"Diretorio_Servidor"_s, installation.programDir() + u"ausente/"_s);
    EXPECT_NO_THROW(session.connection().execute(u"UPDATE CADCLI SET MEXER = '2015'"_s));
    EXPECT_FALSE(QFileInfo::exists(installation.programDir() + u"ausente"_s));

    // The open connection stays; the next connect follows the changed year.
    installation.setIniValue(u"Ano"_s, u"2016"_s);
    EXPECT_NO_THROW(session.connection().query(u"SELECT 1 FROM RDB$DATABASE"_s));
    session.disconnect();
    EXPECT_FALSE(session.isConnected());
    try {
        session.connection();
        FAIL() << "connected to a missing database";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(installation.programDir() + u"ARQ2016/NUVEO2016.FDB"_s))
            << error.message().toStdString();
    }
    EXPECT_FALSE(session.isConnected());
}

TEST(SessionConnect, ClientLibraryNamedInTheIniThatCannotBeLoaded)
{
    TempInstallation installation;
    const QString library = installation.programDir() + u"nao-existe/libfbclient.so"_s;
    installation.setIniValue(u"DLL"_s, library);
    Session session(installation.installation());
    try {
        session.connection();
        FAIL() << "loaded " << library.toStdString();
    } catch (const db::ClientLibraryError& error) {
        EXPECT_TRUE(error.message().contains(library)) << error.message().toStdString();
    }
    EXPECT_FALSE(session.isConnected());
}

TEST(SessionConnect, ClientLibrarySearchGoesPastAFileThatIsNoLibrary)
{
    TempInstallation installation({SqlScript::text(QString::fromUtf8(clientFixture))});
    QFile impostor(installation.programDir() + db::defaultClientLibrary());
    ASSERT_TRUE(impostor.open(QIODevice::WriteOnly));
    impostor.write("não é uma biblioteca");
    impostor.close();

    Session session(installation.installation());
    EXPECT_EQ(session.clientLibrary(), QString());
    EXPECT_NO_THROW(session.connection());
    EXPECT_EQ(session.clientLibrary(), db::defaultClientLibrary());
}

TEST(SessionConnect, NoClientLibraryAnywhereSaysWhatToInstall)
{
    const QString folder = QDir::tempPath() + u"/korva-sem-cliente/"_s;
    const QStringList candidates{folder + u"a/"_s + db::defaultClientLibrary(), folder + u"b/"_s + db::defaultClientLibrary()};
    try {
        db::firstLoadableClientLibrary(candidates);
        FAIL() << "loaded a library from " << folder.toStdString();
    } catch (const db::ClientLibraryError& error) {
        const QString text = error.message();
        EXPECT_TRUE(text.startsWith(u"A biblioteca cliente do Firebird ("_s + db::defaultClientLibrary() + u") não foi encontrada."_s))
            << text.toStdString();
        for (const QString& candidate : candidates)
            EXPECT_TRUE(text.contains(u"\n  "_s + candidate + u": "_s)) << text.toStdString();
    }
}

}  // namespace
}  // namespace korva
