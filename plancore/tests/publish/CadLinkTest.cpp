// The distribution run's CAD drawing link against the CAD program's stand-in on a private bus:
// the registry's "OEM Flag" chooses the program, the default printer entry comes back as it
// was, a file another process holds is refused, and a printed drawing is framed by the
// distribution's header and footer texts at the height its extents and paper give, read back
// from the plotted PDF with poppler.
#include "RunTestApp.h"

#include "cad/CadLink.h"
#include "run/BatchData.h"
#include "run/PrintToFile.h"
#include "shell/PublishServicesImpl.h"

#include "CadDrawing.h"

#include "afxdisp.h"
#include "print/Printers.h"
#include "win32/Profile.h"
#include "win32/UserProfile.h"
#include "win32/Registry.h"

#include "PdfTools.h"
#include "SessionBus.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr DISPID kAcadCount = 0x60020002;
// The two programs number the same member differently, so helpers that call by dispatch id take a
// planmoor argument to pick the right one.
constexpr DISPID kPlanmoorCount = 0x60020001;

class CadLink : public ::testing::Test {
protected:
    // What is costly or belongs to the whole process is made once: the bus, the Qt application,
    // OLE and the database. The bus comes first, so that it is already in place when the others
    // start.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        testsupport::QtApp();
        AfxOleInit();
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        m_dir = std::make_unique<testsupport::TempDir>();
        fs::create_directories(*m_dir / "machine");
        fs::create_directories(Plots());
        setenv("OXEL_MACHINE_REGISTRY_DIR", (*m_dir / "machine").c_str(), 1);
        ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-RegServer")}), 0);
        m_app = std::make_unique<publishtest::RunTestApp>(*s_database, "oxel_cadlink");
        InstallPublishServices();
        afx::print::SetPdfOutputFolder(Plots().string());
        // A known default printer for each test to start from; the tests compare the entry with
        // this text after the link has worked.
        WriteProfileString("windows", "device", kPlannersPrinter);
    }
    void TearDown() override
    {
        afx::print::SetPdfOutputFolder("");
        // Asked before the classes are unregistered, because ClassOf expects each program id to
        // resolve. The calls also wait, so a program still shutting down does not run on into the
        // next test.
        EXPECT_TRUE(Gone("AutoCAD.Application"));
        EXPECT_TRUE(Gone("PlanmoorApp.PlanmoorApp"));
        // Later tests of the program find the CAD program not installed, as they left it.
        EXPECT_EQ(QProcess::execute(QStringLiteral(PLANCORE_CADAPP), {QStringLiteral("-UnregServer")}), 0);
        m_app.reset();
        // A null value removes the entry, so no default printer is left behind. The registry
        // folder is deleted last, after the application that used it is gone and the variable no
        // longer points there.
        WriteProfileString("windows", "device", nullptr);
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        m_dir.reset();
    }

    fs::path Plots() const { return *m_dir / "plots"; }

    // The flag as an installer might leave it: a value of the type and size given.
    static void SetOemFlag(DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kCadProductKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, kCadOemFlagValue, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    static void UsePlanmoor(bool planmoor)
    {
        const DWORD flag = planmoor ? 1 : 0;
        SetOemFlag(REG_DWORD, &flag, sizeof flag);
    }

    // A drawing of the size: its outline, both diagonals and a label in its middle.
    std::string Drawing(const std::string& name, double width, double height, double paper) const
    {
        cadfile::Drawing drawing;
        drawing.paperWidth = drawing.paperHeight = paper;
        drawing.lines = {{{0, 0}, {width, 0}},     {{width, 0}, {width, height}}, {{width, height}, {0, height}},
                         {{0, height}, {0, 0}},    {{0, 0}, {width, height}},     {{0, height}, {width, 0}}};
        const std::string path = (*m_dir / name).string();
        EXPECT_TRUE(cadfile::WriteDrawing(path, drawing));
        return path;
    }

    static CLSID ClassOf(const char* progId)
    {
        CLSID clsid = GUID_NULL;
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        return clsid;
    }
    // The running program's application, or null.
    static LPDISPATCH Running(const char* progId)
    {
        IUnknown* pRunning = nullptr;
        if (FAILED(GetActiveObject(ClassOf(progId), nullptr, &pRunning)) || !pRunning)
            return nullptr;
        LPDISPATCH pDispatch = nullptr;
        pRunning->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch));
        pRunning->Release();
        return pDispatch;
    }
    // Polls for up to 200 rounds of 50 ms, about ten seconds, since a program ends some time after
    // its last user lets go. Each round releases its reference before sleeping; otherwise the wait
    // itself would hold on to the program.
    static bool Gone(const char* progId)
    {
        for (int i = 0; i < 200; ++i) {
            LPDISPATCH p = Running(progId);
            if (!p)
                return true;
            p->Release();
            QThread::msleep(50);
        }
        return false;
    }
    // The running program's documents collection.
    static std::unique_ptr<COleDispatchDriver> Documents(const char* progId)
    {
        // The driver takes over the reference from Running and releases it on return, so only the
        // collection stays held. Callers reset that before they close the link.
        COleDispatchDriver app(Running(progId));
        if (!app.m_lpDispatch)
            return nullptr;
        LPDISPATCH pDocuments = nullptr;
        app.GetProperty(0x20, VT_DISPATCH, &pDocuments);
        return std::make_unique<COleDispatchDriver>(pDocuments);
    }
    static long Count(COleDispatchDriver& documents, bool planmoor)
    {
        // Starts at -1 so that a count that was not filled in cannot pass for an empty
        // collection's 0.
        long count = -1;
        documents.GetProperty(planmoor ? kPlanmoorCount : kAcadCount, VT_I4, &count);
        return count;
    }
    // What the printed drawing leaves in the program: the document's "EXTMAX" and its page
    // setup's setting B.
    static void ReadBack(COleDispatchDriver& documents, long index, bool planmoor, double& maxX, double& maxY,
                         long& settingB)
    {
        // Dispatch id 0 is the collection's default member, called here with the index as a
        // VARIANT; the tests count from 0.
        COleVariant at(index);
        LPDISPATCH pDocument = nullptr;
        documents.InvokeHelper(0, DISPATCH_METHOD, VT_DISPATCH, &pDocument, VTS_VARIANT,
                               static_cast<const VARIANT*>(&at));
        COleDispatchDriver document(pDocument);
        COleVariant extent;
        document.InvokeHelper(0x33, DISPATCH_METHOD, VT_VARIANT, &extent, VTS_BSTR, "EXTMAX");
        // The type is checked before the array is read as doubles, x first and then y. A failure
        // returns from this helper only, but the callers start from 0, 0 and -1, values their own
        // expectations refuse.
        ASSERT_EQ(extent.vt, VT_ARRAY | VT_R8);
        maxX = static_cast<const double*>(extent.parray->pvData)[0];
        maxY = static_cast<const double*>(extent.parray->pvData)[1];
        LPDISPATCH pSetup = nullptr;
        document.GetProperty(planmoor ? 0x47 : 0x3e, VT_DISPATCH, &pSetup);
        COleDispatchDriver setup(pSetup);
        setup.GetProperty(planmoor ? 3 : 0xa, VT_I4, &settingB);
    }
    // A missing entry reads as an empty text, which differs from each printer text the tests
    // expect.
    static std::string DefaultPrinterEntry()
    {
        char entry[256] = {};
        GetProfileString("windows", "device", "", entry, sizeof entry);
        return entry;
    }

    static constexpr const char* kPlannersPrinter = "Office Laser,winspool,LPT1:";
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<publishtest::RunTestApp> m_app;
};

}  // namespace

TEST_F(CadLink, TheOemFlagChoosesPlanmoorOnlyAsAFourByteNumberAndWithoutItTheFirstProgramIsDriven)
{
    {
        CCadLink link;
        // At this point SetUp has registered the program but no test has written the flag, so a
        // missing value must count as no.
        EXPECT_FALSE(link.IsPlanmoor()) << "no key";
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        LPDISPATCH pRunning = Running("AutoCAD.Application");
        EXPECT_NE(pRunning, nullptr) << "the first program was started";
        // Released at once: a reference kept here would be the test's own hold on the program, and
        // the wait for its end below would no longer be about the link.
        if (pRunning)
            pRunning->Release();
        EXPECT_EQ(Running("PlanmoorApp.PlanmoorApp"), nullptr);
        link.Close();
        EXPECT_FALSE(link.IsConnected());
    }
    EXPECT_TRUE(Gone("AutoCAD.Application")) << "a program the link started is ended";

    const DWORD one = 1, zero = 0;
    const unsigned long long wide = 1;
    const BYTE bytes[4] = {1, 0, 0, 0};
    // Each wrong case would read as 1 to a careless reader. The binary bytes 1, 0, 0, 0 are a
    // little-endian 1, and the first four bytes of the wide number are the same. Only type and
    // size together tell them from the real flag.
    const struct {
        const char* what;
        DWORD type;
        const void* data;
        DWORD size;
        bool planmoor;
    } cases[] = {{"a number 1", REG_DWORD, &one, 4, true},
                 {"a number 0", REG_DWORD, &zero, 4, false},
                 {"a text", REG_SZ, "1", 2, false},
                 {"four bytes of another type", REG_BINARY, bytes, 4, false},
                 {"a number of eight bytes", REG_DWORD, &wide, 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetOemFlag(c.type, c.data, c.size);
        // A new link for each case, made after the flag is written, so that no answer from the
        // case before can be carried over.
        CCadLink link;
        EXPECT_EQ(link.IsPlanmoor(), c.planmoor);
    }
}

TEST_F(CadLink, ALinkThatNeverConnectedWritesTheDefaultPrinterBackOnlyWhenItChanged)
{
    // The link must note the entry when it is constructed, as that is the only moment before the
    // change. The second case differs from the first in letter case alone and keeps its new
    // spelling, which shows that the comparison ignores case; the third names another printer and
    // is put back.
    const struct {
        const char* meanwhile;
        const char* after;
    } cases[] = {{kPlannersPrinter, kPlannersPrinter},
                 {"office laser,WINSPOOL,lpt1:", "office laser,WINSPOOL,lpt1:"},   // the same, not written
                 {"Print to PDF,winspool,FILE:", kPlannersPrinter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        WriteProfileString("windows", "device", kPlannersPrinter);
        {
            CCadLink link;
            WriteProfileString("windows", "device", c.meanwhile);
            link.Close();
            // Without a connection the call still returns 1, even for a path that does not exist.
            // The result alone therefore does not prove a plot; GetPlotted does.
            EXPECT_EQ(link.PrintDrawing("/no/such/drawing.dwg", afx::print::PdfPrinterName), 1);
            EXPECT_FALSE(link.GetPlotted());
        }
        EXPECT_EQ(DefaultPrinterEntry(), c.after);
    }
    EXPECT_EQ(Running("AutoCAD.Application"), nullptr) << "nothing was started";
}

TEST_F(CadLink, OnlyAFileAnotherProcessHoldsIsNotFreeAndSuchADrawingIsNotOpened)
{
    const std::string path = Drawing("held.dwg", 500, 250, 10);
    // A missing file counts as free: the check is about another process's hold, not about
    // existence.
    EXPECT_TRUE(CCadLink::IsFileFree((*m_dir / "missing.dwg").c_str()));
    EXPECT_TRUE(CCadLink::IsFileFree(path.c_str()));

    QProcess holder;
    // With --no-fork the lock is held by the very process that becomes sleep, so killing it frees
    // the file; a forked child would go on holding it. The 30 seconds limit the hold should the
    // test stop early, and the refusal below must be seen within them.
    holder.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), QString::fromStdString(path),
                                            QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    bool held = false;
    // waitForStarted says only that the process runs, not that it has the lock yet, so the file is
    // polled for up to 100 rounds of 50 ms, about five seconds.
    for (int i = 0; i < 100 && !held; ++i) {
        held = !CCadLink::IsFileFree(path.c_str());
        if (!held)
            QThread::msleep(50);
    }
    EXPECT_TRUE(held);
    {
        CCadLink link;
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        // A held file is reported by the result 0, not by an exception, and the count of documents
        // shows that the refusal came before any open.
        EXPECT_EQ(link.PrintDrawing(path.c_str(), afx::print::PdfPrinterName), 0);
        std::unique_ptr<COleDispatchDriver> documents = Documents("AutoCAD.Application");
        ASSERT_NE(documents, nullptr);
        EXPECT_EQ(Count(*documents, false), 0) << "nothing was opened";
        documents.reset();
        link.Close();
    }
    holder.kill();
    // The lock goes with the process, so its end is awaited before the file is expected to be free
    // again.
    holder.waitForFinished();
    EXPECT_TRUE(CCadLink::IsFileFree(path.c_str()));
    EXPECT_TRUE(fs::is_empty(Plots())) << "nothing was plotted";
}

TEST_F(CadLink, TheTextHeightFollowsTheDrawingsExtentsOverThePaperInEachProgram)
{
    // The height is a factor times the scale: 2.5 in the second program, 0.15 in the first. For
    // 500 by 250 on paper 10 the scale is 250 / 10 = 25, giving 62.5 and 3.75. For 8 by 5 both
    // sides are smaller than the paper and the scale stays at 1, giving 2.5 and 0.15.
    const struct {
        bool planmoor;
        double width;
        double height;
        double textHeight;
    } cases[] = {{true, 500, 250, 62.5}, {false, 500, 250, 3.75}, {true, 8, 5, 2.5}, {false, 8, 5, 0.15}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.planmoor ? "Planmoor " : "first program ") + std::to_string(c.width));
        UsePlanmoor(c.planmoor);
        const std::string path = Drawing("size" + std::to_string(++n) + ".dwg", c.width, c.height, 10);
        CCadLink link;
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        EXPECT_EQ(link.PrintDrawing(path.c_str(), afx::print::PdfPrinterName), 1);
        EXPECT_DOUBLE_EQ(link.GetTextHeight(), c.textHeight);
        EXPECT_TRUE(link.GetPlotted());
        link.Close();
        EXPECT_TRUE(fs::exists(Plots() / ("size" + std::to_string(n) + ".pdf")));
        // Waits for the end of the program, so that a later case with the same flag starts a new
        // one and does not meet this case's document.
        EXPECT_TRUE(Gone(c.planmoor ? "PlanmoorApp.PlanmoorApp" : "AutoCAD.Application"));
    }
}

TEST_F(CadLink, APrintedDrawingHoldsTheFourTextsAndItsLinesAndLeavesTheProgramAsItWas)
{
    CBatchData entry;
    // The entry supplies the texts looked for in the plot: 3 becomes "Page 3", the store's number
    // and name are joined as "S001-Ashby Store", and the date follows "Set Date : ".
    entry.Set(4, 1, 0, 0, 1, kFloorPlanBookmarkId, 0, 0, 0, 3, "S001", "Ashby Store", "2027-03-08",
              "Store Floor Plan", -1, 1);
    for (bool planmoor : {true, false}) {
        SCOPED_TRACE(planmoor ? "Planmoor" : "first program");
        UsePlanmoor(planmoor);
        const char* progId = planmoor ? "PlanmoorApp.PlanmoorApp" : "AutoCAD.Application";
        const std::string name = planmoor ? "planmoor" : "first";
        // Planmoor's texts stand high (2.5 a unit of scale): its drawing is wider than they are.
        const double width = planmoor ? 5000 : 500;
        // The paper grows with the drawing, so both programs work at scale 25: 2500 / 100 and 250
        // / 10. The texts are then 62.5 high on a width of 5000 and 3.75 high on a width of 500.
        const std::string path = Drawing(name + ".dwg", width, width / 2, width / 50);
        CCadLink link;
        link.SetBatchData(&entry);
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        ASSERT_EQ(link.PrintDrawing(path.c_str(), afx::print::PdfPrinterName), 1);
        EXPECT_TRUE(link.GetPlotted());
        // Looked at before Close, so it is the printing itself that must have put the entry back.
        EXPECT_EQ(DefaultPrinterEntry(), kPlannersPrinter) << "the plot's printer is not left the default";

        // The program: the texts are gone again and the page setting is back.
        std::unique_ptr<COleDispatchDriver> documents = Documents(progId);
        ASSERT_NE(documents, nullptr);
        ASSERT_EQ(Count(*documents, planmoor), 1);
        double maxX = 0, maxY = 0;
        long settingB = -1;
        ReadBack(*documents, 0, planmoor, maxX, maxY, settingB);
        // The extents end exactly at the outline again. A header or footer left outside it would
        // push them further out.
        EXPECT_DOUBLE_EQ(maxX, width);
        EXPECT_DOUBLE_EQ(maxY, width / 2);
        EXPECT_EQ(settingB, 1);
        // The test's hold on the collection is dropped first, so that Close can end the program
        // without a client still attached.
        documents.reset();
        link.Close();

        const fs::path plot = Plots() / (name + ".pdf");
        ASSERT_EQ(testsupport::PdfPageCount(plot), 1);
        const std::string text = testsupport::PdfText(plot, 1);
        for (const char* part : {"Store Floor Plan", "S001-Ashby Store", "Set Date : 2027-03-08", "Page 3"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        // The diagonals cross in the middle of the page; the outline's sides stand left and right.
        const QImage page = testsupport::PdfPageImage(plot, 1, 50, m_dir->path());
        ASSERT_FALSE(page.isNull());
        // The box is given in percent of the page, here the middle 4 by 4. Lower limits prove that
        // lines are there, and the upper limit on the whole page below rules out a page that came
        // out mostly black.
        EXPECT_GT(testsupport::DarkShare(page, 48, 48, 52, 52), 0.01) << "the diagonals";
        EXPECT_GT(testsupport::DarkShare(page, 0, 45, 10, 55), 0.005) << "the left side";
        EXPECT_GT(testsupport::DarkShare(page, 90, 45, 100, 55), 0.005) << "the right side";
        EXPECT_LT(testsupport::DarkShare(page, 0, 0, 100, 100), 0.2);
    }
}

TEST_F(CadLink, ADamagedDrawingIsRefusedWithItsReasonAndTheLinksNextDrawingPrints)
{
    CBatchData entry;
    entry.Set(4, 1, 0, 0, 1, kFloorPlanBookmarkId, 0, 0, 0, 3, "S001", "Ashby Store", "2027-03-08",
              "Store Floor Plan", -1, 1);
    UsePlanmoor(false);
    const std::string damaged = (*m_dir / "damaged.dwg").string();
    // One DXF comment group and then nothing: no section, no entity and no end mark, so there is
    // no drawing to read.
    std::ofstream(damaged, std::ios::binary) << "999\ndxflib";
    const std::string good = Drawing("after.dwg", 500, 250, 10);
    CCadLink link;
    link.SetBatchData(&entry);
    link.Connect();
    ASSERT_TRUE(link.IsConnected());
    try {
        // The refusal arrives as an exception thrown by pointer, as MFC does. Its text is read
        // before Delete frees it, and reaching the next line means that nothing was thrown.
        link.PrintDrawing(damaged.c_str(), afx::print::PdfPrinterName);
        ADD_FAILURE() << "a damaged drawing printed";
    } catch (COleDispatchException* e) {
        EXPECT_NE(std::string(e->m_strDescription).find("the file is damaged or is not a DXF drawing"), std::string::npos)
            << e->m_strDescription;
        e->Delete();
    }
    EXPECT_FALSE(link.GetPlotted());
    ASSERT_TRUE(link.IsConnected()) << "the program is still there";
    // The same link prints without a new Connect, so the failed drawing must have left nothing
    // behind that blocks the next one.
    ASSERT_EQ(link.PrintDrawing(good.c_str(), afx::print::PdfPrinterName), 1);
    EXPECT_TRUE(link.GetPlotted());
    link.Close();
    const fs::path plot = Plots() / "after.pdf";
    ASSERT_EQ(testsupport::PdfPageCount(plot), 1);
    EXPECT_NE(testsupport::PdfText(plot, 1).find("Store Floor Plan"), std::string::npos);
}

TEST_F(CadLink, WithHeaderAndFooterHiddenTheTextsAreEmptyAndTheDrawingStillPlots)
{
    // Written before the link exists, so it holds for the whole print, and set back to 0
    // afterwards so that later tests get their texts again.
    CPreference::WriteSetting("DISTRIB_HIDE_HEADER_FOOTER", 1);
    CBatchData entry;
    entry.Set(4, 1, 0, 0, 1, kFloorPlanBookmarkId, 0, 0, 0, 3, "S001", "Ashby Store", "2027-03-08",
              "Store Floor Plan", -1, 1);
    UsePlanmoor(true);
    const std::string path = Drawing("hidden.dwg", 500, 250, 10);
    {
        CCadLink link;
        link.SetBatchData(&entry);
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        EXPECT_EQ(link.PrintDrawing(path.c_str(), afx::print::PdfPrinterName), 1);
        EXPECT_TRUE(link.GetPlotted());
        std::unique_ptr<COleDispatchDriver> documents = Documents("PlanmoorApp.PlanmoorApp");
        ASSERT_NE(documents, nullptr);
        double maxX = 0, maxY = 0;
        long settingB = -1;
        ReadBack(*documents, 0, true, maxX, maxY, settingB);
        EXPECT_DOUBLE_EQ(maxX, 500) << "the empty texts were removed";
        documents.reset();
        link.Close();
    }
    CPreference::WriteSetting("DISTRIB_HIDE_HEADER_FOOTER", 0);
    const fs::path plot = Plots() / "hidden.pdf";
    ASSERT_EQ(testsupport::PdfPageCount(plot), 1);
    const std::string text = testsupport::PdfText(plot, 1);
    // Short pieces are searched for, not the full texts, so that even a partly written header or
    // footer would be found.
    for (const char* part : {"Store Floor Plan", "Ashby", "Set Date", "Page"})
        EXPECT_EQ(text.find(part), std::string::npos) << part << " in " << text;
    const QImage page = testsupport::PdfPageImage(plot, 1, 50, m_dir->path());
    EXPECT_GT(testsupport::DarkShare(page, 48, 48, 52, 52), 0.01) << "the drawing's lines";
}

TEST_F(CadLink, AnOpenDrawingIsReusedInPlanmoorAndOpenedAgainInTheFirstProgram)
{
    for (bool planmoor : {true, false}) {
        SCOPED_TRACE(planmoor ? "Planmoor" : "first program");
        UsePlanmoor(planmoor);
        const char* progId = planmoor ? "PlanmoorApp.PlanmoorApp" : "AutoCAD.Application";
        const std::string path = Drawing(planmoor ? "open1.dwg" : "open2.dwg", 500, 250, 10);
        // The planner has the program running with the drawing open.
        COleDispatchDriver program;
        // Creating the program here makes the link attach to a running one instead of starting its
        // own. This driver's reference keeps it alive past the link's Close, so its state can
        // still be read.
        ASSERT_TRUE(program.CreateDispatch(progId));
        LPDISPATCH pDocuments = nullptr;
        program.GetProperty(0x20, VT_DISPATCH, &pDocuments);
        COleDispatchDriver documents(pDocuments);
        // The type is named because a plain short would make a number; the open call is given a
        // real Boolean false.
        COleVariant readOnly(static_cast<short>(FALSE), VT_BOOL);
        LPDISPATCH pOpened = nullptr;
        documents.InvokeHelper(planmoor ? 0x60020004 : 0x60020005, DISPATCH_METHOD, VT_DISPATCH, &pOpened,
                               VTS_BSTR VTS_VARIANT, path.c_str(), static_cast<const VARIANT*>(&readOnly));
        COleDispatchDriver opened(pOpened);

        CCadLink link;
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        EXPECT_EQ(link.PrintDrawing(path.c_str(), afx::print::PdfPrinterName), 1);
        // Counted before Close: one document means the open drawing was used, two means it was
        // opened a second time beside the planner's.
        EXPECT_EQ(Count(documents, planmoor), planmoor ? 1 : 2);
        link.Close();
        // Let go by an attached link: shown again; Planmoor closes the drawing it printed.
        BOOL shown = FALSE;
        program.GetProperty(1, VT_BOOL, &shown);
        EXPECT_TRUE(shown);
        // The second program goes from one document to none, the planner's own drawing included,
        // while the first keeps both of its two.
        EXPECT_EQ(Count(documents, planmoor), planmoor ? 0 : 2);
        // The test's references are let go from the document up to the program. Only then is the
        // program free to end, which Gone waits for.
        opened.ReleaseDispatch();
        documents.ReleaseDispatch();
        program.ReleaseDispatch();
        EXPECT_TRUE(Gone(progId));
    }
}

// Another program's drawing, named .dxf: a frame, a circle in its middle and a multi-line text
// at its top; printed, the circle crosses the page's middle row and column twice inside the
// frame, and the text is its two paragraphs without their codes.
TEST_F(CadLink, ADxfDrawingOfAnotherProgramPrintsItsCirclesAndParagraphs)
{
    CPreference::WriteSetting("DISTRIB_HIDE_HEADER_FOOTER", 1);
    CBatchData entry;
    entry.Set(4, 1, 0, 0, 1, kFloorPlanBookmarkId, 0, 0, 0, 3, "S001", "Ashby Store", "2027-03-08",
              "Store Floor Plan", -1, 1);
    UsePlanmoor(false);
    // DXF alternates a group code line with a value line. Here 0 opens an entity, 8 is its layer,
    // 10 and 20 are a point, 11 and 21 a line's end, and 40 is the circle's radius or the text's
    // height.
    std::string groups = "0\nSECTION\n2\nENTITIES\n";
    const char* const frame[][4] = {{"0", "0", "200", "0"}, {"200", "0", "200", "200"},
                                    {"200", "200", "0", "200"}, {"0", "200", "0", "0"}};
    for (const auto& line : frame)
        groups += std::string("0\nLINE\n8\n0\n10\n") + line[0] + "\n20\n" + line[1] + "\n11\n" + line[2] + "\n21\n" +
                  line[3] + "\n";
    groups += "0\nCIRCLE\n8\n0\n10\n100\n20\n100\n40\n60\n";
    // The braces hold a font change that must not be printed, and \P starts a new paragraph, so
    // the page should read "Upper part" and "Lower part". The text starts at x 10, and the column
    // count below relies on its staying clear of the middle at x 100.
    groups += "0\nMTEXT\n8\n0\n10\n10\n20\n195\n40\n8\n71\n1\n1\n{\\fArial|b1;Upper} part\\PLower part\n";
    groups += "0\nENDSEC\n0\nEOF\n";
    const std::string path = (*m_dir / "other.dxf").string();
    std::ofstream(path, std::ios::binary) << groups;
    {
        CCadLink link;
        link.SetBatchData(&entry);
        link.Connect();
        ASSERT_TRUE(link.IsConnected());
        ASSERT_EQ(link.PrintDrawing(path.c_str(), afx::print::PdfPrinterName), 1);
        EXPECT_TRUE(link.GetPlotted());
        link.Close();
    }
    CPreference::WriteSetting("DISTRIB_HIDE_HEADER_FOOTER", 0);
    const fs::path plot = Plots() / "other.pdf";
    ASSERT_EQ(testsupport::PdfPageCount(plot), 1);
    const std::string text = testsupport::PdfText(plot, 1);
    EXPECT_NE(text.find("Upper part"), std::string::npos) << text;
    EXPECT_NE(text.find("Lower part"), std::string::npos) << text;
    EXPECT_EQ(text.find("\\P"), std::string::npos) << text;
    EXPECT_EQ(text.find("Arial"), std::string::npos) << text;

    const QImage page = testsupport::PdfPageImage(plot, 1, 100, m_dir->path());
    ASSERT_FALSE(page.isNull());
    // The dark runs along a row or column through the page's middle.
    auto runs = [&page](bool row) {
        const int length = row ? page.width() : page.height();
        int count = 0;
        bool dark = false;
        for (int i = 0; i < length; ++i) {
            const QRgb pixel = row ? page.pixel(i, page.height() / 2) : page.pixel(page.width() / 2, i);
            const bool now = qGray(pixel) < 160;
            // Counts only steps from light to dark, so a line several pixels thick counts once:
            // light, dark, dark, light, dark gives 2. Since dark starts as false, a line on the
            // very first pixel counts too.
            count += now && !dark;
            dark = now;
        }
        return count;
    };
    // On the frame of 200 the circle has centre 100 and radius 60, so the middle row meets lines
    // at 0, 40, 160 and 200, and the middle column does the same.
    EXPECT_EQ(runs(true), 4) << "the frame's sides and the circle's left and right";
    EXPECT_EQ(runs(false), 4) << "the frame's top and bottom and the circle's";
    EXPECT_LT(testsupport::DarkShare(page, 45, 45, 55, 55), 0.001) << "the circle is a ring";
}
