// Barcode scanning into a layout of the sample planogram: the scanning tool's clicks, its
// cursors and attach choice, the scan manager as the tool makes and starts it, codes written
// to the master side of a pseudo-terminal pair whose slave the settings give as COM1, and what
// lands in the layout's cells and on the screen.
#include "layout/LayoutTools.h"

#include "ScanningTool.h"

#include "layoutdlgs/ScanMgr.h"
#include "layoutdlgs/ScanSelectProductDlg.h"
#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"

#include "CommandHistory.h"
#include "GXResourceIds.h"
#include "NumericEditControl.h"
#include "helpers/IEGridTyping.h"
#include "Request.h"
#include "SQLOperator.h"

#include "ScannerPty.h"
#include "WindowPictures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace layouttest {
namespace {

constexpr UINT kSelectProductList = 324;
constexpr UINT kScanQuit = 337;
constexpr UINT kScanApply = 338;
constexpr UINT kScanClear = 339;
// Rows of the sample's scanning layout of the item editor: UPC, order code, name, facings.
constexpr ROWCOL kScanUpcRow = 1;
constexpr ROWCOL kScanFacingsRow = 4;

class ScanningTest : public layouttools::LayoutTools {
protected:
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_scanning", "ADMIN pw 1 1 dsn u p");
        // The record grid's window class and the operators' names, as the application's
        // start-up has them.
        CIEGridWnd::RegisterClass();
        if (CSQLOperator::GetName("=").IsEmpty()) {
            CSQLOperator::Initialize();
            m_bOperators = true;
        }
        m_pty = std::make_unique<testsupport::ScannerPty>("COM1");
        ASSERT_TRUE(m_pty->IsOpen());
        CScanSettings& settings = m_app->GetScanSettings();
        settings = CScanSettings();
        settings.m_nComPort = 1;
        settings.m_bAddNew = 0;
    }
    void TearDown() override
    {
        if (CLayout* pLayout = ActiveLayout(); pLayout && pLayout->m_pScanMgr)
            pLayout->TerminateScanMode(0);
        m_pty.reset();
        if (m_bOperators)
            CSQLOperator::Terminate();
        LayoutTools::TearDown();
    }
    // The scanning tool's first click: the view's manager, started into the root at the point.
    CScanMgr* StartScanning(CLayout& layout, float x, float y)
    {
        auto* pScan = dynamic_cast<CScanMgr*>(layout.NewScanMgr());
        EXPECT_NE(pScan, nullptr);
        if (pScan)
            pScan->ToggleScanMode(layout.GetRootCell(), x, y, 0.0f);
        testsupport::ProcessPendingEvents();
        return pScan;
    }
    void Send(const std::string& text) { ASSERT_TRUE(m_pty->Send(text)); }
    // Processes window-system events and the posted messages (the reader's among them), as
    // the message loop does, until done holds.
    static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return testsupport::ProcessEventsUntil(
            [&] {
                testsupport::PumpMessages();
                return done();
            },
            timeoutMs);
    }
    // Writes the code and a carriage return and waits until the manager has taken it.
    void Scan(CScanMgr& scan, const std::string& code)
    {
        const int before = scan.GetProcessedCount();
        Send(code + "\r");
        EXPECT_TRUE(PumpUntil([&] { return scan.GetProcessedCount() != before || Taken(scan, code); })) << code;
        testsupport::PumpMessages();
    }
    static bool Taken(CScanMgr& scan, const std::string& code)
    {
        return testsupport::Str(scan.GetLastCode()) == code && !scan.HasUnprocessedActivity();
    }
    // The products of the layout whose UPC is the code.
    static std::vector<const CCubeCell*> ProductsOf(CLayout& layout, const std::string& upc)
    {
        std::vector<const CCubeCell*> all, found;
        CollectProducts(layout.GetRootCell(), all);
        for (const CCubeCell* pCell : all)
            if (testsupport::Str(pCell->GetStringValue(438)) == upc)
                found.push_back(pCell);
        return found;
    }
    std::string Upc(long productId) const
    {
        return s_sample->QueryValue("SELECT upc FROM tsydata.lv10mast WHERE lv10mast_id = " + std::to_string(productId));
    }
    // Two products of the sample not on the cereal planogram.
    long FreeProduct(int n) const
    {
        return std::stol(s_sample->QueryValue(
            "SELECT lv10mast_id FROM tsydata.lv10mast m WHERE NOT EXISTS (SELECT 1 FROM tsydata.lv10loc l "
            "WHERE l.lv10mast_id = m.lv10mast_id AND l.lv7loc_id = " + std::to_string(kCereal) +
            ") ORDER BY lv10mast_id OFFSET " + std::to_string(n) + " LIMIT 1"));
    }
    // Whether a drawn line (a dark pixel) lies within two pixels left or right of the point.
    // What the screen shows of the view's client area now, without painting it.
    static QImage OnScreen(CLayout& view)
    {
        QWidget* client = AfxGetClientWidget(view.GetSafeHwnd());
        const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(), client->height())
            .toImage();
    }
    static bool DarkNear(const QImage& image, int x, int y)
    {
        for (int dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && x + dx < image.width() && qGray(image.pixel(x + dx, y)) < 64)
                return true;
        return false;
    }
    static int ThreadCount()
    {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
            ++n;
        return n;
    }

    std::unique_ptr<testsupport::ScannerPty> m_pty;
    bool m_bOperators = false;
};

TEST_F(ScanningTest, AScannedCodePlacesItsProductAndRepeatsAddFacings)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const std::string first = Upc(FreeProduct(0)), second = Upc(FreeProduct(1));
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    ASSERT_TRUE(pScan->IsScanModeOn());
    EXPECT_TRUE(pScan->IsReaderRunning());
    EXPECT_TRUE(m_app->IsScanModeActive());
    EXPECT_TRUE(CAppOptions::MultipleAddOn());
    ASSERT_NE(pScan->GetItemEditorFrame(), nullptr);
    CString caption;
    pScan->GetItemEditorFrame()->GetWindowText(caption);
    EXPECT_EQ(testsupport::Str(caption), "Add Product - Section : Cereal 4ft") << "the container's level and name";

    Scan(*pScan, first);
    auto placed = ProductsOf(*pLayout, first);
    ASSERT_EQ(placed.size(), 1u) << "the product is in the layout";
    // The view shows it: an object of its own, drawn where it stands.
    const auto shown = ObjectsAt(*pLayout, HL_PRODUCT);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const VObject* p) { return p->Cell() == placed[0]; }));
    Shot(*pLayout, "scan_after");
    EXPECT_EQ(placed[0]->GetIntValue(403), 1);
    EXPECT_EQ(pScan->GetLastProduct(), placed[0]);
    EXPECT_NE(testsupport::Str(pScan->GetProductText()), "UNKNOWN PRODUCT");

    Scan(*pScan, first);
    Send(first + "\r");
    ASSERT_TRUE(PumpUntil([&] { return placed[0]->GetIntValue(403) == 3; }));
    EXPECT_EQ(ProductsOf(*pLayout, first).size(), 1u) << "the same code three times: one product, three facings";

    Scan(*pScan, second);
    Scan(*pScan, first);
    ASSERT_TRUE(PumpUntil([&] { return ProductsOf(*pLayout, first).size() == 2; }));
    EXPECT_EQ(ProductsOf(*pLayout, second).size(), 1u);
    for (const CCubeCell* pCell : ProductsOf(*pLayout, first)) {
        if (pCell != placed[0])
            EXPECT_EQ(pCell->GetIntValue(403), 1) << "placed anew after another code";
    }

    // Off: the reader is stopped and joined, the port closed.
    ASSERT_TRUE(pScan->IsReaderRunning());
    const int threads = ThreadCount() - 1;  // all but the reader
    pScan->ToggleScanMode(nullptr, -1.0f, -1.0f, 0.0f);
    EXPECT_FALSE(pScan->IsScanModeOn());
    EXPECT_FALSE(pScan->IsReaderRunning()) << "no reader is left";
    EXPECT_EQ(ThreadCount(), threads) << "no reader is left";
    EXPECT_FALSE(m_app->IsScanModeActive());
    EXPECT_FALSE(CAppOptions::MultipleAddOn());
    pScan->TerminateScanMode(1);
    EXPECT_EQ(pLayout->m_pScanMgr, nullptr) << "the view deleted the manager";
}

TEST_F(ScanningTest, RightToLeftPlacementStepsLeftByTheProductsWidth)
{
    m_app->GetScanSettings().m_nHorzPlace = 1;
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const std::string first = Upc(FreeProduct(0)), second = Upc(FreeProduct(1));
    CScanMgr* pScan = StartScanning(*pLayout, 1.0f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    Scan(*pScan, first);
    const float firstX = pScan->GetInsertX();
    EXPECT_FLOAT_EQ(firstX, ProductsOf(*pLayout, first).at(0)->GetFloatValue(14) +
                                 dynamic_cast<const CCubeCell*>(ProductsOf(*pLayout, first).at(0)->GetParent())
                                     ->GetFloatValue(14))
        << "the next point starts at the product just placed";
    Scan(*pScan, second);
    const auto placed = ProductsOf(*pLayout, second);
    ASSERT_EQ(placed.size(), 1u);
    const float width = placed[0]->GetFloatValue(17);
    const float pegboard = m_app->GetCurrentLayoutAttachType() == 2 ? 0.01f : 0.0f;
    const auto* pShelf = dynamic_cast<const CCubeCell*>(placed[0]->GetParent());
    ASSERT_NE(pShelf, nullptr);
    EXPECT_NEAR(placed[0]->GetFloatValue(14) + pShelf->GetFloatValue(14), firstX - width - pegboard, 0.0005)
        << "one product width further left";
}

TEST_F(ScanningTest, TwoMatchesOfferTheListAndCancelPlacesNothing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const long a = FreeProduct(0), b = FreeProduct(1);
    const std::string code = Upc(a), ownCode = Upc(b);
    s_sample->Execute("UPDATE tsydata.lv10mast SET upc = '" + code + "' WHERE lv10mast_id = " + std::to_string(b));
    const std::string nameA = s_sample->QueryValue("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = " + std::to_string(a));
    const std::string nameB = s_sample->QueryValue("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = " + std::to_string(b));
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    std::vector<std::string> entries;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CScanSelectProductDlg::IDD, [&](CDialog& dialog) {
            auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(kSelectProductList));
            for (int i = 0; i < pList->GetCount(); ++i) {
                CString text;
                pList->GetText(i, text);
                entries.push_back(testsupport::Str(text));
            }
            EXPECT_EQ(pList->GetCurSel(), 0) << "the first product's entry";
            EXPECT_GT(pList->GetHorizontalExtent(), 0);
            testsupport::CancelDialog(dialog);
        });
        Scan(*pScan, code);
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rfind(nameA + " [ ", 0), 0u) << entries[0];
    EXPECT_EQ(entries[0].substr(entries[0].size() - 3), " ] ");
    EXPECT_EQ(entries[1].rfind(nameB + " [ ", 0), 0u) << entries[1];
    EXPECT_TRUE(ProductsOf(*pLayout, code).empty()) << "Cancel places nothing";

    // OK on the second entry places the second product.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CScanSelectProductDlg::IDD, [&](CDialog& dialog) {
            testsupport::ChooseEntry(dialog, kSelectProductList, 1);
            testsupport::ClickButton(dialog, IDOK);
        });
        pScan->SetInsertionPoint(0.5f, 0.3f, 0.0f);
        const std::string other = Upc(FreeProduct(2));
        Scan(*pScan, other);  // another code first, so that the shared one is looked up again
        Scan(*pScan, code);
    }
    const auto placed = ProductsOf(*pLayout, code);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(testsupport::Str(placed[0]->GetStringValue(29)), nameB);
    s_sample->Execute("UPDATE tsydata.lv10mast SET upc = '" + ownCode + "' WHERE lv10mast_id = " + std::to_string(b));
}

TEST_F(ScanningTest, CharactersWithoutADelimiterStayPendingAndTheManagerWarnsWhenItGoes)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    Send("12");
    ASSERT_TRUE(PumpUntil([&] { return pScan->HasUnprocessedActivity(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(pScan->GetLastCode().IsEmpty()) << "nothing processed without a delimiter";
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Warning. Scanner activity detected but not processed.", IDOK);
    pScan->TerminateScanMode(0);
    EXPECT_EQ(pLayout->m_pScanMgr, nullptr);
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST_F(ScanningTest, ACodeWithAQuoteFindsNothingAndBreaksNoStatement)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    std::vector<const CCubeCell*> before;
    CollectProducts(pLayout->GetRootCell(), before);
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    testsupport::MessageBoxScript boxes;  // a database error would show a box and fail here
    Scan(*pScan, "50' OR '1'='1");
    EXPECT_EQ(testsupport::Str(pScan->GetProductText()), "UNKNOWN PRODUCT");
    std::vector<const CCubeCell*> after;
    CollectProducts(pLayout->GetRootCell(), after);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(boxes.Seen().empty());
    // The lookup goes on finding after it: a real code, then the quote again, then another.
    const std::string first = Upc(FreeProduct(0)), second = Upc(FreeProduct(1));
    Scan(*pScan, first);
    EXPECT_EQ(ProductsOf(*pLayout, first).size(), 1u);
    Scan(*pScan, "50' OR '1'='1");
    EXPECT_EQ(testsupport::Str(pScan->GetProductText()), "UNKNOWN PRODUCT");
    Scan(*pScan, second);
    EXPECT_EQ(ProductsOf(*pLayout, second).size(), 1u);
    EXPECT_NE(testsupport::Str(pScan->GetProductText()), "UNKNOWN PRODUCT");
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(ScanningTest, BytesNoBarcodeHoldsAreDroppedAndTheCodesAfterThemScan)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    const std::string first = Upc(FreeProduct(0)), second = Upc(FreeProduct(1));
    testsupport::MessageBoxScript boxes;  // nothing of this is worth a box

    // A NUL inside a code: dropped at the reader, the code is the rest of it.
    Send(std::string("50\0", 3) + "12\r");
    ASSERT_TRUE(PumpUntil([&] { return Taken(*pScan, "5012"); })) << testsupport::Str(pScan->GetLastCode());
    EXPECT_EQ(testsupport::Str(pScan->GetProductText()), "UNKNOWN PRODUCT");

    // A line of 256 KB is no barcode: dropped whole, while the port is read on.
    // The writer blocks while the port's buffer is full: the messages are pumped until it is
    // done, and a port that takes nothing more is closed so that the writer ends.
    std::atomic<bool> written{false};
    std::thread writer([&] {
        m_pty->Send(std::string(256 * 1024, '7') + "\r");
        written = true;
    });
    const bool drained = PumpUntil(
        [&] { return written && pScan->GetPendingCode().IsEmpty() && !pScan->HasUnprocessedActivity(); }, 60000);
    if (!written)
        m_pty.reset();
    writer.join();
    ASSERT_TRUE(drained);
    ASSERT_TRUE(PumpUntil([&] { return pScan->GetPendingCode().IsEmpty() && !pScan->HasUnprocessedActivity(); }));
    EXPECT_EQ(testsupport::Str(pScan->GetLastCode()), "5012") << "the long line was not taken as a code";
    Scan(*pScan, first);
    EXPECT_EQ(ProductsOf(*pLayout, first).size(), 1u);

    // Bytes of invalid UTF-8 around and inside a code.
    Send("\xff\xfe" + second.substr(0, 3) + "\xc3" + second.substr(3) + "\x80\r");
    ASSERT_TRUE(PumpUntil([&] { return ProductsOf(*pLayout, second).size() == 1; }));
    EXPECT_EQ(testsupport::Str(pScan->GetLastCode()), second);
    EXPECT_TRUE(boxes.Seen().empty());

    // A typed code the database cannot take: the box says why, and scanning goes on.
    boxes.Expect("NUL", IDOK);
    pScan->OnNewScanCode(CString("50\0" "12", 5), 0);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    Scan(*pScan, first);
    EXPECT_EQ(ProductsOf(*pLayout, first).size(), 2u) << "placed anew after the failed code";
    EXPECT_TRUE(pScan->IsScanModeOn());
}

TEST_F(ScanningTest, APortThatCannotOpenSaysSoAndScanModeStaysOnWithoutAReaderUntilTheNextToggle)
{
    m_app->GetScanSettings().m_nComPort = 3;
    testsupport::ScannerPty::MapPort("/nonexistent/scanner", "COM3");
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Unable to open COM port:\n COM3", IDOK);
    auto* pScan = dynamic_cast<CScanMgr*>(pLayout->NewScanMgr());
    ASSERT_NE(pScan, nullptr);
    pScan->ToggleScanMode(pLayout->GetRootCell(), 0.1f, 0.3f, 0.0f);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(pLayout->m_pScanMgr, pScan) << "the view keeps the manager";
    EXPECT_TRUE(pScan->IsScanModeOn());
    EXPECT_FALSE(pScan->IsReaderRunning());
    EXPECT_TRUE(m_app->IsScanModeActive());
    EXPECT_TRUE(CAppOptions::MultipleAddOn());
    // A code typed into the item editor still places its product.
    const std::string code = Upc(FreeProduct(0));
    pScan->OnNewScanCode(CString(code.c_str()), 0);
    testsupport::PumpMessages();
    EXPECT_EQ(ProductsOf(*pLayout, code).size(), 1u);
    // The next toggle ends scan mode.
    pScan->ToggleScanMode(nullptr, -1.0f, -1.0f, 0.0f);
    EXPECT_FALSE(pScan->IsScanModeOn());
    EXPECT_FALSE(m_app->IsScanModeActive());
    EXPECT_FALSE(CAppOptions::MultipleAddOn());
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST_F(ScanningTest, AnUnknownCodeOffersANewRecordAndCancelLeavesNoCommand)
{
    m_app->GetScanSettings().m_bAddNew = 1;
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    const int commands = pHistory ? pHistory->GetCount() : 0;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(281, [](CDialog& dialog) { testsupport::CancelDialog(dialog); });
        Scan(*pScan, "999000111222");
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    EXPECT_EQ(pHistory ? pHistory->GetCount() : 0, commands) << "Cancel leaves nothing in the history";
    EXPECT_TRUE(pScan->GetRequest()->GetCount() == 0);
}

TEST_F(ScanningTest, TheAddProductEditorTakesTypedCodesAppliesWithoutClosingAndAsksOnQuit)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const std::string code = Upc(FreeProduct(0));
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    CItemEditor* pEditor = pScan->GetItemEditor();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeScan);
    CIEGridWnd& grid = *pEditor->GetGrid();

    // Nothing pending: a typed UPC is looked up and placed as if scanned.
    shelltest::TypeInIEGrid(grid, kScanUpcRow, GX_IDS_CTRL_EDIT, code.c_str());
    testsupport::ProcessPendingEvents();
    const auto placed = ProductsOf(*pLayout, code);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(testsupport::Str(pScan->GetLastCode()), code);

    // The product just placed is pending as a change: typed facings applied, the window stays.
    ASSERT_EQ(pScan->GetRequest()->GetCount(), 1);
    shelltest::TypeInIEGrid(grid, kScanFacingsRow, GX_IDS_CTRL_NUMERICEDIT, "4");
    pEditor->SendMessage(WM_COMMAND, kScanApply);
    EXPECT_EQ(placed[0]->GetIntValue(403), 4);
    EXPECT_TRUE(pScan->GetItemEditorFrame()->IsWindowVisible());
    EXPECT_TRUE(pScan->IsScanModeOn());
    EXPECT_EQ(pScan->GetLastProduct(), placed[0]);

    // Clear drops what was typed; Quit asks about what is left, applies it on Yes and ends
    // scanning.
    shelltest::TypeInIEGrid(grid, kScanFacingsRow, GX_IDS_CTRL_NUMERICEDIT, "9");
    pEditor->SendMessage(WM_COMMAND, kScanClear);
    EXPECT_EQ(grid.IsRequestEmpty(), 1);
    pScan->GetRequest()->AppendChangeItem(placed[0]);
    grid.PopulateGrid();
    shelltest::TypeInIEGrid(grid, kScanFacingsRow, GX_IDS_CTRL_NUMERICEDIT, "6");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you wish to apply recent changes?", IDYES);
        pEditor->SendMessage(WM_COMMAND, kScanQuit);
    }
    EXPECT_EQ(placed[0]->GetIntValue(403), 6);
    EXPECT_EQ(pLayout->m_pScanMgr, nullptr) << "quitting ends scanning";
}

TEST_F(ScanningTest, DrillingWhileScanningSaysSoAndEndsScanning)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You must select a new location for product placement before scanning can proceed.", IDOK);
    // What Drill Down and Drill Up do first.
    pLayout->EndScanningForDrill();
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().at(0).icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(pLayout->m_pScanMgr, nullptr);
    EXPECT_FALSE(m_app->IsScanModeActive());
    pLayout->EndScanningForDrill();
    EXPECT_EQ(boxes.Seen().size(), 1u) << "nothing to end: no notice";
}

TEST_F(ScanningTest, EachManagerKeepsItsOwnPortAndASecondOnTheSamePortIsRefused)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CScanMgr* pScan = StartScanning(*pLayout, 0.1f, 0.3f);
    ASSERT_NE(pScan, nullptr);
    ASSERT_TRUE(pScan->IsScanModeOn());
    {
        // Another layout's manager on the same port: the port is held.
        CScanMgr other(nullptr, nullptr);
        ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pLayout, 292));
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Unable to open COM port:\n COM1", IDOK);
        other.ToggleScanMode(pLayout->GetRootCell(), 0.1f, 0.3f, 0.0f);
        EXPECT_TRUE(other.IsScanModeOn()) << "on without a reader";
        EXPECT_FALSE(other.IsReaderRunning());
        other.ToggleScanMode(nullptr, -1.0f, -1.0f, 0.0f);
        EXPECT_FALSE(other.IsScanModeOn());
    }
    // The first one reads on.
    const std::string code = Upc(FreeProduct(0));
    Scan(*pScan, code);
    EXPECT_EQ(ProductsOf(*pLayout, code).size(), 1u);
}

TEST_F(ScanningTest, TheScanningToolsClicksTakeTheAttachChoiceAndShiftInvertsIt)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 606);
    ASSERT_NE(dynamic_cast<CScanningTool*>(pLayout->m_pToolState), nullptr);
    CRect client;
    pLayout->GetClientRect(&client);
    // The main frame's choice (0 none, 1 open shelf, 2 pegboard), Shift, the attach type.
    const struct {
        int choice;
        bool shift;
        int attach;
    } cases[] = {{0, false, 2}, {0, true, 1}, {1, false, 1}, {1, true, 2}, {2, false, 2}, {2, true, 1}};
    CScanMgr* pFirst = nullptr;
    int n = 0;
    for (const auto& c : cases) {
        m_pMain->SetAttachType(c.choice);
        const CPoint at(client.Width() / 4 + 20 * n, client.Height() / 2);
        ++n;
        const MVector3D root = pLayout->GetViewPort()->GetRootCoordinates(at);
        Click(*pLayout, at, c.shift ? MK_SHIFT : 0);
        EXPECT_EQ(pLayout->GetForcedAttachType(), c.attach) << c.choice << " shift " << c.shift;
        EXPECT_EQ(m_app->GetCurrentLayoutAttachType(), c.attach) << c.choice << " shift " << c.shift;
        auto* pScan = dynamic_cast<CScanMgr*>(pLayout->m_pScanMgr);
        ASSERT_NE(pScan, nullptr);
        if (!pFirst) {
            pFirst = pScan;
            EXPECT_TRUE(pScan->IsScanModeOn()) << "the first click starts scanning";
            EXPECT_EQ(pScan->GetContainer(), pLayout->GetRootCell());
            EXPECT_EQ(pScan->GetDlgCtrlID(), 291);
            EXPECT_EQ(pScan->GetParent(), pLayout);
        }
        EXPECT_EQ(pScan, pFirst) << "later clicks keep the manager";
        EXPECT_FLOAT_EQ(pScan->GetInsertX(), static_cast<float>(root.x));
        EXPECT_FLOAT_EQ(pScan->GetInsertY(), static_cast<float>(root.y));
        EXPECT_FLOAT_EQ(pScan->GetInsertZ(), 0.0f);
    }
    EXPECT_TRUE(pLayout->m_pToolState->IsState(TOOL_SCANNING)) << "the tool stays";
}

TEST_F(ScanningTest, TheScanningCursorShowsTheAttachTypeInForce)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 606);
    const HCURSOR shelf = layouttools::ProgramCursor(412), peg = layouttools::ProgramCursor(524);
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(peg, nullptr);
    // The choice; the cursor without Shift, with Shift held, after Shift's key down and up.
    const struct {
        int choice;
        HCURSOR plain, shifted, down, up;
    } cases[] = {{1, shelf, peg, peg, shelf}, {2, peg, shelf, shelf, peg}, {0, nullptr, nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        m_pMain->SetAttachType(c.choice);
        HoldKeys(*pLayout, Qt::NoModifier);
        EXPECT_EQ(CursorNow(*pLayout), c.plain) << c.choice;
        HoldKeys(*pLayout, Qt::ShiftModifier);
        EXPECT_EQ(CursorNow(*pLayout), c.shifted) << c.choice << " Shift held";
        ::SetCursor(nullptr);
        pLayout->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
        EXPECT_EQ(::GetCursor(), c.down) << c.choice << " Shift down";
        ::SetCursor(nullptr);
        pLayout->SendMessage(WM_KEYUP, VK_SHIFT, 0);
        EXPECT_EQ(::GetCursor(), c.up) << c.choice << " Shift up";
        HoldKeys(*pLayout, Qt::NoModifier);
    }
}

TEST_F(ScanningTest, TheScanningToolPlacesTheScannedProductAtTheClickAndAgainWidensItByAFacing)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const VObject* pFixture = ObjectsAt(*pLayout, HL_FIXTURE).at(0);
    const CRect fixture = WindowRectOf(*pLayout, pFixture);
    // A point of the fixture that no product covers, near its right edge, low on it.
    CPoint at(-1, -1);
    for (int y = fixture.bottom - 30; y > fixture.top && at.x < 0; y -= 5)
        for (int x = fixture.right - 4; x > fixture.right - 40 && at.x < 0; --x)
            if (pLayout->GetViewPort()->GetBackReference(CPoint(x, y)) == pFixture &&
                pLayout->GetViewPort()->GetBackReference(CPoint(x, y - 10)) == pFixture)
                at = CPoint(x - 6, y);
    ASSERT_GE(at.x, 0);
    const MVector3D root = pLayout->GetViewPort()->GetRootCoordinates(at);
    const QImage before = Shot(*pLayout, "scan_tool_before");
    const long id = FreeProduct(0);
    const std::string code = Upc(id);
    const double unit = std::stod(s_sample->QueryValue("SELECT width FROM tsydata.lv10mast WHERE lv10mast_id = " +
                                                        std::to_string(id)));
    // Pixels a metre, from the fixture's drawn width.
    const double scale = fixture.Width() / pFixture->Cell()->GetDoubleValue(17);

    pLayout->SendMessage(WM_COMMAND, 606);
    Click(*pLayout, at);
    auto* pScan = dynamic_cast<CScanMgr*>(pLayout->m_pScanMgr);
    ASSERT_NE(pScan, nullptr);
    ASSERT_TRUE(pScan->IsScanModeOn());
    Scan(*pScan, code);
    const auto placed = ProductsOf(*pLayout, code);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0]->GetDoubleValue(14), root.x, 1e-4) << "at the click";
    EXPECT_NEAR(placed[0]->GetDoubleValue(15), root.y, 1e-4);
    EXPECT_NEAR(placed[0]->GetDoubleValue(17), unit, 1e-5) << "the block of one facing";
    const VObject* pShown = pLayout->GetViewPort()->ViewObject(placed[0]);
    ASSERT_NE(pShown, nullptr);
    const CRect one = WindowRectOf(*pLayout, pShown);
    EXPECT_NEAR(one.left, at.x, 2);
    EXPECT_NEAR(one.bottom, at.y, 2);
    EXPECT_NEAR(one.Width(), unit * scale, 2) << "drawn at its size";
    EXPECT_GT(one.Height(), 10);
    const QImage shown = Shot(*pLayout, "scan_tool_one");
    const QPoint inside(at.x + 2, (one.top + one.bottom) / 2);
    EXPECT_NE(shown.pixel(inside), before.pixel(inside)) << "the product covers the fixture there";
    EXPECT_EQ(shown.pixel(inside) & 0xFFFFFF, 0xFFFFFFu) << "in block mode a white box";
    EXPECT_TRUE(DarkNear(shown, one.right, (one.top + one.bottom) / 2)) << "its right edge";

    Scan(*pScan, code);
    ASSERT_TRUE(PumpUntil([&] { return placed[0]->GetIntValue(403) == 2; }));
    EXPECT_EQ(ProductsOf(*pLayout, code).size(), 1u) << "the same code again: one product";
    EXPECT_NEAR(placed[0]->GetDoubleValue(17), 2 * unit, 1e-5) << "two facings wide";
    const CRect two = WindowRectOf(*pLayout, pLayout->GetViewPort()->ViewObject(placed[0]));
    EXPECT_EQ(two.left, one.left);
    EXPECT_NEAR(two.Width(), 2 * unit * scale, 2);
    const QImage wider = Shot(*pLayout, "scan_tool_two");
    EXPECT_TRUE(DarkNear(wider, two.right, (two.top + two.bottom) / 2)) << "the new right edge";
    EXPECT_FALSE(DarkNear(shown, two.right, (two.top + two.bottom) / 2)) << "where nothing was drawn before";
}

// In the scene graph the picture a change leaves has the edges a whole repaint draws: the second
// scan's wider block shows at once, and the rest of the scene, whose fit the wider block can
// move, is drawn anew with it. (Only the edges: a face's shade can differ between a scene just
// built and one drawn again.)
TEST_F(ScanningTest, InTheSceneGraphAScannedFacingShowsAtOnceAsAWholeRepaintDrawsIt)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->UsingTalu());
    const CRect fixture = WindowRectOf(*pLayout, ObjectsAt(*pLayout, HL_FIXTURE).at(0));
    const std::string code = Upc(FreeProduct(0));
    pLayout->SendMessage(WM_COMMAND, 606);
    Click(*pLayout, CPoint(fixture.right - 10, fixture.bottom - 20));
    auto* pScan = dynamic_cast<CScanMgr*>(pLayout->m_pScanMgr);
    ASSERT_NE(pScan, nullptr);
    Scan(*pScan, code);
    const auto placed = ProductsOf(*pLayout, code);
    ASSERT_EQ(placed.size(), 1u);
    testsupport::ProcessPendingEvents();
    const QImage one = OnScreen(*pLayout);
    Scan(*pScan, code);
    ASSERT_TRUE(PumpUntil([&] { return placed[0]->GetIntValue(403) == 2; }));
    testsupport::ProcessPendingEvents();
    const QImage shown = OnScreen(*pLayout);
    const QImage whole = Shot(*pLayout, "scan_scene_two");
    const auto edge = [](const QImage& image, int x, int y) { return image.pixelColor(x, y).lightness() < 100; };
    int changed = 0, stale = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            changed += edge(shown, x, y) != edge(one, x, y);
            stale += edge(shown, x, y) != edge(whole, x, y);
        }
    EXPECT_GT(changed, 0) << "the second facing is drawn";
    // A few edge pixels beside a face whose shade differs; a rectangle repainted alone leaves
    // the old block's and the old fit's edges, thousands of them.
    EXPECT_LT(stale, 100) << "edges the change left as they were";
}

TEST(ScanCodes, CompressedCodesExpandAndTheSettingsCutThem)
{
    const struct {
        const char* code;
        int start, length, expand, type;
        const char* expected;
    } cases[] = {
        {"1234565", 1, 0, 1, 0, "012345000065"},  // sixth digit 5: four zeros before it, one in front
        {"1234504", 1, 0, 1, 0, "012000003454"},  // sixth digit 0
        {"01234565", 1, 0, 1, 0, "012345000065"},  // eight characters: the leading 0 goes first
        {"1234535", 1, 0, 1, 0, "012300000455"},  // sixth digit 3
        {"1234545", 1, 0, 1, 0, "012340000055"},  // sixth digit 4
        {"123456789", 3, 4, 1, 0, "3456"},
        {"123456789", 3, 0, 1, 0, "3456789"},
        {"1234565", 1, 0, 0, 0, "1234565"},  // expansion off
        {"1234565", 1, 0, 1, 1, "1234565"},  // an order code is not expanded
        {"12345", 1, 0, 1, 0, "12345"},      // too short to expand
        {"123", 5, 0, 0, 0, ""},             // a start beyond the end
        {"123456789", 0, 4, 0, 0, "123456789"},  // start 0 keeps the whole code
    };
    for (const auto& c : cases) {
        CScanSettings settings;
        settings.m_nStartDigit = c.start;
        settings.m_nCodeLength = c.length;
        settings.m_bExpandUPC = c.expand;
        settings.m_nBarcodeType = c.type;
        CScanMgr scan(&settings, nullptr);
        CString code = c.code;
        scan.AdjustScanCode(code);
        EXPECT_EQ(testsupport::Str(code), c.expected) << c.code << " start " << c.start << " length " << c.length;
    }
    CString shortCode = "12345";
    EXPECT_EQ(CScanMgr::ExpandUPC(shortCode), 0);
    EXPECT_EQ(testsupport::Str(shortCode), "12345");
}

}  // namespace
}  // namespace layouttest
