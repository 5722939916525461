// The store layout's merchandise-plan commands on the first store's first aisle: locks of a
// member's blocks carried to every instance in one step, a dropped block taking an existing
// lock, a section given a segment template from one of its member blocks, and sections given a
// fixture type that the database copies into them.
#include "AisleLayers.h"
#include "DragEvents.h"
#include "MapChanges.h"
#include "MapMerchToSectionDlg.h"
#include "AssignFixTypeDlg.h"
#include "AssignSegmentTemplateDlg.h"
#include "PlanlayoutModule.h"

#include "CommandHistory.h"
#include "Request.h"

#include "FPGridFrameWnd.h"
#include "FPTabgridView.h"
#include "resources/PlanViewIds.h"

#include "Highlight.h"
#include "SegmentTemplateMgr.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "Preference.h"

#include "afxole.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace layoutplans {

using layouttools::CCheckRecorder;

WORD SectionField(int app) { return CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION); }

class LayoutPlanCommands : public aislelayers::AisleFixture<layouttools::MapChangingTools> {
protected:
    const char* AppName() const override { return "oxel_layoutplans"; }
    // The settings the tests change. Each test starts on the sample's global rows with the
    // user's own values of the first three, and its own rows go again at its end, so that what
    // one test writes never shadows the sample's rows in the next one.
    static constexpr const char* kTestedSettings[] = {
        "AUTO_MERCH_SINGLE_LAYER", "AUTOMATION_USED", "AUTO_MLP_LEVEL", "ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT",
        "AUTO_AFFINITY_GROUP_HIGHLIGHT", "Lvl7LayerSetting", "Lvl7SeqSetting"};
    static void ForgetTestedSettings()
    {
        std::string keys;
        for (const char* key : kTestedSettings)
            keys += std::string(keys.empty() ? "" : ", ") + "upper('" + key + "')";
        s_sample->Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id <> -1 AND upper(key_1) IN (" + keys + ")");
    }
    void TearDown() override
    {
        ForgetTestedSettings();
        CSegmentTemplateMgr::GetSTMgr()->ForgetTemplates();
        CSegmentTemplateMgr::SetEnabled(m_templatesUsed);
        CAppOptions::SetLayering(m_layering);
        MapChangingTools::TearDown();
    }
    void SetUp() override
    {
        // The layout library's own dialogs (Copy/Assign Fixture Type), joined as the program's
        // start joins them.
        ASSERT_NE(__InitPlanlayoutDll(), nullptr);
        m_layering = CAppOptions::LayeringOn();
        m_templatesUsed = CSegmentTemplateMgr::IsEnabled();
        MapChangingTools::SetUp();
        ReadSettings();
    }
    // The settings of the database, as the program's start reads them after the logon, with
    // the suite's own values of the automation's switches: no single merchandise layer, no
    // automation, the merchandise layout plan at level 4.
    static void ReadSettings()
    {
        CPreference::Initialize();
        for (const char* key : {"AUTO_MERCH_SINGLE_LAYER", "AUTOMATION_USED"})
            CPreference::WriteSetting(key, 0);
        CPreference::WriteSetting("AUTO_MLP_LEVEL", 4);
    }
    // The application logged on again, its settings read anew.
    void Reopen()
    {
        CloseApp();
        OpenApp(*s_sample, AppName(), "ADMIN pw 1 1 dsn u p");
        ReadSettings();
    }
    CLayout* OpenAisle()
    {
        CAppOptions::SetLayering(TRUE);
        CLayout* pLayout = OpenSizedAisle();
        if (!pLayout)
            return nullptr;
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
            m_sections[pObject->Cell()->GetLongValue(1)] = pObject->Cell();
        return pLayout;
    }
    // A new block of the member (merchandise id and level) on the layer in the season, away
    // from the sections' association (field 999 empty).
    const CCubeCell* AddBlock(CLayout& view, long member, long level, long layer, double width, long timeId,
                              long timeLevel)
    {
        return AddBlockOf(view, m_sections.begin()->second,
                          {{202, double(member)}, {933, double(level)}, {79, double(layer)}, {17, width},
                           {960, double(timeId)}, {362, double(timeLevel)}, {89, 0}, {14, 30}, {16, 30}, {21, 0}});
    }
    static void Select(CLayout& view, std::initializer_list<const CCubeCell*> cells)
    {
        CSelectionManager& selection = view.GetSelectObjectList();
        selection.UnselectObjects(true);
        for (const CCubeCell* pCell : cells)
            selection.SelectObject(view.GetViewPort()->ViewObject(pCell));
        selection.m_SelectionType = SELECTION_CELLS;
    }
    // Whether Lock MLP and UnLock MLP are enabled for the view's selection.
    static std::pair<bool, bool> LockState(CLayout& view)
    {
        CCheckRecorder lock(33193), unlock(33194);
        view.OnUpdateLockMLP(&lock);
        view.OnUpdateUnLockMLP(&unlock);
        return {lock.m_bEnabled != 0, unlock.m_bEnabled != 0};
    }
    static long Lock(const CCubeCell* pCell) { return pCell->GetLongValue(89); }
    static bool Marked(CLayout& view, const CCubeCell* pCell)
    {
        return view.GetViewPort()->GetFlag(pCell, VSA_PATTERN) != 0;
    }
    static double Value(const CCubeCell* pCell, int app)
    {
        double value = 0;
        pCell->GetDoubleValue(static_cast<WORD>(app), &value);
        return value;
    }
    BOOL m_layering = FALSE;
    bool m_templatesUsed = false;
    std::map<long, const CCubeCell*> m_sections;
};

}  // namespace layoutplans

using namespace layoutplans;

// A section of merchandise level 0 has Copy/Assign Fixture Type on its menu, a section of a
// category has not.
TEST_F(LayoutPlanCommands, ASectionOfLevelZeroHasTheFixtureTypeCommand)
{
    CSegmentTemplateMgr::SetEnabled(true);
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(m_sections.count(1011) && m_sections.count(1012));
    Set(m_sections[1012], {{933, 0}});
    const auto centre = [&](const CCubeCell* pCell) { return CentreOf(*pLayout, *pCell); };
    const auto section = ContextMenu(*pLayout, centre(m_sections[1012]));
    const layouttools::MenuEntry* pFixtureType = layouttools::FindEntry(section, 52050);
    ASSERT_NE(pFixtureType, nullptr);
    EXPECT_EQ(pFixtureType->text, "Copy/Assign Fixture Type");
    EXPECT_EQ(layouttools::FindEntry(section, 33193), nullptr) << "no block";
    EXPECT_EQ(layouttools::FindEntry(ContextMenu(*pLayout, centre(m_sections[1011])), 52050), nullptr);
}

// Locking one block locks its member's blocks of the same season under the root, in one step
// of the history that one undo takes back; another season's block stays as it was.
TEST_F(LayoutPlanCommands, LockReachesTheMembersBlocksOfTheSeasonInOneStep)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pFirst = AddBlock(*pLayout, 41, 5, 2, 0.3, 2609, 53);
    const CCubeCell* pSecond = AddBlock(*pLayout, 41, 5, 2, 0.3, 2609, 53);
    const CCubeCell* pSpring = AddBlock(*pLayout, 41, 5, 1, 0.3, 2601, 53);
    const CCubeCell* pOther = AddBlock(*pLayout, 42, 5, 2, 0.3, 2609, 53);
    ASSERT_TRUE(pFirst && pSecond && pSpring && pOther);
    Select(*pLayout, {pFirst});
    EXPECT_EQ(LockState(*pLayout), std::make_pair(true, false));
    pLayout->SendMessage(WM_COMMAND, 33193);
    testsupport::PumpMessages();
    EXPECT_EQ(Lock(pFirst), 1);
    EXPECT_EQ(Lock(pSecond), 1);
    EXPECT_EQ(Lock(pSpring), 0) << "another season";
    EXPECT_EQ(Lock(pOther), 0) << "another member";
    EXPECT_TRUE(Marked(*pLayout, pFirst));
    EXPECT_TRUE(Marked(*pLayout, pSecond));
    EXPECT_FALSE(Marked(*pLayout, pSpring));
    const std::vector<std::string> names = UndoNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Lock MLP/Lock MLP/Lock MLP") << "one command, a unit for each instance";
    EXPECT_EQ(LockState(*pLayout), std::make_pair(false, true)) << "locked: only UnLock";

    pLayout->SendMessage(WM_COMMAND, 33043);
    testsupport::PumpMessages();
    EXPECT_EQ(Lock(pFirst), 0);
    EXPECT_EQ(Lock(pSecond), 0);
    EXPECT_FALSE(Marked(*pLayout, pFirst)) << "the undo's marks follow the flag";
    EXPECT_FALSE(Marked(*pLayout, pSecond));

    // With a single layer the season does not count; an unlock is its own named command.
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 1);
    Select(*pLayout, {pFirst});
    pLayout->SendMessage(WM_COMMAND, 33193);
    testsupport::PumpMessages();
    EXPECT_EQ(Lock(pSpring), 1);
    EXPECT_EQ(Lock(pSecond), 1);
    Select(*pLayout, {pSecond});
    pLayout->SendMessage(WM_COMMAND, 33194);
    testsupport::PumpMessages();
    EXPECT_EQ(Lock(pFirst), 0);
    EXPECT_EQ(Lock(pSpring), 0);
    EXPECT_FALSE(Marked(*pLayout, pSpring));
    EXPECT_EQ(UndoNames().front(), "UnLock MLP/UnLock MLP/UnLock MLP/UnLock MLP");
}

// The commands' enabling: a selection that mixes merchandise levels disables both; several
// blocks enable Lock while one is unlocked and UnLock while one is locked; a read-only view
// neither enables them nor changes anything when one is sent.
TEST_F(LayoutPlanCommands, LockEnablingFollowsTheSelectionAndTheViewsRights)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pBlock = AddBlock(*pLayout, 41, 5, 2, 0.3, 2609, 53);
    const CCubeCell* pPlain = AddBlock(*pLayout, 42, 5, 2, 0.3, 2609, 53);
    const CCubeCell* pCategory = AddBlock(*pLayout, 31, 4, 2, 0.3, 2609, 53);
    ASSERT_TRUE(pBlock && pPlain && pCategory);
    Select(*pLayout, {pCategory});
    EXPECT_EQ(LockState(*pLayout), std::make_pair(false, false)) << "not the lockable level";
    Select(*pLayout, {pBlock, pCategory});
    EXPECT_EQ(LockState(*pLayout), std::make_pair(false, false)) << "mixed levels";
    Select(*pLayout, {pBlock});
    pLayout->SendMessage(WM_COMMAND, 33193);
    testsupport::PumpMessages();
    ASSERT_EQ(Lock(pBlock), 1);
    Select(*pLayout, {pBlock, pPlain});
    EXPECT_EQ(LockState(*pLayout), std::make_pair(true, true)) << "one locked, one not";
    Select(*pLayout, {});
    EXPECT_EQ(LockState(*pLayout), std::make_pair(false, false)) << "nothing selected";

    Select(*pLayout, {pPlain});
    pLayout->m_bReadOnlyPlanogram = 1;
    EXPECT_EQ(LockState(*pLayout), std::make_pair(false, false));
    pLayout->SendMessage(WM_COMMAND, 33193);
    testsupport::PumpMessages();
    EXPECT_EQ(Lock(pPlain), 0) << "asked again where the flag is written";
    pLayout->m_bReadOnlyPlanogram = 0;
}

// A block of a member that has a locked block, dropped from the Map Merchandise to Section
// window, is locked at once; a member whose blocks are all unlocked gives an unlocked block.
TEST_F(LayoutPlanCommands, ABlockDroppedForALockedMemberIsLockedAtOnce)
{
    CPreference::WriteSetting("AUTOMATION_USED", 1);
    CSegmentTemplateMgr::SetEnabled(true);
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    m_app->LoadLayers();
    ASSERT_TRUE(m_sections.count(1011));
    SetActiveLayer(*pLayout, 2);
    // Layer 2 is the autumn season (2609 at level 53), the period a dropped block takes.
    const CCubeCell* pLocked = AddBlock(*pLayout, 41, 5, 2, 0.2, 2609, 53);
    const CCubeCell* pUnlocked = AddBlock(*pLayout, 42, 5, 2, 0.2, 2609, 53);
    ASSERT_TRUE(pLocked && pUnlocked);
    Select(*pLayout, {pLocked});
    pLayout->SendMessage(WM_COMMAND, 33193);
    testsupport::PumpMessages();
    ASSERT_EQ(Lock(pLocked), 1);
    pLayout->SendMessage(WM_COMMAND, 33209);
    testsupport::PumpMessages();
    CMapMerchToSectionDlg* pDialog = pLayout->GetMapMerchDlg();
    ASSERT_NE(pDialog, nullptr);
    pDialog->SetDlgItemText(CMapMerchToSectionDlg::kPercent, "25");
    const auto nodeAt = [&](const std::vector<std::string>& path) {
        HTREEITEM hItem = pDialog->Tree().GetRootItem();
        for (const std::string& name : path) {
            pDialog->OpenNode(hItem);
            HTREEITEM found = nullptr;
            for (HTREEITEM h = pDialog->Tree().GetChildItem(hItem); h && !found; h = pDialog->Tree().GetNextSiblingItem(h))
                if (testsupport::Str(pDialog->Tree().GetItemText(h)) == name)
                    found = h;
            hItem = found;
            if (!hItem)
                break;
        }
        return hItem;
    };
    const auto dropped = [&](HTREEITEM hNode, long member) -> const CCubeCell* {
        if (!hNode || !pDialog->BeginNodeDrag(hNode))
            return nullptr;
        std::unique_ptr<QMimeData> data(pDialog->GetDragSource()->CreateMimeData());
        if (!layoutdrag::DropAt(*pLayout, *data, CentreOf(*pLayout, *m_sections[1011])))
            return nullptr;
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
            if (pObject->Cell()->GetLongValue(202) == member && pObject->Cell() != pLocked && pObject->Cell() != pUnlocked)
                return pObject->Cell();
        return nullptr;
    };
    const CCubeCell* pNew = dropped(nodeAt({"Grocery", "Dry Grocery", "Breakfast", "Cereal", "Flakes & Oats"}), 41);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetLongValue(960), 2609);
    EXPECT_EQ(Lock(pNew), 1);
    EXPECT_TRUE(Marked(*pLayout, pNew));
    // The new block's own menu: the lock commands (UnLock enabled, Lock greyed), and Assign
    // Segment Template while templates are in use.
    const auto block = ChooseInContextMenu(*pLayout, CentreOf(*pLayout, *pNew), 33194);
    for (auto [id, text] : std::vector<std::pair<UINT, std::string>>{
             {33193, "Lock MLP"}, {33194, "UnLock MLP"}, {33176, "Assign Segment Template"}}) {
        const layouttools::MenuEntry* pEntry = layouttools::FindEntry(block, id);
        ASSERT_NE(pEntry, nullptr) << text;
        EXPECT_EQ(pEntry->text, text);
    }
    EXPECT_EQ(layouttools::FindEntry(block, 52050), nullptr) << "a block of level 5";
    EXPECT_EQ(Lock(pNew), 0) << "UnLock MLP chosen in the menu";
    EXPECT_EQ(Lock(pLocked), 0);
    const CCubeCell* pNewPlain = dropped(nodeAt({"Grocery", "Dry Grocery", "Snacks", "Crisps & Snacks", "Crisps & Savoury"}), 42);
    ASSERT_NE(pNewPlain, nullptr);
    EXPECT_EQ(Lock(pNewPlain), 0);
    EXPECT_FALSE(Marked(*pLayout, pNewPlain));
}

namespace layoutplans {

// The blocks of two members on section 1011's layer 2, numbered 1 and 2 with nearly even
// shares, and two templates of even shares for its five shelves: 2 in the section's own
// orientation (horizontal), 3 vertical.
class SegmentTemplates : public LayoutPlanCommands {
protected:
    const char* AppName() const override { return "oxel_layouttemplates"; }
    CLayout* OpenMembers(const std::vector<long>& sequences)
    {
        CLayout* pLayout = OpenAisle();
        if (!pLayout || !m_sections.count(1011))
            return nullptr;
        m_pSection = m_sections[1011];
        CSegmentTemplateMgr::SetEnabled(true);
        CSegmentTemplateMgr* pMgr = CSegmentTemplateMgr::GetSTMgr();
        pMgr->DefineTemplate({2, 5, AUTO_ORIENT_HORIZONTAL, false, {0.5, 0.5}, 0, 0});
        pMgr->DefineTemplate({3, 5, AUTO_ORIENT_VERTICAL, false, {0.5, 0.5}, 0, 0});
        Set(m_pSection, {{100, 5}, {102, AUTO_ORIENT_HORIZONTAL}, {105, 0}, {106, 1}});
        const double shares[] = {0.5000004, 0.4999996, 0.2};
        m_members.clear();
        for (size_t i = 0; i < sequences.size(); ++i) {
            const CCubeCell* pBlock = AddBlock(*pLayout, 41 + static_cast<long>(i), 5, 2, 0.25, 2609, 53);
            if (!pBlock)
                return nullptr;
            Set(pBlock, {{103, double(sequences[i])}, {104, shares[i]}});
            Associate(pBlock, "1011");
            m_members.push_back(pBlock);
        }
        return pLayout;
    }
    static void Associate(const CCubeCell* pBlock, const char* section)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pBlock);
        CDV key(DV_TEXT);
        key.SetString(section);
        request.SetNewValue(item, SectionField(999), &key);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    // Assign Segment Template on the block, the chooser answered by choosing the template (0:
    // OK without a choice; -1: not expected to open).
    void Assign(CLayout& view, const CCubeCell* pBlock, long templateId)
    {
        Select(view, {pBlock});
        testsupport::DialogScript dialogs;
        if (templateId >= 0)
            dialogs.OnDialog(CAssignSegmentTemplateDlg::IDD, [templateId](CDialog& shown) {
                auto& chooser = dynamic_cast<CAssignSegmentTemplateDlg&>(shown);
                auto found = chooser.m_mapIdToIndex.find(templateId);
                chooser.m_nSelectedIndex = found == chooser.m_mapIdToIndex.end() ? -1 : found->second;
                chooser.EndDialog(IDOK);
            });
        view.SendMessage(WM_COMMAND, 33176);
        testsupport::PumpMessages();
    }
    const CCubeCell* m_pSection = nullptr;
    std::vector<const CCubeCell*> m_members;
};

class FixtureTypes : public LayoutPlanCommands {
protected:
    const char* AppName() const override { return "oxel_layoutfixturetypes"; }
    long Count(const std::string& sql) { return std::atol(s_sample->QueryValue(sql).c_str()); }
    // Copy/Assign Fixture Type, its dialog answered by the action.
    void Run(CLayout& view, const std::function<void(CAssignFixTypeDlg&)>& action)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CAssignFixTypeDlg::IDD, [&](CDialog& shown) { action(dynamic_cast<CAssignFixTypeDlg&>(shown)); });
        view.SendMessage(WM_COMMAND, 52050);
        testsupport::PumpMessages();
    }
    static CComboBox& Types(CAssignFixTypeDlg& dialog)
    {
        return *static_cast<CComboBox*>(dialog.GetDlgItem(CAssignFixTypeDlg::kFixtureTypes));
    }
    static std::string Chosen(CAssignFixTypeDlg& dialog)
    {
        CString text;
        const int item = Types(dialog).GetCurSel();
        if (item >= 0)
            Types(dialog).GetLBText(item, text);
        return testsupport::Str(text);
    }
    static void Choose(CAssignFixTypeDlg& dialog, const std::string& name)
    {
        CComboBox& combo = Types(dialog);
        combo.SetCurSel(combo.FindStringExact(-1, name.c_str()));
    }
};

}  // namespace layoutplans

// A new template for the members' section: its id, the block's season, the template's
// orientation where it differs, the review mark cleared, and each member's share and width
// from the template; the same template again changes nothing; OK without a choice clears it.
TEST_F(SegmentTemplates, ANewTemplateGoesToTheSectionAndItsSharesToTheMembers)
{
    CLayout* pLayout = OpenMembers({1, 2});
    ASSERT_NE(pLayout, nullptr);
    const double W = Value(m_pSection, 17);
    Assign(*pLayout, m_members[0], 3);
    EXPECT_EQ(m_pSection->GetLongValue(105), 3);
    EXPECT_EQ(m_pSection->GetLongValue(102), AUTO_ORIENT_VERTICAL);
    EXPECT_EQ(m_pSection->GetLongValue(106), 0);
    EXPECT_EQ(m_pSection->GetLongValue(960), 2609);
    EXPECT_EQ(m_pSection->GetLongValue(362), 53);
    for (const CCubeCell* pMember : m_members) {
        EXPECT_DOUBLE_EQ(Value(pMember, 104), 0.5);
        EXPECT_NEAR(Value(pMember, 17), W * 0.5, 1e-9) << "the section's width times the share";
    }
    // The same template: nothing is written.
    Set(m_pSection, {{106, 1}});
    Assign(*pLayout, m_members[1], 3);
    EXPECT_EQ(m_pSection->GetLongValue(106), 1);
    // Another template in another orientation.
    Assign(*pLayout, m_members[1], 2);
    EXPECT_EQ(m_pSection->GetLongValue(105), 2);
    EXPECT_EQ(m_pSection->GetLongValue(102), AUTO_ORIENT_HORIZONTAL);
    EXPECT_EQ(m_pSection->GetLongValue(106), 0);
    // OK without a choice takes the template away and nothing else.
    Set(m_pSection, {{106, 1}});
    Assign(*pLayout, m_members[0], 0);
    EXPECT_EQ(m_pSection->GetLongValue(105), 0);
    EXPECT_EQ(m_pSection->GetLongValue(106), 1);
    EXPECT_EQ(m_pSection->GetLongValue(102), AUTO_ORIENT_HORIZONTAL);
}

// The refusals, each one message and no chooser: a block on no section, members numbered with
// a gap, a block whose section (in another aisle) has no members beside it on the layer, a
// section with one member.
TEST_F(SegmentTemplates, ABlockWithoutASectionOrWithoutPartnersIsRefused)
{
    struct Case {
        std::vector<long> sequences;
        const char* section;  // the key the blocks are associated with
        std::string message;
    } cases[] = {
        {{1, 2}, "", "You must associate the Merchandise Member with a "},
        {{1, 2, 4}, "1011", "The system did not assign sequence numbers,"},
        {{1}, "1021", "contains no Merchandise Members."},
        {{1}, "1011", "contains only one Merchandise Member."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CLayout* pLayout = OpenMembers(c.sequences);
        ASSERT_NE(pLayout, nullptr);
        for (const CCubeCell* pMember : m_members)
            Associate(pMember, c.section);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect(c.message, IDOK);
            Assign(*pLayout, m_members[0], -1);
        }
        EXPECT_EQ(m_pSection->GetLongValue(105), 0);
        EXPECT_EQ(m_pSection->GetLongValue(106), 1) << "nothing written";
        Reopen();
        m_sections.clear();
    }
}

// The limit of sections: none where no row sets it, five of five (the sample's limit), not six.
TEST_F(FixtureTypes, TheSelectionLimitRefusesMoreSectionsThanItAllows)
{
    const std::string sampleLimit = "INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES"
                                    " (-1, 'ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT', '5') ON CONFLICT DO NOTHING";
    ChangeData("DELETE FROM tsyapp.userpref WHERE key_1 = 'ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT'", sampleLimit);
    Reopen();
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(m_sections.count(1011) && m_sections.count(1012));
    Select(*pLayout, {m_sections[1011]});
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Your selection of <1> sections exceeds the maximum number of <0> sections.", IDOK);
        pLayout->SendMessage(WM_COMMAND, 52050);
        testsupport::PumpMessages();
    }
    s_sample->Execute(sampleLimit);
    Reopen();
    m_sections.clear();
    pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(CPreference::GetSetting("ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT", 0), 5) << "the sample's limit shows";
    std::vector<const CCubeCell*> cells = {m_sections[1011], m_sections[1012]};
    for (int i = 0; i < 4; ++i)
        cells.push_back(AddBlock(*pLayout, 41, 5, 2, 0.2, 2609, 53));
    const auto select = [&](size_t count) {
        CSelectionManager& selection = pLayout->GetSelectObjectList();
        selection.UnselectObjects(true);
        for (size_t i = 0; i < count; ++i)
            selection.SelectObject(pLayout->GetViewPort()->ViewObject(cells[i]));
        selection.m_SelectionType = SELECTION_CELLS;
    };
    select(5);
    int opened = 0;
    Run(*pLayout, [&](CAssignFixTypeDlg& dialog) {
        ++opened;
        EXPECT_EQ(dialog.GetSectionCount(), 5);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(opened, 1);
    select(6);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Your selection of <6> sections exceeds the maximum number of <5> sections.", IDOK);
        pLayout->SendMessage(WM_COMMAND, 52050);
        testsupport::PumpMessages();
    }
}

// Two sections of two types open on "<Multiple Fixture Types>", which OK refuses; the type
// chosen is copied by the database into both (fixtures read back), the cells take the type and
// the used shelves, a template goes with its review mark raised and one message for both.
TEST_F(FixtureTypes, TheChosenTypesFixturesReplaceTheSectionsOwn)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pFirst = m_sections[1011];
    const CCubeCell* pSecond = m_sections[1012];
    ASSERT_TRUE(pFirst && pSecond);
    Set(pFirst, {{101, 1}, {105, 3}, {106, 0}});
    Set(pSecond, {{101, 2}, {105, 2}, {106, 0}});
    Select(*pLayout, {pFirst, pSecond});
    const long shelves = Count("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = 91002 AND phys_type = 2");
    ASSERT_GT(shelves, 0);
    Run(*pLayout, [&](CAssignFixTypeDlg& dialog) {
        EXPECT_EQ(Chosen(dialog), "<Multiple Fixture Types>");
        EXPECT_EQ(testsupport::Str([&] {
                      CString text;
                      dialog.GetDlgItemText(CAssignFixTypeDlg::kSectionId, text);
                      return text;
                  }()),
                  testsupport::Str(pFirst->GetStringValue(67)) + "...");
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Please select a Fixture Type, or click Cancel.", IDOK);
            dialog.SendMessage(WM_COMMAND, IDOK);
            testsupport::PumpMessages();
        }
        ASSERT_TRUE(dialog.IsWindowVisible()) << "stays open";
        Choose(dialog, "Gondola 4ft - 4 Shelves");
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The segment template assigned to one or more selected sections may no longer be valid.", IDOK);
        dialog.SendMessage(WM_COMMAND, IDOK);
        testsupport::PumpMessages();
    });
    for (const CCubeCell* pSection : {pFirst, pSecond}) {
        const std::string id = std::to_string(pSection->GetLongValue(1));
        SCOPED_TRACE(id);
        EXPECT_EQ(pSection->GetLongValue(101), 2);
        EXPECT_EQ(pSection->GetLongValue(105), 0);
        EXPECT_EQ(pSection->GetLongValue(106), 1);
        EXPECT_EQ(pSection->GetLongValue(100), shelves);
        EXPECT_EQ(Count("SELECT fixture_type_id FROM tsydata.lv7loc WHERE lv7loc_id = " + id), 2);
        EXPECT_EQ(Count("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = " + id + " AND phys_type = 2"), shelves);
        EXPECT_EQ(Count("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = " + id),
                  Count("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = 91002"));
    }
}

// A failure of the procedure for the second of three sections (a section the database does not
// know) stops the run: the first keeps its new type, the third is untouched.
TEST_F(FixtureTypes, AFailureOnTheSecondSectionLeavesTheThirdUntouched)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pFirst = m_sections[1011];
    const CCubeCell* pThird = m_sections[1012];
    const CCubeCell* pUnsaved = AddBlock(*pLayout, 41, 5, 2, 0.2, 2609, 53);
    ASSERT_TRUE(pFirst && pThird && pUnsaved);
    Set(pFirst, {{101, 2}});
    Set(pThird, {{101, 2}});
    Select(*pLayout, {pFirst, pUnsaved, pThird});
    const long before = Count("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = 1012");
    Run(*pLayout, [&](CAssignFixTypeDlg& dialog) {
        Choose(dialog, "Gondola 4ft - 5 Shelves");
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The stored procedure named p_copy_fixture_pog_online has failed.", IDOK);
        dialog.SendMessage(WM_COMMAND, IDOK);
        testsupport::PumpMessages();
    });
    EXPECT_EQ(pFirst->GetLongValue(101), 1);
    EXPECT_EQ(Count("SELECT fixture_type_id FROM tsydata.lv7loc WHERE lv7loc_id = 1011"), 1);
    EXPECT_EQ(pThird->GetLongValue(101), 2) << "untouched";
    EXPECT_EQ(Count("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = 1012"), before);
}

namespace layoutplans {

// The first store's first aisle as the automation front end shows its layout plan for Cereal
// (level 4) in October 2026 (period 110): the autumn season (3, time level 51) at levels 4 and
// 5, its layer 3, layer 2 the current automation layer; three season blocks of level 4 (Cereal
// passed, Crisps & Snacks approved, Dog Food without a result) and a level-5 block of Flakes &
// Oats, which Cereal's affinity group colours green.
class LayoutPlanContexts : public LayoutPlanCommands {
protected:
    const char* AppName() const override { return "oxel_layoutplancontexts"; }
    static constexpr COLORREF kGreen = RGB(0, 192, 0);
    void SetUp() override
    {
        LayoutPlanCommands::SetUp();
        ChangeData("INSERT INTO tsyapp.layer_config (layer_config_id, layer_time_level, layer_merch_level, layer_time_type)"
                   " VALUES (20, 51, 4, 'Autumn'), (21, 51, 5, 'Autumn');"
                   "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level)"
                   " VALUES (3, 'Autumn Plan', 4, 3, 51);"
                   "UPDATE tsyapp.tess_config SET auto_cycle_layer = 2;"
                   "INSERT INTO tsydata.affinity_group (aff_grp_id, location_id, location_level, aff_name, aff_color,"
                   " plan_type_id, merch_level, merch_id) VALUES (900, 1, 4, 'Breakfast', " +
                       std::to_string(kGreen) + ", 1, 4, 31);"
                   "INSERT INTO tsydata.affinity_tree (affinity_tree_id, aff_grp_id, merch_level, merch_id)"
                   " VALUES (900, 900, 5, 41);"
                   "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
                   " status_id) VALUES (900, 1, 31, 4, 1, 5), (901, 1, 32, 4, 1, 12)",
                   "DELETE FROM tsyapp.layer_config WHERE layer_config_id IN (20, 21);"
                   "DELETE FROM tsyapp.layer_lkup WHERE layer_id = 3;"
                   "UPDATE tsyapp.tess_config SET auto_cycle_layer = 1;"
                   "DELETE FROM tsydata.affinity_tree WHERE affinity_tree_id = 900;"
                   "DELETE FROM tsydata.affinity_group WHERE aff_grp_id = 900;"
                   "DELETE FROM tsydata.auto_results WHERE auto_results_id IN (900, 901)");
        Reopen();
    }
    // The blocks side by side away from the sections, each 0.8 wide.
    CLayout* OpenPlan()
    {
        CLayout* pLayout = OpenAisle();
        if (!pLayout)
            return nullptr;
        m_app->LoadLayers();
        const struct {
            long member, level, layer;
        } blocks[] = {{31, 4, 3}, {32, 4, 3}, {33, 4, 3}, {41, 5, 2}};
        m_blocks.clear();
        for (size_t i = 0; i < std::size(blocks); ++i) {
            const CCubeCell* pBlock = AddBlock(*pLayout, blocks[i].member, blocks[i].level, blocks[i].layer, 0.8, 3, 51);
            if (!pBlock)
                return nullptr;
            Set(pBlock, {{14, 30.0 + 1.0 * double(i)}, {19, 0.8}});
            m_blocks.push_back(pBlock);
        }
        CModelServices::GlobalDocument()->SetModifiedFlag(FALSE);
        return pLayout;
    }
    static QRgb PixelAt(CLayout& view, const CCubeCell* pCell)
    {
        const QImage screen = ScreenNow(view);
        const CPoint at = CentreOf(view, *pCell);
        return screen.pixel(at.x, at.y);
    }
    static bool Near(QRgb pixel, COLORREF colour)
    {
        return std::abs(qRed(pixel) - int(GetRValue(colour))) < 40 && std::abs(qGreen(pixel) - int(GetGValue(colour))) < 40 &&
               std::abs(qBlue(pixel) - int(GetBValue(colour))) < 40;
    }
    std::vector<const CCubeCell*> m_blocks;
};

}  // namespace layoutplans

// The layout plan's context: the layers and their order, the active layer -1, the season
// blocks' statuses from the layout results, nothing the document would save; the passed
// season block highlighted and the level-5 member in its affinity colour.
TEST_F(LayoutPlanContexts, TheContextShowsItsLayersStatusesAndColours)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetContextTimeId(), 3);
    EXPECT_EQ(pLayout->GetContextTimeLevel(), 51);
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("Lvl7LayerSetting", "")), ",0,1,1,1,3,1,2,1,-1,1");
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("Lvl7SeqSetting", "")), ",0,0,1,0,3,1,2,2,-1,3");
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(80), -1);
    EXPECT_EQ(m_blocks[0]->GetLongValue(129), 5);
    EXPECT_EQ(m_blocks[1]->GetLongValue(129), 12);
    EXPECT_EQ(m_blocks[2]->GetLongValue(129), 7) << "no result";
    EXPECT_FALSE(CModelServices::GlobalDocument()->IsModified()) << "showing a context writes nothing";
    ASSERT_EQ(pLayout->GetAffinityColours().count(41), 1u);
    EXPECT_EQ(pLayout->GetAffinityColours().at(41), kGreen);
    pLayout->UpdateWindow();
    testsupport::PumpMessages();
    EXPECT_TRUE(Near(PixelAt(*pLayout, m_blocks[0]), RGB(255, 0, 0))) << "passed: highlighted";
    EXPECT_FALSE(Near(PixelAt(*pLayout, m_blocks[1]), RGB(255, 0, 0))) << "approved";
    EXPECT_TRUE(Near(PixelAt(*pLayout, m_blocks[3]), kGreen)) << "the member's affinity colour";

    // Without the affinity colours no colour is read: the map keeps what it had.
    ChangeData("DELETE FROM tsydata.affinity_tree WHERE affinity_tree_id = 900", "SELECT 1");
    CPreference::WriteSetting("AUTO_AFFINITY_GROUP_HIGHLIGHT", 0);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    EXPECT_EQ(pLayout->GetAffinityColours().count(41), 1u);
    CPreference::WriteSetting("AUTO_AFFINITY_GROUP_HIGHLIGHT", 1);
}

// A period no season holds leaves the context a season no block has: nothing gets a status.
TEST_F(LayoutPlanContexts, APeriodOutsideEverySeasonMatchesNoBlock)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 101, 0), 1) << "January";
    EXPECT_EQ(pLayout->GetContextTimeId(), -1);
    EXPECT_EQ(pLayout->GetContextTimeLevel(), -1);
    for (const CCubeCell* pBlock : m_blocks) {
        int isNull = 0;
        pBlock->IsNull(129, isNull);
        EXPECT_TRUE(isNull || pBlock->GetLongValue(129) == 0);
    }
}

// The merchandise highlight shows layer 1 even when the planner had hidden it, makes it the
// active layer, and keeps the other layers' pairs.
TEST_F(LayoutPlanContexts, TheMerchandiseHighlightShowsLayerOneAndMakesItActive)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    CPreference::WriteSetting("Lvl7LayerSetting", ",0,1,1,0,2,0");
    pLayout->SetMerchHighlight(101, HL_LOCATION6, 41, 5, 3, 51);
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("Lvl7LayerSetting", "")), ",0,1,1,1,2,0");
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(80), 1);
    ASSERT_NE(pLayout->GetMerchHighlight(), nullptr);
    EXPECT_EQ(pLayout->GetMerchHighlight()->GetMode(), HLT_LISTED_THRESHOLD);
}

// Approving one member by the partner's message marks its season block approved even when it had
// not passed, and replaces its level-5 blocks in the current automation layer (2, not the active
// -1) by copies of its blocks in layer -1, each copy carrying its own id as its source.
TEST_F(LayoutPlanContexts, ApprovingOneMemberReplacesItsBlocksInTheTargetLayer)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    // Crisps & Savoury (42, under Crisps & Snacks 32) in layer -1, to be copied.
    const CCubeCell* pPlanned = AddBlock(*pLayout, 42, 5, -1, 0.5, 3, 51);
    const CCubeCell* pOld = AddBlock(*pLayout, 42, 5, 2, 0.4, 3, 51);
    ASSERT_TRUE(pPlanned && pOld);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    int approving = 0;
    pLayout->SetPartnerApprovalFlag(&approving);
    ASSERT_EQ(m_blocks[1]->GetLongValue(129), 12);
    Set(m_blocks[1], {{129, 7}});
    EXPECT_EQ(pLayout->SendMessage(WM_USER + 501, 32, 0), 1);
    EXPECT_EQ(approving, 0) << "lowered again";
    EXPECT_EQ(m_blocks[1]->GetLongValue(129), 12) << "approved whatever it was";
    EXPECT_EQ(m_blocks[0]->GetLongValue(129), 5) << "another member";
    std::vector<const CCubeCell*> inTarget;
    POSITION pos = nullptr;
    const CCubeCell* pRoot = pLayout->GetRootCell();
    for (CRelative* p = pRoot->GetFirstChild(pos); p; p = pRoot->GetNextChild(pos))
        if (auto* pChild = dynamic_cast<const CCubeCell*>(p);
            pChild && pChild->GetCellState() != CELL_DELETED && pChild->GetLongValue(202) == 42 && pChild->GetLongValue(79) == 2)
            inTarget.push_back(pChild);
    ASSERT_EQ(inTarget.size(), 1u) << "the old block replaced by one copy";
    EXPECT_NE(inTarget.front(), pOld);
    EXPECT_NEAR(Value(inTarget.front(), 17), 0.5, 1e-9) << "the copy of layer -1's";
    EXPECT_EQ(testsupport::Str(inTarget.front()->GetStringValue(67)), testsupport::Str(inTarget.front()->GetStringValue(1)));
    EXPECT_EQ(m_blocks[3]->GetLongValue(79), 2) << "Flakes & Oats is no member of Crisps & Snacks";
}

// Approving all with AUTO_SAVE_PASSED_MLP 1 approves exactly the passed members (Cereal): its
// blocks in layer 2 go, none being in layer -1; the approved member keeps its status and blocks.
TEST_F(LayoutPlanContexts, ApprovingAllTakesOnlyThePassedMembers)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pCrisps = AddBlock(*pLayout, 42, 5, 2, 0.4, 3, 51);
    ASSERT_NE(pCrisps, nullptr);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    EXPECT_EQ(pLayout->SendMessage(WM_USER + 501, static_cast<WPARAM>(-1), 0), 1);
    EXPECT_EQ(m_blocks[0]->GetLongValue(129), 12) << "passed, now approved";
    EXPECT_EQ(m_blocks[1]->GetLongValue(129), 12) << "approved before";
    EXPECT_EQ(m_blocks[2]->GetLongValue(129), 7) << "no result: left";
    EXPECT_EQ(m_blocks[3]->GetCellState(), CELL_DELETED) << "Cereal's member had no block in layer -1";
    EXPECT_NE(pCrisps->GetCellState(), CELL_DELETED) << "Crisps & Snacks was not among the passed";
}

// The worksheet the store's layout opens through the plan views (41004) is the layout's partner:
// its Approve, asked first, sends the current row's category, or every member that passed from
// any other row, and the layout approves; the partner's flag is the layout's only during it.
TEST_F(LayoutPlanContexts, TheLinkedWorksheetsApproveSendsTheRowsCategoryOrAll)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    // Flakes & Oats (Cereal's) planned in layer -1: an approval of Cereal copies it into layer 2.
    const CCubeCell* pPlanned = AddBlock(*pLayout, 41, 5, -1, 0.5, 3, 51);
    ASSERT_NE(pPlanned, nullptr);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    const CCubeCell* pStore = CModelServices::GlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "1", 1);
    ASSERT_NE(pStore, nullptr);
    m_app->CreateMLPLayoutPlan(pStore, 0, pLayout);
    auto* pGrid = dynamic_cast<CFPTabgridView*>(m_app->GetView(VIEWTYPE_TAB_GRID, nullptr));
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->IsLinkedToLayout());
    auto* pFrame = dynamic_cast<CFPGridFrameWnd*>(pGrid->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    CWnd* pApprove = pFrame->GetPlanBar().GetDlgItem(ID_PLAN_APPROVE);
    ASSERT_NE(pApprove, nullptr);
    EXPECT_TRUE(pApprove->IsWindowVisible()) << "a merchandise layout worksheet's";
    pFrame->ActivateFrame(SW_RESTORE);
    testsupport::SaveScreenshot(*pFrame, "plan-approve-bar");
    CCheckRecorder state(ID_PLAN_APPROVE);
    state.DoUpdate(pGrid, FALSE);
    EXPECT_TRUE(state.m_bEnabled);

    // Cereal's row (its code shown): Cereal is approved whatever its status was, its member's
    // block copied.
    const ROWCOL cereal = pGrid->FindRow(static_cast<HL_TYPE>(14), 31, 25226);
    ASSERT_GT(cereal, 0u);
    pGrid->SetCurrentCell(cereal, 2);
    Set(m_blocks[0], {{129, 7}});
    {
        BoxRecorder no(IDNO);
        pFrame->GetPlanBar().SendDlgItemMessage(ID_PLAN_APPROVE, BM_CLICK, 0, 0);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, "Approve the layout plan of CER?");
        EXPECT_EQ(m_blocks[0]->GetLongValue(129), 7) << "No approves nothing";
    }
    {
        BoxRecorder yes(IDYES);
        pFrame->GetPlanBar().SendDlgItemMessage(ID_PLAN_APPROVE, BM_CLICK, 0, 0);
        ASSERT_EQ(yes.boxes.size(), 1u) << "no 'Nothing was approved.'";
    }
    EXPECT_EQ(m_blocks[0]->GetLongValue(129), 12);
    EXPECT_EQ(m_blocks[3]->GetCellState(), CELL_DELETED) << "layer 2's Flakes & Oats replaced";
    int copies = 0;
    POSITION pos = nullptr;
    const CCubeCell* pRoot = pLayout->GetRootCell();
    for (CRelative* p = pRoot->GetFirstChild(pos); p; p = pRoot->GetNextChild(pos))
        if (auto* pChild = dynamic_cast<const CCubeCell*>(p); pChild && pChild->GetCellState() != CELL_DELETED &&
                                                             pChild->GetLongValue(202) == 41 && pChild->GetLongValue(79) == 2)
            ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(*pGrid->GetApprovalFlag(), 0) << "lowered again";

    // From a row of another level all that passed are asked for: none has now, so nothing is.
    const ROWCOL total = pGrid->FindRow(HL_MERCH1, 1, 25226);
    ASSERT_GT(total, 0u);
    pGrid->SetCurrentCell(total, 2);
    EXPECT_EQ(pGrid->GetApprovalMember(), -1);
    {
        BoxRecorder yes(IDYES);
        pFrame->GetPlanBar().SendDlgItemMessage(ID_PLAN_APPROVE, BM_CLICK, 0, 0);
        ASSERT_EQ(yes.boxes.size(), 2u);
        EXPECT_EQ(yes.boxes[0].text, "Approve the layout plan of every member that passed?");
        EXPECT_EQ(yes.boxes[1].text, "Nothing was approved.");
    }

    // The grid goes first: the layout keeps no flag of it, and a later approval still runs.
    pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();
    Set(m_blocks[1], {{129, 5}});
    EXPECT_EQ(pLayout->SendMessage(WM_USER + 501, static_cast<WPARAM>(-1), 0), 1);
    EXPECT_EQ(m_blocks[1]->GetLongValue(129), 12);
}

// A read-only layout approves nothing, whoever asks.
TEST_F(LayoutPlanContexts, AReadOnlyLayoutApprovesNothing)
{
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    pLayout->m_bReadOnlyPlanogram = 1;
    EXPECT_EQ(pLayout->SendMessage(WM_USER + 501, 31, 0), 0);
    pLayout->m_bReadOnlyPlanogram = 0;
    EXPECT_EQ(m_blocks[0]->GetLongValue(129), 5);
    EXPECT_NE(m_blocks[3]->GetCellState(), CELL_DELETED);
    EXPECT_FALSE(CModelServices::GlobalDocument()->IsModified());
}

// An approval is the layout's to save: after the document's save the approved season block's
// status and the member's copy in the target layer, carrying its source's id, are rows of the
// database, and the replaced block's row is gone.
TEST_F(LayoutPlanContexts, AnApprovalSavedWithTheLayoutReadsBackFromTheDatabase)
{
    const std::string before = s_sample->QueryValue("SELECT max(lv7loc_id) FROM tsydata.lv7loc");
    CLayout* pLayout = OpenPlan();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(AddBlock(*pLayout, 41, 5, -1, 0.5, 3, 51), nullptr);
    ASSERT_EQ(pLayout->SetMLPHighlight(101, HL_LOCATION6, 31, 110, 0), 1);
    Set(m_blocks[0], {{129, 7}});
    ASSERT_EQ(pLayout->SendMessage(WM_USER + 501, 31, 0), 1);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    ASSERT_TRUE(pDoc->Save(0));
    const std::string added = " FROM tsydata.lv7loc WHERE lv7loc_id > " + before;
    EXPECT_EQ(s_sample->QueryValue("SELECT reapprove_value" + added + " AND merch_id = 31 AND merch_level = 4"), "12");
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*)" + added + " AND merch_id = 41 AND merch_level = 5 AND layer = 2"),
              "1")
        << "the old block replaced by the copy";
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*)" + added + " AND merch_id = 41 AND layer = 2 AND lv7loc_userid ="
                                   " lv7loc_id::text"),
              "1")
        << "the copy carries its own id";
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*)" + added + " AND merch_id = 41 AND layer = -1"), "1");
    s_sample->Execute("DELETE" + added);
}
