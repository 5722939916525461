// The application base's templates open database documents in layout frames that carry the
// opener's parameters to the view, share the application's menu, and leave nothing behind
// when a document cannot be made, fails to initialise or has its first selection cancelled.
#include "shell/DbMultiDocTemplate.h"
#include "shell/DbWinApp.h"
#include "DrillPlane.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/PlanMultiDocTemplate.h"

#include "dbviews/DatabaseDoc.h"

#include "CellBuilder.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "FldList.h"
#include "finplan/PlanContainer.h"
#include "SchemaMapping.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "resources/Resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// What the test view saw of its frame in its initial update.
struct Seen {
    int updates = 0;
    HL_TYPE level = HL_NONE;
    int value = 0;
    CSavedFilter* filter = nullptr;
    // Borrowed pointer that is compared by address and never followed; null means the frame did
    // not hold exactly one drill plane.
    const CCubeCell* drillCell = nullptr;
    HL_TYPE drillLevel = HL_NONE;
    bool cancel = false;  // the view cancels its opening selection
} g_seen;

// The template makes this view through its runtime class, so the test cannot hand it anything. It
// reads its instructions from g_seen and leaves its findings there.
class CFrameReaderView : public CView {
    DECLARE_DYNCREATE(CFrameReaderView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        // Counted before the frame is examined, so an initial update inside another kind of frame
        // still shows up while the remaining members keep their defaults.
        ++g_seen.updates;
        auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
        if (!pFrame)
            return;
        g_seen.level = pFrame->m_nLevel;
        g_seen.value = pFrame->m_nOpenValue;
        g_seen.filter = pFrame->m_pSavedFilter;
        // Only a list of exactly one plane is recorded. With none or several, drillCell stays null
        // and a test expecting a cell fails.
        if (pFrame->m_pDrillPlanes && pFrame->m_pDrillPlanes->GetSize() == 1) {
            g_seen.drillCell = pFrame->m_pDrillPlanes->GetAt(0)->m_pCell;
            g_seen.drillLevel = pFrame->m_pDrillPlanes->GetAt(0)->m_Level;
        }
        // The flag is raised on the document during the initial update, the one moment when the
        // opener is still inside its call and can give up the half-opened document.
        if (g_seen.cancel)
            if (auto* pDoc = dynamic_cast<CDatabaseDoc*>(GetDocument()))
                pDoc->m_bOpenCancelled = 1;
    }
};
IMPLEMENT_DYNCREATE(CFrameReaderView, CView)

// A database document whose initialisation fails.
class CFailingDoc : public CDatabaseDoc {
    // The class must be creatable at run time because a test puts it into m_pDocClass and lets the
    // template instantiate it.
    DECLARE_DYNCREATE(CFailingDoc)
public:
    BOOL OnNewDocument() override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CFailingDoc, CDatabaseDoc)

class TemplateApp : public CDbWinApp {
public:
    // The creation order is the order in which the application lists its templates, and the
    // listing test depends on it.
    TemplateApp()
    {
        CreateDbTemplate(101, RUNTIME_CLASS(CMDILayoutWnd), RUNTIME_CLASS(CFrameReaderView));
        CreateGlobalTemplate(3, RUNTIME_CLASS(CMDILayoutWnd), RUNTIME_CLASS(CFrameReaderView));
        CreatePlanDocumentTemplate(101, RUNTIME_CLASS(CMDILayoutWnd), RUNTIME_CLASS(CFrameReaderView));
    }
};

class DocTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the module with the strings and the database session are in place
        // before TemplateApp is built, because its constructor already creates the templates.
        testsupport::QtApp();
        g_seen = Seen{};
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        m_app = std::make_unique<TemplateApp>();
        // Held as a raw pointer because an MFC frame window deletes itself once its window is
        // destroyed; deleting it here as well would free it twice.
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app->m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Both checks are needed: a failed Create leaves m_pMainWnd unset, and the menu test has
        // already released the application itself.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // Pending messages are handled while the application and its templates still exist; only
        // then do the application, the module and the session go, in the reverse of their setup
        // order.
        testsupport::ProcessPendingEvents();
        m_app.reset();
        AfxRemoveResourceModule(m_strings, m_strings);
        testsupport::LogOff();
    }

    int ChildFrames() const
    {
        // Child frames are direct children of the MDI client window, so walking its siblings
        // counts them all, hidden ones included.
        int count = 0;
        for (CWnd* p = CWnd::FromHandle(m_pMain->m_hWndMDIClient)->GetWindow(GW_CHILD); p; p = p->GetNextWindow())
            ++count;
        return count;
    }
    int DocumentsOf(CDocTemplate* pTemplate) const
    {
        int count = 0;
        // GetNextDoc moves pos on by reference and its result is not needed; pos becomes null
        // after the last document, and an empty template gives 0.
        for (POSITION pos = pTemplate->GetFirstDocPosition(); pos; pTemplate->GetNextDoc(pos))
            ++count;
        return count;
    }

    // GetModuleHandle adds no reference to the module, so there is nothing to free, only the
    // registration to undo.
    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<TemplateApp> m_app;
    CMDIFrameWnd* m_pMain = nullptr;
};

}  // namespace

TEST_F(DocTemplates, TheTemplatesAreListedInOrderWithTheirClassesAndTitles)
{
    // Each call advances pos, so the three fetches must stay separate statements in this order.
    POSITION pos = m_app->GetFirstDocTemplatePosition();
    CDocTemplate* pFirst = m_app->GetNextDocTemplate(pos);
    CDocTemplate* pSecond = m_app->GetNextDocTemplate(pos);
    CDocTemplate* pThird = m_app->GetNextDocTemplate(pos);
    EXPECT_EQ(pFirst, m_app->m_pDbTemplate);
    EXPECT_EQ(pSecond, m_app->m_pGlobalTemplate);
    EXPECT_EQ(pThird, m_app->m_pPlanTemplate);
    EXPECT_EQ(m_app->m_pDbTemplate->m_pDocClass, RUNTIME_CLASS(CDatabaseDoc));
    EXPECT_EQ(m_app->m_pPlanTemplate->m_pDocClass, RUNTIME_CLASS(CPlanContainer));
    CString name;
    m_app->m_pDbTemplate->GetDocString(name, CDocTemplate::fileNewName);
    EXPECT_STREQ(name, "Database Catalog");
    m_app->m_pGlobalTemplate->GetDocString(name, CDocTemplate::fileNewName);
    EXPECT_STREQ(name, "Layout");
}

TEST_F(DocTemplates, ADatabaseDocumentOpensInAFrameCarryingTheOpenersParameters)
{
    std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
    auto* pFilter = reinterpret_cast<CSavedFilter*>(&g_seen);  // only carried, never read
    // The view's initial update runs inside this call, which is why g_seen can be checked as soon
    // as it returns.
    CDocument* pDoc = m_app->m_pDbTemplate->OpenDbDocument(cell.get(), HL_FIXTURE, 42, pFilter);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(CDatabaseDoc)));
    EXPECT_EQ(g_seen.updates, 1);
    EXPECT_EQ(g_seen.level, HL_FIXTURE);
    EXPECT_EQ(g_seen.value, 42);
    EXPECT_EQ(g_seen.filter, pFilter);
    EXPECT_EQ(g_seen.drillCell, cell.get());
    EXPECT_EQ(g_seen.drillLevel, HL_FIXTURE);
    EXPECT_EQ(ChildFrames(), 1);
    POSITION pos = pDoc->GetFirstViewPosition();
    CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame();
    EXPECT_TRUE(pFrame->IsWindowVisible());
    // The frame keeps its own title and carries neither the document's title style.
    EXPECT_FALSE(pFrame->GetStyle() & FWS_ADDTOTITLE);
    EXPECT_TRUE(pFrame->GetStyle() & WS_CLIPCHILDREN);

    // Without a cell there is no drill plane.
    g_seen = Seen{};
    // The reset before this call matters: without a plane the view does not write drillCell, so
    // the first opening's pointer would still be there. The first document stays open, hence two
    // child frames below.
    ASSERT_NE(m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_STORE, 0, nullptr), nullptr);
    EXPECT_EQ(g_seen.drillCell, nullptr);
    EXPECT_EQ(g_seen.level, HL_STORE);
    EXPECT_EQ(ChildFrames(), 2);
}

TEST_F(DocTemplates, OpeningFailuresLeaveNoFrameOrDocumentBehind)
{
    // The recorder lives through the whole test, so its count adds up over the steps: 0 after the
    // cancel and the failed initialisation, 1 after the missing frame, 2 after the missing
    // document.
    BoxRecorder boxes;
    // The view cancels its opening selection: no frame, no document, no message.
    g_seen.cancel = true;
    EXPECT_EQ(m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_SECTION, 0, nullptr), nullptr);
    // Frames may finish closing through queued messages, so these are handled before anything is
    // counted.
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(ChildFrames(), 0);
    EXPECT_EQ(DocumentsOf(m_app->m_pDbTemplate), 0);
    EXPECT_TRUE(boxes.boxes.empty());

    // The document's initialisation fails.
    g_seen = Seen{};
    // The steps alter the template in place and build on each other. Nothing is restored at the
    // end because the template goes with this test's application.
    m_app->m_pDbTemplate->m_pDocClass = RUNTIME_CLASS(CFailingDoc);
    EXPECT_EQ(m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_SECTION, 0, nullptr), nullptr);
    EXPECT_EQ(m_app->m_pDbTemplate->OpenMultiPaneDocument(), nullptr);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(ChildFrames(), 0);
    EXPECT_EQ(DocumentsOf(m_app->m_pDbTemplate), 0);
    EXPECT_TRUE(boxes.boxes.empty());

    // No frame can be made: the framework's cannot-create message, the document goes.
    m_app->m_pDbTemplate->m_pDocClass = RUNTIME_CLASS(CDatabaseDoc);
    // The document class was made valid again first, so the missing frame class is the only cause
    // of this failure.
    m_app->m_pDbTemplate->m_pFrameClass = nullptr;
    EXPECT_EQ(m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_SECTION, 0, nullptr), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(DocumentsOf(m_app->m_pDbTemplate), 0);
    // The multi-pane form says nothing.
    EXPECT_EQ(m_app->m_pDbTemplate->OpenMultiPaneDocument(), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 1u);

    // No document can be made.
    m_app->m_pDbTemplate->m_pDocClass = nullptr;
    // The frame class is still null here, so the text of the second box is compared to show that
    // the missing document is what gets reported.
    EXPECT_EQ(m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_SECTION, 0, nullptr), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 2u);
    CString failed;
    // The expected text is loaded from the same resources instead of being repeated, so rewording
    // the string does not break the test.
    failed.LoadString(61700);
    EXPECT_STREQ(boxes.boxes.back().text, failed);
}

TEST_F(DocTemplates, AMultiPaneDocumentOpensAtLevelSevenWithoutBeingShown)
{
    CDocument* pDoc = m_app->m_pDbTemplate->OpenMultiPaneDocument();
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pDoc->GetNextView(pos)->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_nLevel, HL_SECTION);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(g_seen.updates, 0);  // the opener shows it when its panes are ready
}

TEST_F(DocTemplates, TheTemplatesShowTheApplicationsMenuAndLeaveItWhenTheyGo)
{
    // The test owns this menu. All three templates get the same handle, so if one of them
    // destroyed it on its way out, the IsMenu check would fail.
    HMENU menu = ::CreateMenu();
    ::AppendMenu(menu, MF_STRING, 57600, "&New");
    for (CMultiDocTemplate* pTemplate : std::initializer_list<CMultiDocTemplate*>{
             m_app->m_pDbTemplate, m_app->m_pGlobalTemplate, m_app->m_pPlanTemplate})
        pTemplate->m_hMenuShared = menu;
    CDocument* pDoc = m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_SECTION, 0, nullptr);
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    EXPECT_EQ(pDoc->GetNextView(pos)->GetParentFrame()->m_hMenuDefault, menu);

    // The teardown is done by hand because the templates must be gone before the menu is checked.
    // The main window pointer is cleared before the application goes, since the frame has deleted
    // itself by then.
    m_pMain->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    testsupport::ProcessPendingEvents();
    m_app.reset();
    EXPECT_TRUE(::IsMenu(menu));
    ::DestroyMenu(menu);
}

TEST_F(DocTemplates, FieldListsAndValuesComeFromTheConnection)
{
    testsupport::LoadMap(*m_app, m_map);
    // The cast makes the second argument a DWORD, where the call further down passes a level. The
    // caller owns the returned list.
    std::unique_ptr<CFldList> sections(m_app->CreateFieldList(HL_SECTION, static_cast<DWORD>(4135)));
    ASSERT_NE(sections, nullptr);
    EXPECT_GT(sections->GetCount(), 0);
    std::unique_ptr<CFldList> both(m_app->CreateFieldList(HL_SECTION, HL_FIXTURE));
    ASSERT_NE(both, nullptr);
    // Naming a second level may add fields but must not lose any; equal counts are accepted.
    EXPECT_GE(both->GetCount(), sections->GetCount());
    EXPECT_EQ(m_app->GetGlobalDirectoryTree(), nullptr);  // no global document yet
    EXPECT_EQ(m_app->GetGlobalCategoryTree(), nullptr);
    m_app->MinimizeAllViews();  // nothing open: nothing happens
}
