// Stores of the CAD drawing program in the layout view, against the CAD program's stand-in on a
// private bus: Ctrl+double-click on a store opens its drawing in the program the machine's
// "OEM Flag" chooses, the drawing's name and file are checked first, and overlapping objects
// of such a store are told apart by name.
#include "LayoutTools.h"

#include "CadDrawing.h"
#include "DrillIn.h"

#include "cad/CadLink.h"

#include "CommandHistory.h"
#include "Request.h"

#include "afxdisp.h"
#include "win32/Registry.h"

#include "TestEnvironment.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr DISPID kAcadDocumentCount = 0x60020002;
constexpr DISPID kPlanmoorDocumentCount = 0x60020001;

class LayoutCadStores : public layouttools::LayoutTools {
protected:
    static void SetUpTestSuite()
    {
        LayoutTools::SetUpTestSuite();
        // Sixty copies of the cereal planogram's first product position at its place.
        s_sample->Execute(
            "CREATE TEMP TABLE copies AS SELECT p.* FROM tsydata.lv10loc p, generate_series(1, 60) AS g"
            "  WHERE p.lv10loc_id = (SELECT min(lv10loc_id) FROM tsydata.lv10loc WHERE lv7loc_id = 90001);"
            "ALTER TABLE copies ADD COLUMN n serial;"
            "UPDATE copies SET lv10loc_id = 85000000 + n;"
            "ALTER TABLE copies DROP COLUMN n;"
            "INSERT INTO tsydata.lv10loc SELECT * FROM copies;");
    }
    // Moves the location in memory, as an edit not saved would.
    static void MoveTo(const CCubeCell* pCell, int app, double value)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        CDV dv(DV_DOUBLE);
        dv.SetNum(value);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(static_cast<WORD>(app), pCell->GetHierarchyLevel(),
                                                                  ENTITY_LOCATION),
                            &dv);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    void SetUp() override
    {
        m_dir = std::make_unique<testsupport::TempDir>();
        fs::create_directories(*m_dir / "machine");
        setenv("OXEL_MACHINE_REGISTRY_DIR", (*m_dir / "machine").c_str(), 1);
        // The desktop's handler the CAD program hands a shown drawing to: it writes the name down.
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        const fs::path handler = *m_dir / "xdg-open";
        std::ofstream(handler) << "#!/bin/sh\necho \"$1\" >> '" << Opened().string() << "'\n";
        fs::permissions(handler, fs::perms::owner_all);
        setenv("PATH", (m_dir->str() + ":" + m_path).c_str(), 1);
        // The CAD program not installed, whatever a test before left registered.
        ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-UnregServer")}), 0);
        OpenApp(*s_sample, "oxel_layoutcad", "ADMIN pw 1 1 dsn u p");
    }
    void TearDown() override
    {
        m_programs.clear();
        LayoutTools::TearDown();
        if (m_registered) {
            EXPECT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-UnregServer")}), 0);
        }
        setenv("PATH", m_path.c_str(), 1);
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        m_dir.reset();
    }
    fs::path Opened() const { return *m_dir / "opened"; }
    // The names the desktop's handler was given, waiting a while for the first.
    std::vector<std::string> OpenedNames(bool wait) const
    {
        for (int i = 0; wait && i < 200 && !fs::exists(Opened()); ++i)
            testsupport::PumpMessages(), QThread::msleep(25);
        std::vector<std::string> names;
        std::ifstream in(Opened());
        for (std::string line; std::getline(in, line);)
            names.push_back(line);
        return names;
    }
    void Install()
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-RegServer")}), 0);
        m_registered = true;
    }
    // The flag as an installer might leave it: a value of the type and size given.
    static void SetOemFlag(DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Tessary Planmoor Plus", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, "OEM Flag", 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    static void SetOemFlag(DWORD flag) { SetOemFlag(REG_DWORD, &flag, sizeof flag); }
    // A started program's documents collection, kept by the test: the attach finds it running.
    COleDispatchDriver& StartProgram(const char* progId)
    {
        CLSID clsid = GUID_NULL;
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        IUnknown* pUnknown = nullptr;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&pUnknown)),
                  S_OK);
        LPDISPATCH pApp = nullptr;
        if (pUnknown) {
            pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pApp));
            pUnknown->Release();
        }
        auto pDocuments = std::make_unique<COleDispatchDriver>();
        if (pApp) {
            COleDispatchDriver app(pApp);
            LPDISPATCH pCollection = nullptr;
            app.GetProperty(0x20, VT_DISPATCH, &pCollection);
            pDocuments->AttachDispatch(pCollection);
        }
        m_programs.push_back(std::move(pDocuments));
        return *m_programs.back();
    }
    static long Count(COleDispatchDriver& documents, DISPID count)
    {
        long n = -1;
        documents.GetProperty(count, VT_I4, &n);
        return n;
    }
    // A drawing file the CAD program reads.
    std::string Drawing(const std::string& name) const
    {
        cadfile::Drawing drawing;
        drawing.lines = {{{0, 0}, {40, 0}}, {{40, 0}, {40, 30}}, {{40, 30}, {0, 30}}, {{0, 30}, {0, 0}}};
        const std::string path = (*m_dir / name).string();
        EXPECT_TRUE(cadfile::WriteDrawing(path, drawing));
        return path;
    }
    // A value of the cell's own (not written to the database).
    static void SetField(const CCubeCell* pCell, int app, const CDV& value, DWORD entity = ENTITY_LOCATION)
    {
        CDV dv = value;
        const_cast<CCubeCell*>(pCell)->SetValue(
            CFieldIdConv::AppField2MapField(static_cast<WORD>(app), pCell->GetHierarchyLevel(), entity), &dv);
    }
    static void MarkCadStore(const CCubeCell* pStore, const std::string& drawing)
    {
        CDV origin(DV_LONG);
        origin.SetNum(3L);
        SetField(pStore, 90, origin);
        CDV name(DV_TEXT);
        name.SetString(drawing.c_str());
        SetField(pStore, 92, name);
    }
    // The stores of district 1 drawn with GDI; S001's object.
    CLayout* OpenDistrict(const VObject*& pStore)
    {
        CLayout* pLayout = OpenFromCatalogue(2, "D1", IDYES);
        if (!pLayout)
            return nullptr;
        Size(*pLayout, 640, 480);
        pLayout->Refresh();
        testsupport::PumpMessages();
        // The stores stand at one place: the second one goes beside the first.
        const CCubeCell* pFirst = nullptr;
        for (const VObject* p : ObjectsAt(*pLayout, HL_STORE))
            if (p->Cell()->GetLongValue(1) == 1)
                pFirst = p->Cell();
            else
                MoveTo(p->Cell(), 14, 50);
        pLayout->MakeNewViewport();
        pLayout->Refresh();
        testsupport::PumpMessages();
        pStore = pFirst ? pLayout->GetViewPort()->ViewObject(pFirst) : nullptr;
        return pStore ? pLayout : nullptr;
    }
    static void CtrlDoubleClick(CLayout& view, CPoint point)
    {
        Post(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, point);
        Post(view, WM_LBUTTONUP, MK_CONTROL, point);
        Post(view, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, point);
        Post(view, WM_LBUTTONUP, MK_CONTROL, point);
        Settle(&view);
    }
    static void DoubleClick(CLayout& view, CPoint point)
    {
        Post(view, WM_LBUTTONDOWN, MK_LBUTTON, point);
        Post(view, WM_LBUTTONUP, 0, point);
        Post(view, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        Post(view, WM_LBUTTONUP, 0, point);
        Settle(&view);
    }

    std::unique_ptr<testsupport::TempDir> m_dir;
    std::string m_path;
    bool m_registered = false;
    std::vector<std::unique_ptr<COleDispatchDriver>> m_programs;
};

TEST_F(LayoutCadStores, TheOemFlagChoosesPlanmoorPlusOnlyAsANonZeroFourByteDword)
{
    EXPECT_FALSE(CCadLink::PlanmoorChosen()) << "no key";
    const DWORD zero = 0, one = 1;
    const unsigned long long wide = 1;
    const DWORD kQword = 11;  // REG_QWORD
    const char text[] = "1";
    struct Case {
        DWORD type;
        const void* data;
        DWORD size;
        bool planmoor;
    } cases[] = {{REG_DWORD, &zero, 4, false}, {REG_DWORD, &one, 4, true}, {REG_BINARY, &one, 4, false},
                 {REG_SZ, text, 2, false},     {kQword, &wide, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetOemFlag(c.type, c.data, c.size);
        EXPECT_EQ(CCadLink::PlanmoorChosen() != FALSE, c.planmoor);
    }
}

TEST_F(LayoutCadStores, TheStoredNameKeepsItsDrawingEndingInAnyCaseElseGetsIt)
{
    const struct {
        const char* stored;
        const char* file;
    } cases[] = {{"S001", "S001.dwg"},         {"S001.dwg", "S001.dwg"},         {"X.DWG", "X.DWG"},
                 {"x.dwg.bat", "x.dwg.bat.dwg"}, {"plans/a.Dwg", "plans/a.Dwg"}, {"dwg", "dwg.dwg"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CLayout::StoreDrawingName(c.stored)), c.file) << c.stored;
}

TEST_F(LayoutCadStores, CtrlDoubleClickOpensTheStoresDrawingInTheChosenProgramAndDrillsIn)
{
    const VObject* pStore = nullptr;
    CLayout* pLayout = OpenDistrict(pStore);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pStoreCell = pStore->Cell();
    const std::string drawing = Drawing("S001.DWG");
    MarkCadStore(pStoreCell, drawing);
    ASSERT_TRUE(CLayout::IsFromCadDrawing(pStoreCell));
    ASSERT_EQ(std::string(pStoreCell->GetStringValue(92)), drawing);
    const CPoint point = PointOf(*pLayout, pStore);

    // The program chosen, AutoCAD without a flag or with 0, Planmoor Plus with 1, is the one
    // asked: not installed yet, each says so by name, and the view is left as it was.
    const struct {
        int flag;  // -1: none
        const char* message;
    } choices[] = {{-1, "Error connecting to AutoCAD."}, {0, "Error connecting to AutoCAD."},
                   {1, "Error connecting to Planmoor Plus."}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.flag);
        if (choice.flag >= 0)
            SetOemFlag(static_cast<DWORD>(choice.flag));
        testsupport::MessageBoxScript boxes;
        boxes.Expect(choice.message, IDOK);
        CtrlDoubleClick(*pLayout, point);
        EXPECT_EQ(pLayout->GetRootCell()->GetHierarchyLevel(), HL_LOCATION3) << "no drill after the message";
    }

    // Installed and both running: the running one the flag chooses opens the drawing, whose
    // name ("X.DWG" style) is kept; the double click then drills into the store.
    Install();
    COleDispatchDriver& acad = StartProgram("AutoCAD.Application");
    COleDispatchDriver& planmoor = StartProgram("PlanmoorApp.PlanmoorApp");
    ASSERT_EQ(Count(acad, kAcadDocumentCount), 0);
    ASSERT_EQ(Count(planmoor, kPlanmoorDocumentCount), 0);
    SetOemFlag(1);
    {
        testsupport::MessageBoxScript none;
        CtrlDoubleClick(*pLayout, point);
        EXPECT_TRUE(none.Seen().empty());
    }
    EXPECT_EQ(Count(planmoor, kPlanmoorDocumentCount), 1);
    EXPECT_EQ(Count(acad, kAcadDocumentCount), 0);
    EXPECT_EQ(OpenedNames(true), std::vector<std::string>{drawing});
    EXPECT_EQ(pLayout->GetRootCell(), pStoreCell) << "drilled into the store";

    // Back at the stores, the flag 0: AutoCAD's turn.
    pLayout->SendMessage(WM_COMMAND, 124);
    testsupport::PumpMessages();
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_STORE);
    pStore = pLayout->GetViewPort()->ViewObject(pStoreCell);
    ASSERT_NE(pStore, nullptr);
    SetOemFlag(0);
    CtrlDoubleClick(*pLayout, PointOf(*pLayout, pStore));
    EXPECT_EQ(Count(acad, kAcadDocumentCount), 1);
    EXPECT_EQ(Count(planmoor, kPlanmoorDocumentCount), 1);
}

TEST_F(LayoutCadStores, ANameOrFileMissingIsSaidAndNothingOpens)
{
    const VObject* pStore = nullptr;
    CLayout* pLayout = OpenDistrict(pStore);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pStoreCell = pStore->Cell();
    const CPoint point = PointOf(*pLayout, pStore);
    Install();
    // A file beside a drawing name that is not the drawing, and a folder of the drawing's name.
    std::ofstream(*m_dir / "batch.dwg.bat") << "not a drawing";
    fs::create_directories(*m_dir / "folder.dwg");
    const struct {
        std::string stored;
        std::string message;
    } cases[] = {
        {"", "The selected Planmoor Plus store does not have an associated drawing file."},
        {(*m_dir / "gone").string(), "Could not find drawing file " + (*m_dir / "gone.dwg").string() + "."},
        {(*m_dir / "batch.dwg.bat").string(),
         "Could not find drawing file " + (*m_dir / "batch.dwg.bat.dwg").string() + "."},
        {(*m_dir / "folder.dwg").string(), "Could not find drawing file " + (*m_dir / "folder.dwg").string() + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MarkCadStore(pStoreCell, c.stored);
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        CtrlDoubleClick(*pLayout, point);
        EXPECT_EQ(pLayout->GetRootCell()->GetHierarchyLevel(), HL_LOCATION3);
    }
    EXPECT_TRUE(OpenedNames(false).empty());

    // Without Ctrl, or for a store not of the drawing, the double click only drills in.
    MarkCadStore(pStoreCell, "");
    {
        testsupport::MessageBoxScript none;
        DoubleClick(*pLayout, point);
        EXPECT_TRUE(none.Seen().empty());
    }
    EXPECT_EQ(pLayout->GetRootCell(), pStoreCell);
}

TEST_F(LayoutCadStores, OverlappingObjectsOfACadStoreAreOfferedByNameAndTheChosenOneIsSelected)
{
    CLayout* pLayout = OpenFromCatalogue(3, "S001", IDYES);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 640, 480);
    pLayout->Refresh();
    testsupport::PumpMessages();
    const CCubeCell* pRoot = pLayout->GetRootCell();
    ASSERT_EQ(pRoot->GetHierarchyLevel(), HL_STORE);
    // The back department moved onto the front one: both stand under one point.
    const auto departments = ObjectsAt(*pLayout, HL_LOCATION5);
    ASSERT_EQ(departments.size(), 2u);
    const CCubeCell* pFront = departments[0]->Cell();
    const CCubeCell* pBack = departments[1]->Cell();
    MoveTo(pBack, 16, pFront->GetDoubleValue(16));
    pLayout->MakeNewViewport();
    pLayout->Refresh();
    testsupport::PumpMessages();
    const VObject* pDepartment = pLayout->GetViewPort()->ViewObject(pFront);
    const CPoint point = WindowRectOf(*pLayout, pDepartment).CenterPoint();

    // A store not of the drawing: no choice is offered.
    ASSERT_EQ(pLayout->ResolveConflict(point), 1) << "both departments are under the point";
    {
        testsupport::DialogScript none;
        DoubleClick(*pLayout, point);
        EXPECT_TRUE(none.Seen().empty());
    }
    ASSERT_EQ(pLayout->GetRootCell()->GetHierarchyLevel(), HL_LOCATION5) << "it drilled in";
    pLayout->SendMessage(WM_COMMAND, 124);
    testsupport::PumpMessages();
    ASSERT_EQ(pLayout->GetRootCell(), pRoot);

    // Of the drawing: the cells under the point by their names (field 29) and ids, in the
    // order of the cells under the point; "Location" for a cell without a name.
    MarkCadStore(pRoot, "S001.dwg");
    const auto offeredNames = [&](int answer) {
        std::vector<std::string> offered;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CDrillIn::IDD, [&](CDialog& dialog) {
            auto& drill = static_cast<CDrillIn&>(dialog);
            for (int i = 0; i < drill.m_ctlList.GetCount(); ++i) {
                CString text;
                drill.m_ctlList.GetText(i, text);
                offered.push_back(testsupport::Str(text));
            }
            dialog.EndDialog(answer);
        });
        DoubleClick(*pLayout, point);
        return offered;
    };
    const auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string front = std::to_string(pFront->GetLongValue(1)), back = std::to_string(pBack->GetLongValue(1));
    EXPECT_EQ(sorted(offeredNames(IDCANCEL)),
              sorted({std::string(pFront->GetStringValue(29)) + "_" + front,
                      std::string(pBack->GetStringValue(29)) + "_" + back}));
    CDV none(DV_TEXT);
    // The name is the location master's.
    SetField(pFront, 29, none, ENTITY_MASTER);
    SetField(pBack, 29, none, ENTITY_MASTER);
    ASSERT_TRUE(pFront->GetStringValue(29).IsEmpty());
    // Cancel: the double click ends, no drill.
    const std::vector<std::string> offered = offeredNames(IDCANCEL);
    EXPECT_EQ(sorted(offered), sorted({"Location_" + front, "Location_" + back}));
    EXPECT_EQ(pLayout->GetRootCell(), pRoot);
    const CStringArray& conflictNames = pLayout->GetConflictNames();
    ASSERT_EQ(conflictNames.GetSize(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(testsupport::Str(conflictNames[i]), offered[static_cast<size_t>(i)]);
    const std::string department = "Location_" + front;

    // OK on the department: it is the selection, and the double click drills into it.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CDrillIn::IDD, [&](CDialog& dialog) {
            auto& drill = static_cast<CDrillIn&>(dialog);
            drill.m_ctlList.SelectString(-1, department.c_str());
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(486, LBN_SELCHANGE), reinterpret_cast<LPARAM>(drill.m_ctlList.GetSafeHwnd()));
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        DoubleClick(*pLayout, point);
    }
    EXPECT_EQ(pLayout->GetRootCell(), pFront);

    // The right click asks the same first: cancelled, no menu.
    pLayout->SendMessage(WM_COMMAND, 124);
    testsupport::PumpMessages();
    {
        layouttools::MenuChooser chooser;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CDrillIn::IDD, [](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
        Post(*pLayout, WM_RBUTTONDOWN, MK_RBUTTON, point);
        Post(*pLayout, WM_RBUTTONUP, 0, point);
        Settle(pLayout);
        EXPECT_TRUE(chooser.m_menus.empty());
    }
}

TEST_F(LayoutCadStores, AtMostFiftyOverlappingObjectsAreOffered)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The first product position with its sixty copies at its place.
    const VObject* pFirst = nullptr;
    long lowest = 0;
    for (const VObject* p : ObjectsAt(*pLayout, HL_PRODUCT))
        if (p->Cell()->GetLongValue(1) < 85000000 && (!pFirst || p->Cell()->GetLongValue(1) < lowest)) {
            pFirst = p;
            lowest = p->Cell()->GetLongValue(1);
        }
    ASSERT_NE(pFirst, nullptr);
    const CPoint point = WindowRectOf(*pLayout, pFirst).CenterPoint();
    CObList cells;
    pLayout->GetViewPort()->GetCellsAtPoint(point, cells);
    ASSERT_GT(cells.GetCount(), 50);
    ASSERT_EQ(pLayout->ResolveConflict(point), 1);
    const CStringArray& names = pLayout->GetConflictNames();
    ASSERT_EQ(names.GetSize(), 50);
    // The first fifty cells under the point, in their order; products by their name field.
    POSITION pos = cells.GetHeadPosition();
    for (int i = 0; i < 50; ++i) {
        const auto* pCell = static_cast<const CCubeCell*>(cells.GetNext(pos));
        const std::string name = pCell->GetHierarchyLevel() == HL_PRODUCT
                                     ? std::string(pCell->GetStringValue(29))
                                     : std::string("Location");
        EXPECT_EQ(testsupport::Str(names[i]), name + "_" + std::to_string(pCell->GetLongValue(1))) << i;
    }
}

}  // namespace
