// CSbAssortHelper: the sub-assortment root cell of a planogram section (the section's
// sub-assortment id, field 28370), which the auto-planogramming hand-over passes on.
// CountFlaggedProducts: how many products under a cell already carry merchandise.
#pragma once

class CCubeCell;
class CCubeDoc;

class CSbAssortHelper {
public:
    CSbAssortHelper() = default;
    CSbAssortHelper(const CSbAssortHelper&) {}
    CSbAssortHelper& operator=(const CSbAssortHelper&) { return *this; }
    virtual ~CSbAssortHelper() = default;

    // The sub-assortment root of the section, read on the document's database: a new cell
    // that stays owned here until the next call, which frees it. Null, with the cell made
    // before kept, when the section has no sub-assortment; null when the row cannot be read.
    static CCubeCell* GetRoot(const CCubeCell* pSection, CCubeDoc* pDoc);
    // Frees the root made last (at shut-down).
    static void FreeRoot();

private:
    static CCubeCell* m_pRoot;  // owned
};

// Adds to count the products (level 10) anywhere under the cell whose field 439 is not 0.
void CountFlaggedProducts(const CCubeCell* pCell, long& count);
