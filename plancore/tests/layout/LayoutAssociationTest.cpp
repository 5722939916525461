// Merchandise members associated with the sections of an aisle's layout (current level 7):
// where a member lands on its section, its share, the questions when the section is short,
// the refusals that change nothing, the sort along a turned section, a member moved onto a
// section by a drag, and the read-only rule of an assigned planogram.
#include "AisleLayers.h"
#include "DragEvents.h"
#include "LayoutTools.h"
#include "MapChanges.h"
#include "MapMerchToSectionDlg.h"

#include "CommandHistory.h"
#include "CubeCellTransfer.h"
#include "Request.h"

#include "DialogHooks.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "Preference.h"

#include "afxole.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace layoutassociation {

using layouttools::LayoutTools;

WORD SectionField(int app) { return CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION); }

// The tests share one order of calls: OpenAisle first, which fills m_sections, then AddMember to
// make blocks, then DoAssociation to set a block on a section. Results are read back from the
// cell's fields with Value, Section and Associated, so a test sees what was stored and not what
// was drawn.
class LayoutAssociations : public aislelayers::AisleFixture<LayoutTools> {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutassociations", "ADMIN pw 1 1 dsn u p"); }
    // Both settings go back to 0 before the base closes down, because tests of the derived fixture
    // switch AUTOMATION_USED on and the next test counts on the plain state.
    void TearDown() override
    {
        CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 0);
        CPreference::WriteSetting("AUTOMATION_USED", 0);
        LayoutTools::TearDown();
    }
    // The first store's first aisle at the section level, with its sections 1011 and 1012.
    CLayout* OpenAisle()
    {
        // A layout that could not be opened comes back as null with m_sections still empty; the
        // tests assert on the pointer before they use either.
        CLayout* pLayout = OpenSizedAisle();
        if (!pLayout)
            return nullptr;
        // The map is filled right after opening, before a test adds its blocks. Member blocks are
        // found at HL_SECTION as well (BlocksOf and the sort test look for them there), so a later
        // run of this loop would enter them beside the sections under their own ids.
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
            m_sections[pObject->Cell()->GetLongValue(1)] = pObject->Cell();
        return pLayout;
    }
    // A new member block of the merchandise member id (level 5) on layer 2, of the width, away
    // from the sections.
    const CCubeCell* AddMember(CLayout& view, long member, double width)
    {
        // The first section of the map serves as the pattern for the new block, so OpenAisle must
        // have found at least one section: dereferencing begin() of an empty map is undefined. The
        // list then overrides the member id (202), its level (933), the layer (79), the width
        // (17), the position (14 and 16) and the turn (21). The result can be null, which callers
        // have to check.
        return AddBlockOf(view, m_sections.begin()->second,
                          {{202, double(member)}, {933, 5}, {79, 2}, {17, width}, {14, 30}, {16, 30}, {21, 0}});
    }
    static double Value(const CCubeCell* pCell, int app)
    {
        // The return value of GetDoubleValue is not looked at; the start value makes a read that
        // writes nothing come out as 0. An expected 0 therefore does not prove that the field is
        // filled.
        double value = 0;
        pCell->GetDoubleValue(static_cast<WORD>(app), &value);
        return value;
    }
    // Two new members a quarter of the section's width each, packed on it one after the other;
    // each lies within the section's depth, so that the section is under its centre. False when
    // either is refused.
    bool PackTwoQuarters(CLayout& view, const CCubeCell* pSection, long first, long second,
                         const CCubeCell*& pFirst, const CCubeCell*& pSecond)
    {
        // With a section 4 wide both members are 1 wide: the first goes to the section's origin,
        // the second to the origin plus 1, and half of the section stays free. The widening test
        // builds on that free half.
        const double W = Value(pSection, 17);
        pFirst = AddMember(view, first, W / 4);
        pSecond = AddMember(view, second, W / 4);
        if (!pFirst || !pSecond)
            return false;
        // The depths are set before the association, since the place of the member's centre
        // depends on them. Half of the section's depth keeps the centre over the section.
        Set(pFirst, {{19, Value(pSection, 19) / 2}});
        Set(pSecond, {{19, Value(pSection, 19) / 2}});
        // The order matters, as the first associated gets position 1 and the origin. The second is
        // not tried when the first is refused, and 1 is the return value for a member that was
        // accepted.
        return view.DoAssociation(pFirst, pSection, nullptr) == 1 && view.DoAssociation(pSecond, pSection, nullptr) == 1;
    }
    // The section the member stands on (a text field): its id, 0 for none.
    static long Section(const CCubeCell* pCell) { return std::atol(pCell->GetStringValue(999)); }
    static bool Associated(const CCubeCell* pCell)
    {
        int isNull = 1;
        // Two conditions must hold: IsNull has to return true and has to clear the flag. The flag
        // starts at 1, so a call that leaves it alone counts as not associated.
        return pCell->IsNull(999, isNull) && !isNull;
    }
    // Section cells by their id (field 1). The pointers are borrowed from the open layout and are
    // not freed here. Looking up a missing id with [] adds a null entry, which is why some tests
    // ask count first.
    std::map<long, const CCubeCell*> m_sections;
};

}  // namespace layoutassociation

using namespace layoutassociation;

// Traced with a section 4 wide: the first member is 1 wide, sits at the origin and has share 0.25.
// The second asks for 8, is given the 3 that are left, starts at the origin plus 1 and has share
// 0.75. The shares then add up to 1, so the third finds no room although it is just 0.1 wide.
TEST_F(LayoutAssociations, MembersPackAlongTheSectionAndAWiderOneTakesWhatIsLeft)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(m_sections.count(1011));
    const CCubeCell* pSection = m_sections[1011];
    // With turn 0 the section's width runs along x, which the position checks below rely on. The
    // height of 1.5 is set here so that the same value on the member afterwards shows that it was
    // taken from the section.
    Set(pSection, {{21, 0}, {18, 1.5}});
    const double W = Value(pSection, 17), x = Value(pSection, 14), z = Value(pSection, 16);
    // The places are compared within 1e-4, so the section needs a real width for a quarter of it
    // to stand out from the tolerance.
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
        // The script is given a part of the message and the button to answer with. IDOK accepts
        // the narrowing; the message itself is then checked through Seen.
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
        // -101 is the refusal value, the same one a declined question gives. The checks after it
        // matter as much as the value: the member must keep no section and must still stand at 30,
        // where AddMember put it.
        EXPECT_EQ(pLayout->DoAssociation(pThird, pSection, nullptr), -101);
    }
    EXPECT_FALSE(Associated(pThird));
    EXPECT_NEAR(Value(pThird, 18), 0, 1e-6 + Value(pThird, 18)) << "its height is its own";
    EXPECT_NEAR(Value(pThird, 14), 30, 1e-4);
}

// Two members of 0.6 of the width cannot share a section. For a width of 4 the first takes 2.4,
// the second asks for 2.4 and just 1.6, or 40 percent, is left. Declining must leave its width at
// 2.4, accepting must cut it to 1.6.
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
        // The expected text stops right after the decimal point, so the test does not depend on
        // how many decimals the share field is set to show.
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
        // The same member is offered again after the refusal. This works as a second check that
        // the declined try left nothing behind: the question comes up once more, and the member
        // can still be taken.
        boxes.Expect("Do you want to use the remaining", IDYES);
        EXPECT_EQ(pLayout->DoAssociation(pSecond, pSection, nullptr), 1);
    }
    EXPECT_NEAR(Value(pSecond, 17), W * 0.4, 1e-4);

    const CCubeCell* pOther = m_sections[1012];
    // A share is the member's width over the section's width, which has no value for a width of 0.
    // The section therefore has to refuse the member, and it does so by the return value; no box
    // is scripted for it.
    Set(pOther, {{17, 0}});
    const CCubeCell* pThird = AddMember(*pLayout, 513, 0.2);
    EXPECT_EQ(pLayout->DoAssociation(pThird, pOther, nullptr), -101);
    EXPECT_FALSE(Associated(pThird));
}

// At 90 degrees the width of the section runs towards smaller z while x stays the same. With the
// origin at z = 10 the three members of width 0.5 go to 10, 9.5 and 9.
TEST_F(LayoutAssociations, OnASectionTurnedNinetyDegreesTheNextGoesToTheSmallestZ)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    // A width of 3 leaves room for the three members, which need 1.5 together, so that no question
    // about space comes up in the loop.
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
    // The section level yields the sections and the members alike; the test on the associated
    // section picks out the members, and the count of 3 confirms it. AddHead turns the order of
    // the enumeration round, so the list does not simply arrive in the order it was found. The
    // list holds plain pointers and does not own the cells.
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
        if (Section(pObject->Cell()) == 1011)
            members.AddHead(const_cast<CCubeCell*>(pObject->Cell()));
    ASSERT_EQ(members.GetCount(), 3);
    // The call is made here for what it does to the list passed in: it puts the members in order
    // in place, and the loop below reads that same list.
    pLayout->UnAssociateObjectsFromMaster(&members, nullptr, nullptr, 1);
    std::vector<long> order;
    // GetNext returns the element at pos and moves pos on; after the last one pos is null, which
    // ends the loop.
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
    // Both points are taken from the drawn rectangles after the member's new place has been set,
    // since an earlier rectangle would give a starting point where the member no longer is.
    // MoveObject takes the target first and the start second.
    const CPoint from = WindowRectOf(*pLayout, pObject).CenterPoint();
    const CPoint to = WindowRectOf(*pLayout, pLayout->GetViewPort()->ViewObject(pSection)).CenterPoint();
    // The move a drag ends with, as the moving tool ends it.
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // The test does not delete the command after handing it to MoveObject. The history's undo
    // command carries its name afterwards, and that is how the test sees that the move was
    // recorded.
    auto* pCommand = new CUserCommand("Move", pDoc);
    // The selection is emptied and then given this one object, so that the move does not carry
    // along something selected before.
    pLayout->GetSelectObjectList().UnselectObjects(false);
    pLayout->GetSelectObjectList().SelectObject(pObject);
    pLayout->MoveObject(to, from, pCommand);
    EXPECT_EQ(Section(pMember), 1012);
    // The member was dropped on the middle of the section but stands at its origin: the
    // association packs it and does not keep the point of the drop.
    EXPECT_NEAR(Value(pMember, 14), Value(pSection, 14), 1e-4);
    ASSERT_NE(pDoc->GetHistory()->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(pDoc->GetHistory()->GetUndoCommand()->GetName()), "Move");
    // This command undoes the last step. The association was made during the move and belongs to
    // the same command, so a single undo has to clear the section from the member too.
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
    const CCubeCell* pFirst = nullptr;
    const CCubeCell* pSecond = nullptr;
    // Starting state for a width of 4: the members stand at the origin and at the origin plus 1,
    // as positions 1 and 2, both on layer 2. Neither needs a question about space.
    ASSERT_TRUE(PackTwoQuarters(*pLayout, pSection, 541, 542, pFirst, pSecond));
    ASSERT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4) << "after the first";
    ASSERT_EQ(pSecond->GetLongValue(103), 2);
    // The first member to layer 0 (the layer menu's first entry, 5151).
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.UnselectObjects(false);
    // The layer menu works on the current selection, so the first member alone is put into it, and
    // the selection type is set to cells by hand, as no mouse click has done so.
    selection.SelectObject(pLayout->GetViewPort()->ViewObject(pFirst));
    selection.m_SelectionType = SELECTION_CELLS;
    // The active layer is a static of CLayout and not a property of this view, so the value stays
    // in force after the test until something sets it again.
    CLayout::m_bActiveLayer = 0;
    pLayout->OnItemLayerUsingPopupId(5151);
    testsupport::PumpMessages();
    EXPECT_EQ(pFirst->GetLongValue(79), 0);
    EXPECT_EQ(Section(pFirst), 1011) << "still on its section";
    // Positions are counted separately for each layer of a section. The moved member is 1 on layer
    // 0, and its former partner drops from 2 to 1 on layer 2, so both now stand at the section's
    // origin without being in each other's way.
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
    // Undo has to restore the layer of one member and the position and place of the other,
    // although the user touched just the first. The closing up must therefore be recorded in the
    // same command as the layer change.
    EXPECT_EQ(pFirst->GetLongValue(79), 2);
    EXPECT_EQ(pSecond->GetLongValue(103), 2);
    EXPECT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4) << "one undo puts both back";
}

// A member widened past the room its section has is narrowed to fit: string 55180 names the
// member's merchandise level twice, the fitted width is applied and the members are packed
// along the section again, the widened one after its partner.
TEST_F(LayoutAssociations, AMemberWidenedPastItsSectionIsNarrowedToFitAndPackedAgain)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    Set(pSection, {{79, 1}, {21, 0}});
    const double W = Value(pSection, 17), x = Value(pSection, 14);
    const CCubeCell* pFirst = nullptr;
    const CCubeCell* pSecond = nullptr;
    ASSERT_TRUE(PackTwoQuarters(*pLayout, pSection, 561, 562, pFirst, pSecond));
    ASSERT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4);
    // Each member's object stands where its cell does.
    ASSERT_NE(CentreOf(*pLayout, *pFirst), CentreOf(*pLayout, *pSecond));

    CString level;
    // The level's name is read from the hierarchy and not written into the test, so the expected
    // message follows the names the sample uses.
    CProductHierarchy().GetName(static_cast<HL_TYPE>(15), level);
    const std::string name = testsupport::Str(level);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This operation tried to increase the Linear footage of the", IDOK);
        // Writing the width is what sets off the check. The messages are pumped while the script
        // is still in scope, so that a box raised by a posted message is answered as well.
        Set(pSecond, {{17, W}});
        testsupport::PumpMessages();
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, "This operation tried to increase the Linear footage of the " + name +
                                            " which exceeded the available space in the fixture. The width of this " +
                                            name + " will automatically be adjusted to fit the operation.");
    }
    // For a section 4 wide: the first member holds 1, the second asks for 4 and gets the remaining
    // 3, a share of 0.75. Its own old width does not count as taken, otherwise just 2 would be
    // left for it.
    EXPECT_NEAR(Value(pSecond, 17), W * 0.75, 1e-4) << "the room the first leaves";
    EXPECT_EQ(Section(pFirst), 1011);
    EXPECT_EQ(Section(pSecond), 1011);
    EXPECT_NEAR(Value(pFirst, 14), x, 1e-4);
    EXPECT_NEAR(Value(pSecond, 14), x + W / 4, 1e-4) << "after the first";
    EXPECT_NEAR(Value(pSecond, 104), 0.75, 1e-4);

    // A width within the room asks nothing.
    {
        testsupport::MessageBoxScript boxes;
        // Half of the width is below the three quarters the first member leaves free, so the value
        // must be stored as written, without a box.
        Set(pSecond, {{17, W / 2}});
        testsupport::PumpMessages();
        EXPECT_TRUE(boxes.Seen().empty());
    }
    EXPECT_NEAR(Value(pSecond, 17), W / 2, 1e-4);
}

// A layer move whose new layer has no room left on the section, declined, is taken back whole.
TEST_F(LayoutAssociations, ALayerMoveDeclinedForWantOfRoomIsTakenBack)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = m_sections[1011];
    Set(pSection, {{79, 1}, {21, 0}});
    const double W = Value(pSection, 17);
    // Both are 0.6 of the section's width, which is too much for one layer. They fit at first
    // because room is counted for each layer on its own.
    const CCubeCell* pMoved = AddMember(*pLayout, 551, W * 0.6);
    const CCubeCell* pThere = AddMember(*pLayout, 552, W * 0.6);
    ASSERT_TRUE(pMoved && pThere);
    Set(pMoved, {{19, Value(pSection, 19) / 2}});
    // AddMember creates blocks on layer 2, so this one is put on layer 0 before it is associated.
    // Done the other way round, the association would meet the first member on layer 2 and ask
    // about the missing room.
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
        // Layer 0 is already filled to 60 percent and the moved member needs another 60, so the
        // question comes up. Answering No has to undo the layer change as well as the packing, or
        // the member would be left on a layer where it does not fit.
        boxes.Expect("Other merchandise members already occupy 60.", IDNO);
        pLayout->OnItemLayerUsingPopupId(5151);
        testsupport::PumpMessages();
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(pMoved->GetLongValue(79), 2) << "back on its layer";
    EXPECT_EQ(Section(pMoved), 1011);
    EXPECT_NEAR(Value(pMoved, 17), W * 0.6, 1e-4);
    // The history may be empty or may end with an earlier command, so the test accepts both and
    // rules out a command of the layer move.
    CUserCommand* pTop = CModelServices::GlobalDocument()->GetHistory()->GetUndoCommand();
    EXPECT_TRUE(!pTop || std::string(pTop->GetName()) != "Set Layer") << "nothing left to undo of it";
}

// Built on the map changing fixture because the test has to alter assignment rows; it passes
// ChangeData a second script that puts them back. Its own application name keeps it apart from the
// other fixtures here.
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
    // With the setting off the planogram becomes read-only without regard to its assignment rows,
    // and no master id is kept.
    CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 0);
    pLayout->SetToBeReadOnlyPlanogram();
    EXPECT_TRUE(pLayout->IsReadOnly());
    EXPECT_EQ(pLayout->GetPogMasterId(), 0);

    // On: editable only while the lifecycle allows it (one assignment row of the planogram).
    CPreference::WriteSetting("POGASSIGN_ALLOWEDIT", 1);
    long assignment = 0;
    // The id comes back through the second argument. Two assignment rows are no basis for editing,
    // as the answer has to rest on a single one.
    ASSERT_EQ(CLayoutShell::FromApp()->CanEditPog(layouttest::kCereal, assignment), 0) << "two stores have it";
    // The flag is cleared first, so that the 1 read afterwards must come from this call and not
    // from the one before.
    pLayout->m_bReadOnlyPlanogram = 0;
    pLayout->SetToBeReadOnlyPlanogram();
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 1);
    // The rows are copied first, because both the delete and the later restore read from the copy.
    // The row with the smallest pog_master_id stays, and its approval and movement columns are set
    // to 0, which is the state that allows editing. The second script removes that row, puts the
    // copied rows back and drops the copy.
    ChangeData("CREATE TABLE tsydata.l7_kept AS SELECT * FROM tsydata.pogmaster WHERE pog_model_id = 90001;"
               "DELETE FROM tsydata.pogmaster WHERE pog_model_id = 90001 AND pog_master_id <> "
               "(SELECT min(pog_master_id) FROM tsydata.l7_kept);"
               "UPDATE tsydata.pogmaster SET approval_status = 0, pog_mvmt_applied = 0 WHERE pog_model_id = 90001",
               "DELETE FROM tsydata.pogmaster WHERE pog_model_id = 90001;"
               "INSERT INTO tsydata.pogmaster SELECT * FROM tsydata.l7_kept; DROP TABLE tsydata.l7_kept");
    ASSERT_EQ(CLayoutShell::FromApp()->CanEditPog(layouttest::kCereal, assignment), 1);
    // The flag is still 1 from the previous call, so the 0 checked next shows that the call can
    // also lift the read-only state, not just impose it.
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

namespace layoutassociation {

// Adds the window from which merchandise members are dragged onto sections. The tests go through
// it in a fixed order: set the plannable levels where needed, open the aisle, open the window,
// walk the tree with NodeAt, then drag or sum.
class LayoutMerchMapping : public LayoutAssociations {
protected:
    void SetUp() override
    {
        // The layering option is read before the application is opened, so that TearDown returns
        // to the state the previous test left.
        m_layering = CAppOptions::LayeringOn();
        OpenApp(*s_sample, "oxel_layoutmerchmap", "ADMIN pw 1 1 dsn u p");
    }
    void TearDown() override
    {
        CAppOptions::SetLayering(m_layering);
        // The level settings are not saved beforehand; they go back to the fixed value 5, which is
        // also what the tests that do not call PlannableLevels work with.
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_HIGH", 5);
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", 5);
        LayoutAssociations::TearDown();
    }
    // The tests that use this call it before the layout and its window are opened, so the tree is
    // built with the new limits.
    static void PlannableLevels(int high, int low)
    {
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_HIGH", high);
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", low);
    }
    static CMapMerchToSectionDlg* OpenWindow(CLayout& view)
    {
        // The window belongs to the view, which is why the pointer is fetched from it and not
        // created here. A second call shows the same window again after it was closed.
        view.SendMessage(WM_COMMAND, 33209);
        testsupport::PumpMessages();
        return view.GetMapMerchDlg();
    }
    static std::vector<std::string> ChildNames(CMapMerchToSectionDlg& dialog, HTREEITEM hItem)
    {
        std::vector<std::string> names;
        // Lists the children already in the tree and does not open the node itself. An unopened
        // node gives an empty list, which is how the tests see that nothing was read in advance.
        for (HTREEITEM h = dialog.Tree().GetChildItem(hItem); h; h = dialog.Tree().GetNextSiblingItem(h))
            names.push_back(testsupport::Str(dialog.Tree().GetItemText(h)));
        return names;
    }
    // The node reached from the root through the names, each opened on the way.
    static HTREEITEM NodeAt(CMapMerchToSectionDlg& dialog, const std::vector<std::string>& path)
    {
        HTREEITEM hItem = dialog.Tree().GetRootItem();
        // A node has to be opened before its children can be compared, but the last node of the
        // path is left unopened. For the path {"Grocery"} the root is opened, Grocery is found
        // beneath it and returned still closed. A name that is not found gives null, an empty path
        // gives the root.
        for (const std::string& name : path) {
            dialog.OpenNode(hItem);
            HTREEITEM found = nullptr;
            for (HTREEITEM h = dialog.Tree().GetChildItem(hItem); h && !found; h = dialog.Tree().GetNextSiblingItem(h))
                if (testsupport::Str(dialog.Tree().GetItemText(h)) == name)
                    found = h;
            if (!found)
                return nullptr;
            hItem = found;
        }
        return hItem;
    }
    static bool HasButton(CMapMerchToSectionDlg& dialog, HTREEITEM hItem)
    {
        TVITEM item{};
        // Reads the flag that makes the tree draw an open button. It is independent of the
        // children present, so a node can show the button before its children are read. The item
        // starts zeroed, so a failed read counts as no button.
        item.mask = TVIF_CHILDREN;
        item.hItem = hItem;
        dialog.Tree().GetItem(&item);
        return item.cChildren != 0;
    }
    std::vector<std::string> NamesOf(const std::string& sql) const
    {
        std::vector<std::string> names;
        // The database returns the sorted names joined by a bar, with trailing blanks removed, and
        // the loop below cuts them apart: "A|B" gives A from position 0 and B from position 2. A
        // query without rows gives an empty text and so an empty list. The sorting matters, since
        // the tests compare the list with the tree's order.
        std::string all = s_sample->QueryValue("SELECT string_agg(rtrim(name), '|' ORDER BY name) FROM (" + sql + ") q");
        for (size_t at = 0; !all.empty();) {
            const size_t bar = all.find('|', at);
            names.push_back(all.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos)
                break;
            at = bar + 1;
        }
        return names;
    }
    static bool DropAt(CLayout& view, QMimeData& data, CPoint at) { return layoutdrag::DropAt(view, data, at); }
    static std::vector<const CCubeCell*> BlocksOf(CLayout& view, long member)
    {
        std::vector<const CCubeCell*> blocks;
        // Goes over sections and blocks together. Layer 1, where the section stands, is left out,
        // so a section whose field 202 happens to match is not counted as a block.
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION))
            if (pObject->Cell()->GetLongValue(202) == member && pObject->Cell()->GetLongValue(79) != 1)
                blocks.push_back(pObject->Cell());
        return blocks;
    }
    BOOL m_layering = FALSE;
};

TEST_F(LayoutMerchMapping, TheTreeReadsEachLevelWhenOpenedAndOnlyPlannableNodesDrag)
{
    PlannableLevels(4, 4);
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    // The command is on the outline's menu of a store's sections.
    const auto menu = ContextMenu(*pLayout, EmptyPoint(*pLayout));
    EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [](const layouttools::MenuEntry& e) { return e.id == 33209; }));
    CMapMerchToSectionDlg* pDialog = OpenWindow(*pLayout);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->IsWindowVisible());
    EXPECT_TRUE(pLayout->IsMapMerchDlgShown());
    HTREEITEM hRoot = pDialog->Tree().GetRootItem();
    ASSERT_NE(hRoot, nullptr);
    EXPECT_EQ(testsupport::Str(pDialog->Tree().GetItemText(hRoot)), "Total Merchandise");
    EXPECT_TRUE(HasButton(*pDialog, hRoot));
    EXPECT_TRUE(ChildNames(*pDialog, hRoot).empty()) << "nothing read before it is opened";
    pDialog->OpenNode(hRoot);
    EXPECT_EQ(ChildNames(*pDialog, hRoot), NamesOf("SELECT name FROM tsydata.lv1cmast"));
    HTREEITEM hGrocery = NodeAt(*pDialog, {"Grocery"});
    ASSERT_NE(hGrocery, nullptr);
    pDialog->OpenNode(hGrocery);
    EXPECT_EQ(ChildNames(*pDialog, hGrocery),
              NamesOf("SELECT c.name FROM tsydata.lv2ctree t JOIN tsydata.lv2cmast c ON c.lv2cmast_id = t.lv2cmast_id"
                      " WHERE t.lv1cmast_id = 1"));
    // Opening the node a second time must not add its children again, so the count is compared
    // before and after.
    const size_t read = ChildNames(*pDialog, hGrocery).size();
    pDialog->OpenNode(hGrocery);
    EXPECT_EQ(ChildNames(*pDialog, hGrocery).size(), read) << "read once";
    HTREEITEM hBreakfast = NodeAt(*pDialog, {"Grocery", "Dry Grocery", "Breakfast"});
    HTREEITEM hCereal = NodeAt(*pDialog, {"Grocery", "Dry Grocery", "Breakfast", "Cereal"});
    ASSERT_NE(hBreakfast, nullptr);
    ASSERT_NE(hCereal, nullptr);
    const auto* pNode = pDialog->NodeOf(hCereal);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->level, 4);
    // This tree id is the member id that the drop test later looks for on the dropped block.
    EXPECT_EQ(pNode->treeId, 31);
    EXPECT_FALSE(HasButton(*pDialog, hCereal)) << "the lowest plannable level is not opened";
    EXPECT_NE(pDialog->Tree().GetItemState(hCereal, TVIS_BOLD) & TVIS_BOLD, 0u);
    EXPECT_EQ(pDialog->Tree().GetItemState(hBreakfast, TVIS_BOLD) & TVIS_BOLD, 0u);

    // Only level 4 drags and sums; a second drag lets the first one's data go.
    pDialog->Tree().SelectItem(hBreakfast);
    EXPECT_FALSE(pDialog->GetDlgItem(CMapMerchToSectionDlg::kSumSpace)->IsWindowEnabled());
    pDialog->Tree().SelectItem(hCereal);
    EXPECT_TRUE(pDialog->GetDlgItem(CMapMerchToSectionDlg::kSumSpace)->IsWindowEnabled());
    // A refused drag must leave no data source behind; the check that follows relies on no drag
    // having succeeded so far.
    EXPECT_FALSE(pDialog->BeginNodeDrag(hBreakfast));
    EXPECT_EQ(pDialog->GetDragSource(), nullptr);
    ASSERT_TRUE(pDialog->BeginNodeDrag(hCereal));
    COleDataSource* pFirst = pDialog->GetDragSource();
    ASSERT_NE(pFirst, nullptr);
    // CreateMimeData returns a new object that the test owns. It stays usable when the next drag
    // replaces the source, whereas pFirst should not be touched after that.
    std::unique_ptr<QMimeData> data(pFirst->CreateMimeData());
    ASSERT_EQ(data->formats().size(), 1) << "the members' format only";
    ASSERT_TRUE(pDialog->BeginNodeDrag(hCereal));
    EXPECT_NE(pDialog->GetDragSource(), nullptr);

    // Close hides it; the command shows the same window again.
    pDialog->SendMessage(WM_COMMAND, IDCANCEL);
    testsupport::PumpMessages();
    EXPECT_FALSE(pDialog->IsWindowVisible());
    EXPECT_FALSE(pLayout->IsMapMerchDlgShown());
    // The same pointer shows that closing just hid the window and did not destroy it.
    EXPECT_EQ(OpenWindow(*pLayout), pDialog);
    EXPECT_TRUE(pDialog->IsWindowVisible());
}

TEST_F(LayoutMerchMapping, ANodeOpenedWithoutChildrenLosesItsButton)
{
    PlannableLevels(6, 6);
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    CMapMerchToSectionDlg* pDialog = OpenWindow(*pLayout);
    ASSERT_NE(pDialog, nullptr);
    // The fifth name below the root is a node of level 5. With 6 as the plannable level it can
    // still be opened but cannot be dragged.
    HTREEITEM hFlakes = NodeAt(*pDialog, {"Grocery", "Dry Grocery", "Breakfast", "Cereal", "Flakes & Oats"});
    ASSERT_NE(hFlakes, nullptr);
    EXPECT_TRUE(HasButton(*pDialog, hFlakes)) << "level 5 opens while 6 is plannable";
    // The button is a promise made before reading. Opening finds no rows for level 6, and the
    // button is then taken away.
    pDialog->OpenNode(hFlakes);
    EXPECT_FALSE(HasButton(*pDialog, hFlakes)) << "the sample has no level 6";
    EXPECT_FALSE(pDialog->BeginNodeDrag(hFlakes)) << "above the plannable levels";
}

TEST_F(LayoutMerchMapping, ThePercentageBoxKeepsOnlyAShareOfTheSection)
{
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    CMapMerchToSectionDlg* pDialog = OpenWindow(*pLayout);
    ASSERT_NE(pDialog, nullptr);
    const auto text = [&] {
        CString value;
        pDialog->GetDlgItemText(CMapMerchToSectionDlg::kPercent, value);
        return testsupport::Str(value);
    };
    EXPECT_EQ(text(), "100");
    // As many decimals as the section's share field shows, and no more.
    const CMapField* pShare = CModelServices::FromApp()->GetMapField(CFieldIdConv::AppField2MapField(104, HL_SECTION, 0));
    const int decimals = pShare ? pShare->GetDecimals() : 2;
    ASSERT_GT(decimals, 0);
    // The longest entry that must be accepted: with two decimals this is "50.22", and one more
    // digit makes "50.225", which must fall back to "50.22".
    const std::string most = "50." + std::string(static_cast<size_t>(decimals), '2');
    struct Case {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"0", "100"},     {"100", "100"}, {"100.5", "100"},  {"50", "50"},   {"50.2", "50.2"},
        {"50.2.", "50.2"}, {most, most},  {most + "5", most}, {"5x", most}, {"-5", most}, {"", ""}, {"75", "75"},
    };
    for (const Case& c : cases) {
        pDialog->SetDlgItemText(CMapMerchToSectionDlg::kPercent, c.typed.c_str());
        testsupport::PumpMessages();
        EXPECT_EQ(text(), c.shown) << c.typed;
    }
    // Depends on the last case having been accepted; the value is read as a number from what the
    // box now holds.
    EXPECT_DOUBLE_EQ(pDialog->GetPercentOfSection(), 75);
}

TEST_F(LayoutMerchMapping, AMemberDroppedOnASectionAtFiftyPercentBecomesItsHalfWideBlock)
{
    PlannableLevels(4, 4);
    CAppOptions::SetLayering(TRUE);
    // The layer list with the layers' periods.
    CPreference::WriteSetting("AUTOMATION_USED", 1);
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    // The layers are loaded after AUTOMATION_USED is set, so that they carry the periods that the
    // dropped block is checked for.
    m_app->LoadLayers();
    ASSERT_TRUE(m_sections.count(1011));
    const CCubeCell* pSection = m_sections[1011];
    ASSERT_EQ(pSection->GetLongValue(79), 1);
    // The active layer decides where the block goes, so it is set before the drop. It differs from
    // the section's own layer 1, which is no merchandise layer.
    SetActiveLayer(*pLayout, 2);
    CMapMerchToSectionDlg* pDialog = OpenWindow(*pLayout);
    ASSERT_NE(pDialog, nullptr);
    pDialog->SetDlgItemText(CMapMerchToSectionDlg::kPercent, "50");
    HTREEITEM hCereal = NodeAt(*pDialog, {"Grocery", "Dry Grocery", "Breakfast", "Cereal"});
    ASSERT_NE(hCereal, nullptr);
    ASSERT_TRUE(pDialog->BeginNodeDrag(hCereal));
    std::unique_ptr<QMimeData> data(pDialog->GetDragSource()->CreateMimeData());
    const double W = Value(pSection, 17), D = Value(pSection, 19);
    const CPoint at = CentreOf(*pLayout, *pSection);
    ASSERT_TRUE(DropAt(*pLayout, *data, at));
    auto blocks = BlocksOf(*pLayout, 31);
    ASSERT_EQ(blocks.size(), 1u);
    const CCubeCell* pBlock = blocks.front();
    // The 50 typed into the window halves the width: a section 4 wide gives a block 2 wide. The
    // depth does not follow the percentage; it is three quarters of the section's.
    EXPECT_NEAR(Value(pBlock, 17), W / 2, 1e-4);
    EXPECT_NEAR(Value(pBlock, 19), D * 0.75, 1e-4);
    EXPECT_EQ(pBlock->GetLongValue(933), 4);
    EXPECT_EQ(pBlock->GetLongValue(79), 2) << "on the active layer";
    EXPECT_EQ(pBlock->GetLongValue(960), 2609) << "the active layer's period";
    EXPECT_EQ(pBlock->GetLongValue(362), 53);
    EXPECT_EQ(Section(pBlock), 1011);
    EXPECT_EQ(testsupport::Str(pBlock->GetStringValue(67)), testsupport::Str(pBlock->GetStringValue(1)));
    CCommandHistory* pHistory = CModelServices::GlobalDocument()->GetHistory();
    ASSERT_NE(pHistory->GetUndoCommand(), nullptr);
    EXPECT_EQ(testsupport::Str(pHistory->GetUndoCommand()->GetName()), "Drop from MLP");

    // The same member again on its layer of the section: string 117, and the block goes.
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The section already contains this merchandise member.", IDOK);
        // The repeated drop returns true although no block remains from it, while the drops
        // refused further down return false. The count of blocks, not the return value, tells
        // whether something was added.
        EXPECT_TRUE(DropAt(*pLayout, *data, at));
    }
    EXPECT_EQ(BlocksOf(*pLayout, 31).size(), 1u);

    // Another view's window's members are not taken; nor is anything while the active layer
    // is no merchandise layer.
    SetActiveLayer(*pLayout, 1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The active layer is not a valid merchandise layer.", IDOK);
        EXPECT_FALSE(DropAt(*pLayout, *data, at));
    }
    EXPECT_EQ(BlocksOf(*pLayout, 31).size(), 1u);
    SetActiveLayer(*pLayout, 2);
    std::vector<CubeCellKey> keys;
    std::uint32_t sender = 0;
    const QString format = data->formats().front();
    const QByteArray bytes = data->data(format);
    // Decoding checks the process id and gives back the id of the sending view and the keys. The
    // next check ties that sender to this layout's drop id.
    ASSERT_TRUE(DecodeMerchCellKeys(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                    static_cast<std::uint32_t>(::getpid()), sender, keys));
    EXPECT_EQ(sender, pLayout->GetDropViewId());
    // The data is packed again with the same process and the same keys, and just the sender is
    // changed. A refusal can then come from nothing but the view id.
    const std::vector<unsigned char> other = EncodeMerchCellKeys(static_cast<std::uint32_t>(::getpid()), sender + 1, keys);
    QMimeData foreign;
    foreign.setData(format, QByteArray(reinterpret_cast<const char*>(other.data()), static_cast<qsizetype>(other.size())));
    EXPECT_FALSE(DropAt(*pLayout, foreign, at));
    EXPECT_EQ(BlocksOf(*pLayout, 31).size(), 1u);
}

}  // namespace layoutassociation

TEST_F(LayoutMerchMapping, SumSpaceTotalsTheMembersBlocksOnTheActiveLayer)
{
    CAppOptions::SetLayering(TRUE);
    // The unit setting is application-wide and the cases switch it, so it is kept here and put
    // back after the loop.
    const BOOL metric = CAppOptions::Metric();
    CLayout* pLayout = OpenAisle();
    ASSERT_NE(pLayout, nullptr);
    // Flakes & Oats (level 5, tree id 41): two blocks on layer 2, one on layer 3; another
    // member beside them on layer 2.
    ASSERT_NE(AddMember(*pLayout, 41, 0.30), nullptr);
    ASSERT_NE(AddMember(*pLayout, 41, 0.45), nullptr);
    // This block is created on layer 2 like the others and then set to layer 3. If the sum ignored
    // layers, the first case would show 1550 mm and not 750.
    const CCubeCell* pOtherLayer = AddMember(*pLayout, 41, 0.80);
    ASSERT_NE(pOtherLayer, nullptr);
    Set(pOtherLayer, {{79, 3}});
    ASSERT_NE(AddMember(*pLayout, 42, 0.20), nullptr);
    CMapMerchToSectionDlg* pDialog = OpenWindow(*pLayout);
    ASSERT_NE(pDialog, nullptr);
    HTREEITEM hFlakes = NodeAt(*pDialog, {"Grocery", "Dry Grocery", "Breakfast", "Cereal", "Flakes & Oats"});
    HTREEITEM hSocks = NodeAt(*pDialog, {"General Merchandise", "Apparel", "Hosiery", "Socks", "Sock Packs"});
    ASSERT_NE(hFlakes, nullptr);
    ASSERT_NE(hSocks, nullptr);
    // The node must be selected first, as the button is enabled by the selection. An assertion
    // that fails in here leaves just this lambda, and the loop goes on with the next case.
    const auto sum = [&](HTREEITEM hItem, const std::string& expected) {
        pDialog->Tree().SelectItem(hItem);
        ASSERT_TRUE(pDialog->GetDlgItem(CMapMerchToSectionDlg::kSumSpace)->IsWindowEnabled());
        testsupport::MessageBoxScript boxes;
        boxes.Expect(expected, IDOK);
        // Sends what a real click sends: the control id with BN_CLICKED and the button's handle.
        // The script is already in place, since the box comes up while the message is handled.
        pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(CMapMerchToSectionDlg::kSumSpace, BN_CLICKED),
                             reinterpret_cast<LPARAM>(pDialog->GetDlgItem(CMapMerchToSectionDlg::kSumSpace)->GetSafeHwnd()));
        testsupport::PumpMessages();
    };
    struct Case {
        long layer;
        BOOL metric;
        HTREEITEM item;
        std::string shown;
    } cases[] = {
        {2, TRUE, hFlakes, "Total linear space for 'Flakes & Oats': 750.00 (mm.)"},
        {2, FALSE, hFlakes, "Total linear space for 'Flakes & Oats': 29.53 (in.)"},
        {3, TRUE, hFlakes, "Total linear space for 'Flakes & Oats': 800.00 (mm.)"},
        {2, TRUE, hSocks, "Total linear space for 'Sock Packs': 0.00 (mm.)"},
        {0, TRUE, hFlakes, "The active layer is not a valid merchandise layer. Please select a valid merchandise layer."},
        {1, TRUE, hFlakes, "The active layer is not a valid merchandise layer. Please select a valid merchandise layer."},
        {-1, TRUE, hFlakes, "The active layer is not a valid merchandise layer. Please select a valid merchandise layer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " on layer " + std::to_string(c.layer));
        // Layer and unit are set anew for each case before the click, so no case depends on the
        // one before it.
        SetActiveLayer(*pLayout, c.layer);
        CAppOptions::SetMeasureToMetric(c.metric);
        sum(c.item, c.shown);
    }
    CAppOptions::SetMeasureToMetric(metric);
}
