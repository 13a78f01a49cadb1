// Where the Firebird client library is looked for: the installation's choice, the program's
// folders, the system's search, the registered Firebird installation.

#include "database/ClientLibrarySearch.h"

#include <gtest/gtest.h>

namespace korva::db {
namespace {

using namespace Qt::StringLiterals;

TEST(ClientLibrarySearch, CandidatesInOrder)
{
    struct Case {
        const char* name;
        ClientLibraryPlaces places;
        QStringList expected;
    };
    const QString firebird = u"C:\\Program Files\\Firebird\\Firebird_3_0\\"_s;
    const Case cases[] = {
        {"the DLL key is the only one", {u"D:\\FB\\fbclient.dll"_s, {u"C:\\NUVEO_8\\"_s}, firebird, u"fbclient.dll"_s},
         {u"D:\\FB\\fbclient.dll"_s}},
        {"the DLL key as a bare name", {u"fbclient64.dll"_s, {u"C:\\NUVEO_8\\"_s}, firebird, u"fbclient.dll"_s},
         {u"fbclient64.dll"_s}},
        {"blank DLL key: folders, system search, registered installation",
         {u"   "_s, {u"C:\\NUVEO_8\\"_s, u"C:/Program Files/KORVA2015"_s}, firebird, u"fbclient.dll"_s},
         {u"C:\\NUVEO_8\\fbclient.dll"_s, u"C:/Program Files/KORVA2015/fbclient.dll"_s, u"fbclient.dll"_s,
          firebird + u"fbclient.dll"_s}},
        {"a folder keeps its own separator", {{}, {u"\\\\servidor\\nuveo"_s, u"/opt/korva"_s}, u"D:\\Firebird"_s, u"fbclient.dll"_s},
         {u"\\\\servidor\\nuveo\\fbclient.dll"_s, u"/opt/korva/fbclient.dll"_s, u"fbclient.dll"_s,
          u"D:\\Firebird\\fbclient.dll"_s}},
        {"one folder written two ways is tried once",
         {{}, {u"C:\\NUVEO_8\\"_s, u"c:/nuveo_8"_s}, u"C:\\NUVEO_8"_s, u"fbclient.dll"_s},
         {u"C:\\NUVEO_8\\fbclient.dll"_s, u"fbclient.dll"_s}},
        {"nothing registered", {{}, {u"/opt/korva/"_s, u""_s}, {}, u"libfbclient.so.2"_s},
         {u"/opt/korva/libfbclient.so.2"_s, u"libfbclient.so.2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clientLibraryCandidates(c.places), c.expected);
    }
}

TEST(ClientLibrarySearch, MissingLibrarySaysWhatToInstallAndWhereItLooked)
{
    const QString text = clientLibraryMissingText(
        u"fbclient.dll"_s, {{u"C:\\NUVEO_8\\fbclient.dll"_s, u"O módulo especificado não foi encontrado. (erro 126)"_s},
                            {u"fbclient.dll"_s, u"%1 não é um aplicativo Win32 válido. (erro 193)"_s}});
    EXPECT_TRUE(text.startsWith(u"A biblioteca cliente do Firebird (fbclient.dll) não foi encontrada. Instale"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"chave DLL do NUVEO.INI"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\n  C:\\NUVEO_8\\fbclient.dll: O módulo especificado não foi encontrado. (erro 126)"
                              u"\n  fbclient.dll: %1 não é um aplicativo Win32 válido. (erro 193)"_s))
        << text.toStdString();
}

}  // namespace
}  // namespace korva::db
