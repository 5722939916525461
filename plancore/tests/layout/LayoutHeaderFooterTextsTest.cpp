// The layout's own header and footer texts (the legacy way): the header/footer text dialog
// driven by its controls over a planogram view, the print-only texts it writes into the view's
// overlay at the six page positions, their field runs, and the Headers/Footers command.
#include "LayoutTools.h"

#include "reportpages/OverlayHFDlg.h"

#include "HFPlaces.h"
#include "Overlay.h"
#include "OverlayItem.h"

#include "Preference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using layouttest::kCereal;

constexpr int kTopLeft = 115, kTopRight = 170, kBottomCentre = 274, kBottomRight = 275;

std::string EditText(CDialog& dialog)
{
    CString text;
    dialog.GetDlgItem(COverlayHFDlg::kText)->GetWindowText(text);
    return std::string(text);
}

bool IsPressed(CDialog& dialog, int id)
{
    return (static_cast<CButton*>(dialog.GetDlgItem(id))->GetState() & BST_PUSHED) != 0;
}

class LayoutHeaderFooterTexts : public layouttools::LayoutTools {
protected:
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layouthftexts", "ADMIN pw 1 1 dsn u p");
        CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 0);
    }
    void TearDown() override
    {
        CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", 0);
        layouttools::LayoutTools::TearDown();
    }
    void Close(CLayout* pLayout)
    {
        if (CLayoutOverlayHolder* pHolder = pLayout->GetLayOver())
            pHolder->SetModified(0);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    static FOverlayTextItem* At(CLayout& view, O_POS position)
    {
        FOverlayTextItem* pItem = nullptr;
        view.GetOverlayHFText(position, pItem);
        return pItem;
    }
    // Opens the dialog on the position and runs the action in it.
    static void Edit(CLayout& view, O_POS position, const std::function<void(CDialog&)>& action)
    {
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
    EXPECT_EQ(pItem->GetHorzPosition(), 2);
    EXPECT_EQ(pItem->GetVertPosition(), 2);
    EXPECT_EQ(static_cast<int>(pItem->GetHorizontalJustification()), 2) << "centred";
    EXPECT_EQ(pItem->GetColor(), 0u);
    EXPECT_TRUE(pItem->GetFormat().GetScaleToFit());
    EXPECT_EQ(std::string(pItem->GetText()), "Cereal aisle");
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
    At(*pLayout, O_TOPLEFT)->SetFont(bold);
    Edit(*pLayout, O_TOPLEFT, [](CDialog& dialog) {
        EXPECT_EQ(EditText(dialog), "Left head");
        EXPECT_EQ(static_cast<COverlayHFDlg&>(dialog).GetLogFont().lfWeight, 700);
        testsupport::ClickButton(dialog, kTopRight);
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Right head");
        testsupport::ClickButton(dialog, kTopLeft);
        EXPECT_EQ(EditText(dialog), "Left head");
        testsupport::TypeText(dialog, COverlayHFDlg::kText, "Left head 2");
        testsupport::ClickButton(dialog, IDOK);
    });
    ASSERT_NE(At(*pLayout, O_TOPRIGHT), nullptr);
    EXPECT_EQ(static_cast<int>(At(*pLayout, O_TOPRIGHT)->GetHorizontalJustification()), 1) << "right";
    EXPECT_EQ(std::string(At(*pLayout, O_TOPLEFT)->GetText()), "Left head 2");
    EXPECT_EQ(At(*pLayout, O_TOPLEFT)->GetFont().lfWeight, 700);
    EXPECT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 2) << "the old top-left text replaced";
    // Clearing a text and OK take it out.
    Edit(*pLayout, O_TOPLEFT, [](CDialog& dialog) {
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
        dialog.GetDlgItem(COverlayHFDlg::kText)->SendMessage(EM_SETSEL, 0, 3);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Inserting at the encoded field text not allowed.", IDOK);
            testsupport::ClickButton(dialog, COverlayHFDlg::kFields);
        }
        EXPECT_EQ(EditText(dialog), "Aisle ");
        dialog.GetDlgItem(COverlayHFDlg::kText)->SendMessage(EM_SETSEL, 6, 6);
        testsupport::DialogScript picker;
        picker.OnDialog(450, [&](CDialog& fields) {
            CString level, field;
            fields.GetDlgItem(484)->GetWindowText(level);
            auto* pList = static_cast<CListBox*>(fields.GetDlgItem(483));
            ASSERT_GT(pList->GetCount(), 0);
            pList->GetText(0, field);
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
    EXPECT_EQ(pItem->GetEncodedField(0).m_nStart, 6);
    EXPECT_GT(pItem->GetEncodedField(0).m_nFieldId, 0);
    // A text with its 25 runs takes no 26th.
    CString text;
    pItem->ClearEncodedFields();
    for (int i = 0; i < 25; ++i) {
        EncodedFieldData field;
        field.m_strEncoded.Format("$#F%d#$", i);
        field.m_nFieldId = 100 + i;
        text += field.m_strEncoded;
        pItem->AddEncodedField(field);
    }
    pItem->SetText(text + " ");
    Edit(*pLayout, O_TOPCENTER, [&](CDialog& dialog) {
        const int end = static_cast<int>(EditText(dialog).size());
        dialog.GetDlgItem(COverlayHFDlg::kText)->SendMessage(EM_SETSEL, end, end);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("no more than 25 fields", IDOK);
        testsupport::ClickButton(dialog, COverlayHFDlg::kFields);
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
        layouttools::CCheckRecorder state(33040);
        state.DoUpdate(pMain, FALSE);
        EXPECT_TRUE(state.m_bEnabled) << "always, without the legacy texts";
        testsupport::SheetScript sheets;
        sheets.OnPage(272, [](CPropertySheet& sheet, CPropertyPage&) { testsupport::ClickButton(sheet, IDCANCEL); });
        pMain->SendMessage(WM_COMMAND, 33040);
    }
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

}  // namespace
