/*
 * Fills a combo box with six sheets, getting each one's size from its code and its name from that
 * size.
 */
#include "print/PaperList.h"

#include "print/PrinterSettings.h"

#include <QComboBox>
#include <QPageSize>

#include <algorithm>

QComboBox* PaperList(short selected)
{
    auto* paper = new QComboBox;
    paper->setObjectName("paper");
    const short papers[] = {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A3, DMPAPER_A4, DMPAPER_A5, DMPAPER_TABLOID};
    for (short code : papers) {
        DEVMODE probe{};
        probe.dmPaperSize = code;
        double w = 0, h = 0;
        afx::print::PaperSizeMM(probe, &w, &h);
        paper->addItem(QPageSize(QSizeF(w, h), QPageSize::Millimeter).name(), int(code));
    }
    // findData gives -1 for an unlisted code, which becomes index 0, the Letter sheet.
    paper->setCurrentIndex(std::max(0, paper->findData(int(selected))));
    return paper;
}
