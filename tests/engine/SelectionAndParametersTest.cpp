// The check list of files and the parameter INI that remembers the user's choices.

#include "engine/FileSelection.h"
#include "engine/RunParameters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::engine;

namespace {

QStringList texts(const FileSelection& selection)
{
    QStringList result;
    for (const CheckEntry& entry : selection.entries())
        result << entry.text;
    return result;
}

TEST(FileSelection, InitialListHasVetoedEntriesDisabledAndUnchecked)
{
    const FileSelection selection = FileSelection::initial();
    ASSERT_EQ(selection.entries().size(), 35u);
    EXPECT_EQ(selection.entries().front().text, "ACAOGOVERNO");
    EXPECT_EQ(selection.entries()[1].text, "ADESAOATAEMPENHO");
    for (const CheckEntry& entry : selection.entries()) {
        const bool vetoed = entry.text.endsWith("(Vetado)");
        EXPECT_EQ(entry.enabled, !vetoed) << entry.text.toStdString();
        EXPECT_EQ(entry.checked, !vetoed) << entry.text.toStdString();
    }
    EXPECT_FALSE(selection.wants("PAGAMENTORETENCAOEMPENHO")) << "found through its suffix, and unchecked";
    EXPECT_TRUE(selection.wants("EMPENHO"));
    EXPECT_FALSE(selection.wants("NAOEXISTE"));
}

TEST(FileSelection, RebuildFollowsTheGroupOrderAndMarkAll)
{
    FileSelection selection = FileSelection::initial();
    selection.rebuild(/*orcam*/ false, /*contab*/ true, /*execucao*/ false, /*jurid*/ true, /*markAll*/ false);
    const QStringList list = texts(selection);
    EXPECT_EQ(list.size(), 4 + 17);
    EXPECT_EQ(list.first(), "CONTAS");
    EXPECT_EQ(list[4], "CONTRATO");
    EXPECT_FALSE(list.contains("ACAOGOVERNO"));
    for (const CheckEntry& entry : selection.entries())
        EXPECT_FALSE(entry.checked);

    selection.markAll(true);
    EXPECT_TRUE(selection.wants("CONTAS"));
    EXPECT_FALSE(selection.wants("CONVENIOEMPENHO"));
    EXPECT_FALSE(selection.setChecked("CONVENIOEMPENHO", true)) << "a vetoed entry cannot be ticked";
}

TEST(FileSelection, KeepOnlyTicksNamedEntriesAndReportsUnknownOnes)
{
    FileSelection selection = FileSelection::initial();
    const QStringList unknown = selection.keepOnly({"empenho", "DOTACAO", "BOGUS"});
    EXPECT_EQ(unknown, QStringList{"BOGUS"});
    EXPECT_TRUE(selection.wants("EMPENHO"));
    EXPECT_TRUE(selection.wants("DOTACAO"));
    EXPECT_FALSE(selection.wants("ACAOGOVERNO"));
}

TEST(RunParameters, DefaultsWhenAbsentAndRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KORVAPARAM.INI");
    const RunParameters defaults = RunParameters::read(path);
    EXPECT_EQ(defaults.caminho, "");
    EXPECT_EQ(defaults.entidade, 0);
    EXPECT_EQ(defaults.referencia, -1);
    EXPECT_FALSE(defaults.vazio);
    EXPECT_TRUE(defaults.ckOrca && defaults.ckCont && defaults.ckJuri && defaults.ckExec);

    RunParameters chosen;
    chosen.caminho = "C:\\TEMP\\E-CONTAS\\Março\\";
    chosen.entidade = 2;
    chosen.referencia = 11;
    chosen.vazio = true;
    chosen.ckCont = false;
    chosen.ckExec = false;
    ASSERT_TRUE(chosen.write(path));
    const RunParameters back = RunParameters::read(path);
    EXPECT_EQ(back.caminho, chosen.caminho);
    EXPECT_EQ(back.entidade, 2);
    EXPECT_EQ(back.referencia, 11);
    EXPECT_TRUE(back.vazio);
    EXPECT_TRUE(back.ckOrca);
    EXPECT_FALSE(back.ckCont);
    EXPECT_TRUE(back.ckJuri);
    EXPECT_FALSE(back.ckExec);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("[KORVA]\r\n"));
    EXPECT_TRUE(bytes.contains("CKCONT=0\r\n"));
    EXPECT_TRUE(bytes.contains("Mar\xE7o")) << "written in Windows-1252";
}

}  // namespace
