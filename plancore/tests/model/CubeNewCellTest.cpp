// New cells for a view configuration: of the plane type of the configuration's entities at the
// cube's level, with a new blank row of every master list whose entity the cell uses; through
// the document, with a model's values and no parent.
#include "AppFixture.h"

#include "CellBuilder.h"
#include "StoredDataList.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "DataDef.h"

#include <memory>

namespace {

// A document that offers its new cells for a configuration.
class NewCellDoc : public CGlobalDoc {
public:
    using CCubeDoc::CreateNewCell;
};

class CubeNewCell : public AppFixture {
protected:
    void SetUp() override
    {
        OpenApp({});
        ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
    }
    void TearDown() override
    {
        m_doc.DeleteContents();
        AppFixture::TearDown();
    }

    // The cell and its rows are the caller's.
    struct Made {
        std::unique_ptr<CCubeCell> cell;
        ~Made()
        {
            if (!cell)
                return;
            for (POSITION pos = cell->GetDataList().GetHeadPosition(); pos;)
                delete cell->GetDataList().GetNext(pos);
            cell->ClearData();
        }
    };
    static std::string ClassOf(const CObject* object) { return object->GetRuntimeClass()->m_lpszClassName; }

    NewCellDoc m_doc;
};

TEST_F(CubeNewCell, TheCellOfTheLevelsPlaneGetsABlankRowOfEachEntityItUses)
{
    struct Case {
        HL_TYPE level;                               // the cube's
        HL_TYPE fieldLevel;                          // the configuration's fields'
        std::vector<std::pair<int, DWORD>> fields;  // application field and entity
        const char* cellClass;                       // null: no cell
        std::vector<DWORD> rows;                     // the entities of its rows
    };
    const Case cases[] = {
        // Master and location fields of sections: a section cell, which uses no master row.
        {HL_SECTION, HL_SECTION, {{1, ENTITY_LOCATION}, {3, ENTITY_MASTER}}, "CLocLocCell", {ENTITY_LOCATION}},
        {HL_SECTION, HL_SECTION, {{3, ENTITY_MASTER}}, "CLocMstCell", {ENTITY_MASTER}},
        {HL_FIXTURE, HL_FIXTURE, {{1, ENTITY_LOCATION}, {10, ENTITY_LOCATION}}, "CFixtureLocCell", {ENTITY_LOCATION}},
        // Fields of another level only.
        {HL_STORE, HL_SECTION, {{1, ENTITY_LOCATION}}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + (c.cellClass ? c.cellClass : "none"));
        CViewCfg cfg;
        for (const auto& [appField, entity] : c.fields)
            cfg.AddField(Fid(appField, c.fieldLevel, entity));
        Made made;
        made.cell.reset(m_doc.GetCube(c.level)->CreateNewCell(&cfg));
        if (!c.cellClass) {
            EXPECT_EQ(made.cell, nullptr);
            continue;
        }
        ASSERT_NE(made.cell, nullptr);
        EXPECT_EQ(ClassOf(made.cell.get()), c.cellClass);
        EXPECT_EQ(made.cell->GetHierarchyLevel(), c.level);
        std::vector<DWORD> rows;
        for (POSITION pos = made.cell->GetDataList().GetHeadPosition(); pos;) {
            const CData* pRow = made.cell->GetDataList().GetNext(pos);
            rows.push_back(pRow->GetEntity());
            EXPECT_EQ(pRow->GetDataDef(), m_doc.GetCube(c.level)->GetMasterDataList(pRow->GetEntity())->GetDataDef());
            CString key;
            EXPECT_FALSE(pRow->CreatePrimaryKey(key)) << "a blank row has no key";
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(CubeNewCell, NoConfigurationMakesNoCell)
{
    CViewCfg empty;
    EXPECT_EQ(m_doc.GetCube(HL_SECTION)->CreateNewCell(&empty), nullptr);
    EXPECT_EQ(m_doc.GetCube(HL_SECTION)->CreateNewCell(nullptr), nullptr);
    EXPECT_EQ(m_doc.CreateNewCell(static_cast<HL_TYPE>(99), &empty, nullptr), nullptr);
}

TEST_F(CubeNewCell, TheDocumentsNewCellTakesTheModelsValuesWithoutItsParent)
{
    CCube* pStores = m_doc.GetCube(HL_STORE);
    CCube* pSections = m_doc.GetCube(HL_SECTION);
    CCubeCell* pStore = CCellBuilder::CreateCell(HL_STORE, ENTITY_LOCATION, PLANE_LOCATION);
    pStore->AddData(StoredRow(pStores, ENTITY_LOCATION, {{1, 4001}}));
    ASSERT_EQ(pStores->AddCellToMasterCellList(pStores->GetMasterCellList(ENTITY_LOCATION), pStore, 0), pStore);
    CCubeCell* pModel = CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION);
    pModel->AddData(StoredRow(pSections, ENTITY_LOCATION, {{1, 9001}, {2, 3}, {7, 4001}}));
    ASSERT_EQ(pSections->AddCellToMasterCellList(pSections->GetMasterCellList(ENTITY_LOCATION), pModel, 0), pModel);
    pModel->SetParent(pStore, 0);

    CViewCfg cfg;
    cfg.AddField(Fid(1, HL_SECTION, ENTITY_LOCATION));
    Made made;
    made.cell.reset(m_doc.CreateNewCell(HL_SECTION, &cfg, pModel));
    ASSERT_NE(made.cell, nullptr);
    EXPECT_EQ(made.cell->GetLongValue(1), 9001);
    EXPECT_EQ(made.cell->GetLongValue(2), 3);
    // Without a parent the cell names no store either.
    EXPECT_EQ(made.cell->GetParent(), nullptr);
    EXPECT_EQ(made.cell->GetLongValue(7), 0);
    EXPECT_EQ(pModel->GetParent(), pStore);

    Made plain;
    plain.cell.reset(m_doc.CreateNewCell(HL_SECTION, &cfg, nullptr));
    ASSERT_NE(plain.cell, nullptr);
    EXPECT_EQ(plain.cell->GetLongValue(1), 0);
}

}  // namespace
