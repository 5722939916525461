// CVWriteXMLAction: a scene, with an optional camera as its viewpoint, written as an X3D document
// in the XML encoding. The scene is traversed once; every group, transform and shape met adds an
// element under the current parent, and the DOM is serialised by Xerces to the file.
#pragma once

#include "GLAction.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CVAppearance;
class CVBaseFontStyle;
class CVCamera;
class CVGeometry;
class CVGroup;
class CVIndexedSet;
class CVMFColor;
class CVMFInt32;
class CVMFRotation;
class CVMFString;
class CVMFVec2f;
class CVMFVec3f;
class CVSFVec2f;
class CVImageTexture;
class CVShape;
struct X3DAffine;

class CVWriteXMLAction : public CVGLAction {
public:
    // Initialises the XML platform; when that fails nothing is ever written.
    explicit CVWriteXMLAction(CVGLRenderArea* renderArea);
    // Terminates the XML platform when it was initialised.
    ~CVWriteXMLAction() override;

    void SetFileName(LPCTSTR name) { m_fileName = name; }
    const CString& GetFileName() const { return m_fileName; }

    // Writes the scene to the file; 0 when nothing was written (no file name, the XML platform
    // not ready, or the file or the writer failed).
    int Apply(CVNode* node) override;
    int Apply(CVNode* node, CVCamera* camera);

    // Groups and shapes add their elements; a group's element is the parent of its children.
    void PreActOn(CVNode* node) override;
    void PostActOn(CVNode* node) override;

    // Writes the text buffer to folder\fileName; false when the file cannot be written.
    bool SaveXMLToFile(LPCTSTR folder, LPCTSTR fileName);
    void SetText(const CString& text) { m_text = text; }

protected:
    void Reset() override;

    void WriteGroupXML(CVGroup* group);
    void WriteShapeXML(CVShape* shape);
    void WriteGeometryXML(CVGeometry* geometry, xercesc::DOMElement* shapeElement);
    // The coordinates, colours and indices a line set and a face set share.
    void WriteIndexedSetXML(CVIndexedSet* set, xercesc::DOMElement* element);
    void WriteAppearanceXML(CVAppearance* appearance, xercesc::DOMElement* shapeElement);
    void WriteFontStyleXML(CVBaseFontStyle* style, xercesc::DOMElement* textElement);
    // A "MetadataString" with the node's name as the element's first child, for a named node.
    void WriteMetaDataXMLFromNodeString(CVNode* node, xercesc::DOMElement* element);

    // The single-value writers write only a value other than the default.
    void WriteFloatAttributeXML(float value, float defaultValue, LPCTSTR name, xercesc::DOMElement* element);
    void WriteBoolAttributeXML(int value, int defaultValue, LPCTSTR name, xercesc::DOMElement* element);
    void WriteSFVec2fAttributeXML(const CVSFVec2f& field, float defaultX, float defaultY, LPCTSTR name,
                                  xercesc::DOMElement* element);
    // The list writers write only a field with at least one element.
    void WriteMFInt32AttributeXML(const CVMFInt32& field, LPCTSTR name, xercesc::DOMElement* element);
    void WriteMFVec2fAttributeXML(const CVMFVec2f& field, LPCTSTR name, xercesc::DOMElement* element);
    void WriteMFVec3fAttributeXML(const CVMFVec3f& field, LPCTSTR name, xercesc::DOMElement* element);
    void WriteMFColorAttributeXML(const CVMFColor& field, LPCTSTR name, xercesc::DOMElement* element);
    void WriteMFRotationAttributeXML(const CVMFRotation& field, LPCTSTR name, xercesc::DOMElement* element);
    // Each entry in double quotes and followed by a blank; quotes and backslashes inside escaped.
    void WriteMFStringAttributeXML(const CVMFString& field, LPCTSTR name, xercesc::DOMElement* element);

private:
    xercesc::DOMElement* NewElement(LPCTSTR name);
    static void SetAttribute(xercesc::DOMElement* element, LPCTSTR name, const CString& value);
    void WriteViewpointXML(CVCamera* camera, xercesc::DOMElement* scene);
    bool WriteDocument();
    // The url a viewer of the written file finds the texture's picture by: an internet address as
    // it stands, a local picture copied beside the file under a relative name. Empty when the
    // picture is found nowhere or cannot be copied.
    std::string PictureUrl(CVImageTexture* texture);
    // Faces that lie in one plane show in a viewer as whichever it happens to draw, where the screen
    // keeps them apart with a polygon offset. The faces of boxes and face sets are noted as they
    // are written; when a transform closes, each box written directly in it whose face lies in
    // the plane of a face drawn inside the transform is rewritten as faces kept apart.
    struct FaceState;
    void PushFaceFrame(CVGroup* group);
    void PopFaceFrame();
    void NoteFaces(CVGeometry* geometry, xercesc::DOMElement* shapeElement, xercesc::DOMElement* element);
    void SeparateBoxFaces(xercesc::DOMElement* shapeElement, xercesc::DOMElement* boxElement,
                          const Point3fStruct& half, const X3DAffine& world, std::size_t firstFace);

    int m_bXercesReady = 0;
    CString m_text;
    xercesc::DOMElement* m_pParent = nullptr;
    xercesc::DOMDocument* m_pDocument = nullptr;
    CString m_fileName;
    // Each picture copied for the file written, by the path it was copied from: its relative url.
    std::map<std::string, std::string> m_pictures;
    std::unique_ptr<FaceState> m_pFaces;
};
