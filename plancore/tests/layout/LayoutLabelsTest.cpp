// Labels in the layout view on the sample planogram: the label slots the view fills at the
// product level, labels off and on (in the side views too), and each selected object's own
// label position and hidden flag as undoable changes with their commands' enabling.
#include "LayoutTools.h"
#include "LabelPosDlg.h"

#include "CubeCell.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "Label.h"
#include "LabelSet.h"
#include "VDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const unsigned kLabelPositionDialog = 512;

class LayoutLabels : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutlabels", "ADMIN pw 1 1 dsn u p"); }

    // Gives the view a label set with labels of the levels (an empty one for a level left
    // without items).
    static void GiveLabels(CLayout& view, std::initializer_list<std::pair<HL_TYPE, bool>> levels)
    {
        struct Probe : CLayout {
            static void Give(CLayout& v, CLabelSet* pSet)
            {
                delete (v.*(&Probe::m_pLabelSet));
                v.*(&Probe::m_pLabelSet) = pSet;
            }
        };
        auto* pSet = new CLabelSet(0, "labels", 10);
        for (const auto& [level, items] : levels) {
            auto pLabel = std::make_unique<FLabel>();
            if (items)
                pLabel->AddValue(1, FALSE);
            pSet->SetLabel(level, std::move(pLabel));
        }
        Probe::Give(view, pSet);
    }
    static bool Slot(CLayout& view, HL_TYPE level)
    {
        return view.GetViewPort()->Drawer().GetLabelDefinition(level) != nullptr;
    }
    static std::vector<const CCubeCell*> Products(CLayout& view, size_t count)
    {
        std::vector<const CCubeCell*> cells;
        for (const VObject* pObject : ObjectsAt(view, HL_PRODUCT))
            if (cells.size() < count)
                cells.push_back(pObject->Cell());
        return cells;
    }
    static void Select(CLayout& view, const std::vector<const CCubeCell*>& cells)
    {
        CSelectionManager& selection = view.GetSelectObjectList();
        selection.UnselectObjects(true);
        for (const CCubeCell* pCell : cells)
            selection.SelectObject(view.GetViewPort()->ViewObject(pCell));
        selection.m_SelectionType = SELECTION_CELLS;
    }
    static long Field(const CCubeCell* pCell, int app)
    {
        CDV value(DV_LONG);
        double number = 0.0;
        if (!pCell->GetValue(CFieldIdConv::AppField2MapField(app, pCell->GetHierarchyLevel(), 0), &value) ||
            value.IsNull() || !value.GetNum(&number))
            return 0;
        return static_cast<long>(number);
    }
    static BOOL Enabled(CLayout& view, UINT id)
    {
        layouttools::CCheckRecorder probe(id);
        view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_bEnabled;
    }
    // The label position dialog answered with the buttons clicked, then OK.
    static void ChoosePosition(CLayout& view, std::vector<int> buttons, int expectedStart)
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kLabelPositionDialog, [&](CDialog& dialog) {
            EXPECT_EQ(dynamic_cast<CLabelPosDlg&>(dialog).GetLabelPosition(), expectedStart);
            for (int id : buttons)
                testsupport::ClickButton(dialog, id);
            testsupport::ClickButton(dialog, IDOK);
        });
        view.SendMessage(WM_COMMAND, 33205);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
};

}  // namespace

TEST_F(LayoutLabels, ShowAllPlanogramLabelsFillsTheFixtureLevelsSlotsAtTheProductLevel)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    GiveLabels(*pLayout, {{HL_PRODUCT, true}, {HL_SUBFIXTURE, true}, {HL_FIXTURE, true}});
    pLayout->AttachLabelsToViewport();
    EXPECT_TRUE(Slot(*pLayout, HL_PRODUCT));
    EXPECT_FALSE(Slot(*pLayout, HL_SUBFIXTURE));
    EXPECT_FALSE(Slot(*pLayout, HL_FIXTURE));

    pLayout->SendMessage(WM_COMMAND, 33207);
    EXPECT_EQ(pLayout->GetViewAllPOGlabels(), 1);
    EXPECT_TRUE(Slot(*pLayout, HL_PRODUCT));
    EXPECT_TRUE(Slot(*pLayout, HL_SUBFIXTURE));
    EXPECT_TRUE(Slot(*pLayout, HL_FIXTURE));

    // A level whose label has no items leaves its slot empty.
    GiveLabels(*pLayout, {{HL_PRODUCT, true}, {HL_SUBFIXTURE, false}, {HL_FIXTURE, true}});
    pLayout->AttachLabelsToViewport();
    EXPECT_FALSE(Slot(*pLayout, HL_SUBFIXTURE));
    EXPECT_TRUE(Slot(*pLayout, HL_FIXTURE));

    // Labels off empty every slot and tell the viewport.
    pLayout->SendMessage(WM_COMMAND, 32880);
    EXPECT_EQ(pLayout->GetShowLabels(), 0);
    EXPECT_EQ(pLayout->GetViewPort()->GetShowLabels(), 0);
    EXPECT_FALSE(Slot(*pLayout, HL_PRODUCT));
    EXPECT_FALSE(Slot(*pLayout, HL_FIXTURE));
    pLayout->SendMessage(WM_COMMAND, 32880);
    EXPECT_TRUE(Slot(*pLayout, HL_PRODUCT));
    pLayout->SendMessage(WM_COMMAND, 33207);
    EXPECT_FALSE(Slot(*pLayout, HL_FIXTURE));
}

TEST_F(LayoutLabels, TogglingLabelsInTheMainViewTogglesBothSideViews)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CLayout* pRight = OpenSideView(*pLayout, CLayout::LAYOUTPOS_RIGHT);
    CLayout* pLeft = OpenSideView(*pLayout, CLayout::LAYOUTPOS_LEFT);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pLeft, nullptr);
    // Each side view inverts its own state.
    pLeft->SendMessage(WM_COMMAND, 32880);
    ASSERT_EQ(pLeft->GetShowLabels(), 0);
    pLayout->SendMessage(WM_COMMAND, 32880);
    EXPECT_EQ(pLayout->GetShowLabels(), 0);
    EXPECT_EQ(pRight->GetShowLabels(), 0);
    EXPECT_EQ(pLeft->GetShowLabels(), 1);
    layouttools::CCheckRecorder check(32880);
    pLayout->OnCmdMsg(32880, CN_UPDATE_COMMAND_UI, &check, nullptr);
    EXPECT_EQ(check.m_nCheck, 0);
}

TEST_F(LayoutLabels, APositionSetOnSeveralObjectsStartsAtZeroAndUndoRestoresEach)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const std::vector<const CCubeCell*> products = Products(*pLayout, 3);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_TRUE(Enabled(*pLayout, 33205));
    Select(*pLayout, {});
    EXPECT_FALSE(Enabled(*pLayout, 33206));

    // One product first: top left (1).
    Select(*pLayout, {products[0]});
    EXPECT_FALSE(Enabled(*pLayout, 33206)) << "no position of its own";
    ChoosePosition(*pLayout, {116, 117}, 0);
    EXPECT_EQ(Field(products[0], 99), 1);
    EXPECT_TRUE(Enabled(*pLayout, 33206));
    // The same position again applies nothing.
    ChoosePosition(*pLayout, {}, 1);

    Select(*pLayout, products);
    ChoosePosition(*pLayout, {172, 173}, 0);  // bottom right
    for (const CCubeCell* pCell : products)
        EXPECT_EQ(Field(pCell, 99), 9);
    pLayout->SendMessage(WM_COMMAND, 33043);  // undo
    EXPECT_EQ(Field(products[0], 99), 1);
    EXPECT_EQ(Field(products[1], 99), 0);
    EXPECT_EQ(Field(products[2], 99), 0);

    Select(*pLayout, {products[0]});
    pLayout->SendMessage(WM_COMMAND, 33206);
    EXPECT_EQ(Field(products[0], 99), 0);
}

TEST_F(LayoutLabels, HideThenUndoShowsTheLabelAgainAndTheCommandsFollowTheFlag)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const std::vector<const CCubeCell*> products = Products(*pLayout, 2);
    ASSERT_EQ(products.size(), 2u);
    Select(*pLayout, {});
    EXPECT_FALSE(Enabled(*pLayout, 33073));
    EXPECT_FALSE(Enabled(*pLayout, 33074));
    Select(*pLayout, {products[0]});
    EXPECT_TRUE(Enabled(*pLayout, 33073));
    EXPECT_FALSE(Enabled(*pLayout, 33074));
    pLayout->SendMessage(WM_COMMAND, 33073);
    EXPECT_EQ(Field(products[0], 173), 1);
    EXPECT_FALSE(Enabled(*pLayout, 33073));
    EXPECT_TRUE(Enabled(*pLayout, 33074));
    Select(*pLayout, products);
    EXPECT_TRUE(Enabled(*pLayout, 33073)) << "several: both";
    EXPECT_TRUE(Enabled(*pLayout, 33074));
    pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(Field(products[0], 173), 0);
}

TEST_F(LayoutLabels, ThePositionDialogNeedsBothChoicesOrNeither)
{
    for (int given : {10, -1}) {
        CLabelPosDlg dlg(given);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kLabelPositionDialog, [](CDialog& dialog) {
            EXPECT_EQ(dialog.SendDlgItemMessage(116, BM_GETSTATE) & BST_PUSHED, 0);
            testsupport::ClickButton(dialog, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetLabelPosition(), 0) << given;
    }
    CLabelPosDlg dlg(6);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You must select a horizontal position and a vertical position for the label.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(kLabelPositionDialog, [](CDialog& dialog) {
        EXPECT_EQ(dynamic_cast<CLabelPosDlg&>(dialog).GetLabelPosition(), 6);
        EXPECT_NE(dialog.SendDlgItemMessage(172, BM_GETSTATE) & BST_PUSHED, 0) << "right";
        EXPECT_NE(dialog.SendDlgItemMessage(238, BM_GETSTATE) & BST_PUSHED, 0) << "middle";
        testsupport::ClickButton(dialog, 237);
        EXPECT_EQ(dialog.SendDlgItemMessage(172, BM_GETSTATE) & BST_PUSHED, 0);
        EXPECT_EQ(dynamic_cast<CLabelPosDlg&>(dialog).GetLabelPosition(), 5);
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(boxes.Seen().empty());

    // A horizontal choice alone is refused and the dialog stays open.
    CLabelPosDlg fresh(0);
    testsupport::DialogScript more;
    more.OnDialog(kLabelPositionDialog, [](CDialog& dialog) {
        testsupport::ClickButton(dialog, 116);
        testsupport::ClickButton(dialog, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible());
        testsupport::ClickButton(dialog, 173);
        testsupport::ClickButton(dialog, IDOK);
    });
    ASSERT_EQ(fresh.DoModal(), IDOK);
    EXPECT_EQ(fresh.GetLabelPosition(), 7);
}

TEST_F(LayoutLabels, DefineLabelsTakesTheDialogsSetIntoTheViewAndItsSideViewsOnOkOnly)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    GiveLabels(*pLayout, {{HL_PRODUCT, true}});
    CLayout* pRight = OpenSideView(*pLayout, CLayout::LAYOUTPOS_RIGHT);
    ASSERT_NE(pRight, nullptr);
    CLabelSet* pBefore = pLayout->GetLabelSet();
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(101, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDCANCEL); });
        pLayout->SendMessage(WM_COMMAND, 32946);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    EXPECT_EQ(pLayout->GetLabelSet(), pBefore) << "Cancel changes nothing";
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(101, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDOK); });
        pLayout->SendMessage(WM_COMMAND, 32946);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    CLabelSet* pAfter = pLayout->GetLabelSet();
    ASSERT_NE(pAfter, nullptr);
    EXPECT_NE(pAfter, pBefore) << "the edited copy";
    EXPECT_TRUE(pAfter->HasLabel(HL_PRODUCT));
    EXPECT_EQ(pRight->GetLabelSet(), pAfter) << "the side view borrows it";
    EXPECT_TRUE(Slot(*pLayout, HL_PRODUCT));
    // A side view opens no dialog of its own.
    testsupport::DialogScript none;
    pRight->SendMessage(WM_COMMAND, 32946);
    EXPECT_TRUE(none.Seen().empty());
}
