// The encoded-field edit: runs placed by the recalculation (the later of two identical runs,
// a vanished run dropped), the keystroke and right-click rules around a run, the keys typed
// through the window system, and flushing the runs out of a text.
#include "viewcfg/TelvoEdit.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The control with its refusals counted.
class CCountingTelvoEdit : public CTelvoEdit {
public:
    int m_nRefused = 0;
    void OnBadInput() override { ++m_nRefused; }
};

class EncodedFieldEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // A frame deletes itself when its window goes.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "encoded fields"));
        // The owner's multi-line edit, then the control attached to it as the editor does.
        HWND hEdit = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN,
                                      5, 5, 300, 80, m_pFrame->GetSafeHwnd(), reinterpret_cast<HMENU>(267), nullptr,
                                      nullptr);
        ASSERT_NE(hEdit, nullptr);
        ASSERT_TRUE(m_edit.SubclassWindow(hEdit));
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        if (m_pFrame)
            m_pFrame->DestroyWindow();
    }

    // A record of the owner for the field name, listed in the control.
    EncodedFieldData* AddRun(const char* fieldName, int fieldId)
    {
        auto pField = std::make_unique<EncodedFieldData>();
        pField->m_strEncoded = CString("$#") + fieldName + "#$";
        pField->m_nFieldId = fieldId;
        pField->m_nStart = 0;
        pField->m_nEnd = 0;
        m_edit.m_aFieldData.Add(pField.get());
        m_records.push_back(std::move(pField));
        return m_records.back().get();
    }
    void SetText(const char* text)
    {
        m_edit.SetWindowText(text);
        m_edit.RecalculateFieldDetails();
    }
    std::string Text() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return text.GetString();
    }

    CFrameWnd* m_pFrame = nullptr;
    CCountingTelvoEdit m_edit;
    std::vector<std::unique_ptr<EncodedFieldData>> m_records;
};

TEST(EncodedFieldRecord, StartsWithoutAFieldAndCopiesAllItsMembers)
{
    EncodedFieldData empty;
    EXPECT_TRUE(empty.m_strEncoded.IsEmpty());
    EXPECT_EQ(empty.m_nFieldId, -999);
    EXPECT_EQ(empty.m_nStart, -1);
    EXPECT_EQ(empty.m_nEnd, -1);
    EXPECT_EQ(empty.m_bFound, 0);

    EncodedFieldData source;
    source.m_strEncoded = "$#Store Name#$";
    source.m_nFieldId = 4711;
    source.m_nStart = 3;
    source.m_nEnd = 16;
    source.m_bFound = 1;
    EncodedFieldData copy;
    copy.Copy(&source);
    EncodedFieldData assigned;
    EXPECT_EQ(&(assigned = source), &assigned);
    for (const EncodedFieldData* pField : {&copy, &assigned}) {
        EXPECT_STREQ(pField->m_strEncoded, "$#Store Name#$");
        EXPECT_EQ(pField->m_nFieldId, 4711);
        EXPECT_EQ(pField->m_nStart, 3);
        EXPECT_EQ(pField->m_nEnd, 16);
        EXPECT_EQ(pField->m_bFound, 1);
    }
}

TEST_F(EncodedFieldEdit, RecalculationPlacesRunsAndDropsThoseThatLeftTheText)
{
    EncodedFieldData* pName = AddRun("Name", 11);
    EncodedFieldData* pFirst = AddRun("Width", 17);
    EncodedFieldData* pSecond = AddRun("Width", 17);
    EncodedFieldData* pGone = AddRun("Depth", 19);
    SetText("ab$#Name#$ x $#Width#$ y $#Width#$");
    ASSERT_EQ(m_edit.m_aFieldData.GetSize(), 3);
    EXPECT_EQ(m_edit.m_aFieldData[0], pName);
    EXPECT_EQ(pName->m_nStart, 2);
    EXPECT_EQ(pName->m_nEnd, 9);
    // Records with equal text both take the place of the later run.
    EXPECT_EQ(pFirst->m_nStart, 25);
    EXPECT_EQ(pFirst->m_nEnd, 33);
    EXPECT_EQ(pSecond->m_nStart, 25);
    // The dropped record still lives: it is its owner's.
    EXPECT_EQ(pGone->m_bFound, 0);
    EXPECT_STREQ(pGone->m_strEncoded, "$#Depth#$");

    SetText("");
    EXPECT_EQ(m_edit.m_aFieldData.GetSize(), 0);
}

TEST_F(EncodedFieldEdit, KeysAroundARunFollowTheRules)
{
    AddRun("Name", 11);
    // The run "$#Name#$" lies at 2..9 of a text of 12 characters.
    SetText("ab$#Name#$cd");
    struct Case {
        const char* what;
        UINT key;
        int start;
        int end;
        BOOL allowed;
    };
    const Case cases[] = {
        {"a letter just before the run", 'q', 2, 2, TRUE},
        {"Delete just before the run", 46, 2, 2, FALSE},
        {"a paste just before the run", 22, 2, 2, FALSE},
        {"a new run at the caret before the run", 'X', 2, 2, TRUE},
        {"a letter just after the run", 'q', 10, 10, TRUE},
        {"Backspace just after the run", 8, 10, 10, FALSE},
        {"Delete just after the run", 46, 10, 10, TRUE},
        {"a letter inside the run", 'q', 5, 5, FALSE},
        {"Backspace inside the run", 8, 5, 5, FALSE},
        {"Delete inside the run", 46, 5, 5, FALSE},
        {"a new run inside the run", 'X', 3, 3, FALSE},
        {"Backspace over the whole run", 8, 2, 10, TRUE},
        {"Delete over the whole run", 46, 2, 10, TRUE},
        {"a letter over the whole run", 'q', 2, 10, TRUE},
        {"a letter over the run but its last character", 'q', 2, 9, FALSE},
        {"a letter over a selection starting inside", 'q', 3, 11, FALSE},
        {"a letter over a selection ending inside", 'q', 0, 5, FALSE},
        {"a letter over the run and more text", 'q', 1, 11, FALSE},
        {"Delete over the whole text", 46, 0, 12, TRUE},
        {"a letter away from the run", 'q', 11, 11, TRUE},
        {"Enter just before the run", 13, 2, 2, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_edit.CursorIsOnEditableText(c.key, c.start, c.end), c.allowed) << c.what;

    // Trailing blanks in the selection make it more than the whole text: the run rules hold.
    SetText("ab$#Name#$cd  ");
    EXPECT_TRUE(m_edit.CursorIsOnEditableText(46, 0, 12));
    EXPECT_FALSE(m_edit.CursorIsOnEditableText(46, 0, 14));
}

TEST_F(EncodedFieldEdit, DeleteAtTheStartOfASecondRunIsRefused)
{
    AddRun("A", 1);
    AddRun("B", 2);
    SetText("$#A#$$#B#$");
    EXPECT_FALSE(m_edit.CursorIsOnEditableText(46, 5, 5));
    EXPECT_FALSE(m_edit.CursorIsOnEditableText(8, 5, 5));
    EXPECT_TRUE(m_edit.CursorIsOnEditableText('q', 5, 5));
}

TEST_F(EncodedFieldEdit, RightClickAllowsTheWholeRunOrTextAndNothingInside)
{
    AddRun("Name", 11);
    SetText("ab$#Name#$cd");
    EXPECT_TRUE(m_edit.CheckCursorIsOnEditableText(2, 10));
    EXPECT_TRUE(m_edit.CheckCursorIsOnEditableText(0, 12));
    EXPECT_TRUE(m_edit.CheckCursorIsOnEditableText(11, 11));
    EXPECT_TRUE(m_edit.CheckCursorIsOnEditableText(10, 10));
    EXPECT_FALSE(m_edit.CheckCursorIsOnEditableText(5, 5));
    EXPECT_FALSE(m_edit.CheckCursorIsOnEditableText(2, 2));
    EXPECT_FALSE(m_edit.CheckCursorIsOnEditableText(0, 4));
    EXPECT_FALSE(m_edit.CheckCursorIsOnEditableText(1, 11));
    // A selection starting past the end has no character to match the first one.
    EXPECT_TRUE(m_edit.CheckCursorIsOnEditableText(40, 40));
}

TEST_F(EncodedFieldEdit, TypedCharactersReachTheTextOnlyWhereTheRulesAllow)
{
    AddRun("Name", 11);
    EncodedFieldData* pRun = m_records.back().get();
    SetText("ab$#Name#$cd");
    m_edit.SetSel(2, 2);
    m_edit.SendMessage(WM_CHAR, 'Q', 0);
    EXPECT_EQ(Text(), "abQ$#Name#$cd");
    EXPECT_EQ(pRun->m_nStart, 3);
    EXPECT_EQ(m_edit.m_nRefused, 0);

    m_edit.SetSel(6, 6);
    m_edit.SendMessage(WM_CHAR, 'z', 0);
    m_edit.SendMessage(WM_CHAR, VK_BACK, 0);
    m_edit.SetSel(11, 11);
    m_edit.SendMessage(WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(Text(), "abQ$#Name#$cd");
    EXPECT_EQ(m_edit.m_nRefused, 3);

    // The whole run selected: Backspace takes it away and its record leaves the list.
    m_edit.SetSel(3, 11);
    m_edit.SendMessage(WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(Text(), "abQcd");
    EXPECT_EQ(m_edit.m_aFieldData.GetSize(), 0);
}

TEST_F(EncodedFieldEdit, TheDeleteKeyInsideARunIsRefusedWithAMessage)
{
    AddRun("Name", 11);
    SetText("ab$#Name#$cd");
    m_edit.SetFocus();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Not Valid Selection", IDOK);
        m_edit.SetSel(4, 4);
        testsupport::PressKey(VK_DELETE);
        testsupport::ProcessPendingEvents();
    }
    EXPECT_EQ(Text(), "ab$#Name#$cd");
    EXPECT_EQ(m_edit.m_nRefused, 1);

    // After the run the key deletes as usual; from the keyboard and when sent alike.
    m_edit.SetSel(10, 10);
    testsupport::PressKey(VK_DELETE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(Text(), "ab$#Name#$d");
    m_edit.SetSel(10, 10);
    m_edit.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Text(), "ab$#Name#$");
    EXPECT_EQ(m_edit.m_aFieldData.GetSize(), 1);

    // Typed from the keyboard, a letter inside the run is refused; before it, typed.
    m_edit.SetSel(5, 5);
    testsupport::PressKey('K');
    m_edit.SetSel(0, 0);
    testsupport::PressKey('K');
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(Text(), "kab$#Name#$");
    EXPECT_EQ(m_edit.m_nRefused, 2);
}

TEST_F(EncodedFieldEdit, ARightClickInsideARunIsRefusedAndOtherButtonStatesAreDropped)
{
    AddRun("Name", 11);
    SetText("ab$#Name#$cd");
    m_edit.SetSel(4, 4);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Not Valid Selection", IDOK);
        m_edit.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    }
    EXPECT_EQ(m_edit.m_nRefused, 1);
    // With another key held the press is dropped: no message, no refusal.
    m_edit.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(10, 10));
    EXPECT_EQ(m_edit.m_nRefused, 1);
}

TEST_F(EncodedFieldEdit, FlushingRemovesEveryRunAndSaysSoOnlyWhenThereWasOne)
{
    AddRun("Name", 11);
    AddRun("Width", 17);
    SetText("Store $#Name#$ is $#Width#$ wide $#open");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("All dynamic fields has been flushed out.", IDOK);
        m_edit.FlushFields();
    }
    EXPECT_EQ(Text(), "Store  is  wide $#open");
    EXPECT_EQ(m_edit.m_aFieldData.GetSize(), 0);

    testsupport::MessageBoxScript none;
    m_edit.FlushFields();
    EXPECT_EQ(Text(), "Store  is  wide $#open");
    EXPECT_TRUE(none.Seen().empty());
}

}  // namespace
