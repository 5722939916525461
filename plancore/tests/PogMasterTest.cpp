// The planogram master service on the application's connection: a planogram is approved when
// one of its master rows carries a non-zero approval status, whatever the order of its rows;
// the application answers the data model's question through it.
#include "lifecycle/PogMaster.h"
#include "shell/DbWinApp.h"

#include "CellBuilder.h"
#include "CubeCell.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"
#include "XMLLocData.h"
#include "XMLMgr.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "DialogHooks.h"
#include "AppLogon.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// 9001: an unapproved row of a lower key and an approved one; 9002: an unapproved row and one
// whose status is not set; 9004: an approved row under a status other than 1.
const char* const kAssignments =
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id, approval_status) "
    "VALUES (1, 9001, 7101, 4001, 0), (2, 9001, 7102, 4001, 1), (3, 9002, 7101, 4001, 0),"
    " (4, 9002, 7103, 4001, NULL), (5, 9004, 7101, 4001, 2);";

using testsupport::TestApp;

class PogMaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& database = testsupport::SchemaDatabase();
        database.Execute(kAssignments);
        testsupport::LogOnTo(database, "oxel_plancore");
    }
    void TearDown() override
    {
        testsupport::LogOff();
        // The next test of the process starts from the same rows.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.pogmaster");
    }

    void LoadMap(CDbWinApp& app) { testsupport::LoadMap(app, m_map); }

    CSchemaMapping m_map;
};

TEST_F(PogMaster, APlanogramIsApprovedWhenOneOfItsRowsIs)
{
    TestApp app;
    LoadMap(app);
    struct Case {
        long planogram;
        BOOL approved;
    };
    const Case cases[] = {{9001, TRUE}, {9002, FALSE}, {9003, FALSE}, {9004, TRUE}, {0, FALSE}, {-1, FALSE}};
    testsupport::MessageBoxScript boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planogram);
        CPogMaster master;
        EXPECT_EQ(master.IsApproved(c.planogram), c.approved);
        EXPECT_EQ(app.IsPlanogramApproved(c.planogram), c.approved);
    }
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(PogMaster, AssignedPlanogramsAndReadOnlyOnesByMovementOrAvailability)
{
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_master_id = 4;"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, pog_status) VALUES (9001, 3), (9002, 1), (9003, 3)");
    TestApp app;
    LoadMap(app);
    struct Case {
        long planogram;
        int assigned;
        int readOnly;             // POG_AVAILABLE_CHECK off
        int readOnlyWithCheck;    // on: available (status 3) planograms are read-only too
    };
    const Case cases[] = {{9001, 1, 0, 1}, {9002, 1, 1, 1}, {9003, 0, 0, 1}, {9005, 0, 0, 0}};
    for (int check : {0, 1}) {
        CPreference::WriteSetting("POG_AVAILABLE_CHECK", check);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.planogram) + " check " + std::to_string(check));
            CPogMaster master;
            EXPECT_EQ(master.IsAssigned(c.planogram), c.assigned);
            EXPECT_EQ(master.IsReadOnly(c.planogram), check ? c.readOnlyWithCheck : c.readOnly);
        }
    }
    CPreference::Cleanup();
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.lv7loc WHERE lv7loc_id IN (9001, 9002, 9003)");
}

TEST_F(PogMaster, WithoutAConnectionNothingIsApproved)
{
    testsupport::LogOff();
    TestApp app;
    EXPECT_EQ(app.GetLorvantiDb(), nullptr);
    CPogMaster master;
    EXPECT_FALSE(master.IsApproved(9001));
    EXPECT_FALSE(app.IsPlanogramApproved(9001));
}

// 9010: one row in section 7101 (version 3, set on 1 July 2009, no end) and two in 7102, of
// which the lower key wins; key 20 is held twice in the work copy table only.
const char* const kMasterRows =
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id, "
    "pog_lv4loc_id, pog_planned_start, pog_actual_start, pog_end_date, approval_status, pog_mvmt_applied) VALUES "
    "(11, 9010, 'P-10', 3, 7101, 4001, '2009-06-20', '2009-07-01', NULL, 1, 0),"
    " (12, 9010, 'P-10', 4, 7102, 4001, NULL, NULL, '2010-01-31', 0, 1),"
    " (13, 9010, 'P-10', 5, 7102, 4001, NULL, NULL, NULL, 0, 0);";

TEST_F(PogMaster, CachedReadersLoadTheRowOfTheKey)
{
    testsupport::SchemaDatabase().Execute(kMasterRows);
    TestApp app;
    LoadMap(app);
    testsupport::MessageBoxScript boxes;
    CPogMaster master;
    EXPECT_EQ(master.GetPogId(11), 9010);
    EXPECT_EQ(master.GetPogUserId(11), "P-10");
    EXPECT_EQ(master.GetVersion(11), 3);
    EXPECT_EQ(master.GetSectionId(11), 7101);
    EXPECT_EQ(master.GetStoreId(11), 4001);
    EXPECT_EQ(master.GetActualDate(11).Format("%Y-%m-%d"), "2009-07-01");
    EXPECT_EQ(master.GetPlannedDate(11).Format("%Y-%m-%d"), "2009-06-20");
    EXPECT_EQ(master.GetEndDate(11).GetTime(), 0);
    EXPECT_EQ(master.HasBeenApproved(11), 1);
    EXPECT_EQ(master.HasMovement(11), 0);
    EXPECT_EQ(master.HasMovement(12), 1);
    EXPECT_EQ(master.GetEndDate(12).Format("%Y-%m-%d"), "2010-01-31");
    // A key without a row gives zeros.
    EXPECT_EQ(master.GetPogId(99), 0);
    EXPECT_EQ(master.GetPogUserId(99), "");
    // The row of the planogram in a section; of two, the lower key; none elsewhere.
    EXPECT_EQ(master.GetPogMasterId(7101, 9010), 11);
    EXPECT_EQ(master.GetPogMasterId(7102, 9010), 12);
    EXPECT_EQ(master.GetPogMasterId(7103, 9010), 0);
    EXPECT_EQ(master.GetPogMasterId(7101, 9011), 0);
    EXPECT_TRUE(boxes.Seen().empty());
}

// A section cell of the model with one row holding its id, code and kind.
struct SectionCell {
    SectionCell(CLorvantiDb* pDb, long id, const char* code, const char* kind)
        : definition(pDb, HL_SECTION, 0x2), cell(CCellBuilder::CreateCell(HL_SECTION, 0x2, PLANE_LOCATION))
    {
        row.reset(definition.NewData());
        Set(1, std::to_string(id).c_str());
        Set(67, code);
        Set(903, kind);
        cell->AddData(row.get());
    }
    ~SectionCell() { cell->ClearData(); }
    void Set(WORD appField, const char* text)
    {
        const WORD id = CFieldIdConv::AppField2MapField(appField, HL_SECTION, 0x2);
        const CMapField* pField = definition.GetMapField(id);
        ASSERT_NE(pField, nullptr) << appField;
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()));
        value.SetString(text);
        row->SetValue(id, &value, nullptr, 1);
    }

    CDataDef definition;
    std::unique_ptr<CData> row;
    std::unique_ptr<CCubeCell> cell;
};

TEST_F(PogMaster, WebLayoutPagesShowTheAssignmentOfAModelPlanogram)
{
    testsupport::SchemaDatabase().Execute(kMasterRows);
    TestApp app;
    LoadMap(app);
    SectionCell modelCell(app.GetLorvantiDb(), 9010, "P-10", "M");
    SectionCell sectionCell(app.GetLorvantiDb(), 9010, "S-12", "L");
    const CCubeCell* model = modelCell.cell.get();
    const CCubeCell* section = sectionCell.cell.get();
    ASSERT_TRUE(CXMLMgr::Initialize());
    CXMLMgr* manager = CXMLMgr::GetXMLMgr();
    manager->SetFileType("PDF");
    struct Case {
        long pageSection;
        const CCubeCell* cell;
        const char* version;  // null: no version, no dates
        const char* active;
        const char* end;
        bool fileFormat;
    } cases[] = {
        {7101, model, "3", "07/01/2009", "Null", true},
        // No actual date: empty, not the first day of 1970.
        {7102, model, "4", "", "01/31/2010", true},
        {7103, model, nullptr, nullptr, nullptr, true},
        {7101, section, nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageSection);
        manager->StartBuildXML(HL_SECTION, c.pageSection, 9010, "Front", 0);
        CXMLLocData page(HL_SECTION, 9010);
        ASSERT_TRUE(manager->InitLocObject(page, c.cell));
        // A null text: the attribute is not set.
        auto expect = [&page](const char* name, const char* text) {
            CString value;
            EXPECT_EQ(page.GetAttribute(name, value), text != nullptr) << name;
            EXPECT_EQ(value, text ? text : "") << name;
        };
        expect("VersionId", c.version);
        expect("ActiveDate", c.active);
        expect("EndDate", c.end);
        expect("FileFormat", c.fileFormat ? "pdf" : nullptr);
        CString value;
        EXPECT_TRUE(page.GetAttribute("UserId", value));
    }
    CXMLMgr::Terminate();
}

}  // namespace
