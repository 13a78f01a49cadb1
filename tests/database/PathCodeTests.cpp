#include "database/Installation.h"
#include "database/InstallationSettings.h"

#include "SettingsTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace korva {
namespace {

using namespace Qt::StringLiterals;
using test::ScopedCurrentDir;
using test::ScopedEnv;
using test::writeBytes;

// One way of seeing the installation: this workstation's separator, the server's system and
// the folders as the INI gives them.
struct Form {
    const char* name;
    QChar separator;
    QString soServidor;
    QString barra;
    QString dir;        // Diretorio_Servidor (server installation)
    QString serverCam;  // Caminho_Base_Dados (server installation)
    QString localCam;   // Caminho_Base_Dados (local installation)
    QString dirNuveo8, serverCamNuveo8, localCamNuveo8;
};

struct Row {
    const char* code;
    const char* result;  // with {Dir}, {Cam}, {DirN8}, {CamN8}, {s} (workstation) and {b} (server)
    const char* ensured = nullptr;  // folder that must exist afterwards
};

class PathCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programDir()));
        // Backslash folders are relative names on this system: keep them inside the test folder.
        ASSERT_TRUE(QDir().mkpath(root() + u"/cwd"_s));
    }

    QString root() const { return root_.path(); }
    QString programDir() const { return root() + u"/prog/"_s; }

    // A Linux workstation with a Windows server, and a Windows workstation with a Linux server.
    std::vector<Form> forms() const
    {
        const QString share = test::windowsRoot(root(), u"\\\\estacao"_s);
        const QString drive = test::windowsRoot(root(), u"C:"_s);
        return {
            {"linux workstation", u'/', u"WINDOWS"_s, u"\\"_s, root() + u"/Altaris/nuveo_8/Dados/"_s,
             u"D:\\Altaris\\Nuveo_8\\Base\\"_s, root() + u"/Altaris/nuveo_8/Cidades/"_s,
             root() + u"/Altaris/NUVEO_8"_s, u"D:\\Altaris\\NUVEO_8"_s, root() + u"/Altaris/NUVEO_8"_s},
            {"windows workstation", u'\\', u"LINUX"_s, u"/"_s, share + u"\\Altaris\\nuveo_8\\Dados\\"_s,
             u"/srv/altaris/nuveo_8/base/"_s, drive + u"\\Altaris\\nuveo_8\\Cidades\\"_s,
             share + u"\\Altaris\\NUVEO_8"_s, u"/srv/altaris/NUVEO_8"_s, drive + u"\\Altaris\\NUVEO_8"_s},
        };
    }

    void writeNuveoIni(const QString& body) const
    {
        ASSERT_TRUE(writeBytes(programDir() + u"NUVEO.INI"_s, (u"[NUVEO]\r\n"_s + body).toLatin1()));
    }

    static QString expand(QString pattern, const std::map<QString, QString>& values)
    {
        for (const auto& [name, value] : values)
            pattern.replace(name, value);
        return pattern;
    }

    void checkRows(const Form& form, const std::vector<Row>& rows, const std::map<QString, QString>& values) const
    {
        const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
        const ScopedCurrentDir cwd(root() + u"/cwd"_s);
        const Installation installation(programDir(), form.separator);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(form.name) + " code " + row.code);
            EXPECT_EQ(installation.CaminhoDB(QString::fromLatin1(row.code)), expand(row.result, values));
            if (row.ensured) {
                EXPECT_TRUE(QFileInfo(expand(row.ensured, values)).isDir());
            }
        }
    }

    QTemporaryDir root_;
};

TEST_F(PathCodeTest, ServerInstallation)
{
    const std::vector<Row> rows = {
        {"D", "{Dir}ARQ2015{s}"},
        {"d", "{Dir}ARQ2015{s}"},
        {"B", "srv01:{Cam}ARQ2015{b}"},
        {"DA", "{Dir}ARQ2014{s}"},
        {"DA3", "{Dir}ARQ2012{s}"},
        {"da0", "{Dir}ARQ2015{s}"},
        {"BA", "srv01:{Cam}ARQ2014{b}"},
        {"BA0", "srv01:{Cam}ARQ2015{b}"},
        {"BA2", "srv01:{Cam}ARQ2013{b}"},
        {"B2A", "srv01:{Cam}ARQ2013{b}"},
        {"B2AX", "srv01:{Cam}ARQ2013{b}"},
        {"B3A", "srv01:{Cam}ARQ2012{b}"},
        {"B4A", "srv01:{Cam}ARQ2011{b}"},
        {"TD", "{DirN8}{s}TABDEF{s}"},
        {"td", "{DirN8}{s}TABDEF{s}"},
        {"Td", "{DirN8}{s}TABDEF{s}"},
        {"TB", "srv01:{CamN8}{b}TABDEF{b}"},
        {"BK", "{Cam}ARQ2015{b}"},
        {"BKA", "{Cam}ARQ2014{b}"},
        {"BKT", "{Cam}ARQ2015{b}TEMP{b}"},
        {"BKAD", "{Dir}ARQ2015{s}BCK{s}", "{Dir}ARQ2015{s}BCK{s}"},
        {"BKAB", "{Cam}ARQ2015{b}BCK{b}", "{Dir}ARQ2015{s}BCK{s}"},
        {"AP", "{Dir}"},
        {"TPD", "{Dir}ARQ2015{s}TEMP{s}", "{Dir}ARQ2015{s}TEMP{s}"},
        {"TPB", "{Cam}ARQ2015{b}TEMP{b}", "{Dir}ARQ2015{s}TEMP{s}"},
        {"DE", "{Dir}ARQ2015{s}EXPORTA{s}", "{Dir}ARQ2015{s}EXPORTA{s}"},
        {"DI", "{Dir}ARQ2015{s}IMPORTA{s}", "{Dir}ARQ2015{s}IMPORTA{s}"},
        {"RTM", "{Dir}RTM{s}", "{Dir}RTM{s}"},
        {"EXE", "{DirN8}{s}"},
        {"XYZ", ""},
        {"", ""},
    };
    for (const Form& form : forms()) {
        if (QDir::isAbsolutePath(form.dir)) {
            ASSERT_TRUE(QDir().mkpath(form.dir + u"ARQ2015"_s));
        }
        writeNuveoIni(u"Ano=2015\r\nServidor=srv01\r\nSO_Servidor="_s + form.soServidor
                      + u"\r\nCaminho_Base_Dados="_s + form.serverCam + u"\r\nDiretorio_Servidor="_s + form.dir
                      + u"\r\n"_s);
        checkRows(form, rows,
                  {{u"{Dir}"_s, form.dir}, {u"{Cam}"_s, form.serverCam}, {u"{DirN8}"_s, form.dirNuveo8},
                   {u"{CamN8}"_s, form.serverCamNuveo8}, {u"{s}"_s, form.separator}, {u"{b}"_s, form.barra}});
    }
}

TEST_F(PathCodeTest, LocalInstallation)
{
    const std::vector<Row> rows = {
        {"B", "{Cam}ARQ2015{s}"},
        {"D", "{Cam}ARQ2015{s}"},
        {"bk", "{Cam}ARQ2015{s}"},
        {"BA", "{Cam}ARQ2014{s}"},
        {"DA", "{Cam}ARQ2014{s}"},
        {"DA2", "{Cam}ARQ2013{s}"},
        {"BA0", "{Cam}ARQ2015{s}"},
        {"B2A", "{Cam}ARQ2013{s}"},
        {"B3A", "{Cam}ARQ2012{s}"},
        {"B4A", "{Cam}ARQ2011{s}"},
        {"B4AZ", "{Cam}ARQ2011{s}"},
        {"AP", "{Cam}"},
        {"BKAD", "{Cam}ARQ2015{s}BCK{s}", "{Cam}ARQ2015{s}BCK{s}"},
        {"BKAB", "{Cam}ARQ2015{s}BCK{s}", "{Cam}ARQ2015{s}BCK{s}"},
        {"TPB", "{Cam}ARQ2015{s}TEMP{s}", "{Cam}ARQ2015{s}TEMP{s}"},
        {"TPD", "{Cam}ARQ2015{s}TEMP{s}", "{Cam}ARQ2015{s}TEMP{s}"},
        {"DE", "{Cam}ARQ2015{s}EXPORTA{s}", "{Cam}ARQ2015{s}EXPORTA{s}"},
        {"DI", "{Cam}ARQ2015{s}IMPORTA{s}", "{Cam}ARQ2015{s}IMPORTA{s}"},
        {"RTM", "{Cam}RTM{s}", "{Cam}RTM{s}"},
        {"EXE", "{CamN8}{s}"},
        {"TD", "{CamN8}{s}TABDEF{s}"},
        {"td", "{CamN8}{s}TABDEF{s}"},
        {"TB", "{CamN8}{s}TABDEF{s}"},
        {"BKA", "{CamN8}{s}TABDEF{s}"},
        {"BKT", "{CamN8}{s}TABDEF{s}"},
        {"XYZ", "{CamN8}{s}TABDEF{s}"},
    };
    for (const Form& form : forms()) {
        if (QDir::isAbsolutePath(form.localCam)) {
            ASSERT_TRUE(QDir().mkpath(form.localCam + u"ARQ2015"_s));
        }
        writeNuveoIni(u"Ano=2015\r\nSO_Servidor="_s + form.soServidor + u"\r\nCaminho_Base_Dados="_s + form.localCam
                      + u"\r\nDiretorio_Servidor="_s + form.dir + u"\r\n"_s);
        checkRows(form, rows,
                  {{u"{Cam}"_s, form.localCam}, {u"{CamN8}"_s, form.localCamNuveo8}, {u"{s}"_s, form.separator}});
    }
}

TEST_F(PathCodeTest, FallbacksAndSeparatorsOfTheSettings)
{
    struct Case {
        const char* name;
        QString ini;
        QString code;
        QString expected;
    };
    const QString server = u"Ano=2015\r\nServidor=srv01\r\nCaminho_Base_Dados=D:\\Base\\\r\n"_s
                           u"Diretorio_Servidor=/w/nuveo_8/dados/\r\n"_s;
    const Case cases[] = {
        // Quoted, so that the reader keeps the blanks.
        {"blank TABDEF folder falls back to Diretorio_Servidor", server + u"Diretorio_Servidor_TABDEF=\"   \"\r\n"_s,
         "TD", "/w/NUVEO_8/TABDEF/"},
        {"TABDEF folder of its own", server + u"Diretorio_Servidor_TABDEF=/t/Nuveo_8/x/\r\n"_s, "TD",
         "/t/NUVEO_8/TABDEF/"},
        {"TABDEF folder without marker already ended", server + u"Diretorio_Servidor_TABDEF=/t/tabelas/\r\n"_s,
         "TD", "/t/tabelas/TABDEF/"},
        {"TABDEF server and folder of their own",
         server + u"ServidorTABDEF=srvtab\r\nCaminho_Base_Dados_TABDEF=E:\\Tab\r\n"_s, "TB", "srvtab:E:\\Tab\\TABDEF\\"},
        {"TABDEF server folder already ended", server + u"Caminho_Base_Dados_TABDEF=E:\\Tab\\\r\n"_s, "TB",
         "srv01:E:\\Tab\\TABDEF\\"},
        {"TABDEF folder on a Linux server already ended",
         server + u"SO_Servidor=LINUX\r\nCaminho_Base_Dados_TABDEF=/srv/tab/\r\n"_s, "TB", "srv01:/srv/tab/TABDEF/"},
        {"TABDEF server folder without marker", server, "TB", "srv01:D:\\Base\\TABDEF\\"},
        {"lower-case linux keeps backslashes", server + u"SO_Servidor=linux\r\n"_s, "B", "srv01:D:\\Base\\ARQ2015\\"},
        {"Servidor of blanks is a local installation", u"Ano=2015\r\nServidor=   \r\nCaminho_Base_Dados=/c/\r\n"_s,
         "B", "/c/ARQ2015/"},
        {"local TABDEF without marker, folder ended", u"Caminho_Base_Dados=/dados/\r\n"_s, "TD", "/dados/TABDEF/"},
        {"local TABDEF without marker, folder not ended", u"Caminho_Base_Dados=/dados\r\n"_s, "TD",
         "/dados/TABDEF/"},
        {"Ano taken as it stands outside year codes", u"Ano=20x5\r\nCaminho_Base_Dados=/c/\r\n"_s, "D",
         "/c/ARQ20x5/"},
        {"no base folder: relative to the current folder", u"Ano=2015\r\n"_s, "B", "ARQ2015/"},
    };
    const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
    const Installation installation(programDir(), u'/');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNuveoIni(c.ini);
        EXPECT_EQ(installation.CaminhoDB(c.code), c.expected);
    }
}

// Folders as a Windows workstation writes them; only codes that create nothing, so that a
// server share that does not exist is never reached.
TEST_F(PathCodeTest, ServerSharesDrivesAndMixedSeparators)
{
    struct Case {
        const char* name;
        QString ini;
        QString code;
        QString expected;
    };
    const QString share = u"Ano=2015\r\nServidor=servidor\r\nCaminho_Base_Dados=D:\\NUVEO_8\\Dados\\\r\n"_s
                          u"Diretorio_Servidor=\\\\servidor\\nuveo\\Nuveo_8\\Dados\\\r\n"_s;
    const Case cases[] = {
        {"share: this workstation's year folder", share, "D", "\\\\servidor\\nuveo\\Nuveo_8\\Dados\\ARQ2015\\"},
        {"share: the server's database folder", share, "B", "servidor:D:\\NUVEO_8\\Dados\\ARQ2015\\"},
        {"share: TABDEF cut at the marker", share, "TD", "\\\\servidor\\nuveo\\NUVEO_8\\TABDEF\\"},
        {"share: the suite's folder", share, "EXE", "\\\\servidor\\nuveo\\NUVEO_8\\"},
        {"share: the base folder as written", share, "AP", "\\\\servidor\\nuveo\\Nuveo_8\\Dados\\"},
        {"drive letter, local", u"Ano=2015\r\nCaminho_Base_Dados=C:\\NUVEO_8\\Cidades\\\r\n"_s, "B",
         "C:\\NUVEO_8\\Cidades\\ARQ2015\\"},
        {"drive letter, local TABDEF", u"Ano=2015\r\nCaminho_Base_Dados=C:\\nuveo_8\\Cidades\\\r\n"_s, "TD",
         "C:\\NUVEO_8\\TABDEF\\"},
        {"mixed separators kept as written", u"Ano=2015\r\nCaminho_Base_Dados=C:/NUVEO_8\\Cidades/\r\n"_s, "BA",
         "C:/NUVEO_8\\Cidades/ARQ2014\\"},
        {"TABDEF folder ended by a slash gets no back slash",
         share + u"SO_Servidor=LINUX\r\nCaminho_Base_Dados_TABDEF=/srv/nuveo_8/\r\n"_s, "TB",
         "servidor:/srv/nuveo_8/TABDEF/"},
    };
    const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
    const Installation installation(programDir(), u'\\');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNuveoIni(c.ini);
        EXPECT_EQ(installation.CaminhoDB(c.code), c.expected);
    }
}

TEST_F(PathCodeTest, MissingIniIsALocalInstallationWithoutFolders)
{
    const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
    const Installation installation(programDir(), u'/');
    EXPECT_EQ(installation.CaminhoDB(u"B"_s), u"ARQ/"_s);
}

TEST_F(PathCodeTest, IniChangesCountAtTheNextCall)
{
    const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
    const Installation installation(programDir(), u'/');
    writeNuveoIni(u"Ano=2015\r\n"_s);
    EXPECT_EQ(installation.CaminhoDB(u"D"_s), u"ARQ2015/"_s);
    writeNuveoIni(u"Ano=2016\r\nServidor=srv\r\nCaminho_Base_Dados=/b/\r\nSO_Servidor=LINUX\r\n"_s);
    EXPECT_EQ(installation.CaminhoDB(u"B"_s), u"srv:/b/ARQ2016/"_s);
}

TEST_F(PathCodeTest, YearCodesRefuseTextThatIsNotANumber)
{
    struct Case {
        const char* name;
        QString ini;
        QString code;
        QString offending;
    };
    const QString server = u"Servidor=srv01\r\n"_s;
    const Case cases[] = {
        {"Ano not a number", u"Ano=20x5\r\n"_s, "DA", "20x5"},
        {"Ano empty", u"Ano=\r\n"_s, "BA", ""},
        {"suffix not a number", u"Ano=2015\r\n"_s, "DAX", "X"},
        {"suffix named as written", u"Ano=2015\r\n"_s, "da1x", "1x"},
        {"older-year code with Ano not a number", u"Ano=abc\r\n"_s, "B2A", "abc"},
        {"server DA", server + u"Ano=abc\r\n"_s, "DA", "abc"},
        {"server BA suffix", server + u"Ano=2015\r\n"_s, "BA?", "?"},
        {"server BKA", server + u"Ano=abc\r\n"_s, "BKA", "abc"},
    };
    const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
    const Installation installation(programDir(), u'/');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNuveoIni(c.ini);
        try {
            installation.CaminhoDB(c.code);
            ADD_FAILURE() << "no error";
        } catch (const YearConversionError& error) {
            EXPECT_EQ(error.message(), u"'"_s + c.offending + u"' não é um valor inteiro válido"_s);
        }
    }
}

TEST_F(PathCodeTest, FolderThatCannotBeCreatedIsReported)
{
    struct Case {
        const char* name;
        QString ini;
        QString code;
        QString folder;
    };
    ASSERT_TRUE(writeBytes(root() + u"/arquivo"_s, "not a folder"));
    ASSERT_TRUE(QDir().mkpath(root() + u"/base"_s));
    const Case cases[] = {
        {"parent is a file", u"Ano=2015\r\nServidor=srv\r\nDiretorio_Servidor="_s + root() + u"/arquivo/\r\n"_s,
         "BKAD", root() + u"/arquivo/ARQ2015/BCK/"_s},
        {"one level only: year folder missing", u"Ano=2015\r\nCaminho_Base_Dados="_s + root() + u"/base/\r\n"_s,
         "DE", root() + u"/base/ARQ2015/EXPORTA/"_s},
        {"base folder missing", u"Ano=2015\r\nServidor=srv\r\nDiretorio_Servidor="_s + root() + u"/nada/\r\n"_s,
         "RTM", root() + u"/nada/RTM/"_s},
    };
    const ScopedEnv noTerminalServices("APPDATA", std::nullopt);
    const Installation installation(programDir(), u'/');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNuveoIni(c.ini);
        try {
            installation.CaminhoDB(c.code);
            ADD_FAILURE() << "no error";
        } catch (const FolderCreationError& error) {
            EXPECT_EQ(error.message(), u"Não é possível criar o diretório: "_s + c.folder);
        }
        EXPECT_FALSE(QFileInfo::exists(c.folder));
    }
    EXPECT_FALSE(QFileInfo::exists(root() + u"/base/ARQ2015"_s));
}

TEST(ProductMarker, CutsAfterTheFirstMarkerInAnyCase)
{
    const std::pair<QString, QString> cases[] = {
        {u"C:\\Altaris\\nuveo_8\\Cidades\\"_s, u"C:\\Altaris\\NUVEO_8"_s},
        {u"/srv/Nuveo_8/a/nuveo_8/b"_s, u"/srv/NUVEO_8"_s},
        {u"NUVEO_8"_s, u"NUVEO_8"_s},
        {u"/x/nuveo_80/"_s, u"/x/NUVEO_8"_s},
        {u"C:\\Dados\\"_s, u"C:\\Dados\\"_s},
        {u"C:\\nuveo_"_s, u"C:\\nuveo_"_s},
        {QString(), QString()},
    };
    for (const auto& [folder, cut] : cases) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(cutAtProductMarker(folder), cut);
    }
}

}  // namespace
}  // namespace korva
