// FOverlayItem: an annotation of a layout view (an arrow or a text box of an overlay), placed
// in window terms for an overlay state; FOverlayState: what an item needs to find its window
// position: the root, the world and page rectangles and the window conversion.
#pragma once

#include "EncodedFieldData.h"
#include "Label.h"
#include "MBounding.h"

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/String.h"

#include <vector>

class CDC;
class VWindowConversion;

class FOverlayState {
public:
    const CObject* m_pRoot = nullptr;     // the root cell of the view, or null
    MBoundingRect m_worldRect;
    bool m_bWorldRect = false;
    MBoundingRect m_pageRect;
    bool m_bPageRect = false;
    MBoundingRect m_rootRect;
    bool m_bRootRect = false;
    int m_nZero = 0;
    const VWindowConversion* m_pConversion = nullptr;
    int m_bClipping = 0;
    CRect m_clipRect;
};

class FOverlayItem : public CObject {
    DECLARE_DYNAMIC(FOverlayItem)
public:
    // Association values: 1 the item belongs to printed pages only.
    enum { associateView = 0, associatePrintSpecific = 1 };

    int GetAssociation() const { return m_nAssociation; }
    void SetAssociation(int association) { m_nAssociation = association; }
    // The print-specific mark: drawn on printed pages only (header and footer texts).
    BOOL IsPrintSpecific() const { return m_nAssociation == associatePrintSpecific; }
    // Kinds: 0 a text placed by position codes, 1 a floating text between two anchors, 2 a
    // line or arrow.
    virtual int GetKind() const = 0;
    // A copy of the same kind with copies of its anchors; the caller deletes it.
    virtual FOverlayItem* Clone() const = 0;
    // Moves the item by a displacement in window pixels: its anchors take the points the
    // displacement gives for the state.
    virtual void Move(const CSize& displacement, const FOverlayState& state) = 0;
    // The item's rectangle in window pixels for the state.
    virtual CRect GetWinRect(const FOverlayState& state) const = 0;
    // Draws the item on the DC for the state.
    virtual void Draw(CDC* pDC, const FOverlayState& state) const = 0;

    // 1 for boxes placed by position codes (titles), 0 for items placed by two points.
    BOOL GetFormatted() const { return m_bFormatted; }
    void SetFormatted(BOOL formatted) { m_bFormatted = formatted; }

private:
    int m_nAssociation = associateView;
    BOOL m_bFormatted = FALSE;
};

// An anchor of an overlay item: a window point for an overlay state.
class FObjectAttachment : public CObject {
    DECLARE_DYNAMIC(FObjectAttachment)
public:
    virtual CPoint GetPoint(const FOverlayState& state) const = 0;
    // A copy of the same kind; the caller deletes it.
    virtual FObjectAttachment* Clone() const = 0;
    // Anchors the attachment at the window point for the state.
    virtual void SetPoint(const CPoint& point, const FOverlayState& state) = 0;
};

// An anchor at fractions of the root's world rectangle (0, 0 its lower-left corner), so that
// it follows the drawing when the view is zoomed or scrolled. Without a root rectangle in the
// state the fractions are taken of the world rectangle.
class FRootRatioAttachment : public FObjectAttachment {
    DECLARE_DYNAMIC(FRootRatioAttachment)
public:
    FRootRatioAttachment(double ratioX, double ratioY) : m_ratioX(ratioX), m_ratioY(ratioY) {}
    CPoint GetPoint(const FOverlayState& state) const override;
    FObjectAttachment* Clone() const override { return new FRootRatioAttachment(m_ratioX, m_ratioY); }
    void SetPoint(const CPoint& point, const FOverlayState& state) override;
    double RatioX() const { return m_ratioX; }
    double RatioY() const { return m_ratioY; }
    void SetRatios(double x, double y)
    {
        m_ratioX = x;
        m_ratioY = y;
    }

private:
    double m_ratioX, m_ratioY;
};

// A line or arrow between two anchors.
class FOverlayArrowItem : public FOverlayItem {
    DECLARE_DYNAMIC(FOverlayArrowItem)
public:
    // Arrowheads: none, at the end, at the start, at both ends.
    enum { arrowNone = 0, arrowEnd = 1, arrowStart = 2, arrowBoth = 3 };
    // Line thicknesses: thin, medium, thick, and dashed (thin).
    enum { lineThin = 1, lineMedium = 3, lineThick = 5, lineDashed = 6 };

    // Takes the two anchors.
    FOverlayArrowItem(FObjectAttachment* start, FObjectAttachment* end);
    ~FOverlayArrowItem() override;
    FOverlayArrowItem(const FOverlayArrowItem&) = delete;
    FOverlayArrowItem& operator=(const FOverlayArrowItem&) = delete;

    const FObjectAttachment& GetStart() const { return *m_pStart; }
    const FObjectAttachment& GetEnd() const { return *m_pEnd; }
    int GetArrowhead() const { return m_nArrowhead; }
    void SetArrowhead(int arrowhead) { m_nArrowhead = arrowhead; }
    int GetLineThickness() const { return m_nThickness; }
    void SetLineThickness(int thickness) { m_nThickness = thickness; }

    FObjectAttachment& GetStart() { return *m_pStart; }
    FObjectAttachment& GetEnd() { return *m_pEnd; }
    // The rectangle of the two points, widened by the line and its heads.
    CRect GetWinRect(const FOverlayState& state) const override;
    void Draw(CDC* pDC, const FOverlayState& state) const override;
    int GetKind() const override { return 2; }
    FOverlayItem* Clone() const override;
    void Move(const CSize& displacement, const FOverlayState& state) override;

private:
    FObjectAttachment* m_pStart;
    FObjectAttachment* m_pEnd;
    int m_nArrowhead = arrowEnd;
    int m_nThickness = lineMedium;
};

// A text box between two anchors (top-left and bottom-right).
class FOverlayTextItem : public FOverlayItem {
    DECLARE_DYNAMIC(FOverlayTextItem)
public:
    // Takes the two anchors.
    FOverlayTextItem(FObjectAttachment* topLeft, FObjectAttachment* bottomRight, const CString& text);
    ~FOverlayTextItem() override;
    FOverlayTextItem(const FOverlayTextItem&) = delete;
    // The font a new overlay or header/footer text starts with: Arial, 16 pixels, normal
    // weight, character set 0, precisions 3 and 2, quality 1, pitch and family 0x30.
    static LOGFONT DefaultFont();
    FOverlayTextItem& operator=(const FOverlayTextItem&) = delete;

    const FObjectAttachment& GetTopLeft() const { return *m_pTopLeft; }
    const FObjectAttachment& GetBottomRight() const { return *m_pBottomRight; }
    FObjectAttachment& GetTopLeft() { return *m_pTopLeft; }
    FObjectAttachment& GetBottomRight() { return *m_pBottomRight; }
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color)
    {
        m_color = color;
        m_format.SetColor(color);
    }
    // The whole format the text is drawn with.
    const FLabelFormat& GetFormat() const { return m_format; }
    void SetFormat(const FLabelFormat& format)
    {
        m_format = format;
        m_color = format.GetColor();
        m_bOwnFormat = TRUE;
    }
    // The font kept aside while a printed page shows the text in a scaled font.
    const LOGFONT& GetSpareFont() const { return m_spareFont; }
    void SetSpareFont(const LOGFONT& font) { m_spareFont = font; }
    // Position codes of a text placed on the page or the layout: horizontal 0 left, 1 right,
    // 2 centre (3 below the footers); vertical 0 top, 2 bottom (3 below the footers).
    int GetHorzPosition() const { return m_nHorzPosition; }
    int GetVertPosition() const { return m_nVertPosition; }
    void SetPositions(int horizontal, int vertical)
    {
        m_nHorzPosition = horizontal;
        m_nVertPosition = vertical;
    }
    // The encoded field runs of the text ("$#" name "#$"), copies owned by the item.
    int GetEncodedFieldCount() const { return static_cast<int>(m_fields.size()); }
    const EncodedFieldData& GetEncodedField(int i) const { return m_fields[static_cast<size_t>(i)]; }
    void AddEncodedField(const EncodedFieldData& field) { m_fields.push_back(field); }
    void ClearEncodedFields() { m_fields.clear(); }
    int GetKind() const override { return GetFormatted() ? 0 : 1; }
    FOverlayItem* Clone() const override;
    void Move(const CSize& displacement, const FOverlayState& state) override;
    // Takes the item's text, format, positions, marks and runs (not its anchors).
    void CopyContents(const FOverlayTextItem& other);
    // Takes the other item's anchors (copies) and contents.
    void CopyFrom(const FOverlayTextItem& other);
    // The font, alignment across and background colour of the text as a scene label.
    const LOGFONT& GetFont() const { return m_format.GetLogicalFont(); }
    void SetFont(const LOGFONT& font) { m_format.SetLogicalFont(font); }
    FHorizontalJustification GetHorizontalJustification() const { return m_format.GetHorizontalJustification(); }
    void SetHorizontalJustification(FHorizontalJustification h) { m_format.SetHorizontalJustification(h); }
    COLORREF GetBackgroundColor() const { return m_format.GetBackgroundColor(); }
    void SetBackgroundColor(COLORREF colour) { m_format.SetBackgroundColor(colour); }

    // The normalised rectangle of the two anchors.
    CRect GetWinRect(const FOverlayState& state) const override;
    // 1 for a text the view generated (a dimension's value), 0 for the planner's own texts.
    int m_nGeneratedText = 0;
    // The text, centred in the rectangle in its colour, over what is drawn already.
    void Draw(CDC* pDC, const FOverlayState& state) const override;

private:
    FObjectAttachment* m_pTopLeft;
    FObjectAttachment* m_pBottomRight;
    CString m_text;
    COLORREF m_color = 0;
    FLabelFormat m_format;
    LOGFONT m_spareFont{};
    int m_nHorzPosition = 0;
    int m_nVertPosition = 0;
    std::vector<EncodedFieldData> m_fields;
    BOOL m_bOwnFormat = FALSE;
};
