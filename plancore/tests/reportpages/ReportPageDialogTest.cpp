// The report page composer, dialog 55044, on the sample database under the offscreen
// platform: splitting, merging, the controls that follow the selection, the content of each
// type chosen in its own dialog, the questions of page switches, saves and deletes.
#include "reportpages/MultiPaneLayout.h"
#include "reportpages/ReportPageFixture.h"

#include "DialogHooks.h"
#include "ScriptedOdbc.h"
#include "WindowPictures.h"

#include "afxdb.h"
#include "afxdlgs.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

using reportpagetest::CTestPageManager;
using reportpagetest::MakePane;

namespace {

// Unscoped with int as its type, so the names pass directly as control ids.
enum : int {
    kDelete = 55040, kSave = 55047, kReportNames = 55048, kSplitH = 55060,
    kSplitV = 55061, kSelectContent = 55062, kMerge = 55063, kClear = 55065, kContentTypes = 55067
};

// Returns the entries in the order the box lists them, so comparisons check the order as well as
// the content.
std::vector<std::string> Lines(CComboBox& box)
{
    std::vector<std::string> lines;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        lines.push_back(std::string(text));
    }
    return lines;
}

std::string ShownText(CComboBox& box)
{
    CString text;
    // Without a selection the index is -1, and the result is then an empty string.
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return std::string(text);
}

// The composer is created modeless, so a test can click its controls and read its panes directly;
// scripts are needed just for the dialogs and message boxes it opens itself. Panes are selected
// through Select rather than the mouse, and stored results are checked with SQL.
class ReportPageDialog : public reportpagetest::ReportPageTest {
protected:
    // The composer made modeless (not shown, so nothing repaints and snaps the panes).
    void Open(const CString& name = "")
    {
        m_page = std::make_unique<CTestPageManager>(m_pMain);
        // Set before Create, because the composer loads the named page while it opens. An empty
        // name gives a new page with the default panes.
        m_page->SetReportName(name);
        ASSERT_TRUE(m_page->Create(CMultiPaneManager::IDD, m_pMain));
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves or never create a page, so both are checked.
        if (m_page && m_page->GetSafeHwnd())
            m_page->DestroyWindow();
        m_page.reset();
        ReportPageTest::TearDown();
    }
    std::vector<CPaneDef>& Panes() { return m_page->Panes(); }
    // Writes the flags straight into the panes. As no mouse message is involved, the composer has
    // to be told to refresh its controls at the end.
    void Select(std::vector<int> indexes)
    {
        for (size_t i = 0; i < Panes().size(); ++i)
            Panes()[i].SetSelected(0);
        for (int i : indexes)
            Panes()[i].SetSelected(1);
        // A single pane also becomes the primary one, as after a plain click. With several, no
        // primary is set here, which matters for merging.
        if (indexes.size() == 1)
            Panes()[indexes.front()].SetPrimary(1);
        m_page->UpdateUIForPaneSelection();
    }
    bool Enabled(int id) { return testsupport::IsEnabled(*m_page, id); }
    CComboBox& Combo(int id) { return *static_cast<CComboBox*>(m_page->GetDlgItem(id)); }
    int IndexOf(CComboBox& box, const std::string& text)
    {
        const std::vector<std::string> lines = Lines(box);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text)
                return static_cast<int>(i);
        // ASSERT macros need a void function, so the failure is recorded this way and -1 is
        // returned.
        ADD_FAILURE() << text << " not listed";
        return -1;
    }

    std::unique_ptr<CTestPageManager> m_page;
};

TEST_F(ReportPageDialog, ANewPageShowsLandscapeAndUncheckedBoxesWhateverTheCallerSet)
{
    m_page = std::make_unique<CTestPageManager>(m_pMain);
    // Portrait and both print parts are set on purpose, to differ from what the opened page must
    // show.
    m_page->SetPageOrientation(1);
    m_page->SetPrintOption(CMultiPaneManager::PRINT_BOTH);
    ASSERT_TRUE(m_page->Create(CMultiPaneManager::IDD, m_pMain));
    // Creating the window replaces the caller's choice: 2 is landscape.
    EXPECT_EQ(m_page->GetPageOrientation(), 2);
    EXPECT_EQ(m_page->IsDlgButtonChecked(55051), BST_CHECKED);
    EXPECT_EQ(m_page->IsDlgButtonChecked(55053), BST_UNCHECKED);
    EXPECT_EQ(m_page->IsDlgButtonChecked(55056), BST_UNCHECKED);
    EXPECT_EQ(Panes().size(), 4u);
    EXPECT_EQ(ShownText(Combo(kReportNames)), "<New Multipane Report>");
    // There is no stored page behind the new entry, so nothing could be deleted.
    EXPECT_FALSE(Enabled(kDelete));
    EXPECT_EQ(Lines(Combo(kReportNames)), (std::vector<std::string>{"<New Multipane Report>", "Store Report Page"}));
}

TEST_F(ReportPageDialog, SplittingHalvesAPaneUntilItIsTooShortOrTooNarrow)
{
    Open();
    // The first pane is 0.03 high, which still may be halved. Its halves of 0.015 may not, as the
    // second attempt shows.
    Panes() = {MakePane(0, 1, 0, 0.03), MakePane(0, 1, 0.03, 1)};
    Select({0});
    testsupport::ClickButton(*m_page, kSplitH);
    // The old pane keeps its index and shrinks to the upper half, so indexes of other panes stay
    // valid after a split.
    ASSERT_EQ(Panes().size(), 3u);
    EXPECT_NEAR(Panes()[0].Height(), 0.015, 1e-9);
    EXPECT_NEAR(Panes()[2].Top(), 0.015, 1e-9) << "the new half goes at the end";
    EXPECT_NEAR(Panes()[2].Height(), 0.015, 1e-9);
    EXPECT_EQ(Panes()[2].m_nContentType, CONTENT_NONE);
    EXPECT_TRUE(m_page->GetLayoutControl()->GetSelectedPanes().empty()) << "both halves unselected";
    EXPECT_EQ(m_page->GetDirty(), 1);

    // Index 2 is the new lower half, 0.015 high.
    Select({2});
    {
        // The braces end this script before another one is created further down.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The selected pane is too short to split.", IDOK);
        testsupport::ClickButton(*m_page, kSplitH);
    }
    EXPECT_EQ(Panes().size(), 3u);
    // A width of 0.019 would give halves of 0.0095, again below what is accepted.
    Panes() = {MakePane(0, 0.019, 0, 1), MakePane(0.019, 1, 0, 1)};
    Select({0});
    testsupport::MessageBoxScript boxes;
    boxes.Expect("The selected pane is too narrow to split.", IDOK);
    testsupport::ClickButton(*m_page, kSplitV);
    EXPECT_EQ(Panes().size(), 2u);
}

TEST_F(ReportPageDialog, TheControlsFollowTheSelection)
{
    Open();
    struct Case {
        const char* what;
        std::vector<int> selected;
        ContentType type;  // of pane 2
        int hasContent;
        bool single, selectContent, clear, merge;
    };
    // Type list, button 55064 and both splits need exactly one selected pane. Choosing content
    // also needs that pane to have a type, while Clear works on several panes. Merge needs panes
    // that together form a rectangle, which a half and the full-width top band do not.
    const std::vector<Case> cases = {
        {"nothing selected", {}, CONTENT_NONE, 0, false, false, false, false},
        {"one untyped pane", {2}, CONTENT_NONE, 0, true, false, false, false},
        {"one typed pane", {2}, CONTENT_IMAGE, 0, true, true, true, false},
        {"one pane with content", {2}, CONTENT_IMAGE, 1, true, true, true, false},
        {"the two halves", {2, 3}, CONTENT_NONE, 0, false, false, false, true},
        {"a half and the top band", {0, 2}, CONTENT_IMAGE, 1, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Fresh panes for each case, so that no type, content or selection carries over from the
        // one before.
        Panes() = CMultiPaneManager::DefaultPanes();
        Panes()[2].m_nContentType = c.type;
        Panes()[2].m_bHasContent = c.hasContent;
        Select(c.selected);
        EXPECT_EQ(Enabled(kContentTypes), c.single) << c.what;
        EXPECT_EQ(Enabled(55064), c.single) << c.what;
        EXPECT_EQ(Enabled(kSplitH), c.single) << c.what;
        EXPECT_EQ(Enabled(kSplitV), c.single) << c.what;
        EXPECT_EQ(Enabled(kSelectContent), c.selectContent) << c.what;
        EXPECT_EQ(Enabled(kClear), c.clear) << c.what;
        EXPECT_EQ(Enabled(kMerge), c.merge) << c.what;
    }
    // The last case left pane 2 typed. The placeholder entry is listed for an untyped pane only,
    // so the type is cleared before the list is compared.
    Panes()[2].m_nContentType = CONTENT_NONE;
    Panes()[2].m_bHasContent = 0;
    Select({2});
    EXPECT_EQ(Lines(Combo(kContentTypes)),
              (std::vector<std::string>{"<Select Content Type>", "Fields/Text", "Image", "Layout Editor", "Layout Window"}));
}

TEST_F(ReportPageDialog, MergingSideBySidePanesKeepsTheFirstClickedOnesContent)
{
    Open();
    // The content sits in the right half, which has the higher index. Keeping it proves that the
    // primary pane decides, not the order in the vector.
    Panes()[3].m_nContentType = CONTENT_IMAGE;
    Panes()[3].m_bHasContent = 1;
    Panes()[3].m_strImagePath = "/p/first.png";
    Select({3});
    // Added without touching the primary mark, which stays on pane 3 like a second pane clicked
    // with Control.
    Panes()[2].SetSelected(1);
    m_page->UpdateUIForPaneSelection();
    testsupport::ClickButton(*m_page, kMerge);
    ASSERT_EQ(Panes().size(), 3u);
    // Two panes became one, so the merged pane is the last of three.
    const CPaneDef& merged = Panes()[2];
    EXPECT_DOUBLE_EQ(merged.Left(), 0);
    EXPECT_DOUBLE_EQ(merged.Right(), 1);
    EXPECT_EQ(std::string(merged.m_strImagePath), "/p/first.png");
    EXPECT_EQ(merged.GetSelected(), 0);

    // Without a primary pane the first selected one takes the area: no gap is left.
    Panes() = CMultiPaneManager::DefaultPanes();
    // Set directly instead of through Select, on default panes that have had no click.
    Panes()[2].SetSelected(1);
    Panes()[3].SetSelected(1);
    m_page->UpdateUIForPaneSelection();
    testsupport::ClickButton(*m_page, kMerge);
    ASSERT_EQ(Panes().size(), 3u);
    // The panes tile the page, whose area is 1. Had a half been removed without the other one
    // growing, the sum would fall short.
    double area = 0;
    for (const CPaneDef& pane : Panes())
        area += pane.Width() * pane.Height();
    EXPECT_NEAR(area, 1, 1e-9);
}

TEST_F(ReportPageDialog, ChangingTheTypeOfAPaneWithContentAsksFirst)
{
    Open();
    Panes()[2].m_nContentType = CONTENT_IMAGE;
    Panes()[2].m_bHasContent = 1;
    Panes()[2].m_strImagePath = "/p/kept.png";
    Select({2});
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Changing the pane's content type will discard its current content.", IDNO);
        // The entry is looked up by its text, because the placeholder shifts the indexes when it
        // is listed.
        testsupport::ChooseEntry(*m_page, kContentTypes, IndexOf(Combo(kContentTypes), "Layout Window"));
        EXPECT_EQ(boxes.Seen().at(0).icon, static_cast<unsigned>(MB_ICONQUESTION));
    }
    // Answering No must leave the pane as it was and also undo what the user already sees chosen
    // in the box.
    EXPECT_EQ(Panes()[2].m_nContentType, CONTENT_IMAGE);
    EXPECT_EQ(ShownText(Combo(kContentTypes)), "Image") << "the old type is shown again";
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Changing the pane's content type", IDYES);
    testsupport::ChooseEntry(*m_page, kContentTypes, IndexOf(Combo(kContentTypes), "Layout Window"));
    EXPECT_EQ(Panes()[2].m_nContentType, CONTENT_LAYOUT_WINDOW);
    // The new type starts without content. The old image path is cleared too, so it cannot be
    // stored with a layout pane.
    EXPECT_EQ(Panes()[2].m_bHasContent, 0);
    EXPECT_TRUE(Panes()[2].m_strImagePath.IsEmpty());
    EXPECT_EQ(Lines(Combo(kContentTypes)).size(), 4u) << "no <Select Content Type> once typed";
    EXPECT_EQ(m_page->GetDirty(), 1);
}

TEST_F(ReportPageDialog, SelectContentOpensTheChooserOfThePanesType)
{
    Open();
    // A text: the fields text dialog.
    Panes()[2].m_nContentType = CONTENT_FIELDS_TEXT;
    // Selected after the type is set, since Select Content is enabled from the type at the time of
    // the refresh.
    Select({2});
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(55045, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 55042, "Shelf notes");
            testsupport::ClickButton(dialog, IDOK);
        });
        testsupport::ClickButton(*m_page, kSelectContent);
    }
    EXPECT_EQ(std::string(Panes()[2].m_strText), "Shelf notes");
    // OK in the text dialog both fills the text and marks the pane as having content.
    EXPECT_EQ(Panes()[2].m_bHasContent, 1);

    // An image: the file dialog titled "Select Image File".
    Panes()[3].m_nContentType = CONTENT_IMAGE;
    Select({3});
    {
        testsupport::DialogScript dialogs;
        // The file dialog is scripted under id 0, so the cast checks that it really is one before
        // m_ofn is read.
        dialogs.OnDialog(0, [](CDialog& dialog) {
            auto* pFile = dynamic_cast<CFileDialog*>(&dialog);
            ASSERT_NE(pFile, nullptr);
            EXPECT_STREQ(pFile->m_ofn.lpstrTitle, "Select Image File");
            // The filter's descriptions and patterns, each ended by a NUL.
            std::vector<std::string> filter;
            // The list ends with an empty string. The step is the length plus one for the NUL:
            // "*.bmp" has five characters, so the pointer moves by six.
            for (const char* p = pFile->m_ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1)
                filter.emplace_back(p);
            EXPECT_EQ(filter, (std::vector<std::string>{"All image files (*.bmp, *.jpg, *.jpeg, *.png)",
                                                        "*.bmp;*.jpg;*.jpeg;*.png", "Bitmap file (*.bmp)", "*.bmp",
                                                        "Joint Photographic Experts Group file (*.jpg, *.jpeg)",
                                                        "*.jpg;*.jpeg", "Portable Network Graphics file (*.png)",
                                                        "*.png"}));
            testsupport::CancelDialog(dialog);
        });
        testsupport::ClickButton(*m_page, kSelectContent);
    }
    // The type alone is not content; a cancelled choice leaves the pane typed but empty.
    EXPECT_EQ(Panes()[3].m_bHasContent, 0) << "cancelled";

    // Saved views: the picker lists only layout editor grids, or only layouts.
    struct Case {
        ContentType type;
        std::vector<std::string> listed;
        std::string chosen;
    };
    for (const Case& c : {Case{CONTENT_LAYOUT_EDITOR, {"<Select a Template>", "Section Grid", "Store Grid"}, "Store Grid"},
                          Case{CONTENT_LAYOUT_WINDOW,
                               {"<Select a Template>", "Aisle Layout", "Department Layout", "Section Front View",
                                "Store Layout"},
                               "Department Layout"}}) {
        // Pane 3 is reused for both cases, so the bookmark chosen in the former pass has to go
        // first.
        Panes()[3].Reset();
        Panes()[3].m_nContentType = c.type;
        Select({3});
        testsupport::DialogScript dialogs;
        // The handler captures the case by reference, which is fine because the click that runs it
        // comes within the same pass.
        dialogs.OnDialog(28026, [&](CDialog& dialog) {
            CString title;
            dialog.GetWindowText(title);
            EXPECT_STREQ(title, "Select Package Template");
            auto& list = *static_cast<CComboBox*>(dialog.GetDlgItem(517));
            std::vector<std::string> lines = Lines(list);
            EXPECT_EQ(lines, c.listed);
            // Passes when the picker has no such button or keeps it hidden: stored views must not
            // be deletable from here.
            EXPECT_FALSE(dialog.GetDlgItem(kDelete) && dialog.GetDlgItem(kDelete)->IsWindowVisible());
            // Entry 0 is the placeholder, so entry 2 is the second real name: "Store Grid" in the
            // first list, "Department Layout" in the second.
            testsupport::ChooseEntry(dialog, 517, 2);
            testsupport::ClickButton(dialog, IDOK);
        });
        testsupport::ClickButton(*m_page, kSelectContent);
        EXPECT_EQ(std::string(Panes()[3].m_strBookmarkName), c.chosen);
        // The pane keeps the bookmark's id as text beside the name; the two chosen views have the
        // ids 4 and 6 in the sample data.
        EXPECT_EQ(std::string(Panes()[3].m_strBookmarkId), c.chosen == "Store Grid" ? "4" : "6");
        EXPECT_EQ(Panes()[3].m_bHasContent, 1);
    }
}

TEST_F(ReportPageDialog, IncludeSegmentsAndBordersFollowTheirBoxes)
{
    Open();
    // The box starts unchecked, so the first click turns segments on and the second returns to
    // sections alone.
    testsupport::ClickButton(*m_page, 55056);
    EXPECT_EQ(m_page->GetPrintOption(), CMultiPaneManager::PRINT_BOTH);
    testsupport::ClickButton(*m_page, 55056);
    EXPECT_EQ(m_page->GetPrintOption(), CMultiPaneManager::PRINT_SECTION);
    testsupport::ClickButton(*m_page, 55053);
    EXPECT_EQ(m_page->GetShowPaneBorders(), 1);
    // This button picks portrait, which is orientation 1; a new page starts with 2.
    testsupport::ClickButton(*m_page, 55050);
    EXPECT_EQ(m_page->GetPageOrientation(), 1);
    EXPECT_EQ(m_page->GetDirty(), 1);
}

TEST_F(ReportPageDialog, SwitchingPagesAsksToSaveChangesFirst)
{
    Open();
    // Set by hand, because a page without changes would be switched without a question.
    m_page->SetDirty(1);
    const int stored = IndexOf(Combo(kReportNames), "Store Report Page");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to save changes you made to <New Multipane Report>?", IDCANCEL);
        testsupport::ChooseEntry(*m_page, kReportNames, stored);
        EXPECT_EQ(boxes.Seen().at(0).buttons, static_cast<unsigned>(MB_YESNOCANCEL));
    }
    // The box had already moved to the chosen entry when the question came up, so Cancel has to
    // move it back.
    EXPECT_EQ(ShownText(Combo(kReportNames)), "<New Multipane Report>") << "Cancel stays";
    EXPECT_EQ(Panes().size(), 4u);
    testsupport::MessageBoxScript boxes;
    // No drops the changes and goes on with the switch.
    boxes.Expect("Do you want to save changes", IDNO);
    testsupport::ChooseEntry(*m_page, kReportNames, stored);
    EXPECT_EQ(std::string(m_page->GetReportName()), "Store Report Page");
    EXPECT_EQ(m_page->GetReportID(), 2);
    // The stored page has three panes against the four defaults, so the count shows that it was
    // really loaded.
    EXPECT_EQ(Panes().size(), 3u);
    // Loading fills in the panes and options but must not count as an edit, or the next switch
    // would ask again.
    EXPECT_EQ(m_page->GetDirty(), 0);
    EXPECT_TRUE(Enabled(kDelete));
}

TEST_F(ReportPageDialog, SavingUnderAnotherStoredNameAsksToReplaceIt)
{
    // Inserted before Open, so the page already exists when the composer starts. It has a single
    // pane, to be told apart from the four of the new page.
    s_database->Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name) VALUES (92, 14, 'Old Page');"
                        "INSERT INTO tsyapp.printpanes (printpanes_id, report_id, content_type, bookmark_id, overflds_id,"
                        " image_filepath, left_margin, right_margin, top_margin, bottom_margin) VALUES"
                        " (9201, 92, -1, -1, -1, '', 0, 1000, 0, 1000)");
    Open();
    m_page->SetDirty(1);
    // The same save is made twice, first refused and then confirmed. The refusal must leave the
    // page dirty and unsaved, or the second pass would prove nothing.
    for (int answer : {IDNO, IDYES}) {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(29200, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 29201, "Old Page");
            testsupport::ClickButton(dialog, 29204);
            testsupport::ClickButton(dialog, IDOK);
        });
        testsupport::MessageBoxScript boxes;
        // The two questions come in this order. Yes to the first closes the save-as dialog, and
        // the second is the composer's own, whose answer decides.
        boxes.Expect("Old Page", IDYES);  // the save-as dialog's own question
        boxes.Expect("The report 'Old Page' already exists.\nDo you want to replace the existing report?", answer);
        testsupport::ClickButton(*m_page, kSave);
        if (answer == IDNO) {
            EXPECT_EQ(m_page->GetDirty(), 1);
            // The one original pane is still there: nothing may be removed before the answer.
            EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = 92"), "1");
        }
    }
    EXPECT_EQ(m_page->GetDirty(), 0);
    EXPECT_EQ(m_page->GetReportID(), 92) << "the stored page's id is kept";
    // The four panes of the new page replace the old one instead of being added to it, which would
    // give five.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = 92"), "4");
    EXPECT_EQ(std::string(m_page->GetReportName()), "Old Page");
    EXPECT_EQ(ShownText(Combo(kReportNames)), "Old Page");
}

TEST_F(ReportPageDialog, DeleteAsksAndAPageAPackageUsesIsKept)
{
    // The sample page is used by a package, so its deletion is refused without asking for
    // confirmation first.
    Open("Store Report Page");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The multipane report cannot be deleted because it is in use in the following distribution sets:", IDOK);
        testsupport::ClickButton(*m_page, kDelete);
        // The user must learn which package holds the page, so the message has to name it.
        EXPECT_NE(boxes.Seen().at(0).text.find("Global Store Package"), std::string::npos) << boxes.Seen().at(0).text;
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = 2"), "3");

    CString name = "Spare Page";
    // Stores the open page's panes under a new name. No package uses that copy, so it can be
    // deleted.
    ASSERT_TRUE(m_page->StoreReportPage(name, 3, -1));
    // Read now, because Open replaces m_page with a new object.
    const long id = m_page->GetReportID();
    m_page->DestroyWindow();
    Open("Spare Page");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are about to delete a multipane report.", IDNO);
        testsupport::ClickButton(*m_page, kDelete);
    }
    // No keeps the header row; the same page is then deleted with Yes.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE bookmark_id = " + std::to_string(id)), "1");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are about to delete a multipane report.", IDYES);
        testsupport::ClickButton(*m_page, kDelete);
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE bookmark_id = " + std::to_string(id)), "0");
    // After a delete the composer must not keep showing a page that is gone, so it goes back to
    // the new entry with an empty name.
    EXPECT_EQ(ShownText(Combo(kReportNames)), "<New Multipane Report>");
    EXPECT_TRUE(m_page->GetReportName().IsEmpty());
}

TEST_F(ReportPageDialog, AGlobalPageIsNotDeletedWithoutTheGlobalRight)
{
    // Storing works without a window, so this object is used just to write the page.
    CTestPageManager writer;
    CString name = "Everybody's Page";
    ASSERT_TRUE(writer.StoreReportPage(name, 3, -1));
    // The rights are taken away after the page is stored and before the composer under test opens
    // it.
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 3);  // the analyst's rights: none
    Open("Everybody's Page");
    testsupport::MessageBoxScript boxes;
    // The confirmation comes first, and the missing right is reported after Yes.
    boxes.Expect("You are about to delete a multipane report.", IDYES);
    boxes.Expect("You do not have the right", IDOK);
    testsupport::ClickButton(*m_page, kDelete);
    // The doubled quote is how SQL writes an apostrophe inside a string.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Everybody''s Page'"), "1");
}

// A delete goes ahead only when the page's header is read and the logon may change its owner's
// pages, and removes texts, panes and header together or not at all.
TEST_F(ReportPageDialog, ADeleteThatCannotReadTheHeaderOrFailsHalfwayKeepsEveryRowOfThePage)
{
    struct Case {
        const char* what;
        int scope;
        int failingStatement;       // the statement after the click that fails; 0 none
        bool refuseHeaderDelete;    // the header's delete raises in the database
        bool revokeRights;
        const char* message;
    };
    const Case cases[] = {
        {"the header cannot be read", 1, 2, false, false, ""},
        {"the header's delete fails after the panes'", 1, 0, true, false, "no deleting headers"},
        {"a group page without the group right", 2, 0, false, true, "You do not have the right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case takes the rights away, so each pass loads them anew before storing its
        // page.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1);
        Open("Store Report Page");
        CString name = "Spare Page";
        ASSERT_TRUE(m_page->StoreReportPage(name, c.scope, -1));
        const std::string id = std::to_string(m_page->GetReportID());
        m_page->DestroyWindow();
        // Joins three counts into one string: the page's headers, its panes and the texts of the
        // whole table. "1|3|" at the start means one header and three panes; comparing the string
        // later covers the three at once.
        const std::string rows = "SELECT (SELECT count(*) FROM tsyapp.bookmark WHERE bookmark_id = " + id +
                                 ") || '|' || (SELECT count(*) FROM tsyapp.printpanes WHERE report_id = " + id +
                                 ") || '|' || (SELECT count(*) FROM tsyapp.overflds)";
        const std::string before = Query(rows);
        ASSERT_EQ(before.substr(0, 4), "1|3|");
        if (c.revokeRights)
            CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 3);  // the analyst's rights: none
        // A row trigger that raises before the delete makes the real statement fail. The panes
        // have been deleted by then, so they are still there afterwards only if the work was
        // rolled back.
        if (c.refuseHeaderDelete)
            s_database->Execute("CREATE OR REPLACE FUNCTION tsyapp.refuse_headers() RETURNS trigger LANGUAGE plpgsql AS"
                                " $$ BEGIN RAISE EXCEPTION 'no deleting headers'; END $$;"
                                "CREATE TRIGGER refuse_headers BEFORE DELETE ON tsyapp.bookmark FOR EACH ROW EXECUTE"
                                " FUNCTION tsyapp.refuse_headers()");
        // Opened after rights and trigger are in place, but before statements are counted.
        Open("Spare Page");
        {
            testsupport::ScriptedOdbc odbc;
            CDatabase* pDb = m_app->GetLorvantiDb();
            // Declared apart from its value because the function passes itself on again from
            // inside its own body.
            std::function<void()> raise;
            int count = 0;
            raise = [&] {
                // A request covers one statement, so the handler asks again until its count is
                // reached. With 2, the first statement raises the count to 1 and passes, and the
                // second throws. The throw skips the new request, so later statements run
                // normally.
                if (++count == c.failingStatement)
                    AfxThrowDBException(SQL_ERROR, pDb, SQL_NULL_HSTMT);
                odbc.RaiseOnNextStatement(raise);
            };
            // Armed here, so that the statements which loaded the page are not counted.
            if (c.failingStatement)
                odbc.RaiseOnNextStatement(raise);
            testsupport::MessageBoxScript boxes;
            boxes.Expect("You are about to delete a multipane report.", IDYES).Expect(c.message, IDOK);
            testsupport::ClickButton(*m_page, kDelete);
            // Both boxes must have appeared: the question, then the report of the failure.
            EXPECT_EQ(boxes.Seen().size(), 2u);
        }
        EXPECT_EQ(Query(rows), before);
        EXPECT_EQ(ShownText(Combo(kReportNames)), "Spare Page") << "the page stays open";
        // The trigger goes first, or it would refuse this clean-up too. The rows must go as well,
        // because the next pass stores a page under the same name.
        s_database->Execute("DROP TRIGGER IF EXISTS refuse_headers ON tsyapp.bookmark;"
                            "DELETE FROM tsyapp.printpanes WHERE report_id = " + id +
                            "; DELETE FROM tsyapp.bookmark WHERE bookmark_id = " + id);
        m_page->DestroyWindow();
    }
}

TEST_F(ReportPageDialog, OkOnAnOpenedUnchangedPageWritesNothingAndGivesItsId)
{
    // The ids are compared rather than the number of rows, so panes deleted and written again
    // under new ids would be noticed.
    const std::string before = Query("SELECT string_agg(printpanes_id::text, ',' ORDER BY 1) FROM tsyapp.printpanes");
    // A local page run modally, unlike in the other tests; m_page stays empty and TearDown skips
    // it.
    CTestPageManager page(m_pMain);
    page.SetReportName("Store Report Page");
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(55044, [](CDialog& dialog) {
        testsupport::SaveScreenshot(dialog, "report-page-dialog");
        testsupport::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(page.DoModal(), IDOK);
    // The caller gets the stored page's id even though nothing was saved.
    EXPECT_EQ(page.GetReportID(), 2);
    EXPECT_EQ(Query("SELECT string_agg(printpanes_id::text, ',' ORDER BY 1) FROM tsyapp.printpanes"), before);
}

}  // namespace
