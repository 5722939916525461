// Grids as OLE drag sources: the data a drag carries read back as the desktop receives it,
// and grid windows that delete themselves through the kit's table of self-deleting grids.
#include "GXGridWnd.h"
#include "GXInit.h"
#include "GXSelfDeletingGrids.h"
#include "afxole.h"
#include "afxwin.h"
#include "window/ClipboardData.h"

#include "QtApp.h"

#include <QByteArray>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ProcessPendingEvents;

namespace {

// Records what the kit hands to a drag and whether ClearCells ran while it was the source.
class CDragGrid : public CGXGridWnd {
public:
    std::string m_dragged;
    ROWCOL m_nRowExt = 0, m_nColExt = 0;
    BOOL m_bSourceWhileCaching = FALSE;
    BOOL OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                              ROWCOL& nDndColExt) override
    {
        BOOL ok = CGXGridWnd::OnDndCacheGlobalData(pSrcItem, selList, nDndRowExt, nDndColExt);
        m_bSourceWhileCaching = m_bDndGridSource;
        m_nRowExt = nDndRowExt;
        m_nColExt = nDndColExt;
        std::unique_ptr<QMimeData> data(pSrcItem->CreateMimeData());
        QByteArray bytes;
        if (AfxGetFormatData(*data, CF_TEXT, bytes))
            m_dragged = bytes.constData();
        return ok;
    }
};

class GridDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 520, 340,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(0, 0, 500, 320), &m_parent, 100));
        m_grid.Initialize();
        m_grid.SetRowCount(5);
        m_grid.SetColCount(3);
        for (ROWCOL row = 1; row <= 5; ++row)
            for (ROWCOL col = 1; col <= 3; ++col)
                m_grid.SetValueRange(CGXRange(row, col), CString(("r" + std::to_string(row) + "c" +
                                                                  std::to_string(col)).c_str()));
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (::IsWindow(m_grid.m_hWnd))
            m_grid.DestroyWindow();
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        ProcessPendingEvents();
    }

    CWnd m_parent;
    CDragGrid m_grid;
};

// A grid made by its window class: the class's procedure constructs the object on the first
// message, enters it in the kit's table and hands the window to the framework.
class CSelfDeletingGrid : public CGXGridWnd {
public:
    static int s_nDeleted;
    ~CSelfDeletingGrid() override { ++s_nDeleted; }
    static LRESULT CALLBACK WndProcHook(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* grid = new CSelfDeletingGrid;
        grid->Attach(hWnd);
        GXGetSelfDeletingGrids().Add(grid);
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
        return AfxWndProc(hWnd, msg, wParam, lParam);
    }

protected:
    void PostNcDestroy() override
    {
        if (GXGetSelfDeletingGrids().Remove(this))
            delete this;
    }
};
int CSelfDeletingGrid::s_nDeleted = 0;

}  // namespace

TEST_F(GridDragTest, DraggingARowHeaderCarriesThatRowsCellsAsText)
{
    EXPECT_FALSE(m_grid.DndStartDragDrop(2, 0));  // not a drag source yet
    m_grid.EnableOleDataSource(GX_DNDTEXT);
    ASSERT_TRUE(m_grid.DndStartDragDrop(2, 0));

    EXPECT_EQ(m_grid.m_dragged, "r2c1\tr2c2\tr2c3\r\n");
    EXPECT_EQ(m_grid.m_nRowExt, 1u);
    EXPECT_EQ(m_grid.m_nColExt, 3u);
    EXPECT_TRUE(m_grid.m_bSourceWhileCaching);
    EXPECT_FALSE(m_grid.m_bDndGridSource);  // the drag is over (nobody took it)
    CRowColArray rows;
    m_grid.GetSelectedRows(rows, TRUE, FALSE);
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0], 2u);
    EXPECT_STREQ(m_grid.GetValueRowCol(2, 1), "r2c1");  // a drag nobody took moves nothing
}

TEST_F(GridDragTest, DraggingInsideTheSelectionCarriesTheWholeSelection)
{
    m_grid.EnableOleDataSource();
    m_grid.SelectRange(CGXRange(1, 2, 2, 3));
    ASSERT_TRUE(m_grid.DndStartDragDrop(1, 2));
    EXPECT_EQ(m_grid.m_dragged, "r1c2\tr1c3\r\nr2c2\tr2c3\r\n");
    COleDataSource* source = m_grid.GetDndDataSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsCached(CF_TEXT));
}

TEST_F(GridDragTest, SelfDeletingGridGoesWithItsWindow)
{
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = CSelfDeletingGrid::WndProcHook;
    wc.lpszClassName = "SelfDeletingGrid";
    ASSERT_TRUE(::RegisterClass(&wc));
    CSelfDeletingGrid::s_nDeleted = 0;
    INT_PTR before = GXGetSelfDeletingGrids().GetCount();

    HWND hWnd = ::CreateWindowEx(0, "SelfDeletingGrid", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, m_parent.m_hWnd,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    auto* grid = dynamic_cast<CSelfDeletingGrid*>(CWnd::FromHandlePermanent(hWnd));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(GXGetSelfDeletingGrids().Contains(grid));
    grid->Initialize();
    grid->SetRowCount(2);

    ::DestroyWindow(hWnd);
    EXPECT_EQ(CSelfDeletingGrid::s_nDeleted, 1);
    EXPECT_EQ(GXGetSelfDeletingGrids().GetCount(), before);
    ::UnregisterClass("SelfDeletingGrid", nullptr);
}
