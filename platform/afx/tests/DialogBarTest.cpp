// Dialog bars: bars made from dialog templates along the top and the bottom of a document's frame.
#include "afxext.h"
#include "resources/views.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_commands;
BOOL g_saveEnabled = TRUE;

class CStepDoc : public CDocument {
    DECLARE_DYNCREATE(CStepDoc)
protected:
    afx_msg void OnNext() { g_commands.push_back("next"); }
    afx_msg void OnSave() { g_commands.push_back("save"); }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(g_saveEnabled); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CStepDoc, CDocument)
BEGIN_MESSAGE_MAP(CStepDoc, CDocument)
    ON_COMMAND(ID_PLAN_NEXT, OnNext)
    ON_COMMAND(ID_PLAN_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_PLAN_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

class CStepView : public CView {
    DECLARE_DYNCREATE(CStepView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CStepView, CView)

// A document frame with a header bar above its view and a button bar below it.
class CStepFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CStepFrame)
public:
    CDialogBar m_wndHeaderBar;
    CDialogBar m_wndButtonBar;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        if (!m_wndHeaderBar.Create(this, IDD_HEADERBAR, CBRS_TOP, IDD_HEADERBAR) ||
            !m_wndButtonBar.Create(this, IDD_BUTTONBAR, CBRS_BOTTOM, IDD_BUTTONBAR))
            return FALSE;
        return CMDIChildWnd::OnCreateClient(lpcs, pContext);
    }
};
IMPLEMENT_DYNCREATE(CStepFrame, CMDIChildWnd)

class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_commands.clear();
        g_saveEnabled = TRUE;
        m_pMain = wndtest::OpenMainFrame<CMDIFrameWnd>(m_app);
        ASSERT_NE(m_pMain, nullptr);
        m_app.AddDocTemplate(new CMultiDocTemplate(IDR_PANES, RUNTIME_CLASS(CStepDoc), RUNTIME_CLASS(CStepFrame),
                                                   RUNTIME_CLASS(CStepView)));
        ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
        m_pFrame = dynamic_cast<CStepFrame*>(m_pMain->MDIGetActive());
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->MoveWindow(0, 0, 600, 400);
        wndtest::Idle(m_app);
    }
    void TearDown() override { wndtest::CloseMainFrame(m_app); }
    CRect InFrame(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    CWinApp m_app;
    CMDIFrameWnd* m_pMain = nullptr;
    CStepFrame* m_pFrame = nullptr;
};

}  // namespace

TEST_F(DialogBarTest, BarsTakeTheTopAndTheBottomAndTheViewTheRest)
{
    CRect client;
    m_pFrame->GetClientRect(&client);
    CRect header = InFrame(&m_pFrame->m_wndHeaderBar);
    CRect buttons = InFrame(&m_pFrame->m_wndButtonBar);
    CView* pView = m_pFrame->GetActiveView();
    ASSERT_NE(pView, nullptr);
    CRect view = InFrame(pView);

    EXPECT_TRUE(m_pFrame->m_wndHeaderBar.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_wndButtonBar.IsWindowVisible());
    // Each bar is as high as its template and as wide as the frame.
    EXPECT_EQ(header.top, 0);
    EXPECT_EQ(header.Height(), m_pFrame->m_wndHeaderBar.m_sizeDefault.cy);
    EXPECT_EQ(header.Width(), client.Width());
    EXPECT_EQ(buttons.bottom, client.bottom);
    EXPECT_EQ(buttons.Height(), m_pFrame->m_wndButtonBar.m_sizeDefault.cy);
    EXPECT_EQ(view.top, header.bottom);
    EXPECT_EQ(view.bottom, buttons.top);
    EXPECT_EQ(m_pFrame->GetControlBar(IDD_HEADERBAR), &m_pFrame->m_wndHeaderBar);
}

TEST_F(DialogBarTest, AButtonsCommandGoesThroughTheFramesRoute)
{
    testsupport::ClickButton(m_pFrame->m_wndButtonBar, ID_PLAN_NEXT);
    testsupport::ClickButton(m_pFrame->m_wndButtonBar, ID_PLAN_SAVE);
    EXPECT_EQ(g_commands, (std::vector<std::string>{"next", "save"}));

    // The bar's fields are written as any dialog's.
    m_pFrame->m_wndHeaderBar.SetDlgItemText(IDC_HEADER_MERCHANT, "Harbour Foods");
    CString text;
    m_pFrame->m_wndHeaderBar.GetDlgItem(IDC_HEADER_MERCHANT)->GetWindowText(text);
    EXPECT_EQ(text, "Harbour Foods");
}

TEST_F(DialogBarTest, ButtonsFollowTheirUpdateHandlersOnIdle)
{
    CWnd* pNext = m_pFrame->m_wndButtonBar.GetDlgItem(ID_PLAN_NEXT);
    CWnd* pSave = m_pFrame->m_wndButtonBar.GetDlgItem(ID_PLAN_SAVE);
    CWnd* pCopy = m_pFrame->m_wndButtonBar.GetDlgItem(ID_PLAN_COPY);
    CWnd* pMerchant = m_pFrame->m_wndHeaderBar.GetDlgItem(IDC_HEADER_MERCHANT);
    ASSERT_TRUE(pNext && pSave && pCopy && pMerchant);
    EXPECT_TRUE(pNext->IsWindowEnabled());
    EXPECT_TRUE(pSave->IsWindowEnabled());
    EXPECT_FALSE(pCopy->IsWindowEnabled());   // no handler anywhere on the route
    EXPECT_TRUE(pMerchant->IsWindowEnabled());   // a field needs no handler

    g_saveEnabled = FALSE;
    wndtest::Idle(m_app);
    EXPECT_FALSE(pSave->IsWindowEnabled());
    g_saveEnabled = TRUE;
    wndtest::Idle(m_app);
    EXPECT_TRUE(pSave->IsWindowEnabled());
}

TEST_F(DialogBarTest, HidingABarGivesItsRoomToTheView)
{
    CView* pView = m_pFrame->GetActiveView();
    ASSERT_NE(pView, nullptr);
    const CRect before = InFrame(pView);
    m_pFrame->ShowControlBar(&m_pFrame->m_wndButtonBar, FALSE, FALSE);
    const CRect after = InFrame(pView);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom + m_pFrame->m_wndButtonBar.m_sizeDefault.cy);
}

TEST_F(DialogBarTest, ATemplateThatIsNoChildWindowMakesNoBar)
{
    CDialogBar bar;
    EXPECT_FALSE(bar.Create(m_pFrame, IDD_WIDEBAR, CBRS_TOP, IDD_WIDEBAR));
    EXPECT_EQ(bar.m_hWnd, nullptr);
    EXPECT_EQ(m_pFrame->GetControlBar(IDD_WIDEBAR), nullptr);
    EXPECT_FALSE(bar.Create(m_pFrame, 9999, CBRS_TOP, 9999));
}
