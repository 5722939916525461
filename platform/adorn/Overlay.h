// FOverlay: the items of one overlay (texts and arrows over a layout), owned by it, in order.
// FString: an overlay text with its line ends. FOverEasy: the builders of overlay items and
// of the anchor points they are placed by.
#pragma once

#include "OverlayItem.h"

#include <vector>

class VWindowConversion;

class FOverlay : public CObject {
    DECLARE_DYNAMIC(FOverlay)
public:
    FOverlay() = default;
    // Deletes the items.
    ~FOverlay() override;
    FOverlay(const FOverlay&) = delete;
    FOverlay& operator=(const FOverlay&) = delete;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    FOverlayItem* GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    // Takes the item.
    void Add(FOverlayItem* pItem) { m_items.push_back(pItem); }
    // The index of the item; -1 when the overlay does not hold it.
    int Find(const FOverlayItem* pItem) const;
    // Takes the item at the index out without deleting it.
    void RemoveAt(int i);
    // Deletes every item.
    void Erase();

private:
    std::vector<FOverlayItem*> m_items;
};

// A text of the overlay: its lines joined by carriage return and line feed.
class FString {
public:
    FString() = default;
    explicit FString(const CString& text) : m_text(text) {}
    const CString& GetText() const { return m_text; }
    void AddString(const CString& text) { m_text += text; }
    void AddReturn() { m_text += "\r\n"; }
    // The text without its line ends.
    CString StripReturns() const;

private:
    CString m_text;
};

// What places a formatted text box: its size, the viewport's and the root's world
// rectangles, the margins (fractions of the page), the window conversion and the codes.
struct FFormattedLabelSetup {
    CSize size;
    MBoundingRect viewportRect;
    MBoundingRect rootRect;
    double marginX = 0.1;
    double marginY = 0.1;
    const VWindowConversion* pConversion = nullptr;
    int horzPosition = 0;
    int vertPosition = 0;
};

class FOverEasy {
public:
    // The anchor at the window point as fractions of the root's world rectangle.
    static FRootRatioAttachment* MakeRootRatioPoint(const CPoint& point, const MBoundingRect& root,
                                                    const VWindowConversion& conversion);
    // A line between the anchors (taken), with the arrowhead and thickness.
    static FOverlayArrowItem* MakeArrow(FObjectAttachment* start, FObjectAttachment* end, int arrowhead,
                                        int thickness, bool formatted = false);
    // A floating text box between the anchors (taken), with the string's text and format.
    static FOverlayTextItem* MakeTextBox(FObjectAttachment* topLeft, FObjectAttachment* bottomRight,
                                         const FString& string, const FLabelFormat& format);
    // A text box of the set-up's size placed by its codes in the set-up's page (the
    // viewport's rectangle less the margins): horizontally 0 left, 1 right, 2 centre; vertically
    // 0 top, 2 bottom, 1 the middle, 3 below the bottom. Marked formatted.
    static FOverlayTextItem* MakeFormattedTextBox(const FString& string, const FFormattedLabelSetup& setup,
                                                  const FLabelFormat& format);
    // The window rectangle of a box of the size at the codes in the world rectangle's window
    // rectangle (the margins of the set-up kept).
    static CRect PositionTextBox(const CSize& size, const MBoundingRect& world, const VWindowConversion& conversion,
                                 int horzPosition, int vertPosition, double marginX = 0.1, double marginY = 0.1);
};
