// The run of ShelfLayout.h placed in aisle S001-A1 of the sample data set as a live section, in
// the shell's application with its layout views: the aisle's layout opened from the Database
// Catalog with GDI, Drill Down into the run (its planogram chosen in silent mode) and back, and
// a plain window that draws rectangles with QPainter. Header only, for the layout benchmarks.
#pragma once

#include "ShelfLayout.h"

#include "layout/LayoutViews.h"

#include "CommandHistory.h"
#include "CubeDoc.h"
#include "Request.h"

#include "DV.h"
#include "MVector.h"

#include <QPainter>
#include <QWidget>

#include <string>
#include <vector>

namespace aislerun {

const long kRun = 1;
const int kRunMasters = 1000;
const shelflayout::Shape kRunShape{5, 0.5, -0.01, "p", 0};
const UINT kDrillDown = 125, kDrillUp = 124;

struct Box {
    QRect rect;
    QColor colour;
};

// One add: the product copied, its shelf and its place on the shelf.
struct Add {
    const CCubeCell* source;
    const CCubeCell* shelf;
    MVector3D position;
};

// The add request the layout view makes for a product outside a store view, applied on its own
// as a unit of the command; the new cell, null when refused.
inline const CCubeCell* ApplyAdd(CCubeDoc& doc, CCubeCell* pRoot, const Add& add, CUserCommand* pCommand)
{
    CRequest request(&doc);
    request.ClearItems();
    request.SetRootContainer(pRoot);
    const int item = request.AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, add.source, 0);
    request.SetNewParent(item, add.shelf);
    const double at[] = {add.position.x, add.position.y, add.position.z};
    for (int i = 0; i < 3; ++i) {
        CDV value(DV_DOUBLE);
        value.SetNum(static_cast<double>(static_cast<float>(at[i])));
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(static_cast<WORD>(14 + i), HL_PRODUCT, ENTITY_LOCATION),
                            &value);
    }
    const CCubeCell* pNew = request.GetNewCell(item);
    return doc.RequestApply(request, new CUnitCommandItem("AddObject", pCommand)) == 1 ? pNew : nullptr;
}

// The added products taken out again by one request (the history keeps too few steps to undo
// them all), and the history cleared.
inline void RemoveAdded(CCubeDoc& doc, CCubeCell* pRoot, std::vector<const CCubeCell*>& added)
{
    CRequest request(&doc);
    request.ClearItems();
    request.SetRootContainer(pRoot);
    for (const CCubeCell* pCell : added)
        request.AppendDeleteItem(pCell);
    doc.RequestApply(request);
    doc.GetHistory()->ClearHistory();
    added.clear();
}

// Holds the document while the layout is taken off it (a document without views closes): it is
// told of the changes and does nothing.
class Placeholder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override {}
};

// The rectangles of the drilled view, fixture and shelves first, then the products.
class PlainWindow : public QWidget {
public:
    std::vector<Box> boxes;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const Box& box : boxes) {
            painter.fillRect(box.rect, box.colour);
            painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
        }
    }
};

class Views : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(kRunShape, kRunMasters))
            s_sample->Execute(statement);
        // The run stands in aisle S001-A1 beside its two sections, a live section with one
        // planogram version of its own.
        s_sample->Execute("INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Run')");
        s_sample->Execute("UPDATE tsydata.lv7loc SET lv7mast_id = 1, lv7loc_userid = 'RUN', lv6loc_id = a.lv6loc_id, "
                          "lv5loc_id = a.lv5loc_id, lv4loc_id = a.lv4loc_id, lv1loc_id = 1, record_type = 'L', "
                          "x_coord = 20, version_id = 1 FROM tsydata.lv6loc a WHERE a.lv6loc_userid = 'S001-A1' "
                          "AND tsydata.lv7loc.lv7loc_id = 1");
        s_sample->Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, "
                          "live_lv7loc_id, pog_lv4loc_id, approval_status) SELECT 1, 1, 'RUN', 1, 1, lv4loc_id, '0' "
                          "FROM tsydata.lv7loc WHERE lv7loc_id = 1");
    }
    static void DropDatabase() { s_sample.reset(); }
    static std::string ConnectString() { return s_sample->ConnectString(); }
    void Start()
    {
        SetUp();
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", LAYOUT_VIEW_BLOCK);
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
    }
    void Stop() { TearDown(); }
    CLayout* OpenAisle()
    {
        CLayout* pLayout = OpenFromCatalogue(5, "S001-A1", IDYES);
        if (pLayout) {
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
    // The aisle opened and drilled into the run, the view painted; null, with why in `why`,
    // when either fails or the view does not show the run's products.
    CLayout* OpenDrilledRun(const char*& why)
    {
        CLayout* pLayout = OpenAisle();
        if (!pLayout) {
            why = "the aisle did not open";
            return nullptr;
        }
        DrillIntoRun(*pLayout);
        if (pLayout->GetRootLevel() != HL_SECTION || Products(*pLayout) != size_t(shelflayout::kProducts)) {
            why = "the drill did not show the run's products";
            return nullptr;
        }
        return pLayout;
    }
    // The view's frame closed with the document's history cleared and nothing to save.
    void CloseView(CLayout& view)
    {
        CCubeDoc* pDoc = Document();
        pDoc->GetHistory()->ClearHistory();
        pDoc->SetModifiedFlag(FALSE);
        view.GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Drill Down on the aisle's first section, the run taken for it; the view painted.
    void DrillIntoRun(CLayout& view)
    {
        const VObject* pSection = nullptr;
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION))
            if (pObject->Cell()->GetLongValue(1) == kRun)
                pSection = pObject;
        if (!pSection)
            return;
        view.GetSelectObjectList().AddTail(const_cast<VObject*>(pSection));
        m_app->m_bSilentMode = 1;
        m_app->m_strSilentSelection = std::to_string(kRun).c_str();
        view.SendMessage(WM_COMMAND, kDrillDown);
        m_app->m_bSilentMode = 0;
        view.UpdateWindow();
    }
    static void DrillUp(CLayout& view)
    {
        view.SendMessage(WM_COMMAND, kDrillUp);
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
    }
    static std::vector<Box> BoxesOf(CLayout& view)
    {
        std::vector<Box> boxes;
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(view, level)) {
                const CRect r = WindowRectOf(view, pObject);
                boxes.push_back(Box{QRect(r.left, r.top, r.Width(), r.Height()), Colour(view.GetColor(pObject))});
            }
        return boxes;
    }
    static size_t Products(CLayout& view) { return ObjectsAt(view, HL_PRODUCT).size(); }
    static std::vector<const VObject*> ProductObjects(CLayout& view) { return ObjectsAt(view, HL_PRODUCT); }
    static std::vector<const VObject*> ShelfObjects(CLayout& view) { return ObjectsAt(view, HL_SUBFIXTURE); }
    static std::vector<const VObject*> FixtureObjects(CLayout& view) { return ObjectsAt(view, HL_FIXTURE); }
    // A statement on the benchmark's database, before the views start.
    static void Execute(const std::string& statement) { s_sample->Execute(statement); }
    CCubeDoc* Document() const { return m_app->GetGlobalDocument(); }

};

}  // namespace aislerun
