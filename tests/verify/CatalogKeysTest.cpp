// What the checks take from the layout catalog: widths that add up to each record, the reference
// field of the legal-acts files, and the key columns of every file the cross-file checks compare.

#include "verify/CrossFileChecks.h"
#include "verify/FieldFormatChecks.h"
#include "verify/RecordFraming.h"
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
            sum += verify::nominalWidth(field);
        EXPECT_EQ(sum, layout.recordLength) << layout.arqREM.toStdString();
    }
}

TEST(CatalogForVerification, OnlyTheLegalActsFilesEndWithAReferenceField)
{
    QStringList withReference;
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    for (const engine::Layout& layout : catalog.all()) {
        if (verify::referenceFieldIndex(layout) >= 0)
            withReference << layout.arqREM;
    }
    withReference.sort();
    EXPECT_EQ(withReference, QStringList({"ADESAOATALICITACAO.REM", "CONTRATO.REM", "LICITACAO.REM",
                                          "TRANSFERENCIAVOLUNTARIA.REM"}));
}

TEST(CatalogForVerification, EveryComparedFileHasItsKeyColumns)
{
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    std::vector<verify::CitedKeys> all = verify::keyListings();
    all.insert(all.end(), verify::keyCitations().begin(), verify::keyCitations().end());
    for (const verify::CitedKeys& keys : all) {
        const engine::Layout* layout = catalog.find(keys.citingFile);
        ASSERT_NE(layout, nullptr) << keys.citingFile.toStdString();
        EXPECT_EQ(verify::keyFields(*layout, keys.columns).size(), keys.columns.size()) << keys.citingFile.toStdString();
    }
}

}  // namespace
