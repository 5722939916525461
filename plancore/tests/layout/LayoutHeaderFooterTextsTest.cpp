// The layout's own header and footer texts (the legacy way): the header/footer text dialog
// driven by its controls over a planogram view, the print-only texts it writes into the view's
// overlay at the six page positions, their field runs, and the Headers/Footers command.
#include "LayoutTools.h"

#include "reportpages/OverlayHFDlg.h"

#include "afxdlgs.h"

#include "HFPlaces.h"
#include "Overlay.h"
#include "OverlayItem.h"

#include "Preference.h"

#include "FieldIdConv.h"
#include "EntityBits.h"
#include "CubeCell.h"
#include "DV.h"

#include "PdfTools.h"
#include "afxdlgs.h"
#include "afxres.h"
#include "dialog/CommonDialogIds.h"
#include "print/Printers.h"

#include <unistd.h>

#include <QDir>

#include <filesystem>

#include <gtest/gtest.h>

#include <string>

namespace {

using layouttest::kCereal;

// Follows the legacy header and footer texts from the dialog through the view's overlay to the
// printed page. The dialog is modal, so a test first registers a callback for it and then calls
// the view or sends the command; the callback types, clicks and checks while that call is running,
// and the overlay is read afterwards. The printing tests send the view to a PDF file and read its
// text back. Two things carry over between steps: the preference that chooses the legacy way, and
// the overlay's modified mark, which is cleared before a view is closed.
constexpr int kTopLeft = 115, kTopRight = 170, kBottomCentre = 274, kBottomRight = 275;
constexpr int kPogMasterCode = 23003;  // the planogram master's code, a field of the master entity
namespace fs = std::filesystem;

// Returns a std::string, so that a comparison with a literal compares characters and a failure
// prints the text.
std::string EditText(CDialog& dialog)
{
    CString text;
    dialog.GetDlgItem(COverlayHFDlg::kText)->GetWindowText(text);
    return std::string(text);
}

// The position buttons show the current position by their pushed state and not by a check mark, so
// the pushed bit is picked out of the state flags.
bool IsPressed(CDialog& dialog, int id)
{
    return (static_cast<CButton*>(dialog.GetDlgItem(id))->GetState() & BST_PUSHED) != 0;
}

class LayoutHeaderFooterTexts : public layouttools::LayoutTools {
protected:
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layouthftexts", "ADMIN pw 1 1 dsn u p");
        // Each test starts with the legacy way off; those that need it switch it on themselves.
        CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 0);
    }
    // Also runs after an ASSERT has left a test early, so the legacy way does not stay on for the
    // next one.
    void TearDown() override
    {
        CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 0);
        layouttools::LayoutTools::TearDown();
    }
    void Close(CLayout* pLayout)
    {
        // The edits leave the overlay marked as modified. The mark is dropped before the frame
        // goes, so that the view closes without changes pending. The holder can be null, hence the
        // test.
        if (CLayoutOverlayHolder* pHolder = pLayout->GetLayOver())
            pHolder->SetModified(0);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // The pointer starts as null and stays so when the position has no text, which is how the
    // tests check for absence. An edit can replace the item, so the tests fetch it again after
    // each one.
    static FOverlayTextItem* At(CLayout& view, O_POS position)
    {
        FOverlayTextItem* pItem = nullptr;
        view.GetOverlayHFText(position, pItem);
        return pItem;
    }
    // A print-only text at the page position with its field runs, as the dialog makes it.
    static FOverlayTextItem* AddHFText(CLayout& view, O_POS position, const CString& text,
                                       const std::vector<std::pair<CString, int>>& runs = {})
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayHFDlg::IDD, [&](CDialog& dialog) {
            // Capturing by reference is fine here, since the callback runs inside
            // EditPrintSpecificOverlay below, while text is still alive.
            dialog.GetDlgItem(COverlayHFDlg::kText)->SetWindowText(text);
            testsupport::ClickButton(dialog, IDOK);
        });
        view.EditPrintSpecificOverlay(position);
        FOverlayTextItem* pItem = At(view, position);
        if (pItem) {
            // The text was set as a whole and not through the field picker, so its runs are
            // attached here. If the dialog left no item, there is nothing to attach them to and
            // the caller gets null.
            for (const auto& [encoded, field] : runs) {
                EncodedFieldData run;
                run.m_strEncoded = encoded;
                run.m_nFieldId = field;
                run.m_nStart = text.Find(encoded);
                // The end is the run's last character, not the one after it. In "Code $#Planogram
                // Masters:Code#$" the run starts at 5 and is 26 long, so it ends at 30.
                run.m_nEnd = run.m_nStart + encoded.GetLength() - 1;
                pItem->AddEncodedField(run);
            }
        }
        return pItem;
    }
    // Prints the view to a PDF file in a folder of its own; the file, or empty.
    fs::path PrintToPdf(CLayout& view, const char* name)
    {
        // The process id and the name keep jobs apart, and emptying the folder first means that a
        // PDF found there comes from this job.
        const fs::path folder = fs::temp_directory_path() / ("oxel-hfprint-" + std::to_string(::getpid()) + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        afx::print::SetPdfOutputFolder(folder.string());
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(438, [](CDialog& dialog) {
            // The printer is looked up by its exact name, so its place in the list does not
            // matter. The callback is registered before the command is sent because the print
            // dialog is modal.
            const int pdf = static_cast<int>(dialog.SendDlgItemMessage(
                cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
            testsupport::ChooseEntry(dialog, cmb4, pdf);
            testsupport::ClickButton(dialog, IDOK);
        });
        // SendMessage returns after the command has been handled, so the folder can be searched
        // right away. An empty path tells the caller that no PDF was written.
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".pdf")
                return entry.path();
        return {};
    }
    // Opens the dialog on the position and runs the action in it.
    static void Edit(CLayout& view, O_POS position, const std::function<void(CDialog&)>& action)
    {
        // The script has to live as long as the dialog is open, so it is declared before the call
        // and goes out of scope after it.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayHFDlg::IDD, action);
        view.EditPrintSpecificOverlay(position);
    }
};

TEST_F(LayoutHeaderFooterTexts, ABottomCentreTextIsAddedPrintOnlyCentredAndBlack)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    Edit(*pLayout, O_BOTTOMCENTER, [](CDialog& dialog) {
        EXPECT_EQ(EditText(dialog), "");
        EXPECT_TRUE(IsPressed(dialog, kBottomCentre));
        EXPECT_FALSE(IsPressed(dialog, kTopLeft)) << "only the position's button is pressed";
        EXPECT_TRUE(testsupport::IsEnabled(dialog, COverlayHFDlg::kFields));
        // The callback receives the base class; the script is registered for this dialog's id, so
        // the cast to the real type holds. The font read through it is what a position without a
        // text starts with.
        const auto& hf = static_cast<COverlayHFDlg&>(dialog);
        EXPECT_EQ(std::string(hf.GetLogFont().lfFaceName), "Arial");
        EXPECT_EQ(hf.GetLogFont().lfHeight, -16);
        EXPECT_EQ(hf.GetLogFont().lfPitchAndFamily, 0x30);
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Cereal aisle");
        testsupport::ClickButton(dialog, IDOK);
    });
    FOverlayTextItem* pItem = At(*pLayout, O_BOTTOMCENTER);
    ASSERT_NE(pItem, nullptr);
    EXPECT_TRUE(pItem->IsPrintSpecific());
    EXPECT_EQ(pItem->GetKind(), 0) << "placed by its codes";
    // The codes do not run from left to right: the left position is 0, as the next test checks,
    // and the centre is 2. Justification likewise has 2 for centred and 1 for right.
    EXPECT_EQ(pItem->GetHorzPosition(), 2);
    EXPECT_EQ(pItem->GetVertPosition(), 2);
    EXPECT_EQ(static_cast<int>(pItem->GetHorizontalJustification()), 2) << "centred";
    EXPECT_EQ(pItem->GetColor(), 0u);
    EXPECT_TRUE(pItem->GetFormat().GetScaleToFit());
    EXPECT_EQ(std::string(pItem->GetText()), "Cereal aisle");
    // Adding the text also leaves the overlays shown and marks the holder as modified, the mark
    // that Close has to clear.
    EXPECT_EQ(pLayout->GetOverlaysShown(), 1);
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    EXPECT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 1);
    EXPECT_EQ(At(*pLayout, O_TOPCENTER), nullptr);
    Close(pLayout);
}

TEST_F(LayoutHeaderFooterTexts, SwitchingPositionsWritesTheTextLeftAndClearingRemovesIt)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    Edit(*pLayout, O_TOPLEFT, [](CDialog& dialog) {
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Left head");
        // Leaving a position by its neighbour's button stores the text typed so far, as OK would.
        // That is why "Left head" survives the Cancel further down.
        testsupport::ClickButton(dialog, kBottomRight);
        EXPECT_TRUE(IsPressed(dialog, kBottomRight));
        EXPECT_FALSE(IsPressed(dialog, kTopLeft));
        EXPECT_EQ(EditText(dialog), "") << "the bottom right has no text yet";
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Page $P");
        // The button of the current position changes nothing.
        testsupport::ClickButton(dialog, kBottomRight);
        EXPECT_EQ(EditText(dialog), "Page $P");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    // The position left was written; the one cancelled on was not.
    ASSERT_NE(At(*pLayout, O_TOPLEFT), nullptr);
    EXPECT_EQ(std::string(At(*pLayout, O_TOPLEFT)->GetText()), "Left head");
    EXPECT_EQ(At(*pLayout, O_TOPLEFT)->GetHorzPosition(), 0);
    EXPECT_EQ(At(*pLayout, O_BOTTOMRIGHT), nullptr);
    // An existing text opens with its text and font; the font stays when the text changes.
    LOGFONT bold = At(*pLayout, O_TOPLEFT)->GetFont();
    bold.lfWeight = 700;
    // Gives the stored item a weight that a new text does not have, so the next edit can show that
    // the font is read from the item and written back with the changed text.
    At(*pLayout, O_TOPLEFT)->SetFont(bold);
    Edit(*pLayout, O_TOPLEFT, [](CDialog& dialog) {
        EXPECT_EQ(EditText(dialog), "Left head");
        EXPECT_EQ(static_cast<COverlayHFDlg&>(dialog).GetLogFont().lfWeight, 700);
        testsupport::ClickButton(dialog, kTopRight);
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Right head");
        // Going back stores "Right head" and loads "Left head" again from the overlay. OK then
        // writes just the position it stands on, with its second wording.
        testsupport::ClickButton(dialog, kTopLeft);
        EXPECT_EQ(EditText(dialog), "Left head");
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Left head 2");
        testsupport::ClickButton(dialog, IDOK);
    });
    ASSERT_NE(At(*pLayout, O_TOPRIGHT), nullptr);
    EXPECT_EQ(static_cast<int>(At(*pLayout, O_TOPRIGHT)->GetHorizontalJustification()), 1) << "right";
    EXPECT_EQ(std::string(At(*pLayout, O_TOPLEFT)->GetText()), "Left head 2");
    EXPECT_EQ(At(*pLayout, O_TOPLEFT)->GetFont().lfWeight, 700);
    // One text at the top left and one at the top right. A count of 3 would mean that the earlier
    // top-left item was left beside its replacement.
    EXPECT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 2) << "the old top-left text replaced";
    // Clearing a text and OK take it out.
    Edit(*pLayout, O_TOPLEFT, [](CDialog& dialog) {
        // Clear empties the edit; the item leaves the overlay with the OK that follows, since an
        // empty text is stored as no item.
        testsupport::ClickButton(dialog, COverlayHFDlg::kClear);
        EXPECT_EQ(EditText(dialog), "");
        testsupport::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(At(*pLayout, O_TOPLEFT), nullptr);
    EXPECT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 1);
    Close(pLayout);
}

TEST_F(LayoutHeaderFooterTexts, FieldsAreInsertedAsRunsAtTheCaretAndNeverOverASelection)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    std::string run;
    Edit(*pLayout, O_TOPCENTER, [&](CDialog& dialog) {
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Aisle ");
        // Selects the first three characters. A field goes in at a caret, so any selection has to
        // be refused, even one in plain text, and the text must stay as it is.
        dialog.GetDlgItem(COverlayHFDlg::kText)->SendMessage(EM_SETSEL, 0, 3);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Inserting at the encoded field text not allowed.", IDOK);
            testsupport::ClickButton(dialog, COverlayHFDlg::kFields);
        }
        EXPECT_EQ(EditText(dialog), "Aisle ");
        // Start and end are equal, so this is a caret and no selection; 6 is the length of "Aisle
        // " and so the end of the text.
        dialog.GetDlgItem(COverlayHFDlg::kText)->SendMessage(EM_SETSEL, 6, 6);
        // A second script inside the first one's callback, because the field picker opens on top
        // of the text dialog. It has to be registered before the Fields button is clicked.
        testsupport::DialogScript picker;
        picker.OnDialog(450, [&](CDialog& fields) {
            CString level, field;
            fields.GetDlgItem(484)->GetWindowText(level);
            auto* pList = static_cast<CListBox*>(fields.GetDlgItem(483));
            ASSERT_GT(pList->GetCount(), 0);
            pList->GetText(0, field);
            // Builds the run the dialog is expected to insert from the picker's own wording: a
            // level "Section" and a field "Name" would give "$#Sections:Name#$". Reading both from
            // the picker keeps the test independent of which field is listed first.
            run = "$#" + std::string(level) + "s:" + std::string(field) + "#$";
            testsupport::ChooseEntry(fields, 483, 0);
            testsupport::ClickButton(fields, IDOK);
        });
        testsupport::ClickButton(dialog, COverlayHFDlg::kFields);
        EXPECT_EQ(EditText(dialog), "Aisle " + run);
        testsupport::ClickButton(dialog, IDOK);
    });
    FOverlayTextItem* pItem = At(*pLayout, O_TOPCENTER);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(std::string(pItem->GetText()), "Aisle " + run);
    ASSERT_EQ(pItem->GetEncodedFieldCount(), 1);
    EXPECT_EQ(std::string(pItem->GetEncodedField(0).m_strEncoded), run);
    // The run begins right after the six characters of "Aisle ".
    EXPECT_EQ(pItem->GetEncodedField(0).m_nStart, 6);
    EXPECT_GT(pItem->GetEncodedField(0).m_nFieldId, 0);
    // A text with its 25 runs takes no 26th.
    CString text;
    pItem->ClearEncodedFields();
    // Makes the runs "$#F0#$" to "$#F24#$", each with a field id of its own, and attaches them to
    // the item directly instead of going through the picker 25 times.
    for (int i = 0; i < 25; ++i) {
        EncodedFieldData field;
        field.m_strEncoded.Format("$#F%d#$", i);
        field.m_nFieldId = 100 + i;
        text += field.m_strEncoded;
        pItem->AddEncodedField(field);
    }
    // The space at the end keeps the caret off the last run, so the refusal is about the number of
    // fields and not about inserting inside one.
    pItem->SetText(text + " ");
    Edit(*pLayout, O_TOPCENTER, [&](CDialog& dialog) {
        const int end = static_cast<int>(EditText(dialog).size());
        dialog.GetDlgItem(COverlayHFDlg::kText)->SendMessage(EM_SETSEL, end, end);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("no more than 25 fields", IDOK);
        testsupport::ClickButton(dialog, COverlayHFDlg::kFields);
        // OK writes the text back unchanged, so the count of 25 below also shows that the runs
        // survive a pass through the dialog.
        testsupport::ClickButton(dialog, IDOK);
    });
    ASSERT_NE(At(*pLayout, O_TOPCENTER), nullptr);
    EXPECT_EQ(At(*pLayout, O_TOPCENTER)->GetEncodedFieldCount(), 25);
    Close(pLayout);
}

TEST_F(LayoutHeaderFooterTexts, TheCommandOpensTheLegacyTextsAtTheHeaderRightOrTheSetManager)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CWnd* pMain = AfxGetMainWnd();
    {
        // Asks for the command's enabled state through the main window, the way a menu does before
        // it is shown. The command itself is sent to the same window, so both take the normal
        // routing to the view.
        layouttools::CCheckRecorder state(33040);
        state.DoUpdate(pMain, FALSE);
        EXPECT_TRUE(state.m_bEnabled) << "always, without the legacy texts";
        testsupport::SheetScript sheets;
        // With the legacy way off, the command opens a property sheet. It is modal too, so the
        // callback cancels it, or the SendMessage below would not return.
        sheets.OnPage(272, [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, IDCANCEL); });
        pMain->SendMessage(WM_COMMAND, 33040);
    }
    // Changed while the view is open: the same command on the same view now has to take the other
    // way.
    CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 1);
    {
        layouttools::CCheckRecorder state(33040);
        state.DoUpdate(pMain, FALSE);
        EXPECT_TRUE(state.m_bEnabled) << "a planogram's front view may have overlays";
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayHFDlg::IDD, [](CDialog& dialog) {
            EXPECT_TRUE(IsPressed(dialog, kTopRight)) << "the header right";
            testsupport::TypeText(dialog, COverlayHFDlg::kText, "Store 12");
            testsupport::ClickButton(dialog, IDOK);
        });
        pMain->SendMessage(WM_COMMAND, 33040);
    }
    ASSERT_NE(At(*pLayout, O_TOPRIGHT), nullptr);
    EXPECT_TRUE(pLayout->UseLegacyHeaderFooter()) << "the view's own overlay now holds a header";
    Close(pLayout);
}

TEST_F(LayoutHeaderFooterTexts, TheLegacyTextsPrintWithTheirFieldsPagesAndCutToThePage)
{
    CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 1);
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Without a master the code field has nothing to read and prints as "N/A", which is checked in
    // the page's text.
    pLayout->SetPogMasterId(0);
    const WORD nameField = CFieldIdConv::AppField2MapField(29, HL_SECTION, ENTITY_MASTER);
    CDV name;
    ASSERT_TRUE(pLayout->GetRootCell()->GetValue(nameField, &name));
    const std::string section = std::string(name.GetText());
    // An empty name would let the search for "Bay ... end" pass without showing that the field was
    // filled in.
    ASSERT_FALSE(section.empty());
    AddHFText(*pLayout, O_TOPLEFT, "Page $P of $N");
    AddHFText(*pLayout, O_TOPRIGHT, "Code $#Planogram Masters:Code#$",
              {{"$#Planogram Masters:Code#$", kPogMasterCode}});
    AddHFText(*pLayout, O_TOPCENTER, "Bay $#Sections:Name#$ end", {{"$#Sections:Name#$", nameField}});
    // A text wider than the printed page (its font taken to the printer's resolution).
    const std::string wide = "Wide " + std::string(80, 'W') + " tail";
    AddHFText(*pLayout, O_BOTTOMCENTER, wide.c_str());
    ASSERT_TRUE(pLayout->UseLegacyHeaderFooter());
    ASSERT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 4);
    const fs::path file = PrintToPdf(*pLayout, "legacy");
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file, 1);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Code N/A"), std::string::npos) << "a master field without a planogram master";
    EXPECT_NE(text.find("Bay " + section + " end"), std::string::npos) << "the section's own field";
    // The run's opening mark anywhere on the page would mean that a field was printed unfilled.
    EXPECT_EQ(text.find("$#"), std::string::npos) << "no run is printed as it is written";
    EXPECT_NE(text.find("Wide WWWW"), std::string::npos);
    EXPECT_EQ(text.find("tail"), std::string::npos) << "the too wide text loses its end";
    const QImage page = testsupport::PdfPageImage(file, 1, 50, file.parent_path());
    page.save(QDir::temp().filePath("planlayout_printed_headers.png"));
    // The texts are as they were, the runs still in them.
    EXPECT_EQ(std::string(At(*pLayout, O_TOPLEFT)->GetText()), "Page $P of $N");
    EXPECT_EQ(std::string(At(*pLayout, O_TOPRIGHT)->GetText()), "Code $#Planogram Masters:Code#$");
    EXPECT_EQ(At(*pLayout, O_TOPRIGHT)->GetEncodedFieldCount(), 1);
    EXPECT_EQ(std::string(At(*pLayout, O_BOTTOMCENTER)->GetText()), wide);
    EXPECT_EQ(At(*pLayout, O_TOPLEFT)->GetFont().lfHeight, -16) << "the screen's font again";
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(pLayout->GetHFSlot(slot), CRect(-1, -1, -1, -1)) << "slots reset after the job";
    Close(pLayout);
}

// A planogram master field in a header: "N/A" without a master, the master's value with one,
// and an empty text when the master cannot be read.
TEST_F(LayoutHeaderFooterTexts, AMasterFieldIsFilledFromTheViewsPlanogramMaster)
{
    CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 1);
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Takes a master whose code is not empty, so the filled-in text differs visibly from a blank
    // field.
    const std::string master = s_sample->QueryValue("SELECT min(pog_master_id) FROM tsydata.pogmaster WHERE pog_userid <> ''");
    ASSERT_FALSE(master.empty()) << "the sample has planogram masters";
    const std::string code =
        s_sample->QueryValue("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = " + master);
    // The field as the picker lists it for a section: the master's code at the section level.
    const WORD codeField = CFieldIdConv::AppField2MapField(892, HL_SECTION, ENTITY_POGMASTER);
    FOverlayTextItem* pText = AddHFText(*pLayout, O_TOPLEFT, "Code $#Planogram Masters:Code#$ here",
                                        {{"$#Planogram Masters:Code#$", codeField}});
    ASSERT_NE(pText, nullptr);
    // The same text is filled three times with just the view's master changed. An id that cannot
    // be read empties the whole text, including the fixed words around the field, unlike id 0,
    // which puts "N/A" in the field's place.
    const struct {
        long masterId;
        std::string expected;
    } cases[] = {{0, "Code N/A here"}, {std::stol(master), "Code " + code + " here"}, {987654321, ""}};
    for (const auto& c : cases) {
        pLayout->SetPogMasterId(c.masterId);
        EXPECT_EQ(std::string(pLayout->FillFieldValues(*pText)), c.expected) << "master " << c.masterId;
    }
    Close(pLayout);
}

TEST_F(LayoutHeaderFooterTexts, ASetMergedIntoHiddenOverlaysErasesThemForTheJobOnly)
{
    // Clears the stored sets, with the rows that depend on them going first, and adds a single
    // default one, so the job has no other set of this type to choose. The item's set id is looked
    // up by name because the database assigns it on insert.
    s_sample->Execute("DELETE FROM tsyapp.cfg_overlay_fields; DELETE FROM tsyapp.cfg_overlay_items; "
                      "DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 78;"
                      "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
                      "VALUES ('Aisle pages', 78, 3, 0, 1);"
                      "INSERT INTO tsyapp.cfg_overlay_items (cfg_set_id, level_id, item_pos, h_place, v_place, item_text, "
                      "font_face) SELECT cfg_set_id, 7, 0, 1, 0, 'Merged aisle header', 'Arial' FROM tsyapp.cfg_sets "
                      "WHERE cfg_set_name = 'Aisle pages'");
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // A floating note of the view's own, hidden, and a text of its own at the header right.
    FOverlay* pOverlay = pLayout->GetLayOver()->CreateOverlay();
    pOverlay->Add(FOverEasy::MakeTextBox(new FRootRatioAttachment(0.2, 0.8), new FRootRatioAttachment(0.6, 0.7),
                                         FString("Promo note"), FLabelFormat()));
    AddHFText(*pLayout, O_TOPRIGHT, "Own header");
    // Hidden after both items are in place, since adding a text shows the overlays again. The job
    // must then print the set's header while leaving the view's own items off the page.
    pLayout->SetOverlaysShown(0);
    ASSERT_FALSE(pLayout->UseLegacyHeaderFooter()) << "the legacy way is off";
    const fs::path file = PrintToPdf(*pLayout, "merged");
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file, 1);
    EXPECT_NE(text.find("Merged aisle header"), std::string::npos) << text;
    EXPECT_EQ(text.find("Promo note"), std::string::npos) << "hidden items are not printed";
    EXPECT_EQ(text.find("Own header"), std::string::npos) << "the view's own header gives way to the set";
    // After the job the view's own items are back and the set's text is gone.
    ASSERT_EQ(pOverlay, pLayout->GetLayOver()->GetOverlay());
    std::vector<std::string> texts;
    // Items that are not texts are skipped by the cast. Line returns are stripped so that the
    // plain wording is compared.
    for (int i = 0; i < pOverlay->GetSize(); ++i)
        if (auto* pText = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(i)))
            texts.push_back(std::string(FString(pText->GetText()).StripReturns()));
    // Sorted because the job may put the items back in another order; what counts is that both are
    // there and the set's text is not.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Own header", "Promo note"}));
    Close(pLayout);
}

}  // namespace
