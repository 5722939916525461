// The layout's product and planogram commands on POG-CER-4: a product's merchandise type
// (Ctrl+T) as one undoable command, the item analysis server's requests for a store or the
// root section, and Make Available.
#include "LayoutTools.h"

#include "MerchType.h"

#include "SkuReviewGridView.h"
#include "SkuReviewServer.h"

#include "CommandHistory.h"
#include "Request.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns an application field number into the map field under which a product cell stores it for
// the location entity. The tests pass 454 for the merchandise row key and 402 to 404 for the
// facings.
WORD ItemsProductField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_PRODUCT, ENTITY_LOCATION);
}

// Opens the application on the sample database for each test and gives the tests helpers to select
// cells, probe a command's state, query the database and follow a product's merchandise link.
class LayoutPlanningItems : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_planningitems", "ADMIN pw 1 1 dsn u p"); }
    // Puts both preferences back to off, so a test that switched one on does not change the next.
    // The modified flag is cleared before the base class tears down, because an MFC document that
    // is still modified asks to be saved when it closes. The application pointer is tested first,
    // as the teardown also runs after a failed set-up.
    void TearDown() override
    {
        CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 0);
        CPreference::WriteSetting("POGITEM_APPROVAL", "0");
        if (CCubeDoc* pDoc = m_app ? m_app->GetGlobalDocument() : nullptr)
            pDoc->SetModifiedFlag(FALSE);
        LayoutTools::TearDown();
    }
    // Replaces the view's selection with the given cells. The selection holds view objects, so
    // each cell is first looked up in the viewport. The selection type is set by hand afterwards;
    // an empty list leaves nothing selected and the type SELECTION_NONE.
    static void Select(CLayout& view, std::initializer_list<const CCubeCell*> cells)
    {
        CSelectionManager& selection = view.GetSelectObjectList();
        selection.UnselectObjects(true);
        for (const CCubeCell* pCell : cells)
            selection.SelectObject(view.GetViewPort()->ViewObject(pCell));
        selection.m_SelectionType = cells.size() ? SELECTION_CELLS : SELECTION_NONE;
    }
    // Runs the view's update handler for a command against a recorder, without sending the command
    // itself. The FALSE keeps MFC from disabling a command merely because it has no handler. A
    // caller that passes pCheck also gets the check mark state.
    static bool Enabled(CLayout& view, UINT id, int* pCheck = nullptr)
    {
        layouttools::CCheckRecorder state(id);
        state.DoUpdate(&view, FALSE);
        if (pCheck)
            *pCheck = state.m_nCheck;
        return state.m_bEnabled != FALSE;
    }
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }
    // The key of the merchandise row the product links.
    static long LinkedRow(CCubeCell& product)
    {
        // The key is read from the linked row and not from the product's own field, so a test can
        // tell a product whose key changed from one whose link moved with it. A product without a
        // link gives 0.
        const CCubeCell* pRow = product.GetSingleLink(0x800000);
        return pRow ? pRow->GetLongValue(CFieldIdConv::AppField2MapField(454, HL_PRODUCT, 0x800000)) : 0;
    }
};

}  // namespace

TEST_F(LayoutPlanningItems, TheLookupQuotesTheUpcAndOrderCodeAndLooksForAMissingOneAsNull)
{
    // Each of the other two rows shares just one value with 99101: 99102 has its UPC and 99103 its
    // order code. A lookup that dropped either condition would therefore return two keys for the
    // first case. The doubled quote is SQL's escape, so the stored UPC is AB'C.
    s_sample->Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, order_code) VALUES "
                      "(99101, 'Quoted', 'AB''C', 'X'), (99102, 'Other', 'AB''C', 'Y'), (99103, 'No UPC', NULL, 'X')");
    s_sample->Execute("INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, merch_lkup) VALUES "
                      "(99101, 99101, 1), (99102, 99102, 1), (99103, 99103, 1)");
    // Both an empty UPC and the text <NULL> must turn into an IS NULL test, since an equals
    // comparison never matches a null column. The last case finds nothing because both rows with
    // the UPC AB'C have an order code.
    const struct {
        const char* upc;
        const char* order;
        const char* condition;
        const char* found;
    } cases[] = {
        {"AB'C", "X", "AND c.upc='AB''C' AND c.order_code='X' ", "99101"},
        {"", "X", "AND c.upc is NULL AND c.order_code='X' ", "99103"},
        {"<NULL>", "X", "AND c.upc is NULL AND c.order_code='X' ", "99103"},
        {"AB'C", "<NULL>", "AND c.upc='AB''C' AND c.order_code is NULL ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upc);
        const std::string sql = static_cast<LPCTSTR>(CMerchType::LookupStatement(c.upc, c.order));
        EXPECT_NE(sql.find(c.condition), std::string::npos) << sql;
        // Running the statement as a subquery shows that it is valid SQL as well as correctly
        // worded. string_agg joins all the keys found, so an extra match would show up as a longer
        // list, and no match gives a null, which the table expects as empty text.
        EXPECT_EQ(Query("SELECT string_agg(lv10merch_id::text, ',') FROM (" + sql + ") q"), c.found);
    }
}

TEST_F(LayoutPlanningItems, CtrlTGivesAProductTheDisplayTypeAsOneUndoableCommand)
{
    // The products are loaded with their merchandise rows.
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 1);
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = layouttest::LayoutViews::ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    CCubeCell* pProduct = const_cast<CCubeCell*>(products.front()->Cell());
    const WORD merchRow = ItemsProductField(454);
    const long oldRow = pProduct->GetLongValue(merchRow);
    const std::string master = Query("SELECT lv10mast_id FROM tsydata.lv10merch WHERE lv10merch_id = " +
                                     std::to_string(oldRow));
    const std::string display = Query("SELECT merch_id FROM tsyapp.merch_lkup WHERE merch_name = 'Display'");
    const std::string current = Query("SELECT a.merch_name FROM tsyapp.merch_lkup a JOIN tsydata.lv10merch b ON "
                                      "b.merch_lkup = a.merch_id WHERE b.lv10merch_id = " + std::to_string(oldRow));
    // Gives the product's master a second merchandise row, of the Display type and with the size
    // of the current one. This makes two types for the dialog to list, and 99200 is the key the
    // product must hold after the choice.
    s_sample->Execute("INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, merch_lkup, width, height, depth) "
                      "SELECT 99200, lv10mast_id, " + display + ", width, height, depth FROM tsydata.lv10merch "
                      "WHERE lv10merch_id = " + std::to_string(oldRow));
    Select(*pLayout, {pProduct});
    // Without the separate merchandise table nothing opens.
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 0);
    {
        testsupport::DialogScript dialogs;
        pLayout->SendMessage(WM_COMMAND, 33070);
    }
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", 1);
    // Two objects: nothing either.
    Select(*pLayout, {pProduct, products.back()->Cell()});
    {
        testsupport::DialogScript dialogs;
        pLayout->SendMessage(WM_COMMAND, 33070);
    }
    Select(*pLayout, {pProduct});
    std::vector<std::string> entries;
    std::string preselected;
    {
        testsupport::DialogScript dialogs;
        // The handler runs while the dialog is open inside the SendMessage below, so the captured
        // entries and preselection are filled by the time that call returns.
        dialogs.OnDialog(CMerchType::IDD, [&](CDialog& dialog) {
            auto* pList = static_cast<CComboBox*>(dialog.GetDlgItem(528));
            for (int i = 0; i < pList->GetCount(); ++i) {
                CString text;
                pList->GetLBText(i, text);
                entries.push_back(static_cast<LPCTSTR>(text));
            }
            CString text;
            // GetCurSel is negative when nothing is selected. The text then stays empty and the
            // comparison with the current type fails.
            if (pList->GetCurSel() >= 0)
                pList->GetLBText(pList->GetCurSel(), text);
            preselected = static_cast<LPCTSTR>(text);
            EXPECT_FALSE(dialog.GetDlgItem(529)->IsWindowEnabled());
            // The entry is found by its text, so the test does not depend on the order in which
            // the list is filled.
            for (int i = 0; i < pList->GetCount(); ++i)
                if (entries[static_cast<size_t>(i)] == "Display")
                    testsupport::ChooseEntry(dialog, 528, i);
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 33070);
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(preselected, current);
    EXPECT_EQ(pProduct->GetLongValue(merchRow), 99200);
    // Changing the type also leaves each of these facings at 1, whatever the product had before.
    for (int facings : {402, 403, 404})
        EXPECT_EQ(pProduct->GetLongValue(ItemsProductField(facings)), 1) << facings;
    EXPECT_EQ(LinkedRow(*pProduct), 99200) << "the link follows the key";
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    EXPECT_TRUE(pDoc->IsModified());
    CUserCommand* pCommand = pDoc->GetHistory()->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Merchandise Display Type");

    // 33043 undoes and 33044 redoes. A single undo has to bring back both the key and the link,
    // which shows that the two changes belong to one command.
    pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pProduct->GetLongValue(merchRow), oldRow);
    EXPECT_EQ(LinkedRow(*pProduct), oldRow) << "undo moves the link back";
    pLayout->SendMessage(WM_COMMAND, 33044);
    EXPECT_EQ(pProduct->GetLongValue(merchRow), 99200);
    EXPECT_EQ(LinkedRow(*pProduct), 99200);
    (void)master;
}

TEST_F(LayoutPlanningItems, LayoutAnalysisSetupAsksTheServerForTheRootSectionsRequest)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The servers must be registered before the command is sent; without them it ends in the two
    // error messages tested further down.
    RegisterSkuReviewServers();
    // Starts from an empty request list, so the request made below is number 1 and any later one
    // would be number 2.
    CSkuReviewRequests::Clear();
    Select(*pLayout, {pLayout->GetRootCell()});
    EXPECT_TRUE(Enabled(*pLayout, 33145));
    pLayout->SendMessage(WM_COMMAND, 33145);
    testsupport::ProcessPendingEvents();
    const SkuReviewRequest* pRequest = CSkuReviewRequests::Find(1);
    ASSERT_NE(pRequest, nullptr);
    // Kind 2 is the section's request, where a store's is kind 1, and 90001 is the section id of
    // POG-CER-4.
    EXPECT_EQ(pRequest->kind, 2);
    EXPECT_EQ(pRequest->locationId, 90001);
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    // The cast gives null if the active window shows another kind of view, so this also proves
    // that the command opened the grid. The grid carries the number of the request found above, as
    // text.
    auto* pGrid = dynamic_cast<CSkuReviewGridView*>(pChild->GetActiveView());
    ASSERT_NE(pGrid, nullptr) << "the item analysis grid";
    EXPECT_EQ(std::string(pGrid->GetRequestID()), "1");
    EXPECT_FALSE(pGrid->IsApprovalAllowed());
    pChild->DestroyWindow();
    testsupport::ProcessPendingEvents();

    // A product is no store or section: disabled, and nothing is asked.
    const auto products = layouttest::LayoutViews::ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    Select(*pLayout, {products.front()->Cell()});
    EXPECT_FALSE(Enabled(*pLayout, 33145));
    pLayout->SendMessage(WM_COMMAND, 33145);
    // Request 1 is still in the list, so a second request would be found under 2.
    EXPECT_EQ(CSkuReviewRequests::Find(2), nullptr);

    // Store Approval only with POGITEM_APPROVAL and a store, department or aisle root.
    EXPECT_FALSE(Enabled(*pLayout, 33157));
    CPreference::WriteSetting("POGITEM_APPROVAL", "1");
    EXPECT_FALSE(Enabled(*pLayout, 33157)) << "a section root";
    CSkuReviewGridView::SetRequestID("");
}

// A store's Layout Analysis Setup asks the server for the store's request as of no date at
// the section level, allows approval in the grid it opens; Store Approval hands the server the
// root store's id. A section that is not the view's root leaves the command disabled, and a
// fixture asks nothing and opens nothing.
TEST_F(LayoutPlanningItems, AStoresAnalysisAllowsApprovalAndStoreApprovalHandsTheRootsId)
{
    RegisterSkuReviewServers();
    CSkuReviewRequests::Clear();
    ClearItemApprovalCalls();
    CLayout* pStore = OpenFromCatalogue(3, "S001", IDYES);
    ASSERT_NE(pStore, nullptr);
    ASSERT_EQ(pStore->GetRootCell()->GetHierarchyLevel(), HL_STORE);
    Select(*pStore, {pStore->GetRootCell()});
    ASSERT_TRUE(Enabled(*pStore, 33145));
    // Approval is switched off first, so the true value checked later can only come from the
    // command.
    CSkuReviewGridView::SetApprovalAllowed(false);
    pStore->SendMessage(WM_COMMAND, 33145);
    testsupport::ProcessPendingEvents();
    const SkuReviewRequest* pRequest = CSkuReviewRequests::Find(1);
    ASSERT_NE(pRequest, nullptr);
    EXPECT_EQ(pRequest->kind, 1) << "a store request";
    EXPECT_EQ(pRequest->date, 0.0);
    EXPECT_EQ(pRequest->level, 7);
    // The id of store S001, the same one that Store Approval hands over below.
    EXPECT_EQ(pRequest->locationId, 1);
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    auto* pGrid = dynamic_cast<CSkuReviewGridView*>(pChild->GetActiveView());
    ASSERT_NE(pGrid, nullptr) << "the item analysis grid";
    EXPECT_EQ(std::string(pGrid->GetRequestID()), "1");
    EXPECT_TRUE(pGrid->IsApprovalAllowed());
    pChild->DestroyWindow();
    testsupport::ProcessPendingEvents();

    // Store Approval: offered at a store root once POGITEM_APPROVAL is on.
    EXPECT_FALSE(Enabled(*pStore, 33157));
    CPreference::WriteSetting("POGITEM_APPROVAL", "1");
    EXPECT_TRUE(Enabled(*pStore, 33157));
    pStore->SendMessage(WM_COMMAND, 33157);
    // The calls were cleared at the start, so the single entry is the one this command made.
    ASSERT_EQ(ItemApprovalCalls().size(), 1u);
    EXPECT_EQ(ItemApprovalCalls()[0].storeId, 1) << "the root store's id";
    EXPECT_EQ(CSkuReviewRequests::Find(2), nullptr) << "approval makes no request";

    // An aisle's section is not the view's root: disabled.
    CLayout* pAisle = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pAisle, nullptr);
    const auto sections = layouttest::LayoutViews::ObjectsAt(*pAisle, HL_SECTION);
    ASSERT_FALSE(sections.empty());
    Select(*pAisle, {sections.front()->Cell()});
    EXPECT_FALSE(Enabled(*pAisle, 33145)) << "a section inside the view";
    // The same selected section leaves 33145 disabled but 33157 enabled: Store Approval goes by
    // the view's root and not by what is selected.
    EXPECT_TRUE(Enabled(*pAisle, 33157)) << "an aisle root";
    // A fixture sent the command anyway: the server is made, nothing is asked, nothing opens.
    CLayout* pCereal = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pCereal, nullptr);
    const auto fixtures = layouttest::LayoutViews::ObjectsAt(*pCereal, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    Select(*pCereal, {fixtures.front()->Cell()});
    EXPECT_FALSE(Enabled(*pCereal, 33145));
    // Remembered after the cereal layout has opened, so an unchanged active window afterwards
    // means that no grid came up.
    CMDIChildWnd* pBefore = m_pMain->MDIGetActive();
    {
        testsupport::MessageBoxScript boxes;  // none may show
        pCereal->SendMessage(WM_COMMAND, 33145);
        testsupport::ProcessPendingEvents();
    }
    EXPECT_EQ(CSkuReviewRequests::Find(2), nullptr);
    EXPECT_EQ(m_pMain->MDIGetActive(), pBefore) << "no grid";
    // The request id and the recorded approval calls live outside the fixture, so they are reset
    // here for the tests that follow.
    CSkuReviewGridView::SetRequestID("");
    ClearItemApprovalCalls();
}

// Without the item analysis server, Layout Analysis Setup says the server could not be made,
// with its code, then that the function failed, and asks nothing and opens no grid.
TEST_F(LayoutPlanningItems, LayoutAnalysisSetupWithoutTheServerShowsBothMessages)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    RevokeSkuReviewServers();
    CSkuReviewRequests::Clear();
    CMDIChildWnd* pBefore = m_pMain->MDIGetActive();
    Select(*pLayout, {pLayout->GetRootCell()});
    {
        testsupport::MessageBoxScript boxes;
        // 80040154 is COM's code for a class that is not registered, which follows from revoking
        // the servers above.
        boxes.Expect("Failed to Create SkuReview component 80040154", IDOK)
            .Expect("The selected function failed to complete.", IDOK);
        pLayout->SendMessage(WM_COMMAND, 33145);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(boxes.Seen().size(), 2u);
    }
    EXPECT_EQ(CSkuReviewRequests::Find(1), nullptr);
    EXPECT_EQ(m_pMain->MDIGetActive(), pBefore) << "no item analysis grid";
}

TEST_F(LayoutPlanningItems, MakeAvailableWritesTheStatusOnceAndUndoRestoresIt)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pSection = pLayout->GetRootCell();
    const WORD status = CFieldIdConv::AppField2MapField(81, HL_SECTION, ENTITY_LOCATION);
    // Starts at a value that is neither checked nor unchecked, so the 1 below must have been
    // written by the update handler.
    int check = -1;
    // The sample's sections are available.
    EXPECT_FALSE(Enabled(*pLayout, 33158, &check));
    EXPECT_EQ(check, 1);

    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    // Takes the section out of the available state by writing status 1 and 0 in field 22790 in one
    // request, as the command is disabled while the section is available.
    CRequest request(pDoc);
    request.SetRootContainer(pSection);
    const int item = request.AppendChangeItem(pSection);
    CDV one(DV_LONG);
    one.SetNum(1L);
    request.SetNewValue(item, status, &one);
    CDV zero(DV_LONG);
    zero.SetNum(0L);
    request.SetNewValue(item, 22790, &zero);
    ASSERT_EQ(pDoc->RequestApply(request), 1);
    EXPECT_TRUE(Enabled(*pLayout, 33158, &check));
    EXPECT_EQ(check, 0);
    // With the planogram read-only the command is disabled, and sending it must leave the status
    // at 1. The flag is cleared again so that the next send takes effect.
    pLayout->m_bReadOnlyPlanogram = 1;
    EXPECT_FALSE(Enabled(*pLayout, 33158));
    pLayout->SendMessage(WM_COMMAND, 33158);
    EXPECT_EQ(pSection->GetLongValue(status), 1) << "read-only: nothing";
    pLayout->m_bReadOnlyPlanogram = 0;

    pLayout->SendMessage(WM_COMMAND, 33158);
    EXPECT_EQ(pSection->GetLongValue(status), 3);
    EXPECT_EQ(pSection->GetLongValue(22790), 1);
    CUserCommand* pCommand = pDoc->GetHistory()->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "MakePogAvailable");
    // The section is back in the state it had at the start, checked and disabled, so the command
    // is not offered a second time.
    EXPECT_FALSE(Enabled(*pLayout, 33158, &check));
    EXPECT_EQ(check, 1);
    // Undo returns to 1 and 0, the values the request wrote, and not to the sample's own. It takes
    // back Make Available alone and leaves the earlier request in place.
    pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pSection->GetLongValue(status), 1);
    EXPECT_EQ(pSection->GetLongValue(22790), 0);
}
