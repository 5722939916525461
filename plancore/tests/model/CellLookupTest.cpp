// The value lookup's reach: coded values read through the cell cursor from their lookup
// tables, a physical object that reads other values of its own cell during a lookup, foreign
// key texts of columns mapped twice, and the section context of the active view.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "CellCursor.h"
#include "SectionContext.h"
#include "ViewContext.h"

#include "EntityBits.h"

#include "LEGridView.h"
#include "CfgSet.h"
#include "Layout.h"
#include "managers/ItemEditor.h"
#include "shell/MainFrame.h"

#include "QtApp.h"

#include "afxwin.h"

#include <memory>
#include <string>

namespace {

const char* const kCellLookupRows =
    "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name) VALUES (3, 'Top O''Shelf'), (4, 'Base');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, pog_name) VALUES (9001, 'SEC1', 'Dairy');"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name) VALUES (8001, 'Cola');"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, facings_wide, layer) VALUES "
    "  (7001, 8001, 9001, 2, 3), (7002, 8001, 9001, 1, 9), (7003, 8001, 9001, 1, NULL);";

// A cell whose physical object gives one field the value of another, which it reads through
// the cell's own value lookup, as drawn objects read the values of their cells.
class DerivingCell : public EntityCell {
public:
    DerivingCell(WORD derived, WORD source)
        : EntityCell(ENTITY_LOCATION, ENTITY_MASTER), m_wDerived(derived), m_wSource(source)
    {
    }
    BOOL GetPObjectValue(WORD appField, CDV* pValue) const override
    {
        if (appField != m_wDerived)
            return FALSE;
        CDV source;
        if (!GetValue(m_wSource, &source))
            return FALSE;
        *pValue = source;
        return TRUE;
    }

private:
    WORD m_wDerived;
    WORD m_wSource;
};

class CellLookup : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kCellLookupRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override { m_master.AddData(Read(10, ENTITY_MASTER, "lv10mast_id = 8001")); }

    // A product position linked to its product.
    std::unique_ptr<EntityCell> Position(long id)
    {
        auto cell = std::make_unique<EntityCell>(ENTITY_LOCATION, ENTITY_MASTER);
        cell->AddData(Read(10, ENTITY_LOCATION, "lv10loc_id = " + std::to_string(id)));
        cell->UpdateLinkTo(&m_master, 0, 1);
        return cell;
    }

    EntityCell m_master{ENTITY_MASTER, 0};
};

TEST_F(CellLookup, CodedValueReadsItsTextFromTheLookupTable)
{
    const struct {
        long position;
        int lookup;
        const char* shown;
    } cases[] = {
        {7001, 0, "3"},             // the code as stored
        {7001, 1, "Top O'Shelf"},   // its text
        {7002, 1, "9"},             // a code the lookup table lacks stays as it is
        {7003, 1, ""},              // no code
    };
    const WORD layer = Column(10, ENTITY_LOCATION, "layer");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " lookup " + std::to_string(c.lookup));
        std::unique_ptr<EntityCell> position = Position(c.position);
        CDV value;
        ASSERT_TRUE(position->GetValue(layer, &value, c.lookup));
        EXPECT_EQ(AsText(value.GetString()), c.shown);
    }
}

TEST_F(CellLookup, CursorLooksUpByABoundKey)
{
    const WORD id = TableColumn(303, "layer_id");
    const WORD name = TableColumn(303, "layer_name");
    const struct {
        WORD key;
        CDV value;
        WORD result;
        bool found;
        const char* read;
    } cases[] = {
        {name, Textual("Top O'Shelf"), id, true, "3"},
        {name, Textual("Base' OR '1'='1"), id, false, "unchanged"},
        {id, Number(4), name, true, "Base"},
        {id, Number(4), 0, false, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AsText(c.value.GetString()));
        CDV out = Textual("unchanged");
        CCellCursor cursor(s_db.get(), HL_NONE);
        EXPECT_EQ(bool(cursor.DBLookupValue(c.key, &c.value, c.result, &out)), c.found);
        EXPECT_EQ(AsText(out.GetString()), c.read);
    }
}

TEST_F(CellLookup, FailingLookupIsReportedAndLeavesTheValue)
{
    BoxRecorder boxes;
    CDV key = Textual("not a number");
    CDV out = Textual("unchanged");
    CCellCursor cursor(s_db.get(), HL_NONE);
    EXPECT_FALSE(cursor.DBLookupValue(TableColumn(303, "layer_id"), &key, TableColumn(303, "layer_name"), &out));
    EXPECT_EQ(AsText(out.GetString()), "unchanged");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].text.IsEmpty());
}

TEST_F(CellLookup, PhysicalObjectReadsOtherValuesOfItsCellDuringALookup)
{
    const WORD derived = Column(4, ENTITY_LOCATION, "lastsetdate");  // held by no row here
    const struct {
        WORD source;
        bool found;
        const char* value;
    } cases[] = {
        {403, true, "2"},         // the cell's own row
        {29, true, "Cola"},       // its product, through the link
        {derived, false, ""},     // itself: the lookup of the same field ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        DerivingCell position(derived, c.source);
        position.AddData(Read(10, ENTITY_LOCATION, "lv10loc_id = 7001"));
        position.UpdateLinkTo(&m_master, 0, 1);
        CDV value;
        EXPECT_EQ(bool(position.GetValue(derived, &value)), c.found);
        if (c.found) {
            EXPECT_EQ(AsText(value.GetString()), c.value);
        }
    }
}

TEST_F(CellLookup, ForeignKeyTakesAColumnMappedTwiceOnce)
{
    std::unique_ptr<EntityCell> position = Position(7001);
    ASSERT_GE(position->GetNumForeignKeys(), 2);
    CString key;
    ASSERT_TRUE(position->CreateForeignKey(ENTITY_MASTER, key));
    EXPECT_EQ(AsText(key), "8001");
}

namespace {

// The layout editor is made only with a grid set; this application has no configuration
// manager to give one.
class CEditorWithGridSet : public CLEGridView {
protected:
    // A new set, its one reference the view's, which the view drops as it does the
    // configuration manager's.
    CGridSet* ReadEditorGridSet() override { return new CGridSet(1, "Layout Editor", 1); }
};

}  // namespace

TEST_F(CellLookup, ActiveViewGivesTheEvaluatorItsSectionContext)
{
    testsupport::QtApp();
    CWinApp app("Space Planner");
    // The main frame's bars take their texts from the program's strings.
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    auto* pMain = new CMainFrame;
    const BOOL created = pMain->Create(nullptr, "Space Planner");
    AfxRemoveResourceModule(strings, strings);
    ASSERT_TRUE(created);
    app.m_pMainWnd = pMain;
    EntityCell section(ENTITY_LOCATION, 0);
    pMain->m_pCurrentSectionCell = &section;
    EXPECT_EQ(MainFrameContext()->GetContextCell(), &section);

    const struct {
        CView* view;
        bool grid;
        bool layout;
    } cases[] = {
        {new CLayout, false, true},
        {new CEditorWithGridSet, true, false},
        {new CItemEditor, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view->GetRuntimeClass()->m_lpszClassName);
        ASSERT_TRUE(c.view->Create(nullptr, "View", WS_CHILD, CRect(0, 0, 10, 10), pMain, AFX_IDW_PANE_FIRST, nullptr));
        pMain->SetActiveView(c.view);
        CSectionContext* pGrid = nullptr;
        CSectionContext* pLayout = nullptr;
        ActiveViewContext(pGrid, pLayout);
        EXPECT_EQ(pGrid, c.grid ? dynamic_cast<CSectionContext*>(c.view) : nullptr);
        EXPECT_EQ(pLayout, c.layout ? dynamic_cast<CSectionContext*>(c.view) : nullptr);
        pMain->SetActiveView(nullptr);
        c.view->DestroyWindow();
    }
    pMain->DestroyWindow();
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(MainFrameContext(), nullptr);
}

}  // namespace
