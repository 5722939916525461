// The layout editor on the sample data set, opened as a planner opens it on a section: its
// title, one record a fixture read back from the database, drilling down to a fixture's
// sub-fixtures and up again, the level list, and the header/footer type and record.
#include "shell/RivletApp.h"

#include "LEGridView.h"
#include "LayoutTitle.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DrillPlane.h"
#include "EntityBits.h"

#include "OverlaySet.h"
#include "Preference.h"

#include "QtApp.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "GXRange.h"

#include "afxwin.h"
#include "window/CmdUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LayoutEditorOnSample : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override { OpenApp(*s_sample, "oxel_layouteditor", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    CCubeCell* Cell(HL_TYPE level, const char* key) const
    {
        return const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(level, ENTITY_LOCATION, key, 1));
    }
    CLEGridView* OpenEditor(CCubeCell* pSection)
    {
        CObList cells;
        cells.AddTail(pSection);
        // The fixtures of a live section are those of the planogram the user chooses; the
        // editor's tests take the silent choice (the section's own) throughout.
        m_app->m_bSilentMode = 1;
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT_GRID, 0, 0, pSection);
        testsupport::ProcessPendingEvents();
        return pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr;
    }
    static std::string Text(CLEGridView& grid, ROWCOL row, ROWCOL col) { return std::string(grid.GetValueRowCol(row, col)); }
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

// What an update handler makes of a menu item.
class CLeItemState : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { enabled = bOn; }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }
    BOOL enabled = TRUE;
    std::string text;
};

CLeItemState LeItemState(CView& view, UINT id)
{
    CLeItemState state;
    state.m_nID = id;
    state.DoUpdate(&view, FALSE);
    return state;
}

// The column whose header reads the title; 0 when none.
ROWCOL LeColumnTitled(CLEGridView& grid, const char* title)
{
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
        if (std::string(grid.GetValueRowCol(0, col)) == title)
            return col;
    return 0;
}

}  // namespace

TEST_F(LayoutEditorOnSample, ASectionShowsOneRecordAFixtureAndDrillsToItsSubFixturesAndBack)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_RootLevel, HL_SECTION);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    ASSERT_NE(pGrid->GetRootCell(), nullptr);
    EXPECT_EQ(pGrid->GetRootCell()->GetHierarchyLevel(), HL_SECTION);

    // The title: the prefix and the layout title with the level shown in the plural.
    CString title;
    pGrid->GetParentFrame()->GetWindowText(title);
    const CString format = CPreference::GetSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");
    EXPECT_EQ(std::string(title),
              "Layout Editor: " + std::string(FormatLayoutTitle(format, *pGrid->GetRootCell(), HL_SECTION, HL_FIXTURE)));

    // One record a fixture of the section, as the database holds them.
    const std::string section = std::to_string(pGrid->GetRootCell()->GetLongValue(1));
    const std::string fixtures = Query("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = " + section);
    ASSERT_NE(fixtures, "0");
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()), fixtures);
    EXPECT_EQ(Text(*pGrid, 0, 1), "Fixture Id");
    EXPECT_EQ(Text(*pGrid, 0, 2), "Fixture");
    const std::string firstFixture = Text(*pGrid, 1, 1);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = " + section + " AND lv8loc_id = " + firstFixture),
              "1");
    EXPECT_EQ(Text(*pGrid, 1, 2),
              Query("SELECT m.name FROM tsydata.lv8loc l JOIN tsydata.lv8mast m ON m.lv8mast_id = l.lv8mast_id"
                    " WHERE l.lv8loc_id = " + firstFixture));

    // The level list starts at the section, the root.
    ASSERT_NE(pGrid->m_pLevelCombo, nullptr);
    ASSERT_GE(pGrid->m_pLevelCombo->GetCount(), 4);
    EXPECT_EQ(static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(0)), HL_SECTION);
    EXPECT_EQ(static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(pGrid->m_pLevelCombo->GetCurSel())), HL_FIXTURE);
    testsupport::SaveScreenshot(*m_pMain, "layout-editor-fixtures");

    // No record selected: nothing to drill into.
    EXPECT_FALSE(pGrid->CanDrillDown());
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    EXPECT_TRUE(pGrid->CanDrillDown());
    pGrid->SendMessage(WM_COMMAND, 125);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(pGrid->m_RootLevel, HL_FIXTURE);
    EXPECT_EQ(std::to_string(pGrid->GetRootCell()->GetLongValue(1)), firstFixture);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 2);
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()),
              Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv8loc_id = " + firstFixture));
    EXPECT_EQ(Text(*pGrid, 0, 1), "Sub-Fixture Id");

    ASSERT_TRUE(pGrid->CanDrillUp());
    pGrid->SendMessage(WM_COMMAND, 124);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    EXPECT_EQ(pGrid->m_RootLevel, HL_SECTION);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()), fixtures);
    EXPECT_EQ(Text(*pGrid, 1, 1), firstFixture);
}

TEST_F(LayoutEditorOnSample, ItsHeaderAndFooterAreOfTypeSeventyFiveAndFilledFromItsPlanogram)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(static_cast<int>(pGrid->GetHeaderFooterType()), 75);
    const CCubeCell* pRecord = nullptr;
    long id = -1;
    const CData* pMaster = nullptr;
    const CDataDef* pDef = nullptr;
    pGrid->GetHeaderFooterRecord(pRecord, id, pMaster, pDef);
    EXPECT_EQ(pRecord, pGrid->m_pPogCell ? pGrid->m_pPogCell : pGrid->GetRootCell());
    EXPECT_EQ(pRecord->GetHierarchyLevel(), HL_SECTION);
    EXPECT_EQ(id, pGrid->GetPogMasterId());

    // An imposed set comes first while its use is on; the grid's own set otherwise.
    auto* pOwn = new COverlaySet(1, "Own", 75);
    COverlaySet imposed(2, "Imposed", 75);
    pGrid->SetOverlaySet(pOwn);
    pGrid->SetNonDefaultHFSet(&imposed);
    pGrid->UseNonDefaultHFSet(1);
    EXPECT_EQ(pGrid->GetHeaderFooterConfigSet(75), &imposed);
    pGrid->UseNonDefaultHFSet(0);
    EXPECT_EQ(pGrid->GetHeaderFooterConfigSet(75), pOwn);
    pGrid->SetNonDefaultHFSet(nullptr);
}

TEST_F(LayoutEditorOnSample, AFacingsEditIsOneUndoableEditCommandAndFileSaveWritesItsRow)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    const std::string section = std::to_string(pGrid->GetRootCell()->GetLongValue(1));
    // The products of the section, chosen in the level list.
    int productItem = -1;
    for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i)
        if (static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(i)) == HL_PRODUCT)
            productItem = i;
    ASSERT_GE(productItem, 0);
    pGrid->m_pLevelCombo->SetCurSel(productItem);
    pGrid->OnLevelChange(true);
    ASSERT_EQ(pGrid->GetCurrentLevel(), HL_PRODUCT);
    // The document reaches the products through the sub-fixtures between.
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()),
              Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv9loc_id IS NOT NULL AND lv7loc_id = " + section));
    const ROWCOL facings = LeColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    ASSERT_GE(pGrid->GetRowCount(), 1u);
    const std::string position = Text(*pGrid, 1, 1);
    const std::string before = Text(*pGrid, 1, facings);
    ASSERT_EQ(before, Query("SELECT facings_wide FROM tsydata.lv10loc WHERE lv10loc_id = " + position));
    const std::string after = before == "7" ? "8" : "7";

    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    ASSERT_NE(pHistory, nullptr);
    pHistory->ClearHistory();
    EXPECT_EQ(LeItemState(*pGrid, 33043).text, "&Undo\tCtrl+Z");
    EXPECT_FALSE(LeItemState(*pGrid, 33043).enabled);

    // The same text again writes nothing.
    pGrid->SetCurrentCell(1, facings);
    pGrid->OnEndEditing(1, facings);
    EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);

    pGrid->SetValueRange(CGXRange(1, facings), after.c_str());
    pGrid->OnEndEditing(1, facings);
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Edit");
    EXPECT_EQ(pCommand->GetCount(), 1);
    EXPECT_EQ(Text(*pGrid, 1, facings), after);
    EXPECT_EQ(LeItemState(*pGrid, 33043).text, "&Undo Edit\tCtrl+Z");
    EXPECT_TRUE(LeItemState(*pGrid, 33043).enabled);

    // Undo brings the old value back into the document and the grid, Redo the new one.
    pGrid->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(Text(*pGrid, 1, facings), before);
    EXPECT_EQ(LeItemState(*pGrid, 33044).text, "&Redo Edit\tCtrl+Y");
    pGrid->SendMessage(WM_COMMAND, 33044);
    EXPECT_EQ(Text(*pGrid, 1, facings), after);

    // A text that is no number is refused: the cell shows the stored value again.
    pGrid->SetValueRange(CGXRange(1, facings), "many");
    pGrid->OnEndEditing(1, facings);
    EXPECT_EQ(Text(*pGrid, 1, facings), after);
    EXPECT_EQ(pHistory->GetUndoCommand(), pCommand);

    ASSERT_EQ(m_app->GetGlobalDocument()->Save(0), 1);
    EXPECT_EQ(Query("SELECT facings_wide FROM tsydata.lv10loc WHERE lv10loc_id = " + position), after);
}
