// A frame of 200 x 100 pixels on white drawn by an off-screen render action on a real Mesa
// context, for the tests of the viewport's scene.
#pragma once

#include "DibSection.h"
#include "TaluSceneGraph.h"

#include "core/SearchAction.h"

#include "core/GLRenderArea.h"
#include "core/RenderToDIBAction.h"
#include "core/SimpleDIB.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include "afxwin.h"
#include "print/Printers.h"

#include <functional>
#include <string>
#include <vector>

struct SceneFrame {
    SceneFrame() : reference(8, 8), action(reference.hdc)
    {
        action.SetViewport(0, 0, 200, 100);
        action.SetClearColor(1, 1, 1, 1);
        action.SetClearColorBeforeRender(1);
        area = action.GetRenderArea();
        area->SetViewport(0, 0, 200, 100);
    }
    ~SceneFrame() { CVGLRenderArea::SetInflateWorld(1); }
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;

    // The pixel at (x, y) from the top of the action's bottom-up section.
    QColor At(int x, int y) const
    {
        const CSimpleDIB* dib = action.GetSimpleDIB();
        const auto* p = static_cast<const unsigned char*>(dib->GetBits()) +
                        ((dib->GetHeight() - 1 - y) * dib->GetWidth() + x) * 4;
        return QColor(p[2], p[1], p[0]);
    }
    QImage Picture() const
    {
        QImage image(200, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                image.setPixelColor(x, y, At(x, y));
        return image;
    }

    testsupport::DibSection reference;
    CVRenderToDIBAction action;
    CVGLRenderArea* area;
};

// Writes the bytes into the folder as the named file; its path, or empty when it can't be made.
inline QString WriteTestFile(const QString& folder, const char* name, const char* bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0)
        return QString();
    return path;
}

// Opens the PDF printer on the DC and starts a document written to the path; false when
// either fails.
inline bool StartPdfDocument(CDC& printer, const std::string& path, const char* name)
{
    if (!printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr))
        return false;
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    info.lpszOutput = path.c_str();
    return printer.StartDoc(&info) > 0;
}

// The selectable nodes of the scene standing for the view object, in the order of the scene.
inline std::vector<CVSelectableNode*> NodesOf(TaluSceneGraph& scene, const VObject* object)
{
    CVSearchAction search;
    search.SetType(RUNTIME_CLASS(CVSelectableNode));
    search.SetInterest(CVSearchAction::ALL);
    search.Apply(scene.GetTopView());
    std::vector<CVSelectableNode*> nodes;
    for (INT_PTR i = 0; i < search.GetPathList().GetSize(); ++i) {
        CVNodePath* path = search.GetPathList()[i];
        auto* node = static_cast<CVSelectableNode*>((*path)[path->GetSize() - 1]);
        if (node->GetVObject() == object)
            nodes.push_back(node);
    }
    return nodes;
}

// The number of pixels of the picture the test holds for.
inline int CountPixels(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}
