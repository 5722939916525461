// The distribution's web picture (the integration library's mode 4): a package view printed
// as the picture of a web layout page into the folder and under the title the run's entry
// names, the page writer collecting its image map meanwhile.
#pragma once

#include "TsyIntApi.h"

#include <functional>

class CView;

// Prints the view of the entry as its page picture: a layout as a PNG drawn with GDI at 96 dpi
// (a section's view in the destination's file type, PDF through the PDF printer), with one
// PNG per segment when the view prints segments; a grid as its HTML table and a report page
// as its picture, each recorded as a report of the location. onDC prints any other view on a
// device context as the distribution does. The view, left open; null when nothing was written.
CView* PrintWebPicture(const CTsyIntApi::DistributionPrint& print,
                       const std::function<CView*(const CTsyIntApi::DistributionPrint&)>& onDC);
