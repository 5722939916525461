// The scene-graph path of the layout view on the sample data set, checked by its pixels: each
// product in its own colour as the GDI path draws it, and the selection's boxes drawn, added to
// and cleared by clicks.
#include "LayoutTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

class LayoutScene : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutscene", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", 0);
        LayoutTools::TearDown();
    }
    // The middle of a product's first facing (across) at half its height.
    static CPoint FacePoint(CLayout& view, const VObject* pObject)
    {
        const CRect rect = WindowRectOf(view, pObject);
        const int wide = std::max(1L, pObject->Cell()->GetLongValue(403));
        return CPoint(rect.left + rect.Width() / wide / 2, rect.CenterPoint().y);
    }
    // The colour most of a 7 x 7 patch around the point shows: a facing's edge or a
    // neighbour's a pixel away does not decide it.
    static QColor FaceColour(const QImage& image, CPoint at)
    {
        std::map<QRgb, int> counts;
        for (int y = at.y - 3; y <= at.y + 3; ++y)
            for (int x = at.x - 3; x <= at.x + 3; ++x)
                if (image.rect().contains(x, y))
                    ++counts[image.pixel(x, y) | 0xFF000000u];
        QRgb best = 0;
        int most = -1;
        for (const auto& [rgb, count] : counts)
            if (count > most) {
                most = count;
                best = rgb;
            }
        return QColor(best);
    }
    static int Distance(const QColor& a, const QColor& b)
    {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    }
    // The rectangle of the pixels that differ between two pictures; empty when none do.
    static CRect ChangedArea(const QImage& before, const QImage& after)
    {
        CRect area;
        for (int y = 0; y < std::min(before.height(), after.height()); ++y)
            for (int x = 0; x < std::min(before.width(), after.width()); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    area.UnionRect(area, CRect(x, y, x + 1, y + 1));
        return area;
    }
    // Whether a selection box drawn around the object accounts for the change: the changed
    // area stands around the object's middle and is about as wide and high as the object.
    static bool BoxedBy(CLayout& view, const VObject* pObject, const CRect& changed)
    {
        const CRect rect = WindowRectOf(view, pObject);
        return changed.PtInRect(rect.CenterPoint()) && changed.Width() >= rect.Width() * 3 / 4 &&
               changed.Height() >= rect.Height() * 3 / 4;
    }
    static int Differing(const QImage& a, const QImage& b)
    {
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                if (a.pixelColor(x, y) != b.pixelColor(x, y))
                    ++count;
        return count;
    }
};

// Block and image modes: the middle of each product's front face shows its colour (field 13) on
// both paths, within a little shading; none is white.
TEST_F(LayoutScene, EachProductShowsItsOwnColourOnBothPaths)
{
    for (int mode : {LAYOUT_VIEW_BLOCK, LAYOUT_VIEW_IMAGE}) {
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", mode);
        CLayout* pGdi = OpenPlanogramAnswering(layouttest::kCereal, IDYES);
        ASSERT_NE(pGdi, nullptr);
        ASSERT_EQ(pGdi->UsingTalu(), 0);
        Size(*pGdi, 700, 450);
        const QImage gdi = Shot(*pGdi, mode ? "colours_gdi_image" : "colours_gdi_block");
        std::map<long, QColor> gdiColours;  // by the placement's id
        for (const VObject* pObject : ObjectsAt(*pGdi, HL_PRODUCT)) {
            gdiColours[pObject->Cell()->GetLongValue(1)] = FaceColour(gdi, FacePoint(*pGdi, pObject));
        }
        pGdi->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();

        for (int projection : {2, 3}) {
            CLayout* pScene = OpenPlanogram(layouttest::kCereal);
            ASSERT_NE(pScene, nullptr);
            ASSERT_EQ(pScene->UsingTalu(), 1);
            ASSERT_EQ(pScene->GetViewMode(), mode);
            if (projection != pScene->GetProjection()) {
                pScene->SetProjection(projection);
                pScene->MakeNewViewport();
            }
            Size(*pScene, 700, 450);
            const std::string name = std::string("colours_scene_") + (mode ? "image_" : "block_") +
                                     std::to_string(projection);
            const QImage shot = Shot(*pScene, name.c_str());
            const auto products = ObjectsAt(*pScene, HL_PRODUCT);
            ASSERT_EQ(products.size(), gdiColours.size());
            for (size_t i = 0; i < products.size(); ++i) {
                const CPoint at = FacePoint(*pScene, products[i]);
                ASSERT_TRUE(shot.rect().contains(at.x, at.y));
                const QColor seen = FaceColour(shot, at);
                const QColor own = Colour(pScene->GetColor(products[i]));
                EXPECT_NE(seen, QColor(Qt::white)) << name << " product " << i;
                EXPECT_LE(Distance(seen, own), 16) << name << " product " << i << ": " << seen.name().toStdString()
                                                   << " against field 13's " << own.name().toStdString();
                const QColor gdiSeen = gdiColours[products[i]->Cell()->GetLongValue(1)];
                EXPECT_LE(Distance(seen, gdiSeen), 16) << name << " product " << i << ": "
                                                       << seen.name().toStdString() << " against GDI's "
                                                       << gdiSeen.name().toStdString();
            }
            pScene->GetParentFrame()->DestroyWindow();
            testsupport::ProcessPendingEvents();
        }
    }
}

// A click on a product draws its box along its outline; Ctrl+click adds a second box; a click
// on empty space clears both and the picture is as before.
TEST_F(LayoutScene, ClicksSelectProductsAndTheirBoxesShow)
{
    CLayout* pScene = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pScene, nullptr);
    ASSERT_EQ(pScene->UsingTalu(), 1);
    Size(*pScene, 700, 450);
    const QImage unselected = Shot(*pScene, "scene_unselected");
    const auto products = ObjectsAt(*pScene, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);

    Click(*pScene, WindowRectOf(*pScene, products[0]).CenterPoint());
    ASSERT_EQ(Selection(*pScene), std::vector<const VObject*>{products[0]});
    const QImage one = Shot(*pScene, "scene_selected_one");
    const CRect first = ChangedArea(unselected, one);
    EXPECT_TRUE(BoxedBy(*pScene, products[0], first)) << "the first product's box is drawn";

    Click(*pScene, WindowRectOf(*pScene, products[1]).CenterPoint(), MK_CONTROL);
    EXPECT_EQ(Selection(*pScene), (std::vector<const VObject*>{products[0], products[1]}));
    const QImage two = Shot(*pScene, "scene_selected_two");
    EXPECT_TRUE(BoxedBy(*pScene, products[1], ChangedArea(one, two))) << "the second product's box is added";
    CRect both = ChangedArea(unselected, two), kept;
    kept.IntersectRect(&both, &first);
    EXPECT_EQ(kept, first) << "the first one stays";

    Click(*pScene, EmptyPoint(*pScene));
    EXPECT_TRUE(Selection(*pScene).empty());
    const QImage cleared = Shot(*pScene, "scene_cleared");
    EXPECT_EQ(Differing(unselected, cleared), 0) << "no box is left";
}

}  // namespace
