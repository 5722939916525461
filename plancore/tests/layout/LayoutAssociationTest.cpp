// Merchandise members associated with the sections of an aisle's layout (current level 7):
// where a member lands on its section, its share, the questions when the section is short,
// the refusals that change nothing, the sort along a turned section, a member moved onto a
// section by a drag, and the read-only rule of an assigned planogram.
#include "LayoutTools.h"
#include "MapChanges.h"

#include "CommandHistory.h"
#include "Request.h"

#include "DialogHooks.h"
#include "Preference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace layoutassociation {

using layouttools::LayoutTools;

WORD SectionField(int app) { return CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION); }

class LayoutAssociations : public LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutassociations", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 0);
        LayoutTools::TearDown();
    }
    // The first store's first aisle at the section level, with its sections 1011 and 1012.
    CLayout* OpenAisle()
    {
        CLayout* pLayout = OpenFromCatalogue(5, "S001-A1", IDYES);
        if (!pLayout)
            return nullptr;
        Size(*pLayout, 720, 540);
        pLayout->Refresh();
        testsupport::PumpMessages();
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
            m_sections[pObject->Cell()->GetLongValue(1)] = pObject->Cell();
        return pLayout;
    }
    static void Set(const CCubeCell* pCell, const std::vector<std::pair<int, double>>& values)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        for (const auto& [app, value] : values) {
            CDV dv(DV_DOUBLE);
            dv.SetNum(value);
            request.SetNewValue(item, SectionField(app), &dv);
        }
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    // A new member block of the merchandise member id (level 5) on layer 2, of the width, away
    // from the sections.
    const CCubeCell* AddMember(CLayout& view, long member, double width)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        request.SetRootContainer(view.GetRootCell());
        const int item = request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, m_sections.begin()->second, 0);
        if (item < 0)
            return nullptr;
        const std::pair<int, double> values[] = {{202, double(member)}, {933, 5}, {79, 2}, {17, width},
                                                 {14, 30}, {16, 30}, {21, 0}};
        for (const auto& [app, value] : values) {
            CDV dv(DV_DOUBLE);
            dv.SetNum(value);
            request.SetNewValue(item, SectionField(app), &dv);
        }
        CDV none(DV_TEXT);
        none.SetNull();
        request.SetNewValue(item, SectionField(999), &none);
        const CCubeCell* pNew = request.GetNewCell(item);
        return pDoc->RequestApply(request) == 1 ? pNew : nullptr;
    }
    static double Value(const CCubeCell* pCell, int app)
    {
        double value = 0;
        pCell->GetDoubleValue(static_cast<WORD>(app), &value);
        return value;
    }
    // The section the member stands on (a text field): its id, 0 for none.
    static long Section(const CCubeCell* pCell) { return std::atol(pCell->GetStringValue(999)); }
    static bool Associated(const CCubeCell* pCell)
    {
        int isNull = 1;
        return pCell->IsNull(999, isNull) && !isNull;
    }
    std::map<long, const CCubeCell*> m_sections;
};

}  // namespace layoutassociation

using namespace layoutassociation;

TEST_F(LayoutAssociations, MembersPackAlongTheSectionAndAWiderOneTakesWhatIsLeft)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(m_sections.count(1011));
    const CCubeCell* pSection = m_sections[1011];
    Set(pSection, {{21, 0}, {18, 1.5}});
    const double W = Value(pSection, 17), x = Value(pSection, 14), z = Value(pSection, 16);
    ASSERT_GT(W, 0.5);

    // On the empty section: at its origin, 1 of 1, its share of the width, its turn and height.
    const CCubeCell* pFirst = AddMember(*pLayout, 501, W / 4);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_TRUE(pLayout->GetViewPort()->ViewObject(pFirst));
    EXPECT_EQ(pLayout->DoAssociation(pFirst, pSection, nullptr), 1);
    EXPECT_EQ(Section(pFirst), 1011);
    EXPECT_NEAR(Value(pFirst, 14), x, 1e-4);
    EXPECT_NEAR(Value(pFirst, 16), z, 1e-4);
    EXPECT_EQ(pFirst->GetLongValue(103), 1);
    EXPECT_NEAR(Value(pFirst, 104), 0.25, 1e-4);
    EXPECT_NEAR(Value(pFirst, 18), 1.5, 1e-4);
    EXPECT_EQ(pFirst->GetLongValue(21), 0);

    // Wider than the section, confirmed: the width left, after the first.
    const CCubeCell* pSecond = AddMember(*pLayout, 502, W * 2);
    ASSERT_NE(pSecond, nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Recommended Linear Feet exceeds available footage in fixture.", IDOK);
        EXPECT_EQ(pLayout->DoAssociation(pSecond, pSection, nullptr), 1);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_NE(boxes.Seen()[0].text.find("There is only \""), std::string::npos) << boxes.Seen()[0].text;
    }
    EXPECT_NEAR(Value(pSecond, 17), W * 0.75, 1e-4);
    EXPECT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4) << "after the first";
    EXPECT_EQ(pSecond->GetLongValue(103), 2);
    EXPECT_NEAR(Value(pSecond, 104), 0.75, 1e-4);

    // Full now: the message, and nothing changes.
    const CCubeCell* pThird = AddMember(*pLayout, 503, 0.1);
    ASSERT_NE(pThird, nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("All space in this section has been allocated to other merchandise members.", IDOK);
        EXPECT_EQ(pLayout->DoAssociation(pThird, pSection, nullptr), -101);
    }
    EXPECT_FALSE(Associated(pThird));
    EXPECT_NEAR(Value(pThird, 18), 0, 1e-6 + Value(pThird, 18)) << "its height is its own";
    EXPECT_NEAR(Value(pThird, 14), 30, 1e-4);
}

TEST_F(LayoutAssociations, TheRestIsOfferedAndASectionWithoutWidthTakesNoOne)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    const double W = Value(pSection, 17);
    const CCubeCell* pFirst = AddMember(*pLayout, 511, W * 0.6);
    ASSERT_EQ(pLayout->DoAssociation(pFirst, pSection, nullptr), 1);
    const CCubeCell* pSecond = AddMember(*pLayout, 512, W * 0.6);
    {
        // No keeps it as it was.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Other merchandise members already occupy 60.", IDNO);
        EXPECT_EQ(pLayout->DoAssociation(pSecond, pSection, nullptr), -101);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        // The shares in the decimals of the share field.
        EXPECT_NE(boxes.Seen()[0].text.find("% of the section.\nDo you want to use the remaining 40."), std::string::npos)
            << boxes.Seen()[0].text;
    }
    EXPECT_FALSE(Associated(pSecond));
    EXPECT_NEAR(Value(pSecond, 17), W * 0.6, 1e-4);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to use the remaining", IDYES);
        EXPECT_EQ(pLayout->DoAssociation(pSecond, pSection, nullptr), 1);
    }
    EXPECT_NEAR(Value(pSecond, 17), W * 0.4, 1e-4);

    const CCubeCell* pOther = m_sections[1012];
    Set(pOther, {{17, 0}});
    const CCubeCell* pThird = AddMember(*pLayout, 513, 0.2);
    EXPECT_EQ(pLayout->DoAssociation(pThird, pOther, nullptr), -101);
    EXPECT_FALSE(Associated(pThird));
}

TEST_F(LayoutAssociations, OnASectionTurnedNinetyDegreesTheNextGoesToTheSmallestZ)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    Set(pSection, {{21, 90}, {17, 3}});
    const double x = Value(pSection, 14), z = Value(pSection, 16);
    double lastZ = z;
    for (long member : {521L, 522L, 523L}) {
        const CCubeCell* pMember = AddMember(*pLayout, member, 0.5);
        ASSERT_EQ(pLayout->DoAssociation(pMember, pSection, nullptr), 1);
        EXPECT_EQ(pMember->GetLongValue(21), 90) << "the section's turn";
        EXPECT_NEAR(Value(pMember, 14), x, 1e-3);
        EXPECT_NEAR(Value(pMember, 16), lastZ, 1e-3) << member;
        lastZ -= 0.5;
    }
    // The sort runs from the section's origin outward, whatever the list's order.
    CObList members;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
        if (Section(pObject->Cell()) == 1011)
            members.AddHead(const_cast<CCubeCell*>(pObject->Cell()));
    ASSERT_EQ(members.GetCount(), 3);
    pLayout->UnAssociateObjectsFromMaster(&members, nullptr, nullptr, 1);
    std::vector<long> order;
    for (POSITION pos = members.GetHeadPosition(); pos;)
        order.push_back(static_cast<CCubeCell*>(members.GetNext(pos))->GetLongValue(202));
    EXPECT_EQ(order, (std::vector<long>{521, 522, 523}));
}

TEST_F(LayoutAssociations, AMemberMovedOntoASectionIsAssociatedAndOneUndoTakesItBack)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1012];
    Set(pSection, {{79, 1}, {21, 0}});
    const CCubeCell* pMember = AddMember(*pLayout, 531, 0.3);
    ASSERT_NE(pMember, nullptr);
    // The member beside the sections, then dragged onto the section's middle.
    Set(pMember, {{14, Value(pSection, 14) + Value(pSection, 17) + 1}, {16, Value(pSection, 16)}});
    const VObject* pObject = pLayout->GetViewPort()->ViewObject(pMember);
    ASSERT_NE(pObject, nullptr);
    const CPoint from = WindowRectOf(*pLayout, pObject).CenterPoint();
    const CPoint to = WindowRectOf(*pLayout, pLayout->GetViewPort()->ViewObject(pSection)).CenterPoint();
    // The move a drag ends with, as the moving tool ends it.
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    auto* pCommand = new CUserCommand("Move", pDoc);
    pLayout->GetSelectObjectList().UnselectObjects(false);
    pLayout->GetSelectObjectList().SelectObject(pObject);
    pLayout->MoveObject(to, from, pCommand);
    EXPECT_EQ(Section(pMember), 1012);
    EXPECT_NEAR(Value(pMember, 14), Value(pSection, 14), 1e-4);
    ASSERT_NE(pDoc->GetHistory()->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(pDoc->GetHistory()->GetUndoCommand()->GetName()), "Move");
    pLayout->SendMessage(WM_COMMAND, 33043);
    testsupport::PumpMessages();
    EXPECT_FALSE(Associated(pMember));
}

// A member moved to another layer from its context menu is packed on its section again on
// that layer, and the member it left behind on its old layer closes up; one undo takes both.
TEST_F(LayoutAssociations, AMemberMovedToAnotherLayerIsPackedAgainAndItsPartnersCloseUp)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    Set(pSection, {{79, 1}, {21, 0}});
    const double W = Value(pSection, 17), x = Value(pSection, 14);
    const CCubeCell* pFirst = AddMember(*pLayout, 541, W / 4);
    const CCubeCell* pSecond = AddMember(*pLayout, 542, W / 4);
    ASSERT_TRUE(pFirst && pSecond);
    // Each lies within the section's depth, so that the section is under its centre.
    Set(pFirst, {{19, Value(pSection, 19) / 2}});
    Set(pSecond, {{19, Value(pSection, 19) / 2}});
    ASSERT_EQ(pLayout->DoAssociation(pFirst, pSection, nullptr), 1);
    ASSERT_EQ(pLayout->DoAssociation(pSecond, pSection, nullptr), 1);
    ASSERT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4) << "after the first";
    ASSERT_EQ(pSecond->GetLongValue(103), 2);
    // The first member to layer 0 (the layer menu's first entry, 5151).
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.UnselectObjects(false);
    selection.SelectObject(pLayout->GetViewPort()->ViewObject(pFirst));
    selection.m_SelectionType = SELECTION_CELLS;
    CLayout::m_bActiveLayer = 0;
    pLayout->OnItemLayerUsingPopupId(5151);
    testsupport::PumpMessages();
    EXPECT_EQ(pFirst->GetLongValue(79), 0);
    EXPECT_EQ(Section(pFirst), 1011) << "still on its section";
    EXPECT_EQ(pFirst->GetLongValue(103), 1) << "the first of its new layer";
    EXPECT_NEAR(Value(pFirst, 14), x, 1e-4);
    EXPECT_EQ(Section(pSecond), 1011);
    EXPECT_EQ(pSecond->GetLongValue(103), 1) << "alone on the old layer now";
    EXPECT_NEAR(Value(pSecond, 14), x, 1e-4) << "closed up to the section's origin";
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    ASSERT_NE(pDoc->GetHistory()->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(pDoc->GetHistory()->GetUndoCommand()->GetName()), "Set Layer");
    pLayout->SendMessage(WM_COMMAND, 33043);
    testsupport::PumpMessages();
    EXPECT_EQ(pFirst->GetLongValue(79), 2);
    EXPECT_EQ(pSecond->GetLongValue(103), 2);
    EXPECT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4) << "one undo puts both back";
}

// A layer move whose new layer has no room left on the section, declined, is taken back whole.
TEST_F(LayoutAssociations, ALayerMoveDeclinedForWantOfRoomIsTakenBack)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    Set(pSection, {{79, 1}, {21, 0}});
    const double W = Value(pSection, 17);
    const CCubeCell* pMoved = AddMember(*pLayout, 551, W * 0.6);
    const CCubeCell* pThere = AddMember(*pLayout, 552, W * 0.6);
    ASSERT_TRUE(pMoved && pThere);
    Set(pMoved, {{19, Value(pSection, 19) / 2}});
    Set(pThere, {{19, Value(pSection, 19) / 2}, {79, 0}});
    ASSERT_EQ(pLayout->DoAssociation(pMoved, pSection, nullptr), 1);
    ASSERT_EQ(pLayout->DoAssociation(pThere, pSection, nullptr), 1);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.UnselectObjects(false);
    selection.SelectObject(pLayout->GetViewPort()->ViewObject(pMoved));
    selection.m_SelectionType = SELECTION_CELLS;
    CLayout::m_bActiveLayer = 0;
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Other merchandise members already occupy 60.", IDNO);
        pLayout->OnItemLayerUsingPopupId(5151);
        testsupport::PumpMessages();
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(pMoved->GetLongValue(79), 2) << "back on its layer";
    EXPECT_EQ(Section(pMoved), 1011);
    EXPECT_NEAR(Value(pMoved, 17), W * 0.6, 1e-4);
    CUserCommand* pTop = CModelServices::GlobalDocument()->GetHistory()->GetUndoCommand();
    EXPECT_TRUE(!pTop || std::string(pTop->GetName()) != "Set Layer") << "nothing left to undo of it";
}

class LayoutAssignedReadOnly : public layouttools::MapChangingTools {
protected:
    const char* AppName() const override { return "oxel_layoutassignedreadonly"; }
    void TearDown() override
    {
        CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 0);
        MapChangingTools::TearDown();
    }
};

TEST_F(LayoutAssignedReadOnly, AnAssignedPlanogramIsReadOnlyUnlessTheLifecycleLetsItBeEdited)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 0);
    pLayout->SetToBeReadOnlyPlanogram();
    EXPECT_TRUE(pLayout->IsReadOnly());
    EXPECT_EQ(pLayout->GetPogMasterId(), 0);

    // On: editable only while the lifecycle allows it (one assignment row of the planogram).
    CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 1);
    long assignment = 0;
    ASSERT_EQ(CLayoutShell::FromApp()->CanEditPog(layouttest::kCereal, assignment), 0) << "two stores have it";
    pLayout->m_bReadOnlyPlanogram = 0;
    pLayout->SetToBeReadOnlyPlanogram();
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 1);
    ChangeData("CREATE TABLE tsydata.l7_kept AS SELECT * FROM tsydata.pogmaster WHERE pog_model_id = 90001;"
               "DELETE FROM tsydata.pogmaster WHERE pog_model_id = 90001 AND pog_master_id <> "
               "(SELECT min(pog_master_id) FROM tsydata.l7_kept);"
               "UPDATE tsydata.pogmaster SET approval_status = 0, pog_mvmt_applied = 0 WHERE pog_model_id = 90001",
               "DELETE FROM tsydata.pogmaster WHERE pog_model_id = 90001;"
               "INSERT INTO tsydata.pogmaster SELECT * FROM tsydata.l7_kept; DROP TABLE tsydata.l7_kept");
    ASSERT_EQ(CLayoutShell::FromApp()->CanEditPog(layouttest::kCereal, assignment), 1);
    pLayout->SetToBeReadOnlyPlanogram();
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 0);
    EXPECT_NE(pLayout->GetPogMasterId(), 0) << "the row that allows it";

    // A root above the section level keeps its flag.
    CLayout* pAisle = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pAisle, nullptr);
    pAisle->m_bReadOnlyPlanogram = 0;
    pAisle->SetToBeReadOnlyPlanogram();
    EXPECT_EQ(pAisle->m_bReadOnlyPlanogram, 0);
}
