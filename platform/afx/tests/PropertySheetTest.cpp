/*
 * Runs property sheets and wizards with scripted users and checks which pages come up, which
 * buttons can be used and what data is left afterwards. The page classes steer the sheet through
 * the results of their overridden handlers, and some of them note their calls in one shared event
 * list. A script is set up before DoModal, because that call returns only when the sheet has
 * closed; its handlers click and type while the sheet is up. The checks after DoModal then read
 * the page objects, which outlive their windows. The fixture clears the event list before each
 * test.
 */
#include "afxdlgs.h"
#include "afxres.h"
#include "resources/sheets.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "window/WindowRecord.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ClickButton;
using testsupport::MessageBoxScript;
using testsupport::SheetScript;
using testsupport::TypeText;

namespace {

// The one list that the pages write to and the tests compare. Order and repeats both count, so a
// handler called twice leaves two entries.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

// The first page of the job wizard: Next is refused while the name is empty, and goes
// straight to the summary when the quantity is skipped.
class CNamePage : public CPropertyPage {
public:
    CNamePage() : CPropertyPage(IDD_WIZ_NAME) {}
    CString m_strName;
    BOOL m_bSkip = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_WIZ_NAME, m_strName);
        DDX_Check(pDX, IDC_WIZ_SKIP, m_bSkip);
    }
    BOOL OnSetActive() override
    {
        Events().push_back("name active");
        // A page's parent is the sheet, which makes this cast valid. Leaving out PSWIZB_BACK turns
        // Back off on the first page.
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    // The result picks the way: -1 stays on this page, 0 goes to the next one in order, and a
    // template id jumps to the page made from it.
    LRESULT OnWizardNext() override
    {
        // The controls have to be read first, as the members still hold the values from before the
        // user typed.
        UpdateData(TRUE);
        // Trim changes the string it is called on, so a copy is trimmed and m_strName keeps the
        // blanks the user typed. Three blanks become empty and are refused.
        CString name = m_strName;
        if (name.Trim().IsEmpty())
            return -1;
        return m_bSkip ? IDD_WIZ_DONE : 0;
    }
};

class CCountPage : public CPropertyPage {
public:
    CCountPage() : CPropertyPage(IDD_WIZ_COUNT) {}
    int m_nCount = 1;
    BOOL m_bDecline = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_WIZ_COUNT, m_nCount);
        // The range check has to follow directly on the DDX call for the same control, because a
        // failure sends the focus back to the control exchanged last. 1 and 99 themselves are
        // allowed.
        DDV_MinMaxInt(pDX, m_nCount, 1, 99);
    }
    BOOL OnSetActive() override
    {
        // FALSE declines the activation, and the sheet then tries the page beyond this one in the
        // direction of travel.
        if (m_bDecline)
            return FALSE;
        // Posted, as the wizard pages do it.
        GetParent()->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Noted before the base class checks the data, so an attempt that is refused is counted as
        // well.
        Events().push_back("count left");
        return CPropertyPage::OnKillActive();
    }
};

class CDonePage : public CPropertyPage {
public:
    CDonePage() : CPropertyPage(IDD_WIZ_DONE) {}
    BOOL m_bRefuseFinish = FALSE;
    int m_nFinishes = 0;

protected:
    BOOL OnSetActive() override
    {
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnWizardFinish() override
    {
        // Counts attempts, including those refused. Returning FALSE keeps the wizard open.
        ++m_nFinishes;
        return !m_bRefuseFinish;
    }
};

class CJobWizard : public CPropertySheet {
public:
    // The pages are members, so they are fully built by the time this body adds them. Their order
    // here sets their indexes: name 0, count 1, done 2.
    CJobWizard() : CPropertySheet("New job")
    {
        // The help flag is cleared on the sheet and, below, on each page; the wizard is then
        // expected to show no Help button.
        m_psh.dwFlags &= ~PSH_HASHELP;
        for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_name), static_cast<CPropertyPage*>(&m_count),
                                    static_cast<CPropertyPage*>(&m_done)}) {
            page->m_psp.dwFlags &= ~PSP_HASHELP;
            AddPage(page);
        }
        SetWizardMode();
    }
    CNamePage m_name;
    CCountPage m_count;
    CDonePage m_done;
};

// False for a control that does not exist as well as for a hidden one, so a failed lookup needs no
// separate check.
bool Shown(CWnd& sheet, int id)
{
    HWND h = ::GetDlgItem(sheet.GetSafeHwnd(), id);
    return h && ::IsWindowVisible(h);
}

// Stricter than Shown: a button that is visible but greyed out does not count.
bool Usable(CWnd& sheet, int id)
{
    HWND h = ::GetDlgItem(sheet.GetSafeHwnd(), id);
    return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before a test makes its first window.
        testsupport::QtApp();
        Events().clear();
    }
    // Works off events still waiting, so that they do not run in the middle of the next test.
    void TearDown() override { testsupport::ProcessPendingEvents(); }
};

TEST_F(PropertySheetTest, WizardPageThatRefusesNextStaysActive)
{
    CJobWizard wizard;
    SheetScript script;
    script.OnPage(IDD_WIZ_NAME, [](CPropertySheet& sheet, CPropertyPage& page) {
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        EXPECT_FALSE(Usable(sheet, ID_WIZBACK));
        EXPECT_FALSE(Shown(sheet, ID_WIZFINISH));
        EXPECT_FALSE(Shown(sheet, ID_HELP));
        // The name is still empty, so OnWizardNext returns -1 and the page stays.
        ClickButton(sheet, ID_WIZNEXT);
        // An empty name keeps the page; the user types one and goes on.
        EXPECT_EQ(sheet.GetActivePage(), &page);
        EXPECT_TRUE(page.IsWindowVisible());
        TypeText(page, IDC_WIZ_NAME, "   ");
        ClickButton(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        TypeText(page, IDC_WIZ_NAME, "Gondola refit");
        ClickButton(sheet, ID_WIZNEXT);
        EXPECT_NE(sheet.GetActivePage(), &page);
    });
    script.OnPage(IDD_WIZ_COUNT, [](CPropertySheet& sheet, CPropertyPage& page) {
        EXPECT_TRUE(Usable(sheet, ID_WIZBACK));
        EXPECT_FALSE(page.GetDlgItem(IDC_WIZ_NAME));
        // Leaving with a value out of range shows the framework's message and stays.
        MessageBoxScript boxes;
        // The expected box is announced before the click, because the click itself brings up the
        // message and returns after it has been answered.
        boxes.Expect("between 1 and 99", IDOK);
        TypeText(page, IDC_WIZ_COUNT, "120");
        ClickButton(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        TypeText(page, IDC_WIZ_COUNT, "12");
        ClickButton(sheet, ID_WIZNEXT);
    });
    script.OnPage(IDD_WIZ_DONE, [](CPropertySheet& sheet, CPropertyPage&) {
        // Finish takes Next's place.
        EXPECT_TRUE(Usable(sheet, ID_WIZFINISH));
        EXPECT_FALSE(Shown(sheet, ID_WIZNEXT));
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_STREQ(caption, "New job: summary");
        ClickButton(sheet, ID_WIZFINISH);
    });

    // A finished wizard returns the id of its Finish button, not IDOK.
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);

    EXPECT_STREQ(wizard.m_name.m_strName, "Gondola refit");
    EXPECT_EQ(wizard.m_count.m_nCount, 12);
    EXPECT_EQ(wizard.m_done.m_nFinishes, 1);
    // The windows are gone after DoModal, while the page objects still hold the data checked
    // above.
    EXPECT_EQ(wizard.GetSafeHwnd(), nullptr);
    EXPECT_EQ(wizard.m_name.GetSafeHwnd(), nullptr);
    // The name page is activated once, since a refused Next does not activate it again. "count
    // left" stands twice: once for the refused 120 and once for the accepted 12.
    EXPECT_EQ(Events(), (std::vector<std::string>{"name active", "count left", "count left"}));
}

TEST_F(PropertySheetTest, NextAndBackGoWhereTheHandlersSay)
{
    CJobWizard wizard;
    wizard.m_name.m_strName = "Endcaps";
    SheetScript script;
    script.OnPage(IDD_WIZ_NAME, [](CPropertySheet& sheet, CPropertyPage& page) {
        // The tick reaches m_bSkip through UpdateData in OnWizardNext, which then returns
        // IDD_WIZ_DONE.
        ClickButton(page, IDC_WIZ_SKIP);
        ClickButton(sheet, ID_WIZNEXT);
    });
    // The name page named the summary's template: the quantity page is passed over.
    script.OnPage(IDD_WIZ_DONE, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZBACK); });
    script.OnPage(IDD_WIZ_COUNT, [](CPropertySheet& sheet, CPropertyPage&) {
        // Back goes to the page before the summary in the sheet's order, index 1, and not to the
        // name page from which the user jumped.
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // Going back from the summary shows Next again instead of Finish.
        EXPECT_TRUE(Usable(sheet, ID_WIZNEXT));
        EXPECT_FALSE(Shown(sheet, ID_WIZFINISH));
        ClickButton(sheet, IDCANCEL);
    });

    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Seen(), (std::vector<unsigned>{IDD_WIZ_NAME, IDD_WIZ_DONE, IDD_WIZ_COUNT}));
}

TEST_F(PropertySheetTest, PageThatDeclinesActivationIsPassedInTheDirectionOfTravel)
{
    CJobWizard wizard;
    wizard.m_name.m_strName = "Bays";
    // The quantity page declines in both directions: Next from the name page lands on the summary,
    // and Back from there lands on the name page again.
    wizard.m_count.m_bDecline = TRUE;
    SheetScript script;
    script.OnPage(IDD_WIZ_NAME, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZNEXT); });
    script.OnPage(IDD_WIZ_DONE, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZBACK); });
    // A second handler for the same page serves its second visit, so the script can click Next
    // first and Cancel later.
    script.OnPage(IDD_WIZ_NAME, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, IDCANCEL); });

    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Seen(), (std::vector<unsigned>{IDD_WIZ_NAME, IDD_WIZ_DONE, IDD_WIZ_NAME}));
}

TEST_F(PropertySheetTest, WizardRunsItsPagesAfterAnApplicationWhoseMainWindowWentHasEnded)
{
    {
        CWinApp app("Oxel");
        // Made with new because a frame window deletes its own object when its window is
        // destroyed. The enclosing block then ends the application object before the wizard is
        // built.
        auto* pMain = new CFrameWnd;
        ASSERT_TRUE(pMain->Create(nullptr, "Planner"));
        app.m_pMainWnd = pMain;
        pMain->DestroyWindow();
    }
    CJobWizard wizard;
    wizard.m_name.m_strName = "Bays";
    SheetScript script;
    script.OnPage(IDD_WIZ_NAME, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZNEXT); });
    script.OnPage(IDD_WIZ_COUNT, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, IDCANCEL); });

    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Seen(), (std::vector<unsigned>{IDD_WIZ_NAME, IDD_WIZ_COUNT}));
}

TEST_F(PropertySheetTest, FinishRefusedKeepsTheWizardOpen)
{
    CJobWizard wizard;
    wizard.m_name.m_strName = "Pegs";
    // Set before the sheet opens, so the page's first data exchange ticks the box and Next goes
    // straight to the summary without a handler for the quantity page.
    wizard.m_name.m_bSkip = TRUE;
    wizard.m_done.m_bRefuseFinish = TRUE;
    SheetScript script;
    script.OnPage(IDD_WIZ_NAME, [](CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, ID_WIZNEXT); });
    // The wizard is captured by reference so that the handler can lift the refusal while the sheet
    // is still running. The first Finish is refused and the second closes it, which makes two
    // attempts.
    script.OnPage(IDD_WIZ_DONE, [&wizard](CPropertySheet& sheet, CPropertyPage& page) {
        ClickButton(sheet, ID_WIZFINISH);
        EXPECT_TRUE(sheet.ContinueModal());
        EXPECT_EQ(sheet.GetActivePage(), &page);
        wizard.m_done.m_bRefuseFinish = FALSE;
        ClickButton(sheet, ID_WIZFINISH);
    });

    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(wizard.m_done.m_nFinishes, 2);
}

// Pages of a sheet with tabs, recording what the sheet asks of them.
class CStorePage : public CPropertyPage {
public:
    CStorePage() : CPropertyPage(IDD_PAGE_STORE) {}
    BOOL m_bOpen = FALSE;
    BOOL m_bAllowCancel = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Check(pDX, IDC_PAGE_OPEN, m_bOpen);
    }
    BOOL OnApply() override
    {
        Events().push_back("store applied");
        return CPropertyPage::OnApply();
    }
    // Cancelling the sheet calls this on pages whose window was made.
    void OnReset() override { Events().push_back("store reset"); }
    BOOL OnQueryCancel() override { return m_bAllowCancel; }
    // SetModified tells the sheet that something changed, which turns its Apply button on.
    afx_msg void OnOpenClicked() { SetModified(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStorePage, CPropertyPage)
    ON_BN_CLICKED(IDC_PAGE_OPEN, OnOpenClicked)
END_MESSAGE_MAP()

class CHoursPage : public CPropertyPage {
public:
    // The second argument is a caption string, shown on the tab in place of the template's own
    // caption.
    CHoursPage() : CPropertyPage(IDD_PAGE_HOURS, IDS_PAGE_HOURS_TITLE) {}
    int m_nHours = 60;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_PAGE_HOURS, m_nHours);
        DDV_MinMaxInt(pDX, m_nHours, 0, 168);
    }
    BOOL OnApply() override
    {
        Events().push_back("hours applied");
        return CPropertyPage::OnApply();
    }
    // The default OnReset calls OnCancel, so a cancelled sheet that had made this page would leave
    // an entry in the list.
    void OnCancel() override { Events().push_back("hours cancelled"); }
};

// Sends a press and a release to the middle of the tab, as a mouse would. sendEvent delivers at
// once, so any change of page, or a message box refusing it, is over when this returns. The index
// must be that of an existing tab.
void ClickTab(QTabBar* bar, int index)
{
    QPoint at = bar->tabRect(index).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    }
}

// The control writes the caption into a local buffer, so text beyond 63 characters would be cut.
// The buffer starts zeroed and gives an empty string if nothing is written. Returning it builds a
// CString before the buffer goes.
CString TabText(CTabCtrl& tabs, int index)
{
    char text[64] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tabs.GetItem(index, &item);
    return text;
}

TEST_F(PropertySheetTest, OkAppliesTheMadePagesAfterTheActiveOneAgrees)
{
    CStorePage store;
    CHoursPage hours;
    CPropertySheet sheet("Store properties");
    sheet.AddPage(&store);
    sheet.AddPage(&hours);
    SheetScript script;
    script.OnPage(IDD_PAGE_STORE, [](CPropertySheet& s, CPropertyPage& page) {
        CTabCtrl* tabs = s.GetTabControl();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->GetItemCount(), 2);
        // A page's tab shows its template's caption, or the caption string it was made with.
        EXPECT_STREQ(TabText(*tabs, 0), "Store");
        EXPECT_STREQ(TabText(*tabs, 1), "Hours");
        EXPECT_FALSE(Usable(s, ID_APPLY_NOW));
        ClickButton(page, IDC_PAGE_OPEN);
        EXPECT_TRUE(Usable(s, ID_APPLY_NOW));
        // Changing pages from code also takes the leaving page's data, so the tick is in m_bOpen
        // by the time OK is pressed on the other page.
        EXPECT_TRUE(s.SetActivePage(1));
    });
    script.OnPage(IDD_PAGE_HOURS, [](CPropertySheet& s, CPropertyPage& page) {
        MessageBoxScript boxes;
        boxes.Expect("between 0 and 168", IDOK);
        TypeText(page, IDC_PAGE_HOURS, "200");
        // 200 is above 168, so the active page refuses and the sheet stays open.
        ClickButton(s, IDOK);
        EXPECT_TRUE(s.ContinueModal());
        TypeText(page, IDC_PAGE_HOURS, "72");
        ClickButton(s, IDOK);
    });

    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(store.m_bOpen, TRUE);
    EXPECT_EQ(hours.m_nHours, 72);
    // Each page applied once, in sheet order. The refused OK left no entry, so no page is applied
    // before the active one has accepted its data.
    EXPECT_EQ(Events(), (std::vector<std::string>{"store applied", "hours applied"}));
}

TEST_F(PropertySheetTest, CancelResetsThePagesUnlessTheActivePageRefuses)
{
    CStorePage store;
    CHoursPage hours;
    store.m_bAllowCancel = FALSE;
    CPropertySheet sheet("Store properties");
    // The flag has to be set before the sheet is shown; the Apply button is then not created at
    // all, and the lookup below finds nothing.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&store);
    sheet.AddPage(&hours);
    SheetScript script;
    script.OnPage(IDD_PAGE_STORE, [&store](CPropertySheet& s, CPropertyPage&) {
        EXPECT_FALSE(::GetDlgItem(s.GetSafeHwnd(), ID_APPLY_NOW));
        EXPECT_TRUE(Shown(s, ID_HELP));
        // OnQueryCancel of the active page returns FALSE here, so the sheet goes on running and no
        // page is reset.
        ClickButton(s, IDCANCEL);
        EXPECT_TRUE(s.ContinueModal());
        store.m_bAllowCancel = TRUE;
        ClickButton(s, IDCANCEL);
    });

    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The hours page was never shown, so it was never made and has nothing to reset.
    EXPECT_EQ(Events(), (std::vector<std::string>{"store reset"}));
}

TEST_F(PropertySheetTest, ModelessSheetShowsItsPagesAndTabsChangeThem)
{
    CStorePage store;
    CHoursPage hours;
    // The last argument is the index of the page to start on, so the hours page opens first and
    // the store page has no window yet.
    CPropertySheet sheet("Store properties", nullptr, 1);
    sheet.AddPage(&store);
    sheet.AddPage(&hours);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_EQ(sheet.GetActivePage(), &hours);
    EXPECT_EQ(store.GetSafeHwnd(), nullptr);
    // A page sits inside the tabs, below the tab row.
    CRect tabs;
    CRect page;
    sheet.GetTabControl()->GetWindowRect(&tabs);
    hours.GetWindowRect(&page);
    // A rectangle's right and bottom edges lie just outside it, so one is taken off both to test
    // the page's last pixel.
    EXPECT_TRUE(tabs.PtInRect(page.TopLeft()) && tabs.PtInRect(page.BottomRight() - CSize(1, 1)));
    EXPECT_GT(page.top, tabs.top);

    // A click on another tab asks the active page first: a value out of range keeps it.
    auto* bar = AfxGetWidget(sheet.GetTabControl()->GetSafeHwnd())->findChild<QTabBar*>();
    ASSERT_TRUE(bar);
    hours.SetDlgItemText(IDC_PAGE_HOURS, "500");
    {
        MessageBoxScript boxes;
        boxes.Expect("between 0 and 168", IDOK);
        ClickTab(bar, 0);
    }
    EXPECT_EQ(sheet.GetActivePage(), &hours);
    // With a valid value the same click goes through, and leaving the page copies 40 into
    // m_nHours.
    hours.SetDlgItemText(IDC_PAGE_HOURS, "40");
    ClickTab(bar, 0);
    EXPECT_EQ(sheet.GetActivePage(), &store);
    EXPECT_EQ(hours.m_nHours, 40);
    EXPECT_TRUE(store.IsWindowVisible());
    EXPECT_FALSE(hours.IsWindowVisible());
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);

    // A page added while shown gets its tab; a removed page's window goes.
    CHoursPage extra;
    sheet.AddPage(&extra);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
    // The pages were store, hours and extra at 0, 1 and 2; taking out the middle one moves extra
    // to 1.
    sheet.RemovePage(&hours);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(hours.GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.GetPageIndex(&extra), 1);
    // Closed by hand while all the pages still exist: extra was declared after the sheet, so it
    // would be destroyed before it.
    sheet.DestroyWindow();
    EXPECT_EQ(store.GetSafeHwnd(), nullptr);
}

TEST_F(PropertySheetTest, PagesDeletedByTheirOwnerLeaveTheirPlacesEmpty)
{
    // An owner deletes its pages in a loop over the sheet's indexes while the sheet is shown.
    CPropertySheet sheet("Store properties");
    // The sheet does not own these pages; the loop below deletes them.
    for (int i = 0; i < 3; ++i)
        sheet.AddPage(new CStorePage);
    ASSERT_TRUE(sheet.Create());
    // A deleted page leaves a null in its place and the count stays at 3. If the list closed up
    // instead, deleting index 0 would move the second page to 0 and the loop would miss it.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        delete sheet.GetPage(i);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(0), nullptr);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
    sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, UnscriptedModalSheetFailsTheTest)
{
    CJobWizard wizard;
    INT_PTR result = 0;
    // Without a script the first page counts as unexpected. The macro passes if the statement
    // causes exactly one nonfatal failure containing this text. This form may use local variables,
    // which the fatal one may not.
    EXPECT_NONFATAL_FAILURE(result = wizard.DoModal(), "Unexpected property page 740");
    // The sheet is cancelled as well, so a forgotten script ends in a failed test and not in a
    // hang.
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
