// The documents' part in a change request on a real database: the database document and the
// global document refuse a request that a field validation fails, with the validation's text
// shown, and approve a valid one; after a request is applied every view of the document hears
// of it with the request as hint object, and the document is left modified or not as its kind
// says.
#include "dbviews/DatabaseDoc.h"
#include "shell/DbWinApp.h"
#include "shell/GlobalDoc.h"

#include "CellBuilder.h"
#include "Cube.h"
#include "CubeCell.h"
#include "finplan/PlanContainer.h"
#include "Request.h"
#include "StoredCellList.h"

#include "EntityBits.h"

#include "AppOptions.h"
#include "Data.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The steps of applying a request that a document takes, open to the test.
class RequestSteps {
public:
    virtual ~RequestSteps() = default;
    virtual int Approve(CRequest& request) = 0;
    virtual void Notify(CRequest& request) = 0;
};

// Deriving from the document gives access to its steps, and the second base lets a table of
// different document kinds call them alike. The qualified calls bypass virtual dispatch and run
// the version that Doc itself provides or inherits.
template <class Doc>
class Applying : public Doc, public RequestSteps {
public:
    int Approve(CRequest& request) override { return Doc::ApproveRequest(request); }
    void Notify(CRequest& request) override { Doc::NotifyChanges(request); }
};

RequestSteps& StepsOf(CCubeDoc& doc)
{
    // This casts sideways from one base to the other, so it works only for documents made as
    // Applying; any other throws std::bad_cast.
    return dynamic_cast<RequestSteps&>(doc);
}

// What a view heard of its document's changes.
struct Update {
    LPARAM hint;
    // Compared by address with the request that was sent; it is not followed, so it may outlive
    // the request.
    CObject* pHint;
    BOOL modified;  // the document's flag while the view updated
};
// The framework creates the views, so they report to this shared list in the order in which they
// are told.
std::vector<Update> g_updates;

class CRecordingView : public CView {
    DECLARE_DYNCREATE(CRecordingView)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override
    {
        // The flag is sampled during the call because a document may clear it once its views have
        // been told; checking afterwards would miss that.
        g_updates.push_back({lHint, pHint, GetDocument()->IsModified()});
    }
};
IMPLEMENT_DYNCREATE(CRecordingView, CView)

using testsupport::TestApp;

// Written into the database as the field's error text and expected back in the message box, so
// both sides stay equal.
const char* const kWidthError = "Segment width must not be negative";

class DocumentRequests : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One database serves the whole suite. The validation must be stored before any SetUp
        // loads the map. It is built from the field's own id: for an id of 57 the rule reads {57}
        // >= 0, so 5 passes and -1 fails.
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(std::string("UPDATE tsyapp.map_fields SET validation = '{' || field_id || '} >= 0', "
                                        "validation_error = '") +
                            kWidthError + "' WHERE table_no = 14 AND column_name = 'seg_fixed_width'");
        // The id is read from the same row that received the validation, so SetWidth changes
        // exactly the validated field.
        s_width = static_cast<WORD>(std::stoi(s_database->QueryValue(
            "SELECT field_id FROM tsyapp.map_fields WHERE table_no = 14 AND column_name = 'seg_fixed_width'")));
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        testsupport::QtApp();
        g_updates.clear();
        testsupport::LogOnTo(*s_database, "oxel_docrequests");
        m_app = std::make_unique<TestApp>();
        testsupport::LoadMap(*m_app, m_map);
    }
    void TearDown() override
    {
        // The option is static and outlives the application object, so a test that switched it on
        // must not pass it to the next.
        CAppOptions::SetPhysical(FALSE);
        m_app.reset();
        testsupport::LogOff();
    }

    // A section of the document's section cube, which owns it.
    static const CCubeCell* Section(CCubeDoc& doc, long id)
    {
        CCube* pSections = doc.GetCube(HL_SECTION);
        EXPECT_NE(pSections, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so the missing cube, as
        // in a document without contents, is handled by hand.
        if (!pSections)
            return nullptr;
        CData* pRow = pSections->NewData(ENTITY_LOCATION);
        CDV key(DV_LONG);
        key.SetNum(id);
        pRow->SetValue(CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_LOCATION), &key, nullptr, 1);
        // Getting the same pointer back shows that the cube took this very row, which the cell
        // below then refers to. The key is set beforehand, and callers use a new id for each
        // section.
        EXPECT_EQ(pSections->AddData(pRow), pRow);
        CCubeCell* pCell = CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION);
        pCell->AddData(pRow);
        EXPECT_EQ(pSections->AddCellToMasterCellList(pSections->GetMasterCellList(ENTITY_LOCATION), pCell, 0), pCell);
        return pCell;
    }

    // A request on the document that gives the section a new width.
    static void SetWidth(CRequest& request, const CCubeCell* pSection, double width)
    {
        CDV value(DV_DOUBLE);
        value.SetNum(width);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(request.SetNewValue(request.AppendChangeItem(pSection), s_width, &value));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline WORD s_width = 0;
    std::unique_ptr<TestApp> m_app;
    CSchemaMapping m_map;
};

TEST_F(DocumentRequests, DatabaseDocumentIsMadeByItsClassOnTheApplicationsConnection)
{
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CDatabaseDoc)->CreateObject());
    // This pointer only looks at the object; the unique_ptr above deletes it.
    auto* pDoc = dynamic_cast<CDatabaseDoc*>(object.get());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(CCubeDoc)));
    EXPECT_EQ(pDoc->m_bOpenCancelled, 0);
    ASSERT_TRUE(pDoc->OnNewDocument());
    EXPECT_EQ(pDoc->GetDb(), m_app->GetLorvantiDb());
    EXPECT_NE(pDoc->GetCube(HL_SECTION), nullptr);
    pDoc->DeleteContents();
    EXPECT_EQ(pDoc->GetCube(HL_SECTION), nullptr);
}

TEST_F(DocumentRequests, ValidationsDecideForTheDatabaseAndTheGlobalDocument)
{
    Applying<CDatabaseDoc> database;
    ASSERT_TRUE(database.OnNewDocument());
    Applying<CGlobalDoc> global;
    ASSERT_TRUE(global.OnNewDocument());
    struct Case {
        const char* what;
        CCubeDoc* pDoc;
        std::vector<double> widths;  // one item per width
        int approved;
        bool shown;  // the validation's text was shown
    };
    // The pair 5 and -3 shows that a valid first item does not settle the matter and that one
    // message is shown for the request. An empty list stands for a request without items, which
    // the global document approves.
    const Case cases[] = {
        {"database, valid width", &database, {5}, 1, false},
        {"database, negative width", &database, {-1}, 0, true},
        {"database, second item negative", &database, {5, -3}, 0, true},
        {"global, valid width", &global, {5}, 1, false},
        {"global, negative width", &global, {-1}, 0, true},
        {"global, no items", &global, {}, 1, false},
    };
    // The counter runs on across the cases because the documents are reused and keep their earlier
    // sections: the database document gets 9001 to 9004, the global one 9005 and 9006.
    long id = 9001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRequest request(c.pDoc);
        for (double width : c.widths)
            SetWidth(request, Section(*c.pDoc, id++), width);
        testsupport::MessageBoxScript boxes;
        if (c.shown)
            boxes.Expect(kWidthError, IDOK);
        EXPECT_EQ(StepsOf(*c.pDoc).Approve(request), c.approved);
        // Asserted, not merely expected, because the first box is read next and would not exist if
        // the count were wrong.
        ASSERT_EQ(boxes.Seen().size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONASTERISK));
        }
    }
}

TEST_F(DocumentRequests, GlobalDocumentRefusesARequestWithARefusedItemWithoutValidating)
{
    Applying<CGlobalDoc> global;
    ASSERT_TRUE(global.OnNewDocument());
    CRequest request(&global);
    SetWidth(request, Section(global, 9101), 5);
    // The width of 5 would pass validation, so only the refused item can turn the result to 0.
    request.Disapprove(0);
    testsupport::MessageBoxScript boxes;
    EXPECT_EQ(global.Approve(request), 0);
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(DocumentRequests, AppliedRequestReachesEveryViewAndLeavesTheModifiedFlag)
{
    struct Case {
        const char* what;
        // A factory, because every case needs a fresh document with no views and an untouched
        // modified flag.
        std::function<std::unique_ptr<CCubeDoc>()> make;
        BOOL physical;
        LPARAM hint;
        BOOL modifiedAfter;
    };
    // The hint differs only for the global document with the physical model off, and only the
    // database document ends up unmodified.
    const Case cases[] = {
        {"database document", [] { return std::make_unique<Applying<CDatabaseDoc>>(); }, FALSE, 0, FALSE},
        {"global document, physical model on", [] { return std::make_unique<Applying<CGlobalDoc>>(); }, TRUE, 0, TRUE},
        {"global document, physical model off", [] { return std::make_unique<Applying<CGlobalDoc>>(); }, FALSE, 256,
         TRUE},
        {"plan container", [] { return std::make_unique<Applying<CPlanContainer>>(); }, FALSE, 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAppOptions::SetPhysical(c.physical);
        std::unique_ptr<CCubeDoc> pDoc = c.make();
        // An MFC document normally deletes itself when its last view closes. The unique_ptr owns
        // this one, so without this line it would be freed twice.
        pDoc->m_bAutoDelete = FALSE;
        // The frame creates its view from this context and attaches it to the document named here.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CRecordingView);
        context.m_pCurrentDoc = pDoc.get();
        std::vector<CFrameWnd*> frames;
        // Two frames give the document two views, so telling only the first would be noticed.
        for (int i = 0; i < 2; ++i) {
            auto* pFrame = new CFrameWnd;
            ASSERT_TRUE(pFrame->Create(nullptr, "Records", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                       nullptr, 0, &context));
            pFrame->ShowWindow(SW_SHOW);
            frames.push_back(pFrame);
        }
        testsupport::ProcessPendingEvents();
        // Updates the views received while opening are dropped, so the two expected below come
        // from Notify alone.
        g_updates.clear();

        // Declared after the document and therefore destroyed before it, so the request never
        // outlasts the document it refers to.
        CRequest request(pDoc.get());
        StepsOf(*pDoc).Notify(request);
        ASSERT_EQ(g_updates.size(), 2u);
        for (const Update& update : g_updates) {
            EXPECT_EQ(update.hint, c.hint);
            EXPECT_EQ(update.pHint, &request);
            // This holds for the database document too, although its final flag is FALSE: it is
            // modified while the views update and cleared afterwards.
            EXPECT_TRUE(update.modified);
        }
        EXPECT_EQ(pDoc->IsModified(), c.modifiedAfter);
        for (CFrameWnd* pFrame : frames)
            pFrame->DestroyWindow();
        testsupport::ProcessPendingEvents();
        // Destroying the frames removes the views, while the document itself must survive to be
        // asked.
        EXPECT_EQ(pDoc->GetFirstViewPosition(), nullptr);
    }
}

TEST_F(DocumentRequests, LevelsTheDatabaseDocumentAndThePlanContainerLoad)
{
    // Neither document is initialised, so the level limits must be available without any contents
    // loaded.
    Applying<CDatabaseDoc> database;
    Applying<CPlanContainer> plan;
    struct Case {
        CCubeDoc* pDoc;
        HIERARCHY_TYPE type;
        int top, bottom, highest, lowest;
    };
    // The automatically loaded range can be narrower than the permitted one: for locations the
    // database document loads 1 to 2 and the plan container only 1, yet both reach down to 7.
    const Case cases[] = {
        {&database, HT_LOCATION, 1, 2, 1, 7},  {&database, HT_PRODUCT, 11, 12, 11, 20},
        {&database, HT_TIME, 0, 0, 0, 0},      {&database, HT_CLUSTER_PLAN, 0, 0, 0, 0},
        {&plan, HT_LOCATION, 1, 1, 1, 7},      {&plan, HT_PRODUCT, 11, 11, 11, 20},
        {&plan, HT_TIME, 50, 50, 50, 55},      {&plan, HT_CLUSTER_PLAN, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pDoc == &database ? "database " : "plan ") + std::to_string(c.type));
        EXPECT_EQ(c.pDoc->GetAutoLoadTop(c.type), c.top);
        EXPECT_EQ(c.pDoc->GetAutoLoadBottom(c.type), c.bottom);
        EXPECT_EQ(c.pDoc->GetHighestLevel(c.type), c.highest);
        EXPECT_EQ(c.pDoc->GetLowestLevel(c.type), c.lowest);
    }
    // Compared by address: the database document hands out the global document's tree instead of
    // one of its own.
    EXPECT_EQ(database.GetDirectoryTree(), m_app->GetGlobalDocument()->GetDirectoryTree());
    EXPECT_EQ(plan.GetDirectoryTree(), nullptr);
    EXPECT_EQ(plan.GetCategoryTree(), nullptr);
}

}  // namespace
