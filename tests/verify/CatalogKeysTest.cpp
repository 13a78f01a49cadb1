// What the checks take from the layout catalog: widths that add up to each record, the reference
// field of the legal-acts files, and the key columns of every file the cross-file checks compare.

#include "engine/CrossFileChecks.h"
#include "engine/FieldFormatChecks.h"
#include "engine/RecordFraming.h"
#include "layouts/AllLayouts.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(CatalogForVerification, FieldWidthsAddUpToEachRecordLength)
{
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    for (const engine::Layout& layout : catalog.all()) {
        qsizetype sum = 0;
        for (const engine::FieldSpec& field : layout.fields)
            sum += engine::nominalWidth(field);
        EXPECT_EQ(sum, layout.recordLength) << layout.arqREM.toStdString();
    }
}

TEST(CatalogForVerification, OnlyTheLegalActsFilesEndWithAReferenceField)
{
    QStringList withReference;
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    for (const engine::Layout& layout : catalog.all()) {
        if (engine::referenceFieldIndex(layout) >= 0)
            withReference << layout.arqREM;
    }
    withReference.sort();
    EXPECT_EQ(withReference, QStringList({"ADESAOATALICITACAO.REM", "CONTRATO.REM", "LICITACAO.REM",
                                          "TRANSFERENCIAVOLUNTARIA.REM"}));
}

TEST(CatalogForVerification, EveryComparedFileHasItsKeyColumns)
{
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    std::vector<engine::CitedKeys> all = engine::keyListings();
    all.insert(all.end(), engine::keyCitations().begin(), engine::keyCitations().end());
    for (const engine::CitedKeys& keys : all) {
        const engine::Layout* layout = catalog.find(keys.citingFile);
        ASSERT_NE(layout, nullptr) << keys.citingFile.toStdString();
        EXPECT_EQ(engine::keyFields(*layout, keys.columns).size(), keys.columns.size()) << keys.citingFile.toStdString();
    }
}

}  // namespace
