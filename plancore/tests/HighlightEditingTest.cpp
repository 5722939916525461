// The highlight editing windows on a real database and real windows: the scale control's
// geometry, value positions and clicks; the legend's rows, its printed frame and its window;
// the editor's modes, break values, saving and read-only sets; and the planogram list taking
// the edited set, showing its legend and writing it into its HTML export.
#include "managers/POGView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "viewcfg/HighlightArrow.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LegendBox.h"

#include "CfgMgr.h"
#include "HighlightSet.h"

#include "Highlight.h"
#include "Polygon.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "gdi/RecordingDC.h"

#include "afxdlgs.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Wraps a number with its type. The type decides how the scale places a breakpoint: numbers by
// their value, the texts made by HlText by their rank.
CGenericData HlNumber(long v)
{
    CDV value(DV_LONG);
    value.SetNum(v);
    return CGenericData(value);
}

CGenericData HlText(const char* text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    return CGenericData(value);
}

// ---- the scale control on its own ----

class HighlightScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // The scale is a child window, so it needs a real visible parent to be created in and to
        // receive its clicks.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Scale", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // The window is destroyed before the object that handles its messages. A test that made no
        // scale leaves the pointer null, and the parent goes last.
        if (m_pScale && m_pScale->GetSafeHwnd())
            m_pScale->DestroyWindow();
        m_pScale.reset();
        m_parent.DestroyWindow();
        testsupport::PumpMessages();
    }
    CHighlightArrow& MakeScale(FHighlight* pHighlight, int width = 200, int height = 80)
    {
        m_pScale = std::make_unique<CHighlightArrow>(pHighlight, nullptr);
        // EXPECT because the function returns a reference, where a fatal assertion cannot be used.
        // The scale stays the fixture's property; the highlight stays the test's, which goes on
        // changing it after the scale exists.
        EXPECT_TRUE(m_pScale->Create(AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE,
                                     CRect(10, 10, 10 + width, 10 + height), &m_parent, CHighlightArrow::IDC_SCALE));
        return *m_pScale;
    }
    void Click(CPoint point)
    {
        // The point is in the scale's own client coordinates, x in the low word and y in the high
        // one. SendMessage returns after the handlers have run, so the selection can be checked
        // straight after a click.
        m_pScale->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        m_pScale->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    CWnd m_parent;
    std::unique_ptr<CHighlightArrow> m_pScale;
};

TEST_F(HighlightScale, AWindowOf200By80HasItsScaleBandsMarkersAndArrowsWhereTheyBelong)
{
    FHighlight highlight;
    CHighlightArrow& scale = MakeScale(&highlight);
    ASSERT_TRUE(scale.HasGeometry());
    // The scale leaves 30 pixels at each end for the arrow heads: 30 on the left and 200 - 30 =
    // 170 on the right. The heads' tips stand 2 pixels inside the window, at 2 and 198.
    EXPECT_EQ(scale.ScaleLeft(), 30);
    EXPECT_EQ(scale.ScaleRight(), 170);
    EXPECT_EQ(scale.BandTop(), 40);
    EXPECT_EQ(scale.BandBottom(), 72);
    EXPECT_EQ(scale.LabelTop(), 2);
    EXPECT_EQ(scale.LabelBottom(), 34);
    EXPECT_EQ(scale.HalfWidth(), 4);
    EXPECT_EQ(scale.Tip(), 55);
    EXPECT_EQ(scale.LeftArrow().GetAt(3), CPoint(2, 55));
    EXPECT_EQ(scale.RightArrow().GetAt(3), CPoint(198, 55));
    EXPECT_EQ(scale.LeftArrow().GetSize(), 7);

    highlight.AddBreakpoint(HlNumber(20), 1, RGB(0, 255, 0));
    const CPolygon marker = scale.BreakpointMarker(highlight.GetBreakpoint(0));
    // Point 0 is the marker's tip, one pixel above the band at the breakpoint's own x, here (30 +
    // 170) / 2 = 100. The body reaches the half width of 4 to each side, from 96 to 104. The next
    // test reads a value's position from that first point.
    ASSERT_EQ(marker.GetSize(), 5);
    EXPECT_EQ(marker.GetAt(0), CPoint(100, 39)) << "a single breakpoint stands at the middle";
    EXPECT_EQ(marker.GetAt(2), CPoint(104, 2));
    EXPECT_EQ(marker.GetAt(4), CPoint(96, 34));
}

TEST_F(HighlightScale, ValuesStandByNumberOrByRankOfText)
{
    FHighlight numbers;
    // Added out of order on purpose. From 10 to 40 the scale is 140 pixels wide, so 20 stands at
    // 30 + 140 x 10 / 30 = 76.7, rounded to 77, between the ends at 30 and 170.
    for (long v : {40L, 10L, 20L})
        numbers.AddBreakpoint(HlNumber(v), 1, RGB(200, 0, 0));
    CHighlightArrow& scale = MakeScale(&numbers);
    std::vector<int> xs;
    for (int i = 0; i < numbers.GetNumBreakpoints(); ++i)
        xs.push_back(scale.BreakpointMarker(numbers.GetBreakpoint(i)).GetAt(0).x);
    EXPECT_EQ(xs, (std::vector<int>{30, 77, 170}));

    FHighlight texts;
    // Texts have no distance from each other, so three of them stand evenly, 70 pixels apart,
    // whatever they say.
    for (const char* t : {"cherry", "apple", "Banana"})
        texts.AddBreakpoint(HlText(t), 1, RGB(0, 0, 200));
    scale.SetHighlight(&texts);
    std::vector<int> textXs;
    for (int i = 0; i < texts.GetNumBreakpoints(); ++i)
        textXs.push_back(scale.BreakpointMarker(texts.GetBreakpoint(i)).GetAt(0).x);
    // Sorted so that the check covers the places taken and not the order in which the highlight
    // keeps its texts.
    std::sort(textXs.begin(), textXs.end());
    EXPECT_EQ(textXs, (std::vector<int>{30, 100, 170}));
}

TEST_F(HighlightScale, ClicksSelectAZoneAndLeaveTheSelectionOnEmptyBackground)
{
    FHighlight highlight;
    // Two breakpoints make three intervals: 0 below 10, 1 between them and 2 above 40. The markers
    // stand at the ends of the scale, x 30 and 170.
    highlight.AddBreakpoint(HlNumber(10), 1, RGB(255, 0, 0));
    highlight.AddBreakpoint(HlNumber(40), 1, RGB(0, 0, 255));
    CHighlightArrow& scale = MakeScale(&highlight);
    testsupport::PumpMessages();
    // Between the markers on the band: the interval from 10 to 40.
    Click(CPoint(100, 60));
    ASSERT_NE(scale.GetSelectedInterval(), nullptr);
    // Compares addresses: the scale selects the highlight's own interval, not a copy, so a change
    // made through the selection reaches the highlight.
    EXPECT_EQ(scale.GetSelectedInterval(), &highlight.GetInterval(1));
    EXPECT_EQ(scale.GetSelectedZone(), scale.GetSelectedInterval());
    // Grey background above the band between the markers: nothing changes.
    Click(CPoint(100, 20));
    EXPECT_EQ(scale.GetSelectedInterval(), &highlight.GetInterval(1));
    // The selected zone clicked again stays selected.
    Click(CPoint(110, 60));
    EXPECT_EQ(scale.GetSelectedInterval(), &highlight.GetInterval(1));
    // The first marker.
    Click(CPoint(30, 20));
    EXPECT_EQ(scale.GetSelectedBreakpoint(), &highlight.GetBreakpoint(0));
    // A breakpoint and an interval are not selected together; choosing the marker gave up the
    // interval.
    EXPECT_EQ(scale.GetSelectedInterval(), nullptr);
    // The left arrow head: the interval below 10.
    Click(CPoint(8, 55));
    EXPECT_EQ(scale.GetSelectedInterval(), &highlight.GetInterval(0));
    testsupport::PumpMessages();
    testsupport::SaveScreenshot(scale, "highlight-scale");

    // In the ranked modes the scale is one double arrow and clicks select nothing.
    highlight.SetMode(HLT_HIGHEST_N);
    // The highlight is given to the scale again so that it takes up the new mode. An interval was
    // selected until now, so the null below also shows that the old selection is gone.
    scale.SetHighlight(&highlight);
    Click(CPoint(100, 60));
    EXPECT_EQ(scale.GetSelectedZone(), nullptr);
}

TEST_F(HighlightScale, ATinyWindowHasNoScale)
{
    FHighlight highlight;
    // Ten pixels cannot hold the two 30-pixel ends that the scale has in a window of 200. Without
    // geometry the outline is empty and a click has to be ignored instead of selecting a zone.
    CHighlightArrow& scale = MakeScale(&highlight, 10, 40);
    EXPECT_FALSE(scale.HasGeometry());
    EXPECT_EQ(scale.IntervalOutline(highlight.GetInterval(0)).GetSize(), 0);
    Click(CPoint(5, 5));
    EXPECT_EQ(scale.GetSelectedZone(), nullptr);
}

// ---- the windows on a database ----

class HighlightEditing : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // The suite works on a database of its own made from the schema template, so its changes
        // do not reach the database the other suites share.
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        const std::string manager = shelltest::PogListLayoutSql(
            951, "Planograms", 51,
            {{"lv7loc_userid", "Code", 14, 1, 1}, {"merch_arriv_period", "Arrival Days", 14, 1, 0, 1}});
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1042, 'PLANNER42', 42);" +
            manager);
        // The field's id and name are looked up in the field map instead of being written here, so
        // the tests hold whatever id the column has there.
        s_field = std::stoi(s_database->QueryValue(
            "SELECT min(field_id) FROM tsyapp.map_fields WHERE column_name = 'merch_arriv_period' AND level = 7"));
        s_fieldName = s_database->QueryValue("SELECT field_name FROM tsyapp.map_fields WHERE field_id = " +
                                             std::to_string(s_field));
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The sets are written anew before each test, since some tests save set 801 or change its
        // rows. Zone kind 0 is a breakpoint and kind 1 an interval. Colours are COLORREF numbers
        // with red in the lowest byte: 255 is red, 65280 green and 16777215 white.
        const std::string field = std::to_string(s_field);
        // The lists' default set (type 52): arrival days from 15 on in red; a group set of the
        // same type; no set of type 53.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_highlight_zones; DELETE FROM tsyapp.cfg_highlights;"
            "DELETE FROM tsyapp.cfg_highlight_sets; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id >= 800;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (801, 'Arrival', 52, 1, 1042, 1), (802, 'Team View', 52, 2, 42, 0);"
            "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (801, 0), (802, 1);"
            "INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type) VALUES"
            " (801, 7, " + field + ", '" + s_fieldName + "', 3), (802, 7, " + field + ", '" + s_fieldName + "', 3);"
            "INSERT INTO tsyapp.cfg_highlight_zones (cfg_set_id, level_id, zone_kind, zone_pos, value_type, zone_value, color)"
            " VALUES (801, 7, 0, 0, 3, '15', 255), (801, 7, 1, 0, 0, NULL, 16777215), (801, 7, 1, 1, 0, NULL, 255),"
            " (802, 7, 0, 0, 3, '5', 65280);"
            "UPDATE tsyapp.tsy_user SET group_config = 'N', global_config = 'N' WHERE tsy_user_id = 1042;"
            "DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv7mast;"
            "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (71, 'Cereal'), (72, 'Tea');"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id,"
            " merch_arriv_period, record_type) VALUES (9601, 71, 'CER-4', 'Cereal', 1, 10, 'M'),"
            " (9602, 72, 'TEA-8', 'Tea', 1, 20, 'M')");
        OpenApp(*s_database, "oxel_highlights", "planner pw 1042 42 dsn u p");
        // Needs the opened application's database. The user row above has 'N' for group_config,
        // and that is what makes the group's set read-only in the editor.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1042);
    }
    void TearDown() override { CloseApp(); }

    CCfgMgr& Mgr() { return *m_app->GetCfgMgr(); }
    // The caller owns the set that is returned; each call asks the manager again, so a set fetched
    // after a save shows what was stored.
    std::unique_ptr<CHighlightSet> Set(long id) { return std::unique_ptr<CHighlightSet>(Mgr().GetHighlightSet(id)); }

    // The legend's rows for exporters as "colour|text" lines.
    static std::vector<std::string> Rows(CLegendBox& legend)
    {
        std::vector<std::string> rows;
        // Starts again at the first row, so the same legend can be listed repeatedly after its
        // highlight has changed. A result of -1 from FetchData ends the list, while a colour of -1
        // marks the row with the field's name.
        legend.BeginFetchingData();
        int colour = 0;
        CString text;
        while (legend.FetchData(colour, text) != -1)
            rows.push_back(std::to_string(colour) + "|" + static_cast<LPCTSTR>(text));
        return rows;
    }

    // Runs the editor on a copy of the set with the action; the answer of DoModal.
    INT_PTR RunEditor(CHighlightSet*& pSet, std::function<void(CHighlightEditor&)> action, CFGMGR_TYPES type = 52)
    {
        // The editor takes the set over and may end with another one, because the user can switch
        // sets in it. Callers therefore give up their own ownership first and afterwards delete
        // what pSet then holds, not the pointer they passed in.
        CHighlightEditor editor(pSet, HL_TYPE(7), HL_TYPE(0), type, 1, 0, 1, 0, nullptr);
        testsupport::DialogScript script;
        // Registered before DoModal, which returns only after the action has closed the dialog.
        script.OnDialog(228, [&](CDialog& d) { action(static_cast<CHighlightEditor&>(d)); });
        const INT_PTR answer = editor.DoModal();
        // Read while the editor still exists; it goes out of scope on return.
        pSet = editor.GetHighlightSet();
        return answer;
    }

    static inline int s_field = 0;
    static inline std::string s_fieldName;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(HighlightEditing, TheLegendListsRangesAndTheBreakpointsTheyDoNotAbsorbInIdOrder)
{
    CHighlightSet set(0, "", 52);
    // Allocated for the set, which takes it over in SetHighlight below. The test keeps the pointer
    // to change modes later, without deleting it.
    auto* pHighlight = new FHighlight;
    pHighlight->SetField(static_cast<WORD>(s_field));
    pHighlight->SetDataType(DV_LONG);
    const COLORREF a = RGB(255, 0, 0), b = RGB(0, 0, 255), c = RGB(0, 200, 0);
    pHighlight->AddBreakpoint(HlNumber(10), 1, a);
    pHighlight->AddBreakpoint(HlNumber(20), 1, b);
    // Breakpoint 10 has the colour of the range above it, so the two share the row ">= 10 and <
    // 20". Breakpoint 20 is blue under a green range, so it gets its own row "= 20" and the range
    // above begins with "> 20".
    pHighlight->GetInterval(0).SetColor(RGB(255, 255, 255));
    pHighlight->GetInterval(1).SetColor(a);
    pHighlight->GetInterval(2).SetColor(c);
    set.SetHighlight(HL_TYPE(7), pHighlight);
    CLegendBox legend(nullptr, &set, HL_TYPE(7), "Test");
    EXPECT_EQ(Rows(legend),
              (std::vector<std::string>{"-1|" + s_fieldName, std::to_string(RGB(255, 255, 255)) + "|< 10",
                                        std::to_string(a) + "|>= 10 and < 20", std::to_string(b) + "| = 20",
                                        std::to_string(c) + "|> 20"}));

    // Percentages: each bound followed by "%", each value by " %".
    pHighlight->SetMode(HLT_PERCENT);
    pHighlight->SetStored(HLT_STORED_PERCENT);
    EXPECT_EQ(Rows(legend)[2], std::to_string(a) + "|>= 10% and < 20%");
    EXPECT_EQ(Rows(legend)[3], std::to_string(b) + "| = 20 %");

    pHighlight->SetMode(HLT_HIGHEST_N);
    // In this mode the threshold and its colour make up the only row. The two breakpoints are
    // still in the highlight but are not listed.
    pHighlight->SetThreshold(5);
    pHighlight->SetThresholdColor(c);
    EXPECT_EQ(Rows(legend),
              (std::vector<std::string>{"-1|" + s_fieldName, std::to_string(c) + "| : Highest 5"}));

    // A level without a highlight: no rows, nothing printed.
    CLegendBox none(nullptr, &set, HL_TYPE(10), "Test");
    EXPECT_TRUE(Rows(none).empty());
    CRecordingDC dc(400, 400);
    EXPECT_EQ(none.LegendBoxOnPrinter(&dc, 0, 0, 1), -1);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(HighlightEditing, ThePrintedLegendIsFramedThreeHundredTwipsRightOfItsLongestRow)
{
    std::unique_ptr<CHighlightSet> pSet = Set(801);
    ASSERT_NE(pSet, nullptr);
    // Set 801 has the same red for breakpoint 15 and the range above it, so the legend prints ">=
    // 15" and no separate "= 15".
    CLegendBox legend(nullptr, pSet.get(), HL_TYPE(7), "Test");
    CRecordingDC dc(2000, 2000);
    ASSERT_EQ(legend.LegendBoxOnPrinter(&dc, 0, 0, 1), 0);
    const auto texts = dc.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 4u);  // the title, the field, "< 15" and ">= 15"
    EXPECT_EQ(texts[0].text, "Highlight Legend");
    EXPECT_EQ(texts[1].text, s_fieldName);
    EXPECT_EQ(texts[2].text, "< 15");
    EXPECT_EQ(texts[3].text, ">= 15");
    const int size = CPreference::GetSetting("HIGHLIGHT_LEGEND_SIZE", 8);
    // A twip is a twentieth of a point, so the default size of 8 points gives a font height of 160
    // in this mapping mode.
    EXPECT_EQ(texts[0].font.lfHeight, size * 20);
    EXPECT_EQ(texts[0].mapMode, MM_TWIPS);
    // The longest row's end, measured in the legend's font.
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    // The row ends are measured with the font and mapping mode the legend drew with; in any other
    // the widths would not be in the same twips as the recorded positions.
    font.CreateFontIndirect(&texts[1].font);
    CFont* pOld = dc.SelectObject(&font);
    long right = 0;
    for (const GdiCall& call : texts)
        right = std::max(right, call.args[0] + dc.GetTextExtent(call.text.c_str()).cx);
    // The old font is selected back before the local CFont is destroyed, since a font should not
    // be deleted while a device context holds it.
    dc.SelectObject(pOld);
    const auto frames = dc.CallsOf("Polyline");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args[0], 5) << "the frame: one closed polyline of five points";
    // The rule under the title runs to the frame's right edge.
    const auto rules = dc.CallsOf("LineTo");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].args[0], right + 300);
    // Its size in 0.01 inch: as wide, and as high downwards.
    dc.SetMapMode(MM_TEXT);
    const CSize inches = legend.LegendWindowSize(&dc);
    EXPECT_GT(inches.cx, 0);
    EXPECT_LT(inches.cy, 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST_F(HighlightEditing, AHighlightWithoutFieldSaysSoAndStillHasASize)
{
    CHighlightSet set(0, "", 52);
    // A new highlight has no field yet. The legend then prints one line asking for a set, where a
    // level with no highlight at all prints nothing.
    set.SetHighlight(HL_TYPE(7), new FHighlight);
    CLegendBox legend(nullptr, &set, HL_TYPE(7), "Test");
    CRecordingDC dc(400, 400);
    ASSERT_EQ(legend.LegendBoxOnPrinter(&dc, 0, 0, 1), 0);
    const auto texts = dc.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Select a highlight set!");
    const CSize size = legend.LegendWindowSizeForAPdc(&dc);
    EXPECT_GT(size.cx, 0);
    EXPECT_NE(size.cy, 0);
}

TEST_F(HighlightEditing, SavedSetsReadBackWithTheirHighlights)
{
    std::unique_ptr<CHighlightSet> pSet = Set(801);
    ASSERT_NE(pSet, nullptr);
    FHighlight* pHighlight = nullptr;
    ASSERT_TRUE(pSet->GetHighlight(HL_TYPE(7), pHighlight));
    ASSERT_EQ(pHighlight->GetNumBreakpoints(), 1);
    EXPECT_EQ(pHighlight->GetBreakpoint(0).GetValue().GetDouble(), 15.0);
    // The stored colour 255 comes back as pure red on the interval from 15 up.
    EXPECT_EQ(pHighlight->GetInterval(1).GetColor(), RGB(255, 0, 0));
    std::unique_ptr<CHighlightSet> pDefault(Mgr().GetDefaultHighlightSet(52));
    ASSERT_NE(pDefault, nullptr);
    // Both sets are of type 52, but only 801 has the default flag.
    EXPECT_EQ(pDefault->GetId(), 801);
}

TEST_F(HighlightEditing, SwitchingModesAsksWhereBreakpointsAreDroppedAndKeepsThemOtherwise)
{
    // The set is released because RunEditor hands it to the editor; the test deletes what comes
    // back at its end.
    CHighlightSet* pSet = Set(801).release();
    FHighlight* pWorking = nullptr;
    const INT_PTR answer = RunEditor(pSet, [&](CHighlightEditor& editor) {
        pWorking = editor.GetWorkingHighlight();
        EXPECT_EQ(editor.GetMode(), HLT_ACTUAL);
        {
            // No: nothing changes and the radios show Actual again.
            testsupport::MessageBoxScript boxes;
            // Each question has its own scope, so an expected box belongs to one click. The first
            // answer is No and the second Yes, for the same button.
            boxes.Expect("Changing to percent mode will result in dropping normal breakpoints", IDNO);
            testsupport::ClickButton(editor, 494);
        }
        EXPECT_EQ(editor.GetMode(), HLT_ACTUAL);
        EXPECT_EQ(editor.IsDlgButtonChecked(493), BST_CHECKED);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Changing to percent mode will result in dropping normal breakpoints", IDYES);
            testsupport::ClickButton(editor, 494);
        }
        FHighlight* pHl = editor.GetWorkingHighlight();
        EXPECT_EQ(editor.GetMode(), HLT_PERCENT);
        // Percent mode drops the breakpoint 15 and begins with the two ends of its range, 0 and
        // 100. The 50 entered below makes three.
        ASSERT_EQ(pHl->GetNumBreakpoints(), 2);
        EXPECT_EQ(pHl->GetBreakpoint(0).GetValue().GetDouble(), 0.0);
        EXPECT_EQ(pHl->GetBreakpoint(1).GetValue().GetDouble(), 100.0);
        // 101 is refused at entry; 50 is taken.
        {
            // Both prompts and the box between them are set up before the single click, which
            // returns only when an entry has been accepted. The refused 101 opens the prompt again
            // inside the same click.
            testsupport::DialogScript prompts;
            testsupport::MessageBoxScript boxes;
            prompts.OnDialog(253, [](CDialog& d) {
                testsupport::TypeText(d, 265, "101");
                testsupport::ClickButton(d, IDOK);
            });
            boxes.Expect("You must enter value in 0-100 range.", IDOK);
            prompts.OnDialog(253, [](CDialog& d) {
                CString shown;
                d.GetDlgItemText(265, shown);
                EXPECT_STREQ(shown, "101") << "the prompt opens again with the text entered";
                testsupport::TypeText(d, 265, "50");
                testsupport::ClickButton(d, IDOK);
            });
            testsupport::ClickButton(editor, 261);
        }
        EXPECT_EQ(pHl->GetNumBreakpoints(), 3);
        testsupport::PumpMessages();
        testsupport::SaveScreenshot(editor, "highlight-editor-percent");
        // Lowest N: nothing asked, the breakpoints stay; back to Actual asks nothing either.
        testsupport::ClickButton(editor, 495);
        EXPECT_EQ(editor.GetMode(), HLT_LOWEST_N);
        // A ranked mode has no break values to add, so the button for them is hidden, while the
        // colour button serves the threshold colour.
        EXPECT_FALSE(editor.GetDlgItem(261)->IsWindowVisible());
        EXPECT_TRUE(editor.GetDlgItem(115)->IsWindowEnabled());
        {
            testsupport::MessageBoxScript boxes;
            // Lowest N kept the breakpoints, and they are still percentages, so it is the return
            // to Actual that has to ask and drop them.
            boxes.Expect("Changing to normal mode will result in dropping percent breakpoints", IDYES);
            testsupport::ClickButton(editor, 493);
        }
        EXPECT_EQ(editor.GetMode(), HLT_ACTUAL);
        EXPECT_EQ(pHl->GetNumBreakpoints(), 0) << "the percent breakpoints are dropped";
        testsupport::ClickButton(editor, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    delete pSet;
}

TEST_F(HighlightEditing, BreakValuesAreCheckedByTheFieldsTypeAndDuplicatesRefused)
{
    CHighlightSet* pSet = Set(801).release();
    RunEditor(pSet, [&](CHighlightEditor& editor) {
        // One click on the button leads through four prompts: "12a" is no number, "12.5" is not
        // whole, 15 is already a breakpoint, and 30 is accepted and ends the round.
        testsupport::DialogScript prompts;
        testsupport::MessageBoxScript boxes;
        prompts.OnDialog(253, [](CDialog& d) {
            testsupport::TypeText(d, 265, "12a");
            testsupport::ClickButton(d, IDOK);
        });
        boxes.Expect("This value is not a valid NUMBER", IDOK);
        prompts.OnDialog(253, [](CDialog& d) {
            testsupport::TypeText(d, 265, "12.5");
            testsupport::ClickButton(d, IDOK);
        });
        boxes.Expect("This value is not a valid NUMBER", IDOK);
        prompts.OnDialog(253, [](CDialog& d) {
            testsupport::TypeText(d, 265, "15");
            testsupport::ClickButton(d, IDOK);
        });
        boxes.Expect("Value already in the highlight.", IDOK);
        prompts.OnDialog(253, [](CDialog& d) {
            testsupport::TypeText(d, 265, "30");
            testsupport::ClickButton(d, IDOK);
        });
        testsupport::ClickButton(editor, 261);
        ASSERT_EQ(editor.GetWorkingHighlight()->GetNumBreakpoints(), 2);
        EXPECT_EQ(editor.GetWorkingHighlight()->GetBreakpoint(1).GetValue().GetDouble(), 30.0);
        EXPECT_TRUE(editor.IsModified());
        testsupport::ClickButton(editor, IDOK);
    });
    FHighlight* pHighlight = nullptr;
    // OK changes the set in memory, which now has the breakpoints 15 and 30. The database still
    // has its one breakpoint row, as storing is left to the save button.
    ASSERT_TRUE(pSet->GetHighlight(HL_TYPE(7), pHighlight));
    EXPECT_EQ(pHighlight->GetNumBreakpoints(), 2) << "OK hands the highlight to the set";
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.cfg_highlight_zones WHERE cfg_set_id = 801 AND "
                                     "zone_kind = 0"),
              "1")
        << "OK writes nothing";
    delete pSet;
}

TEST_F(HighlightEditing, SaveStoresTheSetAndAGroupSetWithoutTheRightIsReadOnly)
{
    CHighlightSet* pSet = Set(801).release();
    RunEditor(pSet, [&](CHighlightEditor& editor) {
        CString title;
        editor.GetWindowText(title);
        EXPECT_STREQ(title, "Highlight Editor: Arrival");
        EXPECT_EQ(editor.IsDlgButtonChecked(315), BST_CHECKED) << "the default set";
        testsupport::ClickButton(editor, 497);  // Highest N
        testsupport::TypeText(editor, 265, "1");
        testsupport::ClickButton(editor, 238);  // Show Legend
        // The threshold is taken over when the edit loses the focus, so the focus moves away
        // before the set is saved; otherwise the typed 1 would not be in the highlight yet.
        editor.GetDlgItem(IDOK)->SetFocus();     // the edit loses the focus
        testsupport::PumpMessages();
        EXPECT_EQ(editor.GetWorkingHighlight()->GetThreshold(), 1);
        // The save button. Afterwards nothing is modified, so switching to another set below meets
        // no unsaved change.
        testsupport::ClickButton(editor, 148);
        EXPECT_FALSE(editor.IsModified());

        // The group's set: read-only for this user.
        CComboBox* pSets = static_cast<CComboBox*>(editor.GetDlgItem(260));
        // The entry is looked up by name, so the test does not depend on the order of the sets in
        // the box.
        const int team = pSets->FindStringExact(-1, "Team View");
        ASSERT_NE(team, CB_ERR);
        testsupport::ChooseEntry(editor, 260, team);
        editor.GetWindowText(title);
        EXPECT_STREQ(title, "Highlight Editor: Team View(Read Only)");
        // Set 802 belongs to group 42 and the user has no right to change group sets, so it can be
        // shown and chosen but not edited.
        EXPECT_FALSE(editor.IsModifiable());
        EXPECT_EQ(editor.GetWorkingHighlight()->GetBreakpoint(0).GetValue().GetDouble(), 5.0);
        testsupport::PumpMessages();
        testsupport::SaveScreenshot(editor, "highlight-editor-read-only");
        testsupport::ClickButton(editor, IDOK);
    });
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetId(), 802) << "the caller takes back the set the editor ends with";
    delete pSet;
    // Read afresh from the manager, to see what the save stored: the mode, the threshold, and the
    // legend flag, which SetUp had written as 0.
    std::unique_ptr<CHighlightSet> pStored = Set(801);
    FHighlight* pHighlight = nullptr;
    ASSERT_TRUE(pStored->GetHighlight(HL_TYPE(7), pHighlight));
    EXPECT_EQ(pHighlight->GetMode(), HLT_HIGHEST_N);
    EXPECT_EQ(pHighlight->GetThreshold(), 1);
    int show = 0;
    pStored->GetShowLegend(show);
    EXPECT_EQ(show, 1);
}

TEST_F(HighlightEditing, TheListTakesTheEditedSetShowsItsLegendAndExportsIt)
{
    ASSERT_TRUE(m_app->OnDbDocOpen(nullptr, DBDOC_POG_MANAGER, HL_SECTION, 0, nullptr));
    auto views = ViewsOf<CPOGView>();
    ASSERT_EQ(views.size(), 1u);
    CPOGView* pView = views[0];
    ASSERT_NE(pView->m_pHighlightSet, nullptr);
    EXPECT_EQ(pView->m_pHighlightSet->GetId(), 801) << "the view type's default set";
    // The default set is already loaded, but the list does not colour by it until highlights are
    // switched on through the editor.
    EXPECT_FALSE(pView->m_bHighlight);

    // The editor: Lowest N with N 1 in blue, OK.
    testsupport::DialogScript script;
    script.OnDialog(228, [](CDialog& d) {
        testsupport::ClickButton(d, 495);
        testsupport::TypeText(d, 265, "1");
        // As above, moving the focus makes the editor take the typed N before OK closes it.
        d.GetDlgItem(IDOK)->SetFocus();
        testsupport::PumpMessages();
        testsupport::ClickButton(d, IDOK);
    });
    // SendMessage returns only after the modal editor has closed, so the checks that follow see
    // the set it left with the view.
    pView->SendMessage(WM_COMMAND, 32896, 0);
    EXPECT_TRUE(pView->m_bHighlight) << "the editor's Show Highlights";
    ASSERT_NE(pView->m_pLevelHighlight, nullptr);
    EXPECT_EQ(pView->m_pLevelHighlight->GetMode(), HLT_LOWEST_N);
    EXPECT_EQ(pView->m_pLevelHighlight->GetThreshold(), 1);
    // SetUp stores show_legend 0 for set 801 and the script does not change it, so the legend
    // window waits for its own command.
    EXPECT_EQ(pView->m_pLegend, nullptr) << "the set does not show its legend";

    // The legend command opens the window; its close box sends the command back.
    pView->SendMessage(WM_COMMAND, 33208, 0);
    ASSERT_NE(pView->m_pLegend, nullptr);
    CString caption;
    pView->m_pLegend->GetWindowText(caption);
    EXPECT_STREQ(caption, "Highlight Legend");
    EXPECT_TRUE(pView->m_pLegend->IsWindowVisible());
    testsupport::PumpMessages();
    testsupport::SaveScreenshot(*pView->m_pLegend, "highlight-legend");

    const std::string path = testing::TempDir() + "t11h-legend.html";
    // The edited set has not been saved, so the export has to take its legend from the set in the
    // view; the row "Lowest 1" appears in no table.
    ASSERT_TRUE(pView->ExportHtml(path.c_str()));
    std::ifstream in(path);
    std::stringstream html;
    html << in.rdbuf();
    EXPECT_NE(html.str().find("<td align=\"center\">Highlight Legend</td>"), std::string::npos);
    EXPECT_NE(html.str().find("<td colspan=\"2\">" + s_fieldName + "</td>"), std::string::npos);
    EXPECT_NE(html.str().find("<td bgcolor=\"#FF0000\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td> : Lowest 1</td>"),
              std::string::npos)
        << html.str();
    std::remove(path.c_str());

    // Closing goes through the view's command, which gives up its pointer; the queue is emptied
    // first so that this has happened before the check.
    pView->m_pLegend->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();
    EXPECT_EQ(pView->m_pLegend, nullptr);

    // Another window saved the set: the hint of its id makes the list read it again.
    s_database->Execute("UPDATE tsyapp.cfg_highlights SET threshold = 2 WHERE cfg_set_id = 801");
    // The hint equals the id of the view's set, so the view replaces its edited set with the
    // stored one. That brings the threshold 2 just written and also the mode Actual, because
    // Lowest N was never stored.
    pView->OnUpdate(nullptr, 801, nullptr);
    EXPECT_EQ(pView->m_pLevelHighlight->GetThreshold(), 2);
    EXPECT_EQ(pView->m_pLevelHighlight->GetMode(), HLT_ACTUAL) << "OK alone saved nothing";
}

TEST_F(HighlightEditing, LowestNBackToActualKeepsTheBreaksAndAColouredRangeColoursItsLowerBreakpoint)
{
    CHighlightSet* pSet = Set(801).release();
    RunEditor(pSet, [&](CHighlightEditor& editor) {
        // A script without expected boxes only records them; the empty list below proves that
        // neither switch asked. Both modes keep ordinary breakpoints, unlike the change to
        // percentages.
        testsupport::MessageBoxScript none;  // no question on either switch
        testsupport::ClickButton(editor, 495);
        testsupport::ClickButton(editor, 493);
        FHighlight* pHl = editor.GetWorkingHighlight();
        ASSERT_EQ(pHl->GetNumBreakpoints(), 1);
        EXPECT_TRUE(none.Seen().empty());

        // A click on the band right of the breakpoint selects the range above it.
        CHighlightArrow* pScale = editor.GetScale();
        ASSERT_NE(pScale, nullptr);
        // A single breakpoint stands at the middle of the scale, so a point 5 pixels left of its
        // right end, halfway down the band, lies in interval 1, the range from 15 up.
        const CPoint onBand(pScale->ScaleRight() - 5, (pScale->BandTop() + pScale->BandBottom()) / 2);
        pScale->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onBand.x, onBand.y));
        pScale->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onBand.x, onBand.y));
        ASSERT_EQ(pScale->GetSelectedInterval(), &pHl->GetInterval(1));
        EXPECT_TRUE(editor.GetDlgItem(115)->IsWindowEnabled());
        testsupport::DialogScript chooser;
        COLORREF offered = 0;
        chooser.OnDialog(0, [&](CDialog& d) {
            // Read before a colour is chosen, so this is the colour the chooser opens with: the
            // red of the selected range.
            offered = static_cast<CColorDialog&>(d).m_cc.rgbResult;
            testsupport::ChooseColor(d, RGB(1, 2, 3));
        });
        testsupport::ClickButton(editor, 115);
        EXPECT_EQ(offered, RGB(255, 0, 0));
        EXPECT_EQ(pHl->GetInterval(1).GetColor(), RGB(1, 2, 3));
        // Breakpoint 15 takes the range's new colour too. The legend can then go on joining the
        // two in one row, ">= 15".
        EXPECT_EQ(pHl->GetBreakpoint(0).GetColor(), RGB(1, 2, 3)) << "the range's lower end takes its colour";
        testsupport::ClickButton(editor, IDCANCEL);
    });
    delete pSet;
}
