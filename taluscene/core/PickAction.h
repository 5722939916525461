// CVPickAction: what lies under a window point or inside a small window rectangle. The scene is
// rendered in OpenGL selection mode through a pick matrix over the aperture, each relevant node
// named on the name stack by its id, and the hit records become CVPickedShape objects: the node
// path, the geometry's pick detail and which hit is closest.
#pragma once

#include "GLAction.h"

class CVBitmapFontStyle;
class CVCamera;
class CVDetail;
class CVText;

// A pick rectangle: its centre and size in window pixels.
struct CVPickAperture {
    double x = 0, y = 0, width = 0, height = 0;
};

// One hit: the nodes named in its record, outermost first, and the detail of its shape.
class CVPickedShape : public CVBase {
public:
    CVPickedShape() = default;
    // Deletes the detail.
    ~CVPickedShape() override;
    CVPickedShape(const CVPickedShape&) = delete;
    CVPickedShape& operator=(const CVPickedShape&) = delete;

    // The nodes are not counted: valid while the scene is unchanged.
    const CVNodePath& GetPath() const { return m_path; }
    // The innermost node, or null for an empty path.
    CVNode* GetShape() const;
    // The detail, computed anew; null when the hit has none.
    CVDetail* GetDetail();
    // Appends the node; a shape's detail for the index becomes the detail.
    void AddNode(CVNode* node, unsigned int index);

private:
    CVDetail* m_pDetail = nullptr;  // owned
    CVNodePath m_path;
};

class CVPickAction : public CVGLAction {
public:
    explicit CVPickAction(CVGLRenderArea* renderArea);
    ~CVPickAction() override;

    // A new selection buffer of n 32-bit words (50000 at construction).
    void SetPickBufferSize(unsigned int n);
    // The rectangle's centre (window pixels, y down) and size, turned into GL window coordinates
    // by the area's stretch and scale factors and its stored viewport.
    void SetAperture(double x, double y, double width, double height);
    void SetAperture(const CVPickAperture* aperture);
    const CVPickAperture& GetAperture() const { return m_aperture; }
    // Only shapes, and nodes of the class when one is given, are named on the stack.
    void SetMinimizeNameStackDepth(CRuntimeClass* kind);
    void UnSetMinimizeNameStackDepth();

    // Picks the node; 0 for none.
    int Apply(CVNode* node) override;
    // Picks the node and then the second one (when given); 0 when the first is null, else 1.
    virtual int Apply(CVNode* node, CVNode* second);
    // Picks the node seen through the camera: for the pick, the camera holds the node alone.
    virtual int Apply(CVNode* node, CVCamera* camera);

    // Names the node when it is to be named, then draws it for the selection.
    void PreActOn(CVNode* node) override;
    void PostActOn(CVNode* node) override;

    // The closest hit, or null.
    CVPickedShape* GetClosestPickedShape() const;
    // Every hit, in the buffer's order.
    const CArray<CVPickedShape*, CVPickedShape*>& GetPickedShapeList() const { return m_pickedShapes; }
    // The value glRenderMode returned: negative when the buffer overflowed.
    int GetHitCount() const { return m_nHits; }

protected:
    // The base reset; no hits, no closest one.
    void Reset() override;
    // 1 when the node is a shape whose geometry is text drawn by a bitmap font style, with both.
    int IsBitmapText(CVNode* node, CVText*& text, CVBitmapFontStyle*& fontStyle) const;
    // The hit records as picked shapes, and the closest of them.
    void ProcessPickBuffer();

private:
    bool IsNamed(CVNode* node) const;
    void PreApplyGL();
    void PostApplyGL();

    unsigned int m_nBufferSize = 0;
    unsigned int* m_pBuffer = nullptr;  // owned
    CArray<CVPickedShape*, CVPickedShape*> m_pickedShapes;
    CVPickAperture m_aperture;
    int m_nHits = 0;
    int m_nClosest = -1;
    int m_bMinimize = 0;
    CRuntimeClass* m_pMinimizeClass = nullptr;
};
