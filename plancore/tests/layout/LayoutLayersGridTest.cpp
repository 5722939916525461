// The layout's per-level settings, its measuring grid (on a recording DC and on the screen),
// the layer commands and the layer selection dialog, and the side views of a section.
#include "LayoutViews.h"

#include "SectionTool.h"
#include "ToolState.h"

#include "CommandHistory.h"
#include "PObject.h"
#include "Request.h"
#include "ViewHints.h"

#include "TaluSceneGraph.h"
#include "core/Grid.h"
#include "core/IndexedSet.h"

#include "controls/CheckListBox.h"
#include "gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using layouttest::kCereal;

// The view's members the cases set as the view's own commands would.
struct ViewProbe : CLayout {
    static HL_TYPE& Current(CLayout& view) { return view.*(&ViewProbe::m_nCurrentLevel); }
    static int& Grid(CLayout& view) { return view.*(&ViewProbe::m_bGridLines); }
    static int& OwnContext(CLayout& view) { return view.*(&ViewProbe::m_bOwnLayerContext); }
    static int& ViewMode(CLayout& view) { return view.*(&ViewProbe::m_nViewMode); }
};

WORD LayerGridSectionField(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, ENTITY_LOCATION); }

// Grey pixels of the dotted grid lines in a picture.
int GridPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - 128) <= 6 && std::abs(c.green() - 128) <= 6 && std::abs(c.blue() - 128) <= 6)
                ++count;
        }
    return count;
}

std::string UndoName()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CUserCommand* pCommand = pDoc ? pDoc->GetHistory()->GetUndoCommand() : nullptr;
    return pCommand ? std::string(pCommand->GetName()) : std::string();
}

class LayoutLayersGrid : public layouttest::LayoutViews {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutlayers", "ADMIN pw 1 1 dsn u p"); }
    void Close(CLayout* pLayout)
    {
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // The planogram from the top, drawn with GDI, at a size the grid spacing shows in.
    CLayout* OpenTopPlanogram(int answer)
    {
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, answer);
        if (!pLayout)
            return nullptr;
        Size(*pLayout, 640, 480);
        pLayout->OnViewTop();
        return pLayout;
    }
};

TEST_F(LayoutLayersGrid, SettingsPerLevelTakeTheirKeysAndDefaults)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        HL_TYPE level;
        float grid;
        const char* layerKey;
    };
    const std::vector<Case> cases = {
        {HL_LOCATION1, 30.48f, "Lvl1LayerSetting"}, {HL_STORE, 30.48f, "Lvl4LayerSetting"},
        {HL_LOCATION5, 15.24f, "Lvl5LayerSetting"}, {HL_LOCATION6, 3.048f, "Lvl6LayerSetting"},
        {HL_SECTION, 0.3048f, "Lvl7LayerSetting"},  {HL_SUBFIXTURE, 0.3048f, ",0,1,1,1"},
        {HL_PRODUCT, 0.3048f, ",0,1,1,1"},
    };
    const HL_TYPE kept = pLayout->GetCurrentLevel();
    for (const Case& c : cases) {
        ViewProbe::Current(*pLayout) = c.level;
        float x = 0, y = 0;
        pLayout->GetGridSetting(x, y);
        EXPECT_FLOAT_EQ(x, c.grid) << c.level;
        EXPECT_FLOAT_EQ(y, c.grid) << c.level;
        CString layers;
        pLayout->GetLayerSetting(layers);
        EXPECT_EQ(std::string(layers), ",0,1,1,1") << c.level;
        CString sequence;
        pLayout->GetSeqSetting(sequence);
        EXPECT_EQ(std::string(sequence), ",0,1,1,2") << c.level;
        pLayout->SaveLayerSetting(",0,1,2,0");
        EXPECT_EQ(std::string(CPreference::GetSetting(c.layerKey, "unset")), ",0,1,2,0") << c.level;
        pLayout->GetLayerSetting(layers);
        EXPECT_EQ(std::string(layers), ",0,1,2,0") << "read back under the same key, level " << c.level;
        pLayout->SaveLayerSetting(",0,1,1,1");
    }
    // Spacings written as floats read back exactly; level 7's keys serve the planogram levels.
    ViewProbe::Current(*pLayout) = HL_PRODUCT;
    pLayout->SaveGridSetting(0.1524f, 0.6096f);
    EXPECT_EQ(std::string(CPreference::GetSetting("Level7GridX", "")), "0.1524");
    float x = 0, y = 0;
    pLayout->GetGridSetting(x, y);
    EXPECT_EQ(x, 0.1524f);
    EXPECT_EQ(y, 0.6096f);
    pLayout->SaveGridSetting(0.3048f, 0.3048f);
    // The plan-linked group: dropped by a view of its own context, added by a linked one.
    ViewProbe::Current(*pLayout) = HL_LOCATION5;
    pLayout->SaveLayerSetting(",0,1,-1,1,1,1");
    CString layers;
    pLayout->GetLayerSetting(layers);
    EXPECT_EQ(std::string(layers), ",0,1,1,1");
    pLayout->SaveLayerSetting(",0,1,1,1");
    ViewProbe::OwnContext(*pLayout) = 0;
    pLayout->GetLayerSetting(layers);
    EXPECT_EQ(std::string(layers), ",0,1,1,1,-1,1");
    ViewProbe::OwnContext(*pLayout) = 1;
    ViewProbe::Current(*pLayout) = kept;
    Close(pLayout);
}

TEST_F(LayoutLayersGrid, GridLinesAndLabelsOnARecordingDC)
{
    CAppOptions::SetMeasureToMetric(FALSE);
    CLayout* pLayout = OpenTopPlanogram(IDYES);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetViewAngle(), LAYOUT_ANGLE_TOP);
    pLayout->SaveGridSetting(0.3048f, 0.3048f);
    ViewProbe::Grid(*pLayout) = 1;
    CRect client;
    pLayout->GetClientRect(&client);
    {
        CRecordingDC dc(client.Width(), client.Height());
        pLayout->DrawGrid(&dc);
        const auto lines = dc.CallsOf("LineTo");
        ASSERT_FALSE(lines.empty());
        for (const GdiCall& call : lines) {
            EXPECT_EQ(call.pen.lopnStyle, static_cast<UINT>(PS_DOT));
            EXPECT_EQ(call.pen.lopnColor, RGB(128, 128, 128));
        }
        std::set<std::string> labels;
        for (const GdiCall& call : dc.CallsOf("DrawText")) {
            labels.insert(call.text);
            EXPECT_EQ(std::string(call.font.lfFaceName), "Arial");
        }
        // Every second line is labelled, in whole feet.
        EXPECT_TRUE(labels.count("0ft"));
        EXPECT_TRUE(labels.count("2ft"));
        EXPECT_FALSE(labels.count("1ft"));
        EXPECT_EQ(CLayout::GridLabelDecimals(0.3048f), 0);
        EXPECT_EQ(CLayout::GridLabelDecimals(0.0254f), 2);
    }
    struct Case {
        const char* what;
        float spacing;
        float yaw;
        int grid;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"a foot apart", 0.3048f, 0, 1, true},
        {"closer than 10 pixels", 0.001f, 0, 1, false},
        {"a turned top view", 0.3048f, 15, 1, false},
        {"grid lines off", 0.3048f, 0, 0, false},
    };
    for (const Case& c : cases) {
        pLayout->SaveGridSetting(c.spacing, c.spacing);
        pLayout->GetViewPort()->SetCameraYaw(c.yaw);
        ViewProbe::Grid(*pLayout) = c.grid;
        CRecordingDC dc(client.Width(), client.Height());
        pLayout->DrawGrid(&dc);
        EXPECT_EQ(!dc.CallsOf("LineTo").empty(), c.drawn) << c.what;
        EXPECT_EQ(!dc.CallsOf("DrawText").empty(), c.drawn) << c.what;
        bool enabled = false;
        struct Probe : CCmdUI {
            bool* pEnabled;
            void Enable(BOOL on) override { *pEnabled = on != 0; }
        } probe;
        probe.pEnabled = &enabled;
        probe.m_nID = 33058;
        pLayout->OnUpdateViewSetGridLines(&probe);
        EXPECT_EQ(enabled, c.yaw == 0) << c.what << ": Set Grid";
        pLayout->GetViewPort()->SetCameraYaw(0);
    }
    pLayout->SaveGridSetting(0.3048f, 0.3048f);
    Close(pLayout);
}

TEST_F(LayoutLayersGrid, GridShowsOnTheScreenAndSetGridSwitchesItOn)
{
    CAppOptions::SetMeasureToMetric(FALSE);
    CLayout* pLayout = OpenTopPlanogram(IDYES);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SaveGridSetting(0.3048f, 0.3048f);
    const int without = GridPixels(Shot(*pLayout, "grid_off"));
    // The same spacings again change nothing and leave the grid off.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(464, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDOK); });
        pLayout->SendMessage(WM_COMMAND, 33058);
    }
    EXPECT_EQ(pLayout->GetGridLines(), 0);
    // New spacings are stored in metres, switch the grid on and draw it.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(464, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 499, "0.5");
            testsupport::TypeText(dialog, 475, "0.5");
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 33058);
    }
    EXPECT_EQ(pLayout->GetGridLines(), 1);
    float x = 0, y = 0;
    pLayout->GetGridSetting(x, y);
    EXPECT_NEAR(x, 0.1524f, 1e-5);
    const QImage on = Shot(*pLayout, "grid_on");
    EXPECT_GT(GridPixels(on), without + 200) << "dotted grey lines across the window";
    pLayout->SaveGridSetting(0.3048f, 0.3048f);
    Close(pLayout);
}

TEST_F(LayoutLayersGrid, SceneGridTakesTheSpacingsInTheTopProjection)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    if (!pLayout->UsingTalu())
        GTEST_SKIP() << "no rendering context";
    Size(*pLayout, 640, 480);
    pLayout->SaveGridSetting(0.3048f, 0.6096f);
    pLayout->SetProjection(6);
    pLayout->OnViewGridlines();
    Shot(*pLayout, "scene_grid");
    TaluSceneGraph* pScene = pLayout->GetViewPort()->GetTaluSceneGraph();
    ASSERT_NE(pScene, nullptr);
    CVGrid* pGrid = pScene->GetGrid();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_FLOAT_EQ(pGrid->spacingX.GetValue(), 0.3048f);
    EXPECT_FLOAT_EQ(pGrid->spacingZ.GetValue(), 0.6096f);
    EXPECT_FLOAT_EQ(pGrid->lineWidth.GetValue(), 1.0f);
    EXPECT_EQ(pGrid->lineStyle.GetValue(), 3);
    ASSERT_GT(pGrid->color.GetValue()->color.GetNum(), 0);
    // Off again: the grid's line width is 0 after the rebuild.
    pLayout->OnViewGridlines();
    Shot(*pLayout, "scene_grid_off");
    pScene = pLayout->GetViewPort()->GetTaluSceneGraph();
    EXPECT_FLOAT_EQ(pScene->GetGrid()->lineWidth.GetValue(), 0.0f);
    pLayout->SaveGridSetting(0.3048f, 0.3048f);
    Close(pLayout);
}

TEST_F(LayoutLayersGrid, ActiveLayerMarksLabelsByViewMode)
{
    CAppOptions::SetLayering(TRUE);
    CLayout* pLayout = OpenFromCatalogue(5, "S001-A1");
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    CCubeCell* pRoot = pLayout->GetRootCell();
    // Section 1011 on layer 2, 1012 on layer 1.
    std::map<long, const CCubeCell*> sections = SectionsById(*pLayout);
    ASSERT_TRUE(sections.count(1011) && sections.count(1012));
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    SetSectionLayers(*pLayout, sections, {{1011, 2}, {1012, 1}});
    struct Case {
        int mode;
        bool byLayer;
    };
    for (const Case& c : {Case{LAYOUT_VIEW_WIREFRAME, true}, Case{LAYOUT_VIEW_LINESHAPE, true},
                          Case{LAYOUT_VIEW_BLOCK, false}, Case{LAYOUT_VIEW_IMAGE, false}}) {
        ViewProbe::ViewMode(*pLayout) = c.mode;
        // Menu 5102 is the second shown layer in list order.
        std::vector<CLayoutShell::LayerItem> layers;
        CLayoutShell::FromApp()->GetLayerItems(layers);
        long layerOf5102 = -1;
        for (const auto& layer : layers)
            if (layer.menuId == 5102)
                layerOf5102 = layer.id;
        ASSERT_EQ(layerOf5102, 1);
        pLayout->SendMessage(WM_COMMAND, 5102);
        EXPECT_EQ(pRoot->GetLongValue(80), 1) << c.mode;
        EXPECT_EQ(pLayout->GetLastActiveLayer(), 1);
        VViewport* pViewport = pLayout->GetViewPort();
        EXPECT_NE(pViewport->GetFlag(sections[1012], VSA_LABEL), 0u) << c.mode;
        EXPECT_EQ(pViewport->GetFlag(sections[1011], VSA_LABEL) != 0, !c.byLayer) << c.mode;
    }
    // An object whose layer is null keeps its label whatever the active layer.
    ViewProbe::ViewMode(*pLayout) = LAYOUT_VIEW_WIREFRAME;
    {
        CRequest request(pDoc);
        request.SetRootContainer(pRoot);
        CDV none;
        request.SetNewValue(request.AppendChangeItem(sections[1011]), LayerGridSectionField(79), &none);
        pDoc->RequestApply(request);
    }
    pLayout->OnActiveLayer(1);
    EXPECT_NE(pLayout->GetViewPort()->GetFlag(sections[1011], VSA_LABEL), 0u);
    // Layering off: every label shows again and "All" (5101, layer 0) is active.
    pLayout->SendMessage(WM_COMMAND, 33150);
    EXPECT_FALSE(CAppOptions::LayeringOn());
    EXPECT_EQ(pRoot->GetLongValue(80), 0);
    EXPECT_NE(pLayout->GetViewPort()->GetFlag(sections[1012], VSA_LABEL), 0u);
    EXPECT_NE(pLayout->GetViewPort()->GetFlag(sections[1011], VSA_LABEL), 0u);
    Close(pLayout);
    s_sample->Execute("UPDATE tsydata.lv7loc SET layer = 0 WHERE lv7loc_id IN (1011, 1012)");
}

TEST_F(LayoutLayersGrid, ItemLayerMovesTheSelectionUndoably)
{
    // The sample keeps its sections on layer 1: this section starts on layer 0, whatever ran
    // before, so that the move to layer 1 changes it.
    s_sample->Execute("UPDATE tsydata.lv7loc SET layer = 0 WHERE lv7loc_id = 1012");
    CAppOptions::SetLayering(TRUE);
    CLayout* pLayout = OpenFromCatalogue(5, "S001-A1");
    ASSERT_NE(pLayout, nullptr);
    const VObject* pSection = nullptr;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
        if (pObject->Cell()->GetLongValue(1) == 1012)
            pSection = pObject;
    ASSERT_NE(pSection, nullptr);
    ASSERT_EQ(pSection->Cell()->GetLongValue(79), 0);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.AddTail(const_cast<VObject*>(pSection));
    selection.m_SelectionType = SELECTION_CELLS;
    CLayout::m_bActiveLayer = 0;
    pLayout->OnItemLayerUsingPopupId(5152);  // the second shown layer: id 1
    EXPECT_EQ(pSection->Cell()->GetLongValue(79), 1);
    EXPECT_EQ(pLayout->GetItemLayerId(), 1);
    EXPECT_EQ(UndoName(), "Set Layer");
    pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pSection->Cell()->GetLongValue(79), 0) << "undo puts the old layer back";
    CAppOptions::SetLayering(FALSE);
    Close(pLayout);
}

TEST_F(LayoutLayersGrid, LayerSelectionDialogWritesSettingsAndKeepsItsLimits)
{
    // Layers 3 to 21 besides the sample's 0 to 2.
    for (int id = 3; id <= 21; ++id)
        s_sample->Execute("INSERT INTO tsyapp.layer_lkup (layer_id, layer_name) VALUES (" + std::to_string(id) +
                          ", 'Layer " + std::to_string(id) + "') ON CONFLICT DO NOTHING");
    CloseApp();
    OpenApp(*s_sample, "oxel_layoutlayers", "ADMIN pw 1 1 dsn u p");
    CAppOptions::SetLayering(TRUE);
    CLayout* pLayout = OpenFromCatalogue(5, "S001-A1");
    ASSERT_NE(pLayout, nullptr);
    auto tick = [](CDialog& dialog, std::function<bool(long)> on) {
        auto* pList = static_cast<CCheckListBox*>(dialog.GetDlgItem(528));
        for (int i = 0; i < pList->GetCount(); ++i) {
            const auto* pRecord = static_cast<const CLayoutShell::LayerItem*>(pList->GetItemDataPtr(i));
            pList->SetCheck(i, on(pRecord->id) ? BST_CHECKED : BST_UNCHECKED);
        }
    };
    // The list never shows "All"; 20 ticked and none are refused, the dialog staying open.
    struct Refusal {
        std::function<bool(long)> on;
        const char* message;
    };
    for (const Refusal& r : {Refusal{[](long) { return true; }, "Cannot select more than 19 layers"},
                             Refusal{[](long) { return false; }, "Must select at least one layer"}}) {
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        boxes.Expect(r.message, IDOK);
        dialogs.OnDialog(475, [&](CDialog& dialog) {
            auto* pList = static_cast<CCheckListBox*>(dialog.GetDlgItem(528));
            EXPECT_EQ(pList->GetCount(), 21) << "layers 1 to 21";
            tick(dialog, r.on);
            testsupport::ClickButton(dialog, IDOK);
            EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd())) << "still open";
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 33168);
    }
    // Layers 1 and 3 shown: the active layer 2 becomes hidden, so "All" is made active.
    pLayout->OnActiveLayer(2);
    ASSERT_EQ(pLayout->GetRootCell()->GetLongValue(80), 2);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(475, [&](CDialog& dialog) {
            tick(dialog, [](long id) { return id == 1 || id == 3; });
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 33168);
    }
    // The aisle view shows its sections: level 7's settings.
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    const std::string layers = static_cast<LPCTSTR>(CPreference::GetSetting("Lvl7LayerSetting", ""));
    std::map<int, int> shown;
    for (int i = 0; i <= 21; ++i)
        shown[i] = i == 0 || i == 1 || i == 3;
    std::map<int, int> read;
    {
        int id = 0, flag = 0;
        const char* p = layers.c_str();
        int n = 0;
        while (std::sscanf(p, ",%d,%d%n", &id, &flag, &n) == 2) {
            read[id] = flag;
            p += n;
        }
    }
    EXPECT_EQ(read, shown) << layers;
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(80), 0) << "All is active";
    std::vector<CLayoutShell::LayerItem> list;
    CLayoutShell::FromApp()->GetLayerItems(list);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].id, 0);
    EXPECT_EQ(list[0].menuId, 5101u);
    int ticked = 0;
    for (const auto& layer : list)
        if (layer.id > 0 && layer.shown)
            EXPECT_EQ(layer.menuId, 5101u + ++ticked);
    EXPECT_EQ(ticked, 2);
    // Exactly 19 pass.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(475, [&](CDialog& dialog) {
            tick(dialog, [](long id) { return id <= 19; });
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 33168);
    }
    CloseApp();
    OpenApp(*s_sample, "oxel_layoutlayers", "ADMIN pw 1 1 dsn u p");
    CPreference::WriteSetting("Lvl7LayerSetting", ",0,1,1,1");
    CPreference::WriteSetting("Lvl7SeqSetting", ",0,1,1,2");
    CAppOptions::SetLayering(FALSE);
    s_sample->Execute("DELETE FROM tsyapp.layer_lkup WHERE layer_id >= 3");
}

TEST_F(LayoutLayersGrid, SideViewsByTheirCutsAndCommands)
{
    s_sample->Execute("UPDATE tsydata.lv7loc SET left_side_cut = NULL, right_side_cut = NULL WHERE lv7loc_id = 90001");
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 800, 500);
    CCubeCell* pRoot = pLayout->GetRootCell();
    auto enabled = [&](UINT id) {
        bool on = false;
        struct Probe : CCmdUI {
            bool* pOn = nullptr;
            void Enable(BOOL value) override { *pOn = value != 0; }
            void SetCheck(int) override {}
        } probe;
        probe.pOn = &on;
        probe.m_nID = id;
        pLayout->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return on;
    };
    EXPECT_FALSE(enabled(51712)) << "no cut yet";
    EXPECT_FALSE(enabled(51713));
    // 51710 arms the section tool; its click stores field 86 and opens the right quarter.
    pLayout->SendMessage(WM_COMMAND, 51710);
    auto* pTool = dynamic_cast<CSectionTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    CRect client;
    pLayout->GetClientRect(&client);
    Shot(*pLayout, "before_right_cut");
    pTool->OnLButtonDown(0, client.CenterPoint());
    EXPECT_NE(dynamic_cast<CSectionTool*>(pLayout->m_pToolState), pTool);
    EXPECT_EQ(UndoName(), "Set Right Side View");
    CDV cut;
    ASSERT_TRUE(pRoot->GetValue(LayerGridSectionField(86), &cut));
    EXPECT_FALSE(cut.IsNull());
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame->m_pSideView1, nullptr);
    EXPECT_TRUE(pLayout->IsRightSideView());
    EXPECT_TRUE(enabled(51712));
    CRect frameClient, main, right;
    pFrame->GetClientRect(&frameClient);
    pLayout->GetWindowRect(&main);
    pFrame->m_pSideView1->GetWindowRect(&right);
    pFrame->ScreenToClient(&main);
    pFrame->ScreenToClient(&right);
    EXPECT_EQ(right.top, main.top);
    EXPECT_NEAR(right.left, main.right, 3) << "the right side view follows the main view";
    EXPECT_NEAR(main.Width(), 3 * (main.Width() + right.Width()) / 4, 2) << "three quarters";
    // The side view shows what crosses the cut: the fixtures there, no products by default.
    const double at = pFrame->m_pSideView1->GetSideViewCut();
    EXPECT_TRUE(ObjectsAt(*pFrame->m_pSideView1, HL_PRODUCT).empty());
    const auto fixtures = ObjectsAt(*pFrame->m_pSideView1, HL_FIXTURE);
    EXPECT_FALSE(fixtures.empty());
    for (const VObject* pObject : fixtures) {
        const MBoundingBox box = pObject->Cell()->GetPObject()->GetBoundingBox();
        EXPECT_LE(box.GetMin().x, at);
        EXPECT_GE(box.GetMax().x, at);
    }
    // A cut exactly at a fixture's right end still shows it.
    const VObject* pAnyFixture = ObjectsAt(*pLayout, HL_FIXTURE).front();
    const double edge = pAnyFixture->Cell()->GetPObject()->GetBoundingBox().GetMax().x;
    pLayout->ShowRightSideView(0, 0);
    {
        CRequest request(CModelServices::GlobalDocument());
        request.SetRootContainer(pRoot);
        CDV value(DV_DOUBLE);
        value.SetNum(edge);
        request.SetNewValue(request.AppendChangeItem(pRoot), LayerGridSectionField(86), &value);
        CModelServices::GlobalDocument()->RequestApply(request);
    }
    pLayout->ShowRightSideView(1, 1);
    bool found = false;
    for (const VObject* pObject : ObjectsAt(*pFrame->m_pSideView1, HL_FIXTURE))
        found = found || pObject->Cell() == pAnyFixture->Cell();
    EXPECT_TRUE(found) << "a fixture ending at the cut";
    // Products on: shown in the side view too, in the main view always. The cut goes through
    // a product's middle.
    const VObject* pProduct = ObjectsAt(*pLayout, HL_PRODUCT).front();
    const MBoundingBox productBox = pProduct->Cell()->GetPObject()->GetBoundingBox();
    pLayout->ShowRightSideView(0, 0);
    {
        CRequest request(CModelServices::GlobalDocument());
        request.SetRootContainer(pRoot);
        CDV value(DV_DOUBLE);
        value.SetNum((productBox.GetMin().x + productBox.GetMax().x) / 2);
        request.SetNewValue(request.AppendChangeItem(pRoot), LayerGridSectionField(86), &value);
        CModelServices::GlobalDocument()->RequestApply(request);
    }
    pLayout->ShowRightSideView(1, 1);
    const size_t mainProducts = ObjectsAt(*pLayout, HL_PRODUCT).size();
    pLayout->SendMessage(WM_COMMAND, 51716);
    EXPECT_EQ(pRoot->GetLongValue(97), 1);
    EXPECT_FALSE(ObjectsAt(*pFrame->m_pSideView1, HL_PRODUCT).empty());
    Shot(*pFrame->m_pSideView1, "side_products");
    pLayout->SendMessage(WM_COMMAND, 51716);
    EXPECT_TRUE(ObjectsAt(*pFrame->m_pSideView1, HL_PRODUCT).empty());
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), mainProducts);
    // The left cut and both side views: the main view keeps the middle half.
    pLayout->SendMessage(WM_COMMAND, 51711);
    ASSERT_NE(dynamic_cast<CSectionTool*>(pLayout->m_pToolState), nullptr);
    // A click a quarter into the section, as the window shows it now.
    Shot(*pLayout, "before_left_cut");
    const MBoundingBox rootBox = pRoot->GetPObject()->GetBoundingBox();
    const CPoint quarter = pLayout->GetViewPort()->Converter().Convert(
        MVector3D(rootBox.GetMin().x + (rootBox.GetMax().x - rootBox.GetMin().x) / 4, 0.5, 0));
    dynamic_cast<CSectionTool*>(pLayout->m_pToolState)->OnLButtonDown(0, quarter);
    EXPECT_NEAR(pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT), rootBox.GetMin().x + (rootBox.GetMax().x - rootBox.GetMin().x) / 4,
                0.02);
    EXPECT_EQ(UndoName(), "Set Left Side View");
    ASSERT_NE(pFrame->m_pSideView2, nullptr);
    CRect left;
    pLayout->GetWindowRect(&main);
    pFrame->m_pSideView2->GetWindowRect(&left);
    pFrame->m_pSideView1->GetWindowRect(&right);
    const int all = left.Width() + main.Width() + right.Width();
    EXPECT_NEAR(main.Width(), all / 2, 3) << "one half";
    EXPECT_NEAR(left.Width(), all / 4, 3);
    // The right cut again by the tool, three quarters into the section.
    pLayout->ShowRightSideView(0, 0);
    pLayout->SendMessage(WM_COMMAND, 51710);
    Shot(*pLayout, "before_right_cut_again");
    const CPoint threeQuarters = pLayout->GetViewPort()->Converter().Convert(
        MVector3D(rootBox.GetMin().x + 3 * (rootBox.GetMax().x - rootBox.GetMin().x) / 4, 0.5, 0));
    ASSERT_NE(dynamic_cast<CSectionTool*>(pLayout->m_pToolState), nullptr);
    dynamic_cast<CSectionTool*>(pLayout->m_pToolState)->OnLButtonDown(0, threeQuarters);
    ASSERT_NE(pFrame->m_pSideView1, nullptr);
    // The frame with both side views beside the main view.
    {
        pLayout->Invalidate(TRUE);
        pFrame->m_pSideView1->Invalidate(TRUE);
        pFrame->m_pSideView2->Invalidate(TRUE);
        testsupport::ProcessPendingEvents();
        QWidget* frameWidget = AfxGetClientWidget(pFrame->GetSafeHwnd());
        const QPoint origin = frameWidget->mapTo(frameWidget->window(), QPoint(0, 0));
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(frameWidget->window()->winId(), origin.x(), origin.y(),
                                             frameWidget->width(), frameWidget->height())
                                .toImage();
        shot.save(QDir::temp().filePath("planlayout_side_views.png"));
        testsupport::SaveScreenshot(*pFrame, "layout-side-views");
        // Each side view draws something of the section beside the background.
        for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2}) {
            const QImage side = Shot(*pSide, pSide == pFrame->m_pSideView1 ? "side_right" : "side_left");
            std::set<QRgb> colours;
            for (int y = 0; y < side.height(); y += 2)
                for (int x = 0; x < side.width(); x += 2)
                    colours.insert(side.pixel(x, y));
            EXPECT_GT(colours.size(), 2u) << "a drawn cut";
        }
    }
    // Reset closes both and clears both fields; undo brings the fields back, views stay shut.
    pLayout->SendMessage(WM_COMMAND, 51715);
    EXPECT_EQ(UndoName(), "Reset Side Views");
    EXPECT_EQ(pFrame->m_pSideView1, nullptr);
    EXPECT_EQ(pFrame->m_pSideView2, nullptr);
    ASSERT_TRUE(pRoot->GetValue(LayerGridSectionField(85), &cut));
    EXPECT_TRUE(cut.IsNull());
    ASSERT_TRUE(pRoot->GetValue(LayerGridSectionField(86), &cut));
    EXPECT_TRUE(cut.IsNull());
    EXPECT_FALSE(enabled(51712));
    pLayout->SendMessage(WM_COMMAND, 33043);
    ASSERT_TRUE(pRoot->GetValue(LayerGridSectionField(85), &cut));
    EXPECT_FALSE(cut.IsNull());
    ASSERT_TRUE(pRoot->GetValue(LayerGridSectionField(86), &cut));
    EXPECT_FALSE(cut.IsNull());
    EXPECT_EQ(pFrame->m_pSideView1, nullptr);
    EXPECT_TRUE(enabled(51712));
    Close(pLayout);
}

}  // namespace
