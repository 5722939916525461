// X3D of small scenes, parsed back with Xerces and checked element by element.
#include "GLFixture.h"

#include "core/Appearance.h"
#include "core/Box.h"
#include "core/Camera.h"
#include "core/Cone.h"
#include "core/Extrusion.h"
#include "core/FontStyle.h"
#include "core/IndexedFaceSet.h"
#include "core/Interpolators.h"
#include "core/Material.h"
#include "core/Shape.h"
#include "core/Switch.h"
#include "core/Text.h"
#include "core/Transform.h"
#include "core/WriteXMLAction.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMatrix4x4>
#include <QProcess>
#include <QVector3D>
#include <QtMath>
#include <QTemporaryDir>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using scenetest::GLScene;
using namespace xercesc;

namespace {

std::string Utf8(const XMLCh* text)
{
    // The transcoder owns its buffer and frees it on return, so the text is copied into the string
    // before that.
    TranscodeToStr utf8(text, "UTF-8");
    return reinterpret_cast<const char*>(utf8.str());
}

std::string Name(const DOMElement* element) { return Utf8(element->getTagName()); }

// Only elements are returned. White space and comments between the tags are passed over, so the
// tests can pick children by a fixed index.
std::vector<DOMElement*> Children(const DOMElement* element)
{
    std::vector<DOMElement*> children;
    for (DOMElement* child = element->getFirstElementChild(); child; child = child->getNextElementSibling())
        children.push_back(child);
    return children;
}

std::vector<std::string> ChildNames(const DOMElement* element)
{
    std::vector<std::string> names;
    for (DOMElement* child : Children(element))
        names.push_back(Name(child));
    return names;
}

// "name=value" for every attribute, in document order of the writer.
std::vector<std::string> Attributes(const DOMElement* element)
{
    std::vector<std::string> pairs;
    DOMNamedNodeMap* map = element->getAttributes();
    for (XMLSize_t i = 0; i < map->getLength(); ++i)
        pairs.push_back(Utf8(map->item(i)->getNodeName()) + "=" + Utf8(map->item(i)->getNodeValue()));
    // Sorting makes the result independent of the order in which attributes were written, so
    // expected lists have to be in alphabetical order.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// An absent attribute reads as an empty string, just like one written empty. Expecting "" is how
// the tests check that a field was left out. The transcoded name is allocated by Xerces and has to
// be released here.
std::string Attribute(const DOMElement* element, const char* name)
{
    XMLCh* wide = XMLString::transcode(name);
    std::string value = Utf8(element->getAttribute(wide));
    XMLString::release(&wide);
    return value;
}

// Gives each test an empty root group, a writer aimed at scene.x3d in a temporary folder, and
// Xerces kept running. A test fills the root, calls WriteAndRead and walks the elements it
// returns.
class X3DScene : public GLScene {
protected:
    X3DScene() : writer(area)
    {
        XMLPlatformUtils::Initialize();
        // The fixture holds its own reference on the root from here to the destructor, so the
        // group outlives each write.
        root->Ref();
        file = dir.filePath("scene.x3d").toStdString();
        writer.SetFileName(file.c_str());
    }
    ~X3DScene() override
    {
        // The parser owns the document and frees it through Xerces, so it has to go before
        // Terminate. Left to the member's own destructor, it would be freed too late.
        parser.reset();
        root->Unref();
        XMLPlatformUtils::Terminate();
    }
    // Writes the root (through the camera when given) and parses the file: the Scene element.
    DOMElement* WriteAndRead(CVCamera* camera = nullptr)
    {
        // Apply returns 1 when the file was written. Each call replaces the parser, and with it
        // the document, so elements from an earlier call must not be used after a new one.
        EXPECT_EQ(writer.Apply(root, camera), 1);
        parser = std::make_unique<XercesDOMParser>();
        parser->parse(file.c_str());
        DOMDocument* document = parser->getDocument();
        EXPECT_NE(document, nullptr);
        DOMElement* x3d = document->getDocumentElement();
        EXPECT_EQ(Name(x3d), "X3D");
        EXPECT_EQ(Attribute(x3d, "profile"), "Immersive");
        EXPECT_EQ(Attribute(x3d, "version"), "3.3");
        EXPECT_EQ(ChildNames(x3d), (std::vector<std::string>{"head", "Scene"}));
        // The check above fixes the order as head, then Scene, so Scene is the sibling after the
        // first child.
        return x3d->getFirstElementChild()->getNextElementSibling();
    }
    // Without a parent the shape goes straight under the root. The shape is returned so that a
    // test can still give it an appearance or a name before writing.
    CVShape* AddShape(CVGeometry* geometry, CVGroup* parent = nullptr)
    {
        auto* shape = new CVShape;
        shape->geometry.SetValue(geometry);
        (parent ? parent : root)->children.Add(shape);
        return shape;
    }

    QTemporaryDir dir;
    std::string file;
    CVWriteXMLAction writer;
    CVGroup* root = new CVGroup;
    std::unique_ptr<XercesDOMParser> parser;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(X3DScene, DefaultsAreLeftOutAndTheBoxSizeIsAlwaysWritten)
{
    auto* transform = new CVTransform;
    root->children.Add(transform);
    CVShape* shape = AddShape(new CVBox, transform);
    auto* look = new CVAppearance;
    look->material.SetValue(new CVMaterial);
    shape->appearance.SetValue(look);

    DOMElement* scene = WriteAndRead();
    ASSERT_EQ(ChildNames(scene), Strings{"Group"});
    DOMElement* group = scene->getFirstElementChild();
    ASSERT_EQ(ChildNames(group), Strings{"Transform"});
    DOMElement* placed = group->getFirstElementChild();
    // An untouched transform has nothing but default values, so its element carries no attributes,
    // and the same holds for the material below. The box is the exception: its size of 2 2 2 is
    // written although it was not set.
    EXPECT_TRUE(Attributes(placed).empty());
    ASSERT_EQ(ChildNames(placed), Strings{"Shape"});
    DOMElement* shapeElement = placed->getFirstElementChild();
    // The geometry comes before the appearance. Other tests rely on this order when they take
    // child 1 of an unnamed shape as its Appearance.
    ASSERT_EQ(ChildNames(shapeElement), (Strings{"Box", "Appearance"}));
    EXPECT_EQ(Attributes(Children(shapeElement)[0]), Strings{"size=2.000000 2.000000 2.000000"});
    DOMElement* appearance = Children(shapeElement)[1];
    ASSERT_EQ(ChildNames(appearance), Strings{"Material"});
    EXPECT_TRUE(Attributes(appearance->getFirstElementChild()).empty());
}

TEST_F(X3DScene, ChangedFieldsAndNamesAreWritten)
{
    auto* transform = new CVTransform;
    transform->SetName("fixture 7");
    transform->translation.SetValue(1, 2, 3);
    transform->rotation.SetValue(0, 1, 0, 0.5f);
    transform->scale.SetValue(2, 2, 2);
    root->children.Add(transform);
    CVShape* shape = AddShape(new CVBox, transform);
    auto* look = new CVAppearance;
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(1, 0, 0);
    material->transparency.SetValue(0.25f);
    look->material.SetValue(material);
    // The picture has to exist on disk when the scene is written. It lies outside the output
    // folder, yet the url is expected as the bare file name.
    QTemporaryDir pictures;
    const QString front = pictures.filePath("front.png");
    QImage(4, 4, QImage::Format_RGB32).save(front, "PNG");
    auto* texture = new CVImageTexture;
    texture->url.Add(front.toUtf8().constData());
    // Only repeatS is changed, so it alone of the two repeat fields shows up among the attributes.
    texture->repeatS.SetValue(FALSE);
    look->texture.SetValue(texture);
    shape->appearance.SetValue(look);

    DOMElement* placed = WriteAndRead()->getFirstElementChild()->getFirstElementChild();
    EXPECT_EQ(Attributes(placed), (Strings{"rotation=0.000000 1.000000 0.000000 0.500000",
                                          "scale=2.000000 2.000000 2.000000",
                                          "translation=1.000000 2.000000 3.000000"}));
    ASSERT_EQ(ChildNames(placed), (Strings{"MetadataString", "Shape"}));
    // The node's name becomes a MetadataString placed before its other children. Its value is a
    // list of strings, each one quoted and followed by a space, which is why the expected text
    // ends in a blank.
    EXPECT_EQ(Attribute(placed->getFirstElementChild(), "value"), "\"fixture 7\" ");
    // Child 0 of the transform is the name's metadata and child 1 the shape. Within the shape,
    // child 0 is the box and child 1 the appearance.
    DOMElement* appearance = Children(Children(placed)[1])[1];
    ASSERT_EQ(ChildNames(appearance), (Strings{"Material", "ImageTexture"}));
    EXPECT_EQ(Attributes(Children(appearance)[0]),
              (Strings{"diffuseColor=1.000000 0.000000 0.000000", "transparency=0.250000"}));
    EXPECT_EQ(Attributes(Children(appearance)[1]), (Strings{"repeatS=FALSE", "url=\"front.png\" "}));
}

// A camera is written as the viewpoint a viewer shows the same view from: one in perspective as
// a Viewpoint, one that projects orthographically (an orthographic camera, or a perspective one
// with perspective off, whose field of view is then the view's height) as an OrthoViewpoint of
// that height, with the Navigation component it needs in the head; only what differs from
// X3D's defaults (position 0 0 10, an ortho extent of -1 -1 1 1).
TEST_F(X3DScene, ViewpointWritesOnlyWhatDiffersFromTheDefaultView)
{
    enum Kind { Perspective, PerspectiveOff, Orthographic };
    struct Case {
        Kind kind;
        float z;
        float angle;
        const char* node;
        // Sorted by name, as Attributes returns them. The perspective cases list fieldOfView even
        // for an untouched camera: 0.785398 is a quarter of pi.
        Strings attributes;
    } cases[] = {
        {Perspective, 10, 0, "Viewpoint", {"fieldOfView=0.785398"}},
        {Perspective, 1, 0, "Viewpoint", {"fieldOfView=0.785398", "position=0.000000 0.000000 1.000000"}},
        {Orthographic, 10, 0, "OrthoViewpoint", {}},
        {Orthographic, 5, 0.5f, "OrthoViewpoint",
         {"orientation=1.000000 0.000000 0.000000 0.500000", "position=0.000000 0.000000 5.000000"}},
        {PerspectiveOff, 200, 0, "OrthoViewpoint",
         {"fieldOfView=-1.500000 -1.500000 1.500000 1.500000", "position=0.000000 0.000000 200.000000"}},
    };
    for (const Case& c : cases) {
        CVCamera* camera = nullptr;
        if (c.kind == Orthographic) {
            camera = new CVOrthographicCamera;
        } else {
            auto* perspective = new CVPerspectiveCamera;
            if (c.kind == PerspectiveOff) {
                perspective->perspective.SetValue(0);
                // With perspective off the field of view is a height in scene units: 3 is written
                // as an extent from -1.5 to 1.5 on both axes.
                perspective->fieldOfView.SetValue(3.0f);
            }
            camera = perspective;
        }
        // The loop holds a reference of its own, so the camera is still there after writing and
        // goes at the Unref below. The elements read back belong to the parser and do not depend
        // on it.
        camera->Ref();
        camera->position.SetValue(0, 0, c.z);
        // With an angle of 0 there is no turn, whatever the axis, so those cases expect no
        // orientation attribute although the axis 1 0 0 is set.
        camera->orientation.SetValue(1, 0, 0, c.angle);
        DOMElement* scene = WriteAndRead(camera);
        ASSERT_EQ(ChildNames(scene), (Strings{c.node, "Group"}));
        EXPECT_EQ(Attributes(scene->getFirstElementChild()), c.attributes) << c.node << " at " << c.z;
        // The head is the element just before Scene. An orthographic view needs one more component
        // there, and it has to precede the meta element.
        const Strings head = ChildNames(scene->getPreviousElementSibling());
        if (c.kind == Perspective)
            EXPECT_EQ(head, (Strings{"meta"}));
        else
            EXPECT_EQ(head, (Strings{"component", "meta"})) << "the Navigation component before the head's meta";
        camera->Unref();
    }
}

TEST_F(X3DScene, ASwitchIsItsChosenChildAndAnInterpolatorWritesNothing)
{
    auto* choice = new CVSwitch;
    auto* first = new CVGroup;
    auto* second = new CVTransform;
    second->SetName("chosen");
    choice->children.Add(first);
    choice->children.Add(second);
    // Choices count from 0, so 1 picks the named transform and the empty group is dropped. The
    // switch leaves no element of its own: the transform appears directly in the root's Group.
    choice->whichChoice.SetValue(1);
    root->children.Add(choice);
    // Stands between the switch and the sphere, so an element written for it would show up in the
    // list of two names below.
    root->children.Add(new CVColorInterpolator);
    AddShape(new CVSphere);

    DOMElement* group = WriteAndRead()->getFirstElementChild();
    ASSERT_EQ(ChildNames(group), (Strings{"Transform", "Shape"}));
    EXPECT_EQ(Attribute(Children(group)[0]->getFirstElementChild(), "value"), "\"chosen\" ");
    ASSERT_EQ(ChildNames(Children(group)[1]), Strings{"Sphere"});
    EXPECT_EQ(Attribute(Children(group)[1]->getFirstElementChild(), "radius"), "1.000000");
}

TEST_F(X3DScene, ListsAreWrittenWholeInTheirFormats)
{
    auto* extrusion = new CVExtrusion;
    // Drops whatever the node starts with, so that the attribute holds exactly the two rotations
    // added here.
    extrusion->orientation.RemoveAll();
    extrusion->orientation.Add(CVRotation(CVVector(0, 0, 1), 1));
    extrusion->orientation.Add(CVRotation(CVVector(1, 0, 0), 2));
    extrusion->beginCap.SetValue(FALSE);
    AddShape(extrusion);
    auto* faces = new CVIndexedFaceSet;
    auto* coord = new CVCoordinate;
    // Each point takes 28 to 30 characters, so 300 of them make about 8,900, well past the 4,095
    // checked below. A list cut at a buffer of that size would fail.
    for (int i = 0; i < 300; ++i)
        coord->point.Add(float(i), 0.5f, -1);
    faces->coord.SetValue(coord);
    faces->coordIndex.Add(0);
    faces->coordIndex.Add(1);
    faces->coordIndex.Add(2);
    faces->solid.SetValue(FALSE);
    AddShape(faces);

    DOMElement* group = WriteAndRead()->getFirstElementChild();
    DOMElement* sweep = Children(group)[0]->getFirstElementChild();
    // Two rotations of four numbers, axis first and angle last. This list ends without a blank,
    // while the index and point lists below keep one after the last number.
    EXPECT_EQ(Attribute(sweep, "orientation"),
              "0.000000 0.000000 1.000000 1.000000 1.000000 0.000000 0.000000 2.000000");
    EXPECT_EQ(Attribute(sweep, "beginCap"), "FALSE");
    // The end cap was not changed, so its attribute is absent and reads as empty.
    EXPECT_EQ(Attribute(sweep, "endCap"), "");
    DOMElement* set = Children(group)[1]->getFirstElementChild();
    EXPECT_EQ(Attribute(set, "coordIndex"), "0 1 2 ");
    EXPECT_EQ(Attribute(set, "solid"), "FALSE");
    ASSERT_EQ(ChildNames(set), Strings{"Coordinate"});
    const std::string points = Attribute(set->getFirstElementChild(), "point");
    EXPECT_GT(points.size(), 4095u);
    // The last point alone is 30 characters: 10, 8 and 9 for its numbers and a blank after each.
    // Finding it at the end shows that nothing was cut off.
    EXPECT_EQ(points.substr(points.size() - 30), "299.000000 0.500000 -1.000000 ");
}

TEST_F(X3DScene, TextStringsWithQuotesReadBackWholeWithTheirFontStyle)
{
    auto* text = new CVText;
    text->string.Add("say \"hi\"");
    text->string.Add("a\\b");
    auto* style = new CVFontStyle;
    style->family.SetValue("SANS");
    style->style.SetValue("BOLD");
    style->justify.Add("MIDDLE");
    style->size.SetValue(2);
    text->fontStyle.SetValue(style);
    AddShape(text);

    DOMElement* element = Children(WriteAndRead()->getFirstElementChild())[0]->getFirstElementChild();
    ASSERT_EQ(Name(element), "Text");
    // The XML escapes are already undone by the parser, so what is left is the quoting of the
    // string list: each string stands in quotes, an inner quote gets a backslash, a backslash is
    // doubled, and a blank follows each string.
    EXPECT_EQ(Attribute(element, "string"), "\"say \\\"hi\\\"\" \"a\\\\b\" ");
    ASSERT_EQ(ChildNames(element), Strings{"FontStyle"});
    // Family and style hold a single value and are written bare. Justify is a list, so its one
    // string is quoted and followed by a blank.
    EXPECT_EQ(Attributes(element->getFirstElementChild()),
              (Strings{"family=SANS", "justify=\"MIDDLE\" ", "size=2.000000", "style=BOLD"}));
}

TEST_F(X3DScene, NothingWrittenGivesZero)
{
    // A writer without a file name has nowhere to write and gives 0. The second case has a name,
    // but its folders do not exist and are not created.
    CVWriteXMLAction unnamed(area);
    EXPECT_EQ(unnamed.Apply(root), 0);
    writer.SetFileName(dir.filePath("missing/folder/scene.x3d").toUtf8().constData());
    EXPECT_EQ(writer.Apply(root), 0);
}

TEST_F(X3DScene, TheTextBufferIsSavedToAFolder)
{
    writer.SetText("#X3D V3.0 utf8\n");
    // The folder and the file name are passed apart, and the text is stored byte for byte. The
    // last check shows that a missing folder is not created.
    EXPECT_TRUE(writer.SaveXMLToFile(dir.path().toUtf8().constData(), "saved.x3dv"));
    QFile saved(dir.filePath("saved.x3dv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "#X3D V3.0 utf8\n");
    EXPECT_FALSE(writer.SaveXMLToFile(dir.filePath("missing").toUtf8().constData(), "saved.x3dv"));
}

// The document says what it is (profile, version, schema, a head naming its writer), is well
// formed for xmllint, and holds no shape without geometry.
TEST_F(X3DScene, TheDocumentHasItsProfileVersionAndHeadAndNoEmptyShape)
{
    AddShape(new CVBox);
    root->children.Add(new CVShape);
    DOMElement* scene = WriteAndRead();
    ASSERT_EQ(ChildNames(scene), Strings{"Group"});
    EXPECT_EQ(ChildNames(scene->getFirstElementChild()), Strings{"Shape"}) << "the shape without geometry is left out";
    DOMElement* x3d = parser->getDocument()->getDocumentElement();
    // The attribute is looked up by its full written name, prefix included.
    EXPECT_EQ(Attribute(x3d, "xsd:noNamespaceSchemaLocation"), "http://www.web3d.org/specifications/x3d-3.3.xsd");
    DOMElement* head = x3d->getFirstElementChild();
    ASSERT_EQ(ChildNames(head), Strings{"meta"});
    EXPECT_EQ(Attribute(head->getFirstElementChild(), "name"), "generator");
    EXPECT_FALSE(Attribute(head->getFirstElementChild(), "content").empty());

    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QString::fromStdString(file)});
    // waitForFinished also returns false when the program could not be started, so xmllint has to
    // be installed where the test runs.
    ASSERT_TRUE(xmllint.waitForFinished(20000));
    // The error text is read only if this check fails, because the message after << is not
    // evaluated otherwise. On success the stream is still unread for the next line, which turns a
    // mere warning into a failure.
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    EXPECT_TRUE(xmllint.readAllStandardError().isEmpty());
}

namespace {

// A file that cannot be opened gives an empty array, so two unreadable files would compare equal.
// The picture test therefore checks that each source picture was really saved.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs an outside checker on the file: its exit code and what it wrote on its error stream.
std::pair<int, std::string> Check(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that did not start and one that ran longer than 30 seconds both give -1, so a
    // missing checker fails the test and is not passed over.
    if (!process.waitForFinished(30000))
        return {-1, "did not finish"};
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

}  // namespace

// Pictures go beside the file under relative names, each copied once; a picture of the same
// name already there is kept; a picture found nowhere leaves the colour the screen shows.
TEST_F(X3DScene, PicturesAreCopiedBesideTheFileAndNamedRelatively)
{
    QTemporaryDir pictures, others;
    const auto picture = [](const QString& path, QColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    };
    const QString front = picture(pictures.filePath("P0001f.png"), Qt::red);
    const QString spaced = picture(pictures.filePath("my pic.png"), Qt::blue);
    // The same file name as the picture already in the output folder, but another colour, so the
    // two files differ in content and neither can stand in for the other.
    const QString clash = picture(others.filePath("clash.png"), Qt::green);
    picture(dir.filePath("clash.png"), Qt::yellow);
    // Read before the scene is written, so that the comparison further down shows an overwrite.
    const QByteArray kept = Bytes(dir.filePath("clash.png"));
    struct Case {
        QString url;
        const char* written;  // the ImageTexture's url, or none
    } cases[] = {{front, "\"P0001f.png\" "},
                 {front, "\"P0001f.png\" "},
                 {spaced, "\"my%20pic.png\" "},
                 {clash, "\"clash-2.png\" "},
                 {"https://pictures.example/p2.png", "\"https://pictures.example/p2.png\" "},
                 {pictures.filePath("missing.png"), nullptr}};
    // One shape per case, added in order, so shape i of the file belongs to case i. The first two
    // cases share a picture, which has to be copied only once.
    for (const Case& c : cases) {
        auto* look = new CVAppearance;
        auto* material = new CVMaterial;
        material->diffuseColor.SetValue(1, 1, 1);
        look->material.SetValue(material);
        auto* texture = new CVImageTexture;
        texture->url.Add(c.url.toUtf8().constData());
        // The material is white and the fallback is 0 0.5 1, so the colour read back tells which
        // of them was written for the picture that was not found.
        texture->SetFallBackColor(RGBColorStruct{0, 0.5f, 1});
        look->texture.SetValue(texture);
        AddShape(new CVBox)->appearance.SetValue(look);
    }

    const std::vector<DOMElement*> shapes = Children(WriteAndRead()->getFirstElementChild());
    ASSERT_EQ(shapes.size(), std::size(cases));
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        DOMElement* appearance = Children(shapes[i])[1];
        // Without its picture the texture is left out altogether, and the fallback replaces the
        // material's diffuse colour.
        if (!cases[i].written) {
            ASSERT_EQ(ChildNames(appearance), Strings{"Material"});
            EXPECT_EQ(Attribute(appearance->getFirstElementChild(), "diffuseColor"), "0.000000 0.500000 1.000000");
            continue;
        }
        ASSERT_EQ(ChildNames(appearance), (Strings{"Material", "ImageTexture"}));
        EXPECT_EQ(Attribute(Children(appearance)[1], "url"), cases[i].written);
    }
    EXPECT_EQ(Bytes(dir.filePath("P0001f.png")), Bytes(front));
    // The blank is written as %20 in the url only. The file on disk keeps the plain name.
    EXPECT_EQ(Bytes(dir.filePath("my pic.png")), Bytes(spaced));
    EXPECT_EQ(Bytes(dir.filePath("clash-2.png")), Bytes(clash));
    EXPECT_EQ(Bytes(dir.filePath("clash.png")), kept) << "the picture already there is kept";
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.png")));
    // The five are scene.x3d, the clash.png that was there before, P0001f.png, "my pic.png" and
    // clash-2.png. The web address adds no file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5) << "each picture copied once";

    // Written again into the same folder, the copies there are used as they are.
    ASSERT_EQ(writer.Apply(root), 1);
    // The copy clash-2.png has to be recognised as the same picture. Otherwise each write would
    // add one more numbered file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);

    const QString path = QString::fromStdString(file);
    // The exit code and the error text are compared together, so a checker that ends with 0 but
    // prints a warning fails as well.
    EXPECT_EQ(Check("xmllint", {"--noout", path}), std::make_pair(0, std::string()));
    EXPECT_EQ(Check("tovrmlx3d", {"--encoding", "xml", path}), std::make_pair(0, std::string()));
}

namespace {

// The faces of every shape in a written file, in scene coordinates, with the Transform
// elements the shape stands in.
struct FileFace {
    // The corners in order round the face, so that the first three give its plane.
    std::vector<QVector3D> points;
    // Belongs to the parser's document. Faces of the same shape are recognised by comparing this
    // pointer.
    const DOMElement* shape;
};

// Reads up to the first text that is no number. An absent attribute gives an empty list, which
// callers use to fall back on a default.
std::vector<float> Numbers(const std::string& text)
{
    std::vector<float> numbers;
    std::istringstream in(text);
    // The file uses a point as decimal sign, and the classic locale keeps that true whatever
    // global locale is set.
    in.imbue(std::locale::classic());
    for (float v; in >> v;)
        numbers.push_back(v);
    return numbers;
}

// Walks down the tree with the matrix gathered so far. A Transform passes its children an extended
// copy, so siblings are not affected, and a Group passes the matrix on unchanged. Elements of
// other names are skipped with all they contain.
void CollectFaces(const DOMElement* element, const QMatrix4x4& world, std::vector<FileFace>& faces)
{
    for (DOMElement* child : Children(element)) {
        const std::string name = Name(child);
        if (name == "Transform") {
            QMatrix4x4 m = world;
            const auto vec = [&](const char* attribute, QVector3D fallback) {
                const std::vector<float> v = Numbers(Attribute(child, attribute));
                return v.size() == 3 ? QVector3D(v[0], v[1], v[2]) : fallback;
            };
            const QVector3D center = vec("center", {});
            // QMatrix4x4 multiplies on the right, so the call made last acts on a point first:
            // move the centre to the origin, scale, rotate, move the centre back, translate. That
            // is the order X3D gives these fields, and swapping calls would misplace any rotated
            // or scaled shape.
            m.translate(vec("translation", {}));
            m.translate(center);
            // The file holds the angle in radians as the fourth number, while rotate takes
            // degrees. Without the attribute there is no turn.
            if (const std::vector<float> r = Numbers(Attribute(child, "rotation")); r.size() == 4)
                m.rotate(qRadiansToDegrees(r[3]), r[0], r[1], r[2]);
            m.scale(vec("scale", {1, 1, 1}));
            m.translate(-center);
            CollectFaces(child, m, faces);
        } else if (name == "Group") {
            CollectFaces(child, world, faces);
        } else if (name == "Shape") {
            for (DOMElement* geometry : Children(child)) {
                if (Name(geometry) == "Box") {
                    // Read without a length check, which relies on the writer putting the size on
                    // each box, even the default one.
                    const std::vector<float> s = Numbers(Attribute(geometry, "size"));
                    const float x = s[0] / 2, y = s[1] / 2, z = s[2] / 2;
                    // The six sides in the box's own coordinates. The corners run round each side,
                    // never across it, so that the first three span its plane.
                    const float sides[6][4][3] = {
                        {{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}}, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}},
                        {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}}, {{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}},
                        {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}}, {{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}}};
                    for (const auto& side : sides) {
                        FileFace face{{}, child};
                        for (const auto& p : side)
                            face.points.push_back(world.map(QVector3D(p[0], p[1], p[2])));
                        faces.push_back(face);
                    }
                } else if (Name(geometry) == "IndexedFaceSet") {
                    // Takes the Coordinate to be the face set's first child.
                    const std::vector<float> p = Numbers(Attribute(geometry->getFirstElementChild(), "point"));
                    FileFace face{{}, child};
                    // Indices count points of three numbers, so index 2 starts at number 6. A -1
                    // closes the face: "0 1 2 3 -1" gives one face of four corners. Corners after
                    // the last -1 are not collected.
                    for (float index : Numbers(Attribute(geometry, "coordIndex"))) {
                        if (index >= 0) {
                            const size_t i = static_cast<size_t>(index) * 3;
                            face.points.push_back(world.map(QVector3D(p[i], p[i + 1], p[i + 2])));
                        } else {
                            faces.push_back(face);
                            face.points.clear();
                        }
                    }
                }
            }
        }
    }
}

// Whether two flat faces lie in one plane and cover a common part of it.
bool Coincide(const FileFace& a, const FileFace& b)
{
    if (a.points.size() < 3 || b.points.size() < 3)
        return false;
    // The plane comes from the first three corners, which must not lie on one line, or the normal
    // would be zero and each point would seem to lie in the plane.
    const QVector3D normal = QVector3D::crossProduct(a.points[1] - a.points[0], a.points[2] - a.points[0]).normalized();
    // The tolerance is a hundredth of a millimetre with metres as unit, far below the millimetre
    // by which the writer moves faces apart.
    for (const QVector3D& p : b.points)
        if (std::abs(QVector3D::dotProduct(p - a.points[0], normal)) > 1e-5f)
            return false;
    // Both on the plane's two axes: their rectangles overlap by more than a line.
    const QVector3D u = (a.points[1] - a.points[0]).normalized(), v = QVector3D::crossProduct(normal, u);
    // The stretch a face covers along one axis, as its lowest and highest corner. For a face that
    // is not a rectangle along these axes this is its bounding rectangle, which may be larger than
    // the face.
    const auto range = [](const FileFace& f, const QVector3D& axis) {
        float low = 1e30f, high = -1e30f;
        for (const QVector3D& p : f.points) {
            low = std::min(low, QVector3D::dotProduct(p, axis));
            high = std::max(high, QVector3D::dotProduct(p, axis));
        }
        return std::make_pair(low, high);
    };
    for (const QVector3D& axis : {u, v}) {
        const auto [al, ah] = range(a, axis);
        const auto [bl, bh] = range(b, axis);
        // The stretches have to overlap on both axes. 0 to 1 and 1 to 2 share only the point 1, an
        // overlap of 0, so faces that meet along an edge do not count.
        if (std::min(ah, bh) - std::max(al, bl) <= 1e-5f)
            return false;
    }
    return true;
}

// The search starts at the parent, so an element is not within itself.
bool Within(const DOMElement* inner, const DOMNode* outer)
{
    for (const DOMNode* n = inner->getParentNode(); n; n = n->getParentNode())
        if (n == outer)
            return true;
    return false;
}

// The pairs of a shape's face and a face of a shape inside the shape's Transform that lie in one
// plane and overlap: a viewer of the file cannot tell which to show.
std::vector<std::string> CoincidingFaces(const DOMElement* scene)
{
    std::vector<FileFace> faces;
    CollectFaces(scene, QMatrix4x4(), faces);
    std::vector<std::string> found;
    for (const FileFace& outer : faces) {
        // Climbs to the nearest Transform around the shape. Above the document there is no parent,
        // so the loop ends with null for a shape outside any Transform, and such a shape is not
        // taken as an outer one.
        const DOMNode* transform = outer.shape->getParentNode();
        while (transform && Utf8(transform->getNodeName()) != "Transform")
            transform = transform->getParentNode();
        if (!transform)
            continue;
        // Only shapes under the outer one's Transform are compared. Two products on one shelf
        // stand in Transforms of their own, so they are not checked against each other. Each hit
        // is reported by the names both shapes carry in their metadata.
        for (const FileFace& inner : faces)
            if (inner.shape != outer.shape && Within(inner.shape, transform) && Coincide(outer, inner))
                found.push_back(Attribute(outer.shape->getFirstElementChild(), "value") + " / " +
                                Attribute(inner.shape->getFirstElementChild(), "value"));
    }
    return found;
}

}  // namespace

// A section with a shelf across it and products on the shelf, placed as the layout places
// them: fronts flush, the shelf as wide as the section, the products standing on the shelf.
// In the file the section is open (back, base and sides), its sides go in a little where the
// shelf's ends lie, the shelf's top goes down a little under the products, and a product
// with nothing inside stays a box: no face of a box lies in the plane of one drawn inside it.
TEST_F(X3DScene, NoFaceOfABoxLiesInThePlaneOfAFaceDrawnInsideIt)
{
    // Builds one placed box: a transform with two groups, the first for the box's own shape and
    // the second, which is returned, for what stands inside it. Things inside are thus placed
    // relative to the box's centre and lie under its Transform, as CoincidingFaces expects.
    const auto placed = [&](CVGroup* parent, const char* name, Point3fStruct at, Point3fStruct size) {
        auto* node = new CVTransform;
        node->translation.SetValue(at.x, at.y, at.z);
        parent->children.Add(node);
        auto* box = new CVBox;
        box->size.SetValue(size.x, size.y, size.z);
        auto* styled = new CVGroup;
        node->children.Add(styled);
        AddShape(box, styled)->SetName(name);
        auto* grouping = new CVGroup;
        node->children.Add(grouping);
        return grouping;
    };
    CVGroup* section = placed(root, "section", {0.6f, 1, -0.3f}, {1.2f, 2, 0.6f});
    // Relative to the section, the shelf's ends lie at -0.6 and 0.6, exactly in the section's
    // sides, and its front at 0.05 + 0.25 = 0.3, flush with the section's front.
    CVGroup* shelf = placed(section, "shelf", {0, -0.5f, 0.05f}, {1.2f, 0.03f, 0.5f});
    // The shelf is 0.03 high, so its top is at 0.015. Product 1 has its bottom at 0.115 - 0.1 =
    // 0.015 and product 2 at 0.09 - 0.075 = 0.015, so both stand in the plane of the top. Their
    // fronts are at 0.25, like the shelf's.
    placed(shelf, "product 1", {-0.4f, 0.115f, 0.1f}, {0.1f, 0.2f, 0.3f});
    placed(shelf, "product 2", {0.2f, 0.09f, 0.15f}, {0.2f, 0.15f, 0.2f});

    DOMElement* scene = WriteAndRead();
    EXPECT_EQ(CoincidingFaces(scene), Strings{});
    // Finds a shape at any depth by its name, which stands quoted in the metadata that comes first
    // in the shape, so the geometry is child 1. An unknown name gives null, which the loop below
    // turns into a failure before the pointer is used again further down.
    const auto geometryOf = [&](const char* name) -> DOMElement* {
        XMLCh* tag = XMLString::transcode("Shape");
        DOMNodeList* shapes = scene->getElementsByTagName(tag);
        XMLString::release(&tag);
        for (XMLSize_t i = 0; i < shapes->getLength(); ++i) {
            auto* shape = static_cast<DOMElement*>(shapes->item(i));
            if (Attribute(shape->getFirstElementChild(), "value") == "\"" + std::string(name) + "\" ")
                return Children(shape)[1];
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        const char* geometry;
        // Four faces for the section, whose front and top are open, and six for the shelf. Each
        // face has four corners of its own, none shared, so face n starts at corner 4n. A plain
        // Box has no index list and reads as empty.
        std::string faces;  // the face set's corners, each face closed by -1
        // The open section shows the inner side of its walls, so it has to be marked as not solid.
        // The closed shapes leave the attribute out.
        const char* solid;
    } cases[] = {{"section", "IndexedFaceSet", "0 1 2 3 -1 4 5 6 7 -1 8 9 10 11 -1 12 13 14 15 -1 ", "FALSE"},
                 {"shelf", "IndexedFaceSet",
                  "0 1 2 3 -1 4 5 6 7 -1 8 9 10 11 -1 12 13 14 15 -1 16 17 18 19 -1 20 21 22 23 -1 ", ""},
                 {"product 1", "Box", "", ""},
                 {"product 2", "Box", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DOMElement* geometry = geometryOf(c.name);
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(Name(geometry), c.geometry);
        EXPECT_EQ(Attribute(geometry, "coordIndex"), c.faces);
        EXPECT_EQ(Attribute(geometry, "solid"), c.solid);
    }
    // The section's sides went in by a millimetre; its back and base stay where they were.
    const std::vector<float> corners = Numbers(Attribute(geometryOf("section")->getFirstElementChild(), "point"));
    // 16 corners of three numbers, in the section's own coordinates. The faces come as back, base,
    // left and right, and start at numbers 0, 12, 24 and 36. The offsets below add 1 for y and 2
    // for z.
    ASSERT_EQ(corners.size(), 48u);
    EXPECT_FLOAT_EQ(corners[2], -0.3f) << "back";
    EXPECT_FLOAT_EQ(corners[12 + 1], -1.0f) << "base";
    // Half the width of 1.2 is 0.6, and a millimetre less is 0.599, which clears the shelf's ends
    // at 0.6.
    EXPECT_NEAR(corners[24], -0.599f, 1e-6f) << "left side";
    EXPECT_NEAR(corners[36], 0.599f, 1e-6f) << "right side";
    // The shelf's top went down by a millimetre.
    const std::vector<float> shelfCorners = Numbers(Attribute(geometryOf("shelf")->getFirstElementChild(), "point"));
    // 24 corners of three numbers. The front is face 4 and starts at number 48, the top is face 5
    // and starts at 60.
    ASSERT_EQ(shelfCorners.size(), 72u);
    // Half the height is 0.015, less a millimetre 0.014, just under the products' bottoms.
    EXPECT_NEAR(shelfCorners[60 + 1], 0.014f, 1e-6f) << "top";
    EXPECT_NEAR(shelfCorners[48 + 2], 0.25f, 1e-6f) << "front, touching the products' only along an edge";

    const QString path = QString::fromStdString(file);
    EXPECT_EQ(Check("tovrmlx3d", {"--encoding", "xml", path}), std::make_pair(0, std::string()));
}
