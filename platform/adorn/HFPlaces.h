// The six page places of header and footer texts and the position codes the overlay's texts
// carry for them, shared by the layout view, its header/footer dialog and the set editor.
#pragma once

// Page positions of a header/footer text; 0 none chosen.
typedef int O_POS;
enum : O_POS { O_TOPLEFT = 1, O_TOPCENTER = 2, O_TOPRIGHT = 3, O_BOTTOMLEFT = 4, O_BOTTOMCENTER = 5, O_BOTTOMRIGHT = 6 };

// The position codes of a place as a live text holds them: horizontal 0 left, 1 right,
// 2 centre (also its justification); vertical 0 top, 2 bottom.
struct FHFPlace {
    int horz;
    int vert;
};
inline constexpr FHFPlace kHFPlaceCodes[6] = {{0, 0}, {2, 0}, {1, 0}, {0, 2}, {2, 2}, {1, 2}};

// The codes of a position; null outside 1 to 6.
inline const FHFPlace* HFPlaceOf(O_POS position)
{
    return position >= O_TOPLEFT && position <= O_BOTTOMRIGHT ? &kHFPlaceCodes[position - 1] : nullptr;
}

// A live text codes left, right and centre 0, 1, 2; a saved one 0 left, 1 centre, 2 right:
// the two swap 1 and 2.
inline constexpr int SwapCentreAndRight(int code) { return code == 1 ? 2 : code == 2 ? 1 : code; }

// The printed page's header/footer slot of a text's live codes: the headers left 1, right 2,
// centre 3, the footers left 4, right 5, centre 6, the sub-footer (codes 3, 3) 7; 0 for any
// other codes.
inline constexpr int HFSlotOf(int horz, int vert)
{
    if (horz == 3 && vert == 3)
        return 7;
    if ((vert != 0 && vert != 2) || horz < 0 || horz > 2)
        return 0;
    const int across = horz == 0 ? 1 : horz == 1 ? 2 : 3;
    return vert == 0 ? across : 3 + across;
}
