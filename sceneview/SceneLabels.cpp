// Labels of the scene: text nodes in the scene's outline font or as pixel labels, fitted to the
// box of their object, and their placement beside or in front of an object group.
#include "TaluSceneGraph.h"
#include "VDrawer.h"
#include "VViewport.h"

#include "Label.h"

#include "core/Appearance.h"
#include "core/BitmapFontStyle.h"
#include "core/FontStyle.h"
#include "core/GLRenderArea.h"
#include "core/Material.h"
#include "core/Shape.h"
#include "core/Text.h"

#include "gdi/GdiApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kQuarterTurn = 1.5707964f;

// Trimmed lines of the text split at line feeds and carriage returns, empty ones dropped.
std::vector<CString> LabelLines(const CString& text)
{
    std::vector<CString> lines;
    CString line;
    auto flush = [&] {
        line.Trim();
        if (!line.IsEmpty())
            lines.push_back(line);
        line.Empty();
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r')
            flush();
        else
            line += c;
    }
    flush();
    return lines;
}

RGBColorStruct LabelColour(COLORREF colour)
{
    return RGBColorStruct{GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f, GetBValue(colour) / 255.0f};
}

}  // namespace

int TaluSceneGraph::IsDarkColor(unsigned long colour)
{
    const double r = (colour & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, b = ((colour >> 16) & 0xFF) / 255.0;
    return 0.299 * r + 0.587 * g + 0.114 * b <= 0.56863;
}

FLabel TaluSceneGraph::LabelAtPosition(const FLabel& label, int position)
{
    FLabel copy = label;
    // Positions outside 1 to 9 centre the text both ways.
    FHorizontalJustification h = JUSTIFY_HCENTER;
    FVerticalJustification v = JUSTIFY_VCENTER;
    if (position >= 1 && position <= 9) {
        const FHorizontalJustification across[3] = {JUSTIFY_LEFT, JUSTIFY_HCENTER, JUSTIFY_RIGHT};
        const FVerticalJustification down[3] = {JUSTIFY_TOP, JUSTIFY_VCENTER, JUSTIFY_BOTTOM};
        h = across[(position - 1) % 3];
        v = down[(position - 1) / 3];
    }
    copy.SetHorizontalJustification(h);
    copy.SetVerticalJustification(v);
    return copy;
}

void TaluSceneGraph::CreateLabel(const CString& textIn, const FLabel* label, Point3fStruct position,
                                 TaluProjection projection, float A, float B, float, int vertical, int whiteText,
                                 int overlay, int level, CVGroup* parent, VObject* object)
{
    if (!label)
        return;
    const FTextOrientation orientation = label->GetOrientation();
    if (orientation == TEXT_HORIZONTAL)
        vertical = 0;
    else if (orientation == TEXT_VERTICAL)
        vertical = 1;
    LOGFONT font = label->GetLogicalFont();
    const float hf = 0.1f * std::max(1.0f, static_cast<float>(std::abs(font.lfHeight)));
    const bool outline = m_fontKind != 0;

    int fits = 0;
    if (outline && !overlay) {
        fits = static_cast<int>((vertical ? B : A) * 50 / hf);
        if (fits <= 1)
            return;
    }
    const COLORREF colour = whiteText ? RGB(255, 255, 255) : label->GetColor();

    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(LabelColour(colour));
    auto* appearance = new CVAppearance;
    appearance->material.SetValue(material);
    auto* shape = new CVShape;
    shape->appearance.SetValue(appearance);
    auto* text = new CVText;
    text->SetAntialiasedFlag(m_drawStyle != 1);
    text->SetSelectableFlag(overlay ? 1 : 0);

    CString whole = textIn;
    if (whole.IsEmpty() || whole[whole.GetLength() - 1] != '\n')
        whole += '\n';
    if (!outline && !overlay) {
        text->string.Add(whole);
    } else {
        std::vector<CString> lines = LabelLines(whole);
        if (outline && !overlay) {
            if (lines.empty()) {
                shape->Unref();
                text->Unref();
                return;
            }
            CString first = lines.front();
            if (first.GetLength() > fits) {
                first = first.Left(fits);
                m_bLabelTruncated = 1;
            }
            lines.assign(1, first);
        }
        for (const CString& line : lines)
            text->string.Add(line);
    }

    const bool top = projection == TALU_PROJECTION_TOP;
    const bool side = projection == TALU_PROJECTION_LEFT || projection == TALU_PROJECTION_RIGHT;
    const FHorizontalJustification h = label->GetHorizontalJustification();
    const FVerticalJustification v = label->GetVerticalJustification();
    if (overlay) {
        auto* style = new CVBitmapFontStyle;
        font.lfHeight = static_cast<LONG>(m_fScaleFactor * font.lfHeight * 25);
        style->SetFont(&font);
        style->justify.RemoveAll();
        if (h == JUSTIFY_LEFT) {
            style->justify.Add("BEGIN");
            position.x -= A / 2;
        } else if (h == JUSTIFY_RIGHT) {
            style->justify.Add("END");
            position.x += A / 2;
        } else {
            style->justify.Add("MIDDLE");
        }
        style->justify.Add("MIDDLE");
        style->scaleWithTransform.SetValue(1);
        style->SetOpenGLBitmapText(1);
        text->fontStyle.SetValue(style);
    } else if (outline) {
        m_pFontStyle->size.SetValue(level < 7 ? m_fScaleFactor * hf : hf * 0.035f);
        text->fontStyle.SetValue(m_pFontStyle);
    } else {
        if (label->GetUsePointSize()) {
            int p = MulDiv(label->GetPointSize(), GetDeviceCaps(m_pRenderArea->GetHdc(), LOGPIXELSY), 72);
            if (m_dMinLabelSizeFactor != 0) {
                const int scaled = static_cast<int>(p * m_dMinLabelSizeFactor + 0.5);
                if (scaled > p)
                    p = scaled;
            }
            text->SetMinFontSize(static_cast<float>(p));
        }
        auto* style = new CVBitmapFontStyle;
        style->scaleWithTransform.SetValue(0);
        style->SetOpenGLBitmapText(1);
        if (label->GetBackgroundVisible()) {
            style->background.SetValue(1);
            style->backgroundColor.SetValue(LabelColour(label->GetBackgroundColor()));
        }
        if (vertical) {
            text->SetMaxWidth(top ? -B : B);
            text->SetMaxHeight(side ? -A : A);
            font.lfEscapement = font.lfOrientation = 900;
        } else {
            text->SetMaxHeight(top ? -B : B);
            text->SetMaxWidth(side ? -A : A);
            if (orientation == TEXT_BEST_FIT)
                style->language.SetValue("BESTFIT");
        }
        style->SetFont(&font);
        style->justify.RemoveAll();
        // Moves along the axis that runs across the label in this view.
        auto across = [&](float amount) {
            if (projection == TALU_PROJECTION_LEFT)
                position.z += amount;
            else if (projection == TALU_PROJECTION_RIGHT)
                position.z -= amount;
            else
                position.x += amount;
        };
        if (h == JUSTIFY_LEFT) {
            style->justify.Add("BEGIN");
            across(-A / 2);
        } else if (h == JUSTIFY_RIGHT) {
            style->justify.Add("END");
            across(A / 2);
        } else {
            style->justify.Add("MIDDLE");
        }
        if (v == JUSTIFY_TOP) {
            style->justify.Add("BEGIN");
            if (top)
                position.z -= B / 2;
            else
                position.y += B / 2;
        } else if (v == JUSTIFY_BOTTOM) {
            style->justify.Add("END");
            if (top)
                position.z += B / 2;
            else
                position.y -= B / 2;
        } else {
            style->justify.Add("MIDDLE");
        }
        text->fontStyle.SetValue(style);
    }
    shape->geometry.SetValue(text);

    CVTransform* node;
    if (object) {
        auto* selectable = new CVSelectableNode;
        selectable->SetVObject(object);
        node = selectable;
    } else {
        node = new CVTransform;
    }
    node->selectable.SetValue(overlay ? 1 : 0);
    node->translation.SetValue(position);
    node->children.Add(shape);
    if ((outline && vertical) || orientation == TEXT_VERTICAL)
        node->rotation.SetValue(0, 0, 1, kQuarterTurn);
    (parent ? parent : m_pContent)->children.Add(node);
}

void VDrawer::CreateTaluCenterLabel(const CString& text, const FLabel* label, int rotation, int whiteText, int level,
                                    CVGroup* group)
{
    TaluSceneGraph* scene = m_pViewport ? m_pViewport->GetTaluSceneGraph() : nullptr;
    if (text.IsEmpty() || !scene || !group)
        return;
    const CVBox3f box = scene->GetGroupBoundingBox(group);
    const Point3fStruct s = box.GetSize();
    Point3fStruct c = box.GetCenter();
    const float off = 0.1f * scene->GetScaleFactor();
    int p = scene->GetProjection();
    float w = s.x, h = s.y;
    const bool turnedLeft = rotation > 225 && rotation < 315;
    const bool turnedRight = rotation > 45 && rotation < 135;
    if (p == TALU_PROJECTION_OBLIQUE || p == TALU_PROJECTION_FRONT) {
        if (turnedLeft)
            p = TALU_PROJECTION_LEFT;
        else if (turnedRight)
            p = TALU_PROJECTION_RIGHT;
    } else if ((p == TALU_PROJECTION_LEFT || p == TALU_PROJECTION_RIGHT) && (turnedLeft || turnedRight)) {
        // In front, as in the front view.
        p = TALU_PROJECTION_FRONT;
    }
    if (p == TALU_PROJECTION_TOP) {
        c.y += off + s.y / 2;
        h = s.z;
    } else if (p == TALU_PROJECTION_LEFT) {
        c.x += rotation == 180 ? s.x / 2 + off : -(s.x / 2 + off);
        w = s.z;
    } else if (p == TALU_PROJECTION_RIGHT) {
        c.x += rotation == 180 ? -(s.x / 2 + off) : s.x / 2 + off;
        w = s.z;
    } else {
        c.z += off + s.z / 2;
    }
    scene->CreateLabel(text, label, c, static_cast<TaluProjection>(p), w, h, s.z, w * 1.1f < h, whiteText, 0, level,
                       group, nullptr);
}
