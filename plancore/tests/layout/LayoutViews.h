// The layout views' test fixture: the shell's test application on the sample data set, views
// opened as a planner opens them, and what the screen shows of them.
#pragma once

#include "Layout.h"
#include "LayoutTitle.h"

#include "DrillPlane.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "dbviews/DbCatGridView.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Plane.h"
#include "Request.h"

#include "AppOptions.h"
#include "Preference.h"

#include "MBounding.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"
#include "core/RenderAction.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxwin.h"
#include "print/PrintInfo.h"
#include "window/WindowRecord.h"

#include <QDir>

#include <algorithm>
#include <QGuiApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace layouttest {

const long kCereal = 90001;  // POG-CER-4, the model planogram of the sample data
const QColor kClearColour(0x89, 0x8D, 0x9D);

class LayoutViews : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    // The sample data of a site without a default label set, for the suites that count the
    // drawing's own pixels where the products' labels would be (a wireframe's greys, the
    // layout seen through a moved picture).
    static void SetUpSampleWithoutLabels()
    {
        s_sample = MakeSampleDatabase();
        s_sample->Execute("UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfgmgr_type = 10");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutviews", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        CPreference::Cleanup();
        CloseApp();
        // A drag leaves the last picture's scale and moved mark in the view class; the next
        // test of the process starts as a fresh process does.
        CLayout::m_XScale = 0.0f;
        CLayout::m_bBitmapWasMoved = 0;
    }

    // The planogram opened as the Planogram Manager's Open does it.
    CLayout* OpenPlanogram(long id)
    {
        m_app->LoadPlanogram(id, 0, TSWA_LAYOUT);
        testsupport::ProcessPendingEvents();
        return ActiveLayout();
    }
    // The same with Shift and Ctrl held: the view asks "Use GDI?" and takes the answer.
    CLayout* OpenPlanogramAnswering(long id, int answer)
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Use GDI?", answer);
        HoldShiftAndCtrl(true);
        CLayout* pLayout = OpenPlanogram(id);
        HoldShiftAndCtrl(false);
        return pLayout;
    }
    CLayout* ActiveLayout() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CLayout*>(pChild->GetActiveView()) : nullptr;
    }
    // The Database Catalog's list of a level (0 for level 1), the row whose cell holds the
    // code, and its Layout Window (32871); with an answer Shift and Ctrl are held and the
    // "Use GDI?" question answered.
    CLayout* OpenFromCatalogue(int list, const char* code, int answer = 0)
    {
        m_app->m_bSilentMode = 1;
        m_pMain->SendMessage(WM_COMMAND, CMainFrame::kDbListFirst + list);
        m_app->m_bSilentMode = 0;
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        auto* pGrid = pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
        if (!pGrid)
            return nullptr;
        ROWCOL row = 0;
        for (ROWCOL r = 1; r <= pGrid->GetRowCount() && !row; ++r)
            for (ROWCOL c = 1; c <= pGrid->GetColCount() && !row; ++c)
                if (pGrid->GetValueRowCol(r, c) == code)
                    row = r;
        if (!row)
            return nullptr;
        pGrid->SelectRange(CGXRange().SetRows(row));
        testsupport::MessageBoxScript boxes;
        if (answer) {
            boxes.Expect("Use GDI?", answer);
            HoldShiftAndCtrl(true);
        }
        pGrid->SendMessage(WM_COMMAND, 32871);
        if (answer)
            HoldShiftAndCtrl(false);
        testsupport::ProcessPendingEvents();
        return ActiveLayout();
    }
    // The window system's modifiers as pressing and releasing the keys leaves them, the keys
    // going to the window with the focus.
    void HoldShiftAndCtrl(bool down)
    {
        m_pMain->SetFocus();
        QWidget* widget = AfxGetClientWidget(m_pMain->GetSafeHwnd());
        const Qt::KeyboardModifiers modifiers = down ? Qt::ShiftModifier | Qt::ControlModifier : Qt::NoModifier;
        // A key the window layer does not translate: only its modifiers count.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers);
        QCoreApplication::sendEvent(widget, &event);
        EXPECT_EQ((GetKeyState(VK_CONTROL) & 0x8000) != 0, down);
    }
    // The frame maximised in the main window, at a size of the test's choosing.
    void Size(CLayout& view, int width, int height)
    {
        CFrameWnd* pFrame = view.GetParentFrame();
        m_pMain->MDIRestore(pFrame);
        pFrame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        testsupport::ProcessPendingEvents();
    }
    // What the screen shows of the view's client area after a paint.
    static QImage Shot(CLayout& view, const char* name)
    {
        view.Invalidate(TRUE);
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
        QWidget* client = AfxGetClientWidget(view.GetSafeHwnd());
        const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
        QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(), client->height())
                          .toImage();
        shot.save(QDir::temp().filePath(QString("planlayout_%1.png").arg(name)));
        return shot;
    }
    // A side view of the main view's frame made as the frame makes one: the drill planes lent,
    // created in the frame and registered at its position; the caller destroys it.
    static CLayout* OpenSideView(CLayout& main, int position)
    {
        auto* pFrame = dynamic_cast<CMDILayoutWnd*>(main.GetParentFrame());
        if (!pFrame)
            return nullptr;
        CArray<CDrillPlane*, CDrillPlane*> planes;
        planes.Append(*main.GetDrillPlaneArray());
        pFrame->LendDrillPlanes(&planes);
        CCreateContext context;
        context.m_pCurrentDoc = main.GetDocument();
        context.m_pCurrentFrame = pFrame;
        auto* pSide = static_cast<CLayout*>(RUNTIME_CLASS(CLayout)->CreateObject());
        pSide->m_nSideViewPos = position;
        const UINT id = position == CLayout::LAYOUTPOS_RIGHT ? 0xE911 : 0xE912;
        if (!pSide->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), pFrame, id, &context)) {
            pFrame->LendDrillPlanes(nullptr);
            return nullptr;
        }
        (position == CLayout::LAYOUTPOS_RIGHT ? pFrame->m_pSideView1 : pFrame->m_pSideView2) = pSide;
        pSide->OnInitialUpdate();
        pFrame->LendDrillPlanes(nullptr);
        return pSide;
    }
    static std::string Title(CLayout& view)
    {
        CString text;
        view.GetParentFrame()->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // The view objects of the level.
    static std::vector<const VObject*> ObjectsAt(CLayout& view, HL_TYPE level)
    {
        std::vector<const VObject*> objects;
        const auto& all = view.GetViewPort()->VObjects();
        for (int i = 0; i < all.GetSize(); ++i)
            if (all[i]->Cell() && all[i]->Cell() != view.GetRootCell() && all[i]->Cell()->GetHierarchyLevel() == level)
                objects.push_back(all[i]);
        return objects;
    }
    // The products (level 10) below the cell, each child before its children, whether the view
    // shows them or not.
    static void CollectProducts(const CCubeCell* pCell, std::vector<const CCubeCell*>& out)
    {
        POSITION pos = nullptr;
        for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
            auto* pCubeCell = dynamic_cast<const CCubeCell*>(pChild);
            if (!pCubeCell)
                continue;
            if (pCubeCell->GetHierarchyLevel() == HL_PRODUCT)
                out.push_back(pCubeCell);
            CollectProducts(pCubeCell, out);
        }
    }
    // The view's cells of its current level that have a view object, in the order of the
    // content tree below the root (each child, then its children).
    static std::vector<const CCubeCell*> TreeOrder(CLayout& view)
    {
        std::vector<const CCubeCell*> cells;
        std::function<void(const CCubeCell&)> walk = [&](const CCubeCell& parent) {
            POSITION pos = nullptr;
            for (CRelative* p = parent.GetFirstChild(pos); p; p = parent.GetNextChild(pos)) {
                const auto* pChild = dynamic_cast<const CCubeCell*>(p);
                if (!pChild)
                    continue;
                if (pChild->GetHierarchyLevel() == view.GetCurrentLevel() && view.GetViewPort()->ViewObject(pChild))
                    cells.push_back(pChild);
                walk(*pChild);
            }
        };
        if (view.GetRootCell())
            walk(*view.GetRootCell());
        return cells;
    }
    // The view's sections by id (field 1).
    static std::map<long, const CCubeCell*> SectionsById(CLayout& view)
    {
        std::map<long, const CCubeCell*> sections;
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION))
            sections[pObject->Cell()->GetLongValue(1)] = pObject->Cell();
        return sections;
    }
    // The sections' layers (field 79) written by one request under the view's root.
    static void SetSectionLayers(CLayout& view, const std::map<long, const CCubeCell*>& sections,
                                 std::initializer_list<std::pair<long, long>> layers)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        request.SetRootContainer(view.GetRootCell());
        for (auto [id, layer] : layers) {
            CDV value(DV_LONG);
            value.SetNum(layer);
            request.SetNewValue(request.AppendChangeItem(sections.at(id)),
                                CFieldIdConv::AppField2MapField(79, HL_SECTION, ENTITY_LOCATION), &value);
        }
        pDoc->RequestApply(request);
    }
    static CRect WindowRectOf(CLayout& view, const VObject* pObject)
    {
        CRect rect;
        view.WorldToWindow(view.GetViewPort()->GetBoundingRect(*pObject->Object()), rect, 0);
        rect.NormalizeRect();
        return rect;
    }
    // A point of the object's window rectangle that no object of a deeper level covers; the
    // centre when none does.
    // The middle of the product's facing at its centre (the one right of and below the centre
    // for an even count): clear of the lines GDI draws between the facings.
    static CPoint FacingMiddle(CLayout& view, const VObject* pObject)
    {
        const CRect rect = WindowRectOf(view, pObject);
        const CCubeCell* pCell = pObject->Cell();
        const long across = std::max(1L, pCell->GetLongValue(CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION)));
        const long up = std::max(1L, pCell->GetLongValue(CFieldIdConv::AppField2MapField(404, HL_PRODUCT, ENTITY_LOCATION)));
        return CPoint(rect.left + static_cast<int>(rect.Width() * (2 * (across / 2) + 1) / (2 * across)),
                      rect.top + static_cast<int>(rect.Height() * (2 * (up / 2) + 1) / (2 * up)));
    }
    static bool VisiblePoint(CLayout& view, const VObject* pObject, CPoint& point)
    {
        const CRect rect = WindowRectOf(view, pObject);
        const HL_TYPE level = pObject->Cell()->GetHierarchyLevel();
        std::vector<CRect> covers;
        for (HL_TYPE deeper = static_cast<HL_TYPE>(level + 1); deeper <= HL_PRODUCT;
             deeper = static_cast<HL_TYPE>(deeper + 1))
            for (const VObject* pOther : ObjectsAt(view, deeper)) {
                CRect cover = WindowRectOf(view, pOther);
                cover.InflateRect(2, 2);
                covers.push_back(cover);
            }
        const auto free = [&](CPoint p) {
            for (const CRect& cover : covers)
                if (cover.PtInRect(p))
                    return false;
            return true;
        };
        const CPoint centre =
            level == HL_PRODUCT && !view.UsingTalu() ? FacingMiddle(view, pObject) : rect.CenterPoint();
        if (free(centre)) {
            point = centre;
            return true;
        }
        for (int y = rect.top + 2; y < rect.bottom - 2; y += 2)
            for (int x = rect.left + 2; x < rect.right - 2; x += 2)
                if (free(CPoint(x, y))) {
                    point = CPoint(x, y);
                    return true;
                }
        return false;
    }
    static QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};


}  // namespace layouttest
