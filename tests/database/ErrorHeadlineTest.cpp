// The Portuguese first line above the engine's English error texts, and texts left alone.

#include "database/ErrorHeadline.h"

#include <gtest/gtest.h>

using korva::db::withPortugueseHeadline;

TEST(ErrorHeadline, EngineTextsGetTheirHeadline)
{
    struct Case {
        const char* engine;
        const char* headline;
    };
    const Case cases[] = {
        {"I/O error during \"open\" operation for file \"/dados/NUVEO2016.FDB\"\n-Error while trying to open file\n"
         "-No such file or directory",
         "Não foi possível abrir o banco de dados."},
        {"Unable to complete network request to host \"servidor\".\n-Failed to establish a connection.",
         "Não foi possível abrir o banco de dados."},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login.",
         "O banco de dados recusou o usuário e a senha do sistema."},
        {"connection shutdown", "A conexão com o banco de dados foi interrompida."},
        {"Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-LICITACAO\n-At line 1, column 15",
         "O banco de dados não tem uma tabela ou coluna que o sistema usa: atualize o banco do exercício (TABDEF)."},
        {"lock conflict on no wait transaction\n-deadlock",
         "Outro usuário está alterando os mesmos registros; tente novamente."},
        {"arithmetic exception, numeric overflow, or string truncation\n-string right truncation",
         "O banco de dados recusou um valor (conversão de tipo ou número grande demais)."},
        {"Dynamic SQL Error\n-Token unknown - line 1, column 8", "O banco de dados recusou uma consulta do sistema."},
        {"internal Firebird consistency check (decompression overran buffer (179))", "O banco de dados informou um erro."},
    };
    for (const Case& c : cases) {
        const QString engine = QString::fromUtf8(c.engine);
        EXPECT_EQ(withPortugueseHeadline(engine), QString::fromUtf8(c.headline) + '\n' + engine) << c.engine;
    }
}

TEST(ErrorHeadline, PortugueseTextsAreLeftAlone)
{
    const char* const texts[] = {
        "Não foi possível abrir o banco de dados.\nI/O error during \"open\" operation",
        "Local onde o Arquivo será gerado Inexistente!",
        "Selecione uma Entidade.",
        "Ocorreram Problemas...\rlock conflict on no wait transaction",
        "Arquivo de Log não Econtrado!",
    };
    for (const char* text : texts) {
        const QString message = QString::fromUtf8(text);
        EXPECT_EQ(withPortugueseHeadline(message), message) << text;
        // A second pass adds nothing either.
        EXPECT_EQ(withPortugueseHeadline(withPortugueseHeadline(message)), message) << text;
    }
    // A name in quotes does not make the engine's sentence Portuguese.
    const QString quoted = QStringLiteral("I/O error during \"open\" operation for file \"/dados/gestão/NUVEO.FDB\"");
    EXPECT_TRUE(withPortugueseHeadline(quoted).startsWith("Não foi possível abrir o banco de dados.\n"));
    EXPECT_EQ(withPortugueseHeadline(withPortugueseHeadline(quoted)), withPortugueseHeadline(quoted));
}
