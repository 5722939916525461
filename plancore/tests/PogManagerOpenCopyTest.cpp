// The planogram manager on the sample database: a copy gets a segment set of its own, a
// double click on a record's header opens its planogram as Open does, and Select Planogram's
// picker opens the chosen one the same way.
#include "managers/POGView.h"
#include "managers/PogSelect.h"
#include "layoutdlgs/SegmentDefinition.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "MainFrameMessages.h"
#include "TessGridWnd.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "GXRange.h"

#include "window/WindowRecord.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The one planogram all three tests work on. Its id is compared with what the manager's rows
// report and, in the last test, with the result of the select message.
constexpr long kCereal = 90001;  // POG-CER-4, approved for stores 1 to 4
constexpr const char* kApprovedQuestion = "This planogram has been approved for some stores.";

// Presses, releases and double-clicks the left button at the client point of a grid window.
void DoubleClickAt(CWnd& grid, CPoint at)
{
    // The events go to the Qt widget behind the window handle, so the client point can serve as
    // the local position without conversion.
    QWidget* w = AfxGetClientWidget(grid.m_hWnd);
    const QPoint p(at.x, at.y);
    // Qt reports a double click as press, release, double click, release: the second press arrives
    // as the double-click event itself, which is why there are four events and not five.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // This is the state after the event, so a release reports no button held, although the
        // event still names the left button as the one that changed.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Messages posted by the double click are handled here, before the caller looks at the
    // outcome.
    testsupport::PumpMessages();
}

// The sample database is made once for the suite, while the application is opened and closed
// around each test. Nothing here restores rows in between, so the copy made by the first test
// stays in the database.
class PogManagerOpenCopy : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_pogopencopy", "ADMIN pw 1 1 dsn u p");
        // The picker of the last test keeps its list in a CTessGridWnd. The window class has to be
        // known before a window of it can be created by name.
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    CPOGView* OpenManager()
    {
        if (!OpenListSilently(DBDOC_POG_MANAGER))
            return nullptr;
        auto views = ViewsOf<CPOGView>();
        return views.empty() ? nullptr : views.back();
    }
    static ROWCOL LineOf(CPOGView& view, long pogId)
    {
        // Row 0 is the header, so the search starts at 1 and 0 is free to mean that the planogram
        // is not listed. Callers have to check for it.
        for (ROWCOL r = 1; r <= view.m_pGrid->GetRowCount(); ++r)
            if (view.GetPogId(r) == pogId)
                return r;
        return 0;
    }
    // The window titles of the open layout views.
    std::vector<std::string> LayoutTitles() const
    {
        std::vector<std::string> titles;
        for (CLayout* pLayout : ViewsOf<CLayout>()) {
            CString title;
            pLayout->GetParentFrame()->GetWindowText(title);
            titles.emplace_back(static_cast<LPCTSTR>(title));
        }
        return titles;
    }
    static std::string Segments(const std::string& setId)
    {
        // Yields one line of text in segment order, such as Narrow:0.30,Segment 2:0.61. Rounding
        // to two places makes a width that was saved from a float, here 0.3f, comparable as text.
        return Query("SELECT string_agg(name || ':' || round(width::numeric, 2), ',' ORDER BY segment_order) FROM"
                     " tsyapp.segmentsets WHERE segment_set_id = " +
                     setId);
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

// Independence is shown in two steps: the copy must have another set with equal contents, and then
// an edit of that set must leave set 1 and the source's link to it alone.
TEST_F(PogManagerOpenCopy, ACopyGetsASegmentSetOfItsOwnThatTheSourcesDoesNotFollow)
{
    CPOGView* pView = OpenManager();
    ASSERT_NE(pView, nullptr);
    const ROWCOL row = LineOf(*pView, kCereal);
    ASSERT_NE(row, 0u);
    // The source has to start on set 1, or the comparisons with 1 further down would prove
    // nothing.
    ASSERT_EQ(Query("SELECT seg_set_id FROM tsydata.lv7loc WHERE lv7loc_id = 90001"), "1");
    // The copy is recognised by its id: the highest id after the command must differ from this
    // one.
    const std::string highest = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc");
    pView->m_pGrid->SetSelection(nullptr);
    pView->m_pGrid->SelectRange(CGXRange().SetRows(row));
    // The script is in place before the command is sent, because SendMessage returns only after
    // the command and the dialog it shows are finished.
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(713, [](CDialog& dialog) { testsupport::ClickButton(dialog, 7018); });  // a new version
    pView->SendMessage(WM_COMMAND, 33050);
    const std::string copy = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc");
    ASSERT_NE(copy, highest) << "the copy was saved";
    const std::string set = Query("SELECT seg_set_id FROM tsydata.lv7loc WHERE lv7loc_id = " + copy);
    ASSERT_FALSE(set.empty());
    EXPECT_NE(set, "1");
    EXPECT_EQ(Segments(set), "Segment 1:0.61,Segment 2:0.61");

    // The copy's segments changed: the source's set stays as it was.
    CSegmentDefinition segments;
    ASSERT_EQ(segments.Load(std::stol(set)), 1);
    ASSERT_EQ(segments.GetNumItems(), 2);
    segments[0].m_fWidth = 0.3f;
    segments[0].m_strName = "Narrow";
    ASSERT_EQ(segments.Save(), 1);
    EXPECT_EQ(Segments(set), "Narrow:0.30,Segment 2:0.61");
    EXPECT_EQ(Segments("1"), "Segment 1:0.61,Segment 2:0.61");
    EXPECT_EQ(Query("SELECT seg_set_id FROM tsydata.lv7loc WHERE lv7loc_id = 90001"), "1");
}

TEST_F(PogManagerOpenCopy, ADoubleClickOnARecordsHeaderOpensItsPlanogramAsOpenDoes)
{
    CPOGView* pView = OpenManager();
    ASSERT_NE(pView, nullptr);
    const ROWCOL row = LineOf(*pView, kCereal);
    ASSERT_NE(row, 0u);
    const CPoint header = pView->m_pGrid->CalcRectFromRowColEx(row, 0).CenterPoint();
    {
        // Approved for some stores: asked first; No opens nothing.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kApprovedQuestion, IDNO);
        DoubleClickAt(*pView->m_pGrid, header);
        // One box and no more: a double click that ran the command twice would ask twice.
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_TRUE(ViewsOf<CLayout>().empty());
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kApprovedQuestion, IDYES);
        DoubleClickAt(*pView->m_pGrid, header);
    }
    const std::vector<std::string> titles = LayoutTitles();
    // Two double clicks were made, but the one answered with No must not have left a layout
    // behind.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].find("POG-CER-4"), std::string::npos) << titles[0];
    testsupport::SaveScreenshot(*m_pMain, "planogram-opened-from-record-header");
}

TEST_F(PogManagerOpenCopy, SelectPlanogramOpensThePickedPlanogramAndCancelOpensNothing)
{
    testsupport::DialogScript dialogs;
    // Escape or the close box: the picker has no Cancel button.
    dialogs.OnDialog(454, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL); });
    // The message returns the id of the opened planogram, and 0 when the picker was left without a
    // choice.
    EXPECT_EQ(m_pMain->SendMessage(WM_SELECT_PLANOGRAM, SELECT_PLANOGRAM_AND_OPEN), 0);
    EXPECT_TRUE(ViewsOf<CLayout>().empty());

    dialogs.OnDialog(454, [](CDialog& dialog) {
        testsupport::TypeText(dialog, 484, "CER");
        testsupport::ClickButton(dialog, 517);
        CTessGridWnd& grid = *static_cast<CPogSelect&>(dialog).m_pGrid;
        // The row is looked up by its code, so the order of the planograms in the picker does not
        // matter.
        ROWCOL row = 0;
        for (ROWCOL r = 1; r <= grid.GetCount(); ++r)
            if (std::string(static_cast<LPCTSTR>(grid.GetValueRowCol(r, 1))) == "POG-CER-4")
                row = r;
        // A failed assertion leaves this lambda only, not the test, so the double click is then
        // skipped and the checks after the message fail.
        ASSERT_NE(row, 0u);
        DoubleClickAt(grid, grid.CalcRectFromRowColEx(row, 1).CenterPoint());
    });
    // The approval question comes up while the select message is still being handled, so its
    // answer must be ready beforehand.
    testsupport::MessageBoxScript boxes;
    boxes.Expect(kApprovedQuestion, IDYES);
    EXPECT_EQ(m_pMain->SendMessage(WM_SELECT_PLANOGRAM, SELECT_PLANOGRAM_AND_OPEN), kCereal);
    const std::vector<std::string> titles = LayoutTitles();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].find("POG-CER-4"), std::string::npos) << titles[0];
    EXPECT_EQ(boxes.Seen().size(), 1u) << "the approval question of Open";
}
