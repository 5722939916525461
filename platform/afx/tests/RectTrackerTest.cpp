#include "ControlTestSupport.h"

#include "gdi/DeviceContext.h"

#include <QCoreApplication>
#include <QImage>

using namespace ctrltest;

namespace {

class RectTrackerTest : public ControlTest {
protected:
    // Queues mouse input for the window; a tracking loop takes it as it runs.
    void Queue(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* w = Client(m_hParent);
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons,
                                                       Qt::NoModifier));
    }
};

TEST_F(RectTrackerTest, HitTestNamesTheHandlesAndTheInside)
{
    CRectTracker tracker(CRect(100, 100, 200, 180), CRectTracker::dottedLine | CRectTracker::resizeInside);
    EXPECT_EQ(tracker.m_nHandleSize, 4);
    EXPECT_EQ(tracker.GetHandleMask(), 0xFFu);
    struct Case {
        CPoint at;
        int hit;
    };
    for (const Case& c : {Case{{100, 100}, CRectTracker::hitTopLeft}, Case{{200, 100}, CRectTracker::hitTopRight},
                          Case{{200, 180}, CRectTracker::hitBottomRight}, Case{{100, 180}, CRectTracker::hitBottomLeft},
                          Case{{150, 100}, CRectTracker::hitTop}, Case{{200, 140}, CRectTracker::hitRight},
                          Case{{150, 180}, CRectTracker::hitBottom}, Case{{100, 140}, CRectTracker::hitLeft},
                          Case{{150, 140}, CRectTracker::hitMiddle}, Case{{20, 20}, CRectTracker::hitNothing}})
        EXPECT_EQ(tracker.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;

    // A rectangle turned over keeps its handles on the corners they sit on.
    CRectTracker inverted(CRect(200, 100, 100, 180), CRectTracker::resizeInside);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitTopLeft), CRectTracker::hitTopRight);
    EXPECT_EQ(inverted.HitTest(CPoint(101, 101)), CRectTracker::hitTopRight);

    // Too small for edge handles: only the corners.
    CRectTracker small(CRect(0, 0, 14, 40), CRectTracker::resizeInside);
    EXPECT_EQ(small.GetHandleMask(), 0xAFu);
    CRect whole;
    CRectTracker outside(CRect(10, 10, 50, 50), CRectTracker::solidLine | CRectTracker::resizeOutside);
    outside.GetTrueRect(&whole);
    EXPECT_EQ(whole, CRect(6, 6, 54, 54));
}

TEST_F(RectTrackerTest, DrawsTheOutlineAndBlackHandles)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC hdc = afx::gdi::CreateImageDC(&image);
    CDC* dc = CDC::FromHandle(hdc);
    CRectTracker tracker(CRect(20, 20, 100, 100), CRectTracker::dottedLine | CRectTracker::resizeInside);
    tracker.Draw(dc);
    afx::gdi::DestroyDC(hdc);
    EXPECT_EQ(image.pixel(21, 21), qRgb(0, 0, 0));    // top-left handle
    EXPECT_EQ(image.pixel(58, 21), qRgb(0, 0, 0));    // top handle
    EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 255));
    int dark = 0;
    for (int x = 30; x < 50; ++x)
        dark += image.pixel(x, 19) == qRgb(0, 0, 0);
    EXPECT_GT(dark, 4);   // the dotted outline just outside
    EXPECT_LT(dark, 20);
}

TEST_F(RectTrackerTest, TrackResizesWithTheHandleUntilTheButtonIsReleased)
{
    CRectTracker tracker(CRect(100, 100, 200, 180), CRectTracker::dottedLine | CRectTracker::resizeInside);
    Queue(QEvent::MouseMove, QPoint(220, 190));
    Queue(QEvent::MouseMove, QPoint(240, 200));
    Queue(QEvent::MouseButtonRelease, QPoint(250, 210));
    EXPECT_TRUE(tracker.Track(Parent(), CPoint(200, 180)));
    EXPECT_EQ(tracker.m_rect, CRect(100, 100, 250, 210));
    EXPECT_EQ(GetCapture(), nullptr);

    // Moving from the inside keeps the size; no inverting keeps the minimum size.
    Queue(QEvent::MouseMove, QPoint(155, 145));
    Queue(QEvent::MouseButtonRelease, QPoint(160, 150));
    EXPECT_TRUE(tracker.Track(Parent(), CPoint(150, 140)));
    EXPECT_EQ(tracker.m_rect, CRect(110, 110, 260, 220));
    Queue(QEvent::MouseMove, QPoint(10, 10));
    Queue(QEvent::MouseButtonRelease, QPoint(0, 0));
    EXPECT_TRUE(tracker.Track(Parent(), CPoint(260, 220)));
    EXPECT_EQ(tracker.m_rect, CRect(110, 110, 118, 118));
}

TEST_F(RectTrackerTest, EscapeOrTheRightButtonCancelsAndARubberBandSpansThePress)
{
    CRectTracker tracker(CRect(100, 100, 200, 180), CRectTracker::resizeInside);
    Queue(QEvent::MouseMove, QPoint(300, 250));
    Queue(QEvent::MouseButtonPress, QPoint(300, 250), Qt::RightButton);
    EXPECT_FALSE(tracker.Track(Parent(), CPoint(199, 179)));
    EXPECT_EQ(tracker.m_rect, CRect(100, 100, 200, 180));
    EXPECT_FALSE(tracker.Track(Parent(), CPoint(10, 10)));  // nothing under the press

    CRectTracker band;
    Queue(QEvent::MouseMove, QPoint(80, 60));
    Queue(QEvent::MouseButtonRelease, QPoint(30, 20));
    EXPECT_TRUE(band.TrackRubberBand(Parent(), CPoint(50, 40)));
    EXPECT_EQ(band.m_rect, CRect(50, 40, 30, 20));  // inverted: the caller normalises it
}

}  // namespace
