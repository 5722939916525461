// Form views: views made from dialog templates, in a document's frame.
#include "afxext.h"
#include "resources/views.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the document and the view, since the framework makes both from their runtime classes
// and a test cannot hand them a recorder. Entries stay in call order, so comparing the whole
// vector also proves who did not hear.
std::vector<std::string> g_heard;

class CPlanDoc : public CDocument {
    DECLARE_DYNCREATE(CPlanDoc)
protected:
    // The handler for the apply button repeats one the view has. Its entry would show up in the
    // list if the view's handler let the command go on.
    afx_msg void OnActiveClicked() { g_heard.push_back("document: active"); }
    afx_msg void OnApplyClicked() { g_heard.push_back("document: apply"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPlanDoc, CDocument)
BEGIN_MESSAGE_MAP(CPlanDoc, CDocument)
    ON_BN_CLICKED(IDC_PLAN_ACTIVE, OnActiveClicked)
    ON_BN_CLICKED(IDC_PLAN_APPLY, OnApplyClicked)
END_MESSAGE_MAP()

class CPlanForm : public CFormView {
    DECLARE_DYNCREATE(CPlanForm)
public:
    enum { IDD = IDD_PLANFORM };
    // The document template makes the view through its runtime class, so a constructor without
    // arguments is needed. It hands the dialog template's id to the base, which builds the
    // controls from it.
    CPlanForm() : CFormView(IDD) {}

    // Both values differ from an empty edit box and an unchecked button, so seeing them in the
    // controls proves that the first exchange ran.
    CString m_strName = "Spring";
    BOOL m_bActive = TRUE;

    // One function serves both directions: UpdateData(FALSE) copies the members to the controls,
    // UpdateData(TRUE) copies the controls to the members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CFormView::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_PLAN_NAME, m_strName);
        DDX_Check(pDX, IDC_PLAN_ACTIVE, m_bActive);
    }

protected:
    afx_msg void OnApply()
    {
        // Without this the entry would still say "Spring" after "Autumn" was typed, because typing
        // changes the control and leaves m_strName alone.
        UpdateData(TRUE);
        g_heard.push_back("view: apply " + std::string(m_strName));
    }
    afx_msg void OnNameChange() { g_heard.push_back("view: name changed"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPlanForm, CFormView)
BEGIN_MESSAGE_MAP(CPlanForm, CFormView)
    ON_BN_CLICKED(IDC_PLAN_APPLY, OnApply)
    ON_EN_CHANGE(IDC_PLAN_NAME, OnNameChange)
END_MESSAGE_MAP()

class FormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_heard.clear();
        m_pMain = wndtest::OpenMainFrame<CMDIFrameWnd>(m_app);
        ASSERT_NE(m_pMain, nullptr);
        m_app.AddDocTemplate(new CMultiDocTemplate(IDR_PANES, RUNTIME_CLASS(CPlanDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                   RUNTIME_CLASS(CPlanForm)));
        // A null path opens a new, untitled document, which brings its child frame and form with
        // it. The template must have been added before this.
        ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
        m_pForm = dynamic_cast<CPlanForm*>(m_pMain->GetActiveView());
        ASSERT_NE(m_pForm, nullptr);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override { wndtest::CloseMainFrame(m_app); }
    CString TextOf(int nID)
    {
        CString text;
        m_pForm->GetDlgItemText(nID, text);
        return text;
    }
    CWinApp m_app;
    CMDIFrameWnd* m_pMain = nullptr;
    CPlanForm* m_pForm = nullptr;
};

}  // namespace

TEST_F(FormViewTest, TheTemplatesControlsAreTheViewsChildrenFilledOnInitialUpdate)
{
    CWnd* pName = m_pForm->GetDlgItem(IDC_PLAN_NAME);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->GetParent(), m_pForm);
    EXPECT_TRUE(m_pForm->IsWindowVisible());
    EXPECT_TRUE(pName->IsWindowVisible());
    EXPECT_EQ(m_pForm->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    POSITION pos = m_pForm->GetDocument()->GetFirstViewPosition();
    EXPECT_EQ(m_pForm->GetDocument()->GetNextView(pos), m_pForm);
    // OnInitialUpdate sent the members to the controls.
    EXPECT_EQ(TextOf(IDC_PLAN_NAME), "Spring");
    EXPECT_EQ(m_pForm->IsDlgButtonChecked(IDC_PLAN_ACTIVE), BST_CHECKED);
}

TEST_F(FormViewTest, ControlNotificationsReachTheViewThenItsDocument)
{
    // Typing may send more than one change notification, so the test looks at the last entry and
    // does not count them.
    testsupport::TypeText(*m_pForm, IDC_PLAN_NAME, "Autumn");
    ASSERT_FALSE(g_heard.empty());
    EXPECT_EQ(g_heard.back(), "view: name changed");

    g_heard.clear();
    testsupport::ClickButton(*m_pForm, IDC_PLAN_APPLY);   // the view handles it: the document does not hear
    EXPECT_EQ(g_heard, (std::vector<std::string>{"view: apply Autumn"}));
    EXPECT_EQ(m_pForm->m_strName, "Autumn");

    g_heard.clear();
    testsupport::ClickButton(*m_pForm, IDC_PLAN_ACTIVE);  // no handler in the view: on to the document
    EXPECT_EQ(g_heard, (std::vector<std::string>{"document: active"}));
    // The click cleared the check box on the screen, but m_bActive stays TRUE until the controls
    // are read back.
    m_pForm->UpdateData(TRUE);
    EXPECT_FALSE(m_pForm->m_bActive);
}

TEST_F(FormViewTest, ScrollsOverTheTemplatesSizeAndMovesItsControls)
{
    CFrameWnd* pChild = m_pForm->GetParentFrame();
    ASSERT_NE(pChild, nullptr);
    pChild->MoveWindow(0, 0, 260, 200);
    testsupport::ProcessPendingEvents();

    int nMapMode = 0;
    SIZE total{}, page{}, line{};
    m_pForm->GetDeviceScrollSizes(nMapMode, total, page, line);
    EXPECT_EQ(nMapMode, MM_TEXT);
    // The template is 320 by 240 dialog units: far larger than the child frame.
    CRect dialogUnits(0, 0, 320, 240);
    ::MapDialogRect(m_pForm->m_hWnd, &dialogUnits);
    // Dialog units scale with the dialog's font, so the expected size is computed by MapDialogRect
    // and not written as fixed pixels.
    EXPECT_EQ(total.cx, dialogUnits.Width());
    EXPECT_EQ(total.cy, dialogUnits.Height());
    ASSERT_TRUE(m_pForm->GetStyle() & WS_VSCROLL);

    CWnd* pNote = m_pForm->GetDlgItem(IDC_PLAN_NOTE);
    ASSERT_NE(pNote, nullptr);
    CRect before;
    pNote->GetWindowRect(&before);
    m_pForm->ScrollToPosition(CPoint(0, 100));
    EXPECT_EQ(m_pForm->GetScrollPosition(), CPoint(0, 100));
    CRect after;
    pNote->GetWindowRect(&after);
    // The controls are child windows and move with the scrolling: 100 down in the form puts the
    // note 100 higher on the screen, with its left edge unchanged.
    EXPECT_EQ(after.top, before.top - 100);
    EXPECT_EQ(after.left, before.left);
}

TEST_F(FormViewTest, TabMovesTheFocusAmongTheFormsControls)
{
    // The focus is given to the form itself and is expected to land on a control.
    m_pForm->SetFocus();
    CWnd* pName = m_pForm->GetDlgItem(IDC_PLAN_NAME);
    ASSERT_EQ(CWnd::GetFocus(), pName);   // the first control of the tab order

    testsupport::PressKey(VK_TAB);
    wndtest::Pump(m_app);
    EXPECT_EQ(CWnd::GetFocus(), m_pForm->GetDlgItem(IDC_PLAN_ACTIVE));
}

TEST_F(FormViewTest, AMissingTemplateMakesNoView)
{
    class CMissingForm : public CFormView {
    public:
        CMissingForm() : CFormView(9999) {}
    };
    // Made with new because a view whose window did exist would delete itself along with that
    // window.
    auto* pForm = new CMissingForm;
    // No window was made, so the object is still the caller's.
    EXPECT_FALSE(pForm->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pMain, 1, nullptr));
    delete pForm;
}
