// The marker set: absolute indexes, selection, labels, bounds and picking; the render
// dispatch; the stroke pass against the glyphs it should paint (recorded GDI+ calls); and one
// off-screen image of needles, glyphs and labels on a real Mesa context.
#include "GLFixture.h"

#include "chart/MarkerGlyph.h"
#include "chart/MarkerSet.h"
#include "core/Action.h"

#include "core/Exception.h"
#include "gdiplus/GdiplusFlat.h"

#include <GL/gl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::DibSection;

// A chart data model of the tests: one fill, outline and shape for every row, and the rows
// it was asked about.
class TestDataModel : public ISGDataModel {
public:
    // Answers for the two interfaces it has and counts a reference for the caller, as COM
    // requires. Any other request clears the pointer and fails.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (riid != IID_IUnknown && riid != IID_ISGDataModel) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<ISGDataModel*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // Counts without deleting, since the tests keep their models on the stack. The count starts at
    // 0, so it shows exactly the references the marker set holds.
    ULONG Release() override { return --refs; }
    // The reserved slots fail with E_NOTIMPL, so a set that came to depend on one would get an
    // error and not made-up data.
    HRESULT ReservedSlot4() override { return E_NOTIMPL; }
    HRESULT ReservedSlot5() override { return E_NOTIMPL; }
    HRESULT ReservedSlot6() override { return E_NOTIMPL; }
    HRESULT ReservedSlot7() override { return E_NOTIMPL; }
    HRESULT ReservedSlot8() override { return E_NOTIMPL; }
    HRESULT ReservedSlot9() override { return E_NOTIMPL; }
    HRESULT ReservedSlot10() override { return E_NOTIMPL; }
    HRESULT ReservedSlot11() override { return E_NOTIMPL; }
    HRESULT ReservedSlot12() override { return E_NOTIMPL; }
    HRESULT ReservedSlot13() override { return E_NOTIMPL; }
    HRESULT ReservedSlot14() override { return E_NOTIMPL; }
    // Notes the row before answering, which lets a test check both which data index was passed and
    // how often.
    HRESULT GetMarkerColors(int dataIndex, COLORREF* f, COLORREF* o) override
    {
        asked.push_back(dataIndex);
        *f = fill;
        *o = outline;
        return S_OK;
    }
    HRESULT ReservedSlot16() override { return E_NOTIMPL; }
    HRESULT ReservedSlot17() override { return E_NOTIMPL; }
    HRESULT ReservedSlot18() override { return E_NOTIMPL; }
    HRESULT ReservedSlot19() override { return E_NOTIMPL; }
    HRESULT ReservedSlot20() override { return E_NOTIMPL; }
    // The row is ignored and not noted, so asked lists colour queries only.
    HRESULT GetMarkerShape(int, int* s) override
    {
        *s = shape;
        return S_OK;
    }

    ULONG refs = 0;
    // As a COLORREF 0x0000FF is red, the low byte being the red one.
    COLORREF fill = 0x0000FF, outline = 0x0000FF;
    int shape = 0;
    std::vector<int> asked;
};

// An object that is no data model.
class NotAModel : public IUnknown {
public:
    // Refuses every interface, even IUnknown, so a set given this object cannot obtain a data
    // model from it.
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Constant counts are enough for an object on the stack that is never deleted through Release.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
};

Point3fStruct P(float x, float y, float z = 0) { return {x, y, z}; }

// Returns the set with one reference, which the caller gives back with Unref. Indexes start at
// base, so count 10 and base 100 cover 100 to 109; labels other than 0 makes a set that takes
// labels.
CVMarkerSet* NewSet(int count, int base, int labels = 0)
{
    auto* set = new CVMarkerSet(count, base, labels);
    set->Ref();
    return set;
}

std::vector<int> Listed(const CArray<int, int>& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

}  // namespace

TEST(MarkerSet, AbsoluteIndexesGrowTheSet)
{
    CVMarkerSet* set = NewSet(10, 100);
    Point3fStruct p = P(1, 2, 3);
    // An index below the base is ignored: the set does not grow downwards and its size stays 10.
    set->SetPoint(95, p);
    EXPECT_EQ(set->GetMarkerSetSize(), 10);
    // Growth goes just as far as needed: 112 - 100 + 1 = 13 points.
    set->SetPoint(112, p);
    EXPECT_EQ(set->GetMarkerSetSize(), 13);
    CArray<int, int> all;
    set->GetAllIndexes(&all);
    std::vector<int> expected;
    // The list includes the points in between that were never given a position.
    for (int i = 100; i <= 112; ++i)
        expected.push_back(i);
    EXPECT_EQ(Listed(all), expected);
    // Only defined points are bounded.
    CVBox3f box;
    // A point far outside is put in the box first, to show that ComputeBoundingBox starts the box
    // afresh and does not extend what it is given.
    box.Union(P(-50, -50, -50));
    set->ComputeBoundingBox(nullptr, nullptr, &box);
    scenetest::ExpectBox(box, {1, 2, 3}, {0, 0, 0});
    Point3fStruct q = P(3, -2, 1);
    set->SetPoint(100, q);
    set->ComputeBoundingBox(nullptr, nullptr, &box);
    // The box is given as centre and size: from (1, 2, 3) and (3, -2, 1) come the centre (2, 0, 2)
    // and the size (2, 4, 2).
    scenetest::ExpectBox(box, {2, 0, 2}, {2, 4, 2});
    set->Unref();
}

TEST(MarkerSet, SelectionCountsEachPointOnce)
{
    CVMarkerSet* set = NewSet(5, 10);
    set->SetSelected(13, 1);
    // Selecting a point again must not list it twice.
    set->SetSelected(13, 1);
    set->SetSelected(11, 1);
    set->SetSelected(12, 0);
    // The set covers 10 to 14, so 99 and 9 lie outside on either side and are ignored without an
    // exception.
    set->SetSelected(99, 1);
    set->SetSelected(9, 1);
    CArray<int, int> selected;
    set->GetSelectedIndexes(&selected);
    // The indexes come in ascending order, not in the order of selection.
    EXPECT_EQ(Listed(selected), (std::vector<int>{11, 13}));
    EXPECT_EQ(set->GetSelected(13), 1);
    EXPECT_EQ(set->GetSelected(12), 0);
    set->SetSelected(13, 0);
    // The same array is passed again, so the call has to replace its contents; appending would
    // leave 11, 13, 11.
    set->GetSelectedIndexes(&selected);
    EXPECT_EQ(Listed(selected), (std::vector<int>{11}));
    bool threw = false;
    try {
        // Index 15 is the first past the end, 10 + 5. Reading it throws, whereas SetSelected
        // passes over such an index.
        set->GetSelected(15);
    } catch (CInvalidArgException* e) {
        threw = true;
        // The exception is caught by pointer, so the handler has to release it.
        e->Delete();
    }
    EXPECT_TRUE(threw);
    threw = false;
    try {
        set->SetSGDataIndex(0, 3);  // no model, no data indexes
    } catch (CInvalidArgException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    set->Unref();
}

TEST(MarkerSet, DataModelIsAskedForItsInterfaceAndHeld)
{
    // The model is declared before the set is made and outlives it, because the set releases it on
    // its way out.
    TestDataModel model;
    NotAModel other;
    CVMarkerSet* set = NewSet(3, 0);
    set->SetSGDataModelPtr(&model);
    // One reference, the one QueryInterface handed out; a second AddRef by the set would show here
    // as 2.
    EXPECT_EQ(model.refs, 1u);
    Point3fStruct p = P(0, 0);
    // Growing the set grows the data indexes with it.
    set->SetPoint(5, p);
    // Index 5 exists only because SetPoint grew the set from 3 points to 6. Had the data indexes
    // stayed at 3, this call would be out of range.
    set->SetSGDataIndex(5, 42);
    set->SetSGDataModelPtr(&other);
    // The old model is let go even though the new object turns out not to be one.
    EXPECT_EQ(model.refs, 0u);
    set->SetSGDataModelPtr(&model);
    set->Unref();
    // The set's last Unref also gives back the model it took up again.
    EXPECT_EQ(model.refs, 0u);
}

TEST(MarkerSet, LabelsOutsideTheSetOrWithoutLabelsAreIgnored)
{
    CVMarkerSet* plain = NewSet(3, 0, 0);
    plain->SetDataLabel(1, "a");
    // The label given to a set made without labels leaves no trace, so nothing asks for sorting
    // yet.
    EXPECT_EQ(plain->IsForceSorted(), 0u);
    plain->SetMarkerSymbol(21);
    // The symbol alone can ask for sorting, with no labels in the set.
    EXPECT_NE(plain->IsForceSorted(), 0u);
    plain->Unref();
    CVMarkerSet* labelled = NewSet(3, 5, 1);
    EXPECT_NE(labelled->IsForceSorted(), 0u);
    // The set covers 5 to 7. The labels at 4 and 8 fall just outside each end, and the calls only
    // have to return without harm.
    labelled->SetDataLabel(4, "below");
    labelled->SetDataLabel(8, "past");
    labelled->SetDataLabel(7, "last");
    labelled->Unref();
}

namespace {

// A 200 x 200 bitmap, one model unit a pixel, the origin at its centre.
class MarkerSetScene : public ::testing::Test {
protected:
    // The device is built from the bitmap's DC, so dib must stay declared ahead of device.
    MarkerSetScene() : dib(200, 200), device(dib.hdc)
    {
        // A static setting shared by all render areas. The destructor puts it back to 1 so that
        // other tests are not affected.
        CVGLRenderArea::SetInflateWorld(0);
        area = new CVGLRenderArea(&device);
        area->Ref();
        area->SetViewport(0, 0, 200, 200);
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 200 units across 200 pixels make the column 100 + x and, as rows count from the top, the
        // row 100 - y. Points at half units fall in the middle of a pixel.
        glOrtho(-100, 100, -100, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Without lighting and depth test a colour reaches the bitmap as it was set, and what is
        // drawn later lies on top.
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ~MarkerSetScene() override
    {
        Gdiplus::GdipSetDrawRecorder({});
        // The area goes before the device it was created on, which is destroyed with the other
        // members after this body.
        area->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    std::vector<Gdiplus::GpDrawCall> RecordRender(CVMarkerSet& set)
    {
        std::vector<Gdiplus::GpDrawCall> calls;
        Gdiplus::GdipSetDrawRecorder([&](const Gdiplus::GpDrawCall& call) { calls.push_back(call); });
        // A null state makes this an ordinary render; Pick passes a state of its own.
        set.Render(nullptr, area, nullptr);
        Gdiplus::GdipSetDrawRecorder({});
        return calls;
    }
    // Gives the reference for RecordRender: the same glyph drawn straight onto the DC at a known
    // pixel. It paints over the set's picture, so compare calls after it, not pixels.
    std::vector<Gdiplus::GpDrawCall> RecordGlyph(unsigned fill, unsigned outline, int glyph, int size, int x, int y)
    {
        std::vector<Gdiplus::GpDrawCall> calls;
        Gdiplus::GpGraphics* graphics = nullptr;
        Gdiplus::GdipCreateFromHDC(dib.hdc, &graphics);
        Gdiplus::GdipSetDrawRecorder([&](const Gdiplus::GpDrawCall& call) { calls.push_back(call); });
        DrawMarkerGlyph(graphics, fill, outline, glyph, size, x, y);
        Gdiplus::GdipSetDrawRecorder({});
        Gdiplus::GdipDeleteGraphics(graphics);
        return calls;
    }
    // The names of the hits of a pick render.
    std::vector<unsigned> Pick(CVMarkerSet& set)
    {
        GLuint buffer[512];
        // The buffer has to be named before selection mode is entered; OpenGL reports an error
        // otherwise.
        glSelectBuffer(512, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        // Puts one entry on the name stack, because glLoadName fails on an empty one.
        glPushName(0);
        CVState picking;
        picking.SetRecordingPath(1);
        set.Render(&picking, area, nullptr);
        // Leaving selection mode returns the number of hits. If the buffer overflowed it is
        // negative, the loop does not run and the result is empty.
        const int hits = glRenderMode(GL_RENDER);
        std::vector<unsigned> names;
        for (int i = 0, at = 0; i < hits; ++i) {
            // A hit record is the name count, two depths and then the names, so the innermost name
            // is at + 3 + count - 1. With one name at the start of the buffer that is entry 3, and
            // the next record begins at 4.
            const GLuint count = buffer[at];
            names.push_back(buffer[at + 3 + count - 1]);
            at += 3 + static_cast<int>(count);
        }
        return names;
    }
    void Finish()
    {
        // GL has to be done before the buffers are swapped; the tests read the bitmap only after
        // this.
        glFinish();
        area->SwapBuffers();
    }

    DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area;
};

// True when both lists hold the same primitives in the same order with the same geometry, colour
// and pen. The smoothing mode is not compared, so a test that cares checks it separately.
bool SameCalls(const std::vector<Gdiplus::GpDrawCall>& a, const std::vector<Gdiplus::GpDrawCall>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& p = a[i];
        const auto& q = b[i];
        // Turning one side into a string compares the text of the function names, not their
        // addresses.
        if (std::string(p.function) != q.function || p.color != q.color || p.penWidth != q.penWidth ||
            p.x != q.x || p.y != q.y || p.width != q.width || p.height != q.height || p.points.size() != q.points.size())
            return false;
        for (size_t k = 0; k < p.points.size(); ++k)
            if (p.points[k].X != q.points[k].X || p.points[k].Y != q.points[k].Y)
                return false;
    }
    return true;
}

}  // namespace

TEST_F(MarkerSetScene, PickingReportsAbsoluteIndexesOfHiddenPointsToo)
{
    for (int symbol : {2, 4, 63}) {
        CVMarkerSet* set = NewSet(4, 200);
        set->SetMarkerSymbol(symbol);
        set->SetMarkerObjectSize(10);
        set->SetMarkersVisible(0);
        Point3fStruct a = P(-50, 0), b = P(50, 20);
        set->SetPoint(201, a);
        set->SetPoint(203, b);
        const auto names = Pick(*set);
        // The names are offsets into the set, 201 - 200 = 1 and 203 - 200 = 3. Points 200 and 202
        // were never defined and give no hit.
        EXPECT_EQ(names, (std::vector<unsigned>{1, 3})) << symbol;
        // The detail takes the offset from the name stack and adds the base again, so 3 comes back
        // as 203.
        std::unique_ptr<CVDetail> detail(set->GetPickDetail(3));
        auto* marker = dynamic_cast<CVMarkerSetDetail*>(detail.get());
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetIndex(), 203);
        EXPECT_EQ(marker->GetGeometry(), set);
        set->Unref();
    }
}

TEST_F(MarkerSetScene, DispatchStoresItsRewrites)
{
    CVMarkerSet* set = NewSet(1, 0);
    Point3fStruct p = P(0, 0);
    set->SetPoint(0, p);
    set->SetMarkerSymbol(21);
    area->Set2DView(1);
    set->Render(nullptr, area, nullptr);
    // Render changes the stored symbol itself, so a caller reading it afterwards sees 63 and no
    // longer 21.
    EXPECT_EQ(set->GetMarkerSymbol(), 63);
    area->Set2DView(0);
    set->SetMarkerSymbol(18);
    set->SetUsePlotContrastMarkers(8);
    set->Render(nullptr, area, nullptr);
    // With symbol 18 the contrast setting does not survive the render: 8 becomes 0.
    EXPECT_EQ(set->GetUsePlotContrastMarkers(), 0);
    // Hidden markers in the stroke pass become circles, and stay so.
    set->SetMarkerSymbol(40);
    set->SetMarkersVisible(0);
    // A selected point keeps the render from having nothing to show while the markers are hidden.
    set->SetSelected(0, 1);
    set->Render(nullptr, area, nullptr);
    EXPECT_EQ(set->GetMarkerSymbol(), 6);
    set->Unref();
    // No point of this set is ever defined, so it is the count alone that turns symbol 40 into 2.
    CVMarkerSet* big = NewSet(350001, 0);
    big->SetMarkerSymbol(40);
    big->Render(nullptr, area, nullptr);
    EXPECT_EQ(big->GetMarkerSymbol(), 2);
    big->Unref();
}

TEST_F(MarkerSetScene, StrokePassPaintsTheGlyphOfTheSymbol)
{
    constexpr unsigned kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
    // One row of the table: the settings of a single-point set, then the glyph, size and colours
    // its render should come down to.
    struct Case {
        const char* name;
        int symbol, contrast;
        float pointSize;
        bool selected, outlineMarkers, hidden;
        int model;  // -1 none, else the shape
        COLORREF modelFill, modelOutline;
        int glyph, size;  // -1: nothing painted
        unsigned fill, outline;
    };
    // The value by which the model says a row has no such colour. If one of the pair is missing
    // the other serves for both, and if both are missing nothing is painted.
    const COLORREF none = 0xFFFFFFFF;
    // Selected markers take the selected colour for fill and outline, and at point size 9 they are
    // painted at 11; the hidden one comes out at 10. A negative point size counts by its
    // magnitude, so -6 gives 6. At size 2 glyphs appear only with a model.
    const std::vector<Case> cases{
        {"plain table", 4, 1, 9, false, false, false, -1, 0, 0, 3, 9, kRed, kRed},
        {"contrast table", 4, 8, 9, false, false, false, -1, 0, 0, 20, 9, kRed, kRed},
        {"outline colour", 4, 8, 9, false, true, false, -1, 0, 0, 20, 9, kRed, kBlue},
        {"outline symbol", 22, 0, 11, false, false, false, -1, 0, 0, 64, 11, kRed, kRed},
        {"filled symbol", 77, 0, 11, false, false, false, -1, 0, 0, 31, 11, kRed, kRed},
        {"default glyph", 90, 0, 11, false, false, false, -1, 0, 0, 2, 11, kRed, kRed},
        {"override", 61, 0, -6, false, false, false, -1, 0, 0, 55, 6, kRed, kRed},
        {"selected", 29, 0, 9, true, false, false, -1, 0, 0, 155, 11, kGreen, kGreen},
        {"selected grows", 63, 0, 9, true, false, false, -1, 0, 0, 17, 11, kGreen, kGreen},
        {"selected filled", 61, 0, 9, true, false, false, -1, 0, 0, 24, 11, kGreen, kGreen},
        {"hidden selected", 40, 0, 9, true, false, true, -1, 0, 0, 8, 10, kGreen, kGreen},
        {"model no fill", 4, 8, 9, false, false, false, 2, none, 0x0000FF, 0, 9, kRed, kRed},
        {"model fill only", 4, 8, 9, false, false, false, 0, 0x00FF00, none, 20, 9, kGreen, kGreen},
        {"model both", 4, 8, 9, false, false, false, 7, 0xFF0000, 0x00FF00, 24, 9, kBlue, kGreen},
        {"model none", 4, 8, 9, false, false, false, 3, none, none, -1, 0, 0, 0},
        {"model small", 4, 8, 2, false, false, false, 5, 0x0000FF, 0x0000FF, 19, 2, kRed, kRed},
        {"small as points", 4, 8, 2, false, false, false, -1, 0, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so asked starts empty, and before the set, which may hold a
        // reference until its Unref at the end of the row.
        TestDataModel model;
        model.fill = c.modelFill;
        model.outline = c.modelOutline;
        model.shape = c.model;
        CVMarkerSet* set = NewSet(1, 0);
        Point3fStruct p = P(10.5f, -20.5f);
        set->SetPoint(0, p);
        set->SetMarkerSymbol(c.symbol);
        set->SetUsePlotContrastMarkers(c.contrast);
        set->SetMarkerPointSize(c.pointSize);
        set->SetMarkerColor({1, 0, 0});
        set->SetOutlineColor({0, 0, 1});
        set->SetSelectedColor({0, 1, 0});
        set->SetOutlineMarkers(c.outlineMarkers ? 1 : 0);
        set->SetMarkersVisible(c.hidden ? 0 : 1);
        set->SetSelected(0, c.selected ? 1 : 0);
        if (c.model >= 0) {
            // The model has to be attached first, since setting a data index without one throws.
            set->SetSGDataModelPtr(&model);
            set->SetSGDataIndex(0, 7);
        }
        const auto painted = RecordRender(*set);
        if (c.model >= 0) {
            // The model is asked once, and about data index 7, not about marker 0.
            EXPECT_EQ(model.asked, std::vector<int>{7}) << c.name;
        }
        if (c.glyph < 0) {
            EXPECT_TRUE(painted.empty()) << c.name;
        } else {
            // The point (10.5, -20.5) falls in pixel (110, 120).
            const auto expected = RecordGlyph(c.fill, c.outline, c.glyph, c.size, 110, 120);
            EXPECT_FALSE(expected.empty()) << c.name;
            EXPECT_TRUE(SameCalls(painted, expected))
                << c.name << ": " << painted.size() << " calls, expected " << expected.size() << "; first at "
                << (painted.empty() ? 0 : painted[0].x) << ", " << (painted.empty() ? 0 : painted[0].y) << " not "
                << expected[0].x << ", " << expected[0].y;
            // Shape 2 has to be drawn anti-aliased. SameCalls would not notice a difference here,
            // as it leaves smoothing out.
            if (c.model == 2) {
                for (const auto& call : painted)
                    EXPECT_EQ(call.smoothing, Gdiplus::SmoothingModeAntiAlias) << c.name;
            }
        }
        set->Unref();
    }
}

TEST_F(MarkerSetScene, ThreeDimensionalMarkersDrawNeedlesEvenWhenHidden)
{
    CVMarkerSet* set = NewSet(2, 0);
    set->SetMarkerSymbol(4);
    set->SetMarkerObjectSize(20);
    set->SetShowNeedles(1);
    set->SetNeedleBaseline(-80);
    set->SetMarkersVisible(0);
    set->SetMarkerColor({1, 0, 0});
    set->SetSelectedColor({0, 0, 1});
    // Half units place the needles in the middle of a pixel column: -49.5 lands in column 50 and
    // 50.5 in column 150.
    Point3fStruct hidden = P(-49.5f, 40.5f), chosen = P(50.5f, 40.5f);
    set->SetPoint(0, hidden);
    set->SetPoint(1, chosen);
    set->SetSelected(1, 1);
    set->Render(nullptr, area, nullptr);
    Finish();
    // Pixel rows from the top: model y 40.5 is row 59, the baseline row 179.
    EXPECT_EQ(dib.At(50, 59), RGB(255, 255, 255));  // the hidden box is not drawn
    // Row 120 lies between the point's row and the baseline, well clear of a box of size 20, so
    // only a needle can colour it.
    EXPECT_EQ(dib.At(50, 120), RGB(255, 0, 0));     // its needle is
    EXPECT_EQ(dib.At(150, 59), RGB(0, 0, 255));     // the selected box
    // Five pixels right of and above the centre is inside the box, which reaches 10, but off the
    // needle. This tells a drawn box from a needle alone.
    EXPECT_EQ(dib.At(155, 55), RGB(0, 0, 255));
    EXPECT_EQ(dib.At(150, 120), RGB(0, 0, 255));    // and its needle
    set->Unref();
}

TEST_F(MarkerSetScene, GlyphsAndLabelsLieOverTheirNeedles)
{
    CVMarkerSet* set = NewSet(3, 0, 1);
    set->SetMarkerSymbol(60);  // filled square
    set->SetMarkerPointSize(15);
    set->SetShowNeedles(1);
    set->SetNeedleBaseline(-90);
    set->SetMarkerColor({1, 0, 0});
    LOGFONTA font{};
    // A negative height asks for the character height without the internal leading, here 14
    // pixels.
    font.lfHeight = -14;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    set->SetFontInfo(font, {0, 0, 1});
    const float xs[3] = {-59.5f, 0.5f, 60.5f};
    for (int i = 0; i < 3; ++i) {
        // The points climb in steps of 10 units, to 0.5, 10.5 and 20.5, so no two squares or
        // labels share a row or column range by accident.
        Point3fStruct p = P(xs[i], 10.0f * i + 0.5f);
        set->SetPoint(i, p);
        set->SetDataLabel(i, "P");
    }
    set->Render(nullptr, area, nullptr);
    Finish();
    // With the variable set the picture is saved for looking at; the checks below do not depend on
    // it.
    if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
        dib.Picture().save(QString::fromUtf8(dir) + "/marker-set.png");
    for (int i = 0; i < 3; ++i) {
        // Truncation gives the pixel: 100 - 59.5 = 40.5 is column 40. For the first point the row
        // is 100 - 0.5 = 99.5, hence 99.
        const int x = static_cast<int>(100 + xs[i]);
        const int y = 99 - 10 * i;
        // The square covers its needle at the point; the needle runs on below it.
        EXPECT_EQ(dib.At(x, y), RGB(255, 0, 0)) << i;
        // The square of size 15 reaches 7 pixels from its centre, so an offset of 5 is inside it
        // and beside the needle.
        EXPECT_EQ(dib.At(x + 5, y + 5), RGB(255, 0, 0)) << i;
        // Forty rows down is past the square and still above the baseline, which lies at row 190.
        EXPECT_EQ(dib.At(x, y + 40), RGB(255, 0, 0)) << i;
        EXPECT_EQ(dib.At(x + 5, y + 40), RGB(255, 255, 255)) << i;
        // The label stands above the glyph: blue text ending half a marker above the point.
        int blue = 0;
        // The search ends at row y - 8, just above the square's top row at y - 7, so the square
        // itself is not searched.
        for (int yy = y - 30; yy < y - 7; ++yy)
            for (int xx = x - 8; xx <= x + 8; ++xx) {
                const COLORREF c = dib.At(xx, yy);
                // The limits let the softened edges of the letters count, while white and red
                // pixels both fail on their red part.
                blue += GetBValue(c) > 150 && GetRValue(c) < 100 ? 1 : 0;
            }
        EXPECT_GT(blue, 5) << i;
    }
    set->Unref();
}

// Glyphs over a shaded GL background, anti-aliased and translucent, with a GL line after every
// seventh: in one GDI batch on the DC (closed around each line) they leave the same pixels as
// glyph by glyph.
TEST_F(MarkerSetScene, GlyphsInAGdiBatchLeaveTheSamePixels)
{
    // Draws the same scene with or without a batch and returns the picture. It begins by clearing,
    // so the second run owes nothing to the first.
    auto draw = [&](bool batched) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glShadeModel(GL_SMOOTH);
        glBegin(GL_QUADS);
        glColor3f(1, 1, 0.6f);
        glVertex2f(-100, -100);
        glColor3f(0.2f, 0.8f, 1);
        glVertex2f(100, -100);
        glColor3f(0.9f, 0.3f, 0.5f);
        glVertex2f(100, 100);
        glColor3f(1, 1, 1);
        glVertex2f(-100, 100);
        glEnd();
        // The batch is open as long as the optional holds a value: emplace opens it and reset
        // closes it. Without batching it stays empty and the resets do nothing.
        std::optional<GlGdiBatch> batch;
        if (batched)
            batch.emplace(dib.hdc);
        Gdiplus::GpGraphics* graphics = nullptr;
        Gdiplus::GdipCreateFromHDC(dib.hdc, &graphics);
        Gdiplus::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
        const int glyphs[] = {4, 12, 20, 60, 63, 22, 6, 14, 64, 123};
        for (int i = 0; i < 60; ++i) {
            // True for i = 6, 13 and so on up to 55, eight times in the run. GL must not draw
            // while GDI calls are still batched, or the line and the glyphs could end up in the
            // wrong order.
            if (i % 7 == 6) {
                batch.reset();
                glColor3f(0, 0.5f, 0);
                glBegin(GL_LINES);
                glVertex2f(-90.0f + 3 * i, -90);
                glVertex2f(90, 90.0f - 3 * i);
                glEnd();
                if (batched)
                    batch.emplace(dib.hdc);
            }
            // Alpha 0x90 lets the background through, so a glyph blended over the wrong pixels
            // shows up as a difference. The colour changes with i: 0x2040F0 at first, then
            // 0x4081E0, and the mask drops what overflows 24 bits, so i = 7 gives 0x020780.
            const unsigned fill = 0x90000000u | ((0x2040F0u * static_cast<unsigned>(i + 1)) & 0xFFFFFFu);
            // Sizes run from 9 to 21 and centres from 20 to 179, which keeps the glyphs clear of
            // the bitmap's edges. The order of the calls matters wherever translucent glyphs
            // overlap.
            DrawMarkerGlyph(graphics, fill, 0xFF202020u, glyphs[i % 10], 9 + i % 13, 20 + (i * 37) % 160,
                            20 + (i * 53) % 160);
        }
        Gdiplus::GdipDeleteGraphics(graphics);
        // Closes the last batch before the picture is taken, so that its glyphs are in it.
        batch.reset();
        Finish();
        return dib.Picture();
    };
    const QImage glyphByGlyph = draw(false);
    const QImage batched = draw(true);
    if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
        batched.save(QString::fromUtf8(dir) + "/marker-batch.png");
    // Every pixel has to be equal, with no tolerance.
    EXPECT_EQ(batched, glyphByGlyph);
    // Two blank pictures would also be equal, so this makes sure there was something to compare.
    EXPECT_NE(glyphByGlyph.pixel(20, 20), glyphByGlyph.pixel(150, 150));  // the background is drawn
}
