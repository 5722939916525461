/*
 * Runs the page set-up dialog on the caller's PAGESETUPDLG. DoModal first makes sure of the
 * printer blocks and reads the settings from them, then shows a Qt form with paper, orientation
 * and margins, and on IDOK writes the choice back into the same block and structure. With
 * PSD_RETURNDEFAULT it stops before the form and reports only the paper size. The getters and
 * CreatePrinterDC work from the blocks in m_psd, so they follow DoModal or a caller that filled
 * them in.
 */
#include "print/PageSetupDialog.h"

#include "afxres.h"
#include "dialog/CommonDialogIds.h"
#include "print/PaperList.h"
#include "print/PrinterSettings.h"
#include "print/Printers.h"
#include "win32/GlobalMemory.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLocale>
#include <QPageSize>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace afx::print;

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_psd.lStructSize = sizeof(PAGESETUPDLG);
    m_psd.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_psd.Flags = dwFlags;
    // Without a unit the locale's measurement system chooses one.
    if (!(m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
        m_psd.Flags |= QLocale::system().measurementSystem() == QLocale::MetricSystem ? PSD_INHUNDREDTHSOFMILLIMETERS
                                                                                    : PSD_INTHOUSANDTHSOFINCHES;
}

CPageSetupDialog::~CPageSetupDialog() = default;

// Gives 100 for hundredths of a millimetre and 1000 / 25.4, about 39.37, for thousandths of an
// inch. A width of 210 mm becomes 21000 or 8268.
double CPageSetupDialog::UnitsPerMM() const
{
    return (m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 100.0 : 1000.0 / 25.4;
}

INT_PTR CPageSetupDialog::DoModal()
{
    // Cleared first, so that an error left by an earlier dialog is not taken for one of this run.
    SetExtendedError(0);
    if (!m_psd.hDevNames) {
        PrinterEntry printer = DefaultPrinter();
        // Settings that come without a printer name are not kept: both blocks are made anew for
        // the default printer, so that they match.
        FreeBlock(m_psd.hDevMode);
        m_psd.hDevNames = MakeDevNames({printer.driver, printer.name, printer.port, true});
        m_psd.hDevMode = MakeDevMode(printer.name);
    }
    DEVMODE dm{};
    // A settings block that cannot be read is rebuilt from the printer's name; only a second
    // failure ends the dialog, with an extended error to tell it from a cancel.
    if (!ReadDevMode(m_psd.hDevMode, &dm)) {
        DeviceNames names;
        ReadDevNames(m_psd.hDevNames, &names);
        FreeBlock(m_psd.hDevMode);
        m_psd.hDevMode = MakeDevMode(names.device);
        if (!ReadDevMode(m_psd.hDevMode, &dm)) {
            SetExtendedError(CDERR_DIALOGFAILURE);
            return IDCANCEL;
        }
    }
    const double perMM = UnitsPerMM();
    if (m_psd.Flags & PSD_RETURNDEFAULT) {
        double w = 0, h = 0;
        PaperSizeMM(dm, &w, &h);
        m_psd.ptPaperSize = {LONG(std::lround(w * perMM)), LONG(std::lround(h * perMM))};
        return IDOK;
    }

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    auto* form = new QFormLayout;
    QComboBox* paper = PaperList(dm.dmPaperSize);
    paper->setEnabled(!(m_psd.Flags & PSD_DISABLEPAPER));
    form->addRow(QStringLiteral("Si&ze:"), paper);
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"));
    portrait->setObjectName("portrait");
    auto* landscape = new QRadioButton(QStringLiteral("L&andscape"));
    landscape->setObjectName("landscape");
    (dm.dmOrientation == DMORIENT_LANDSCAPE ? landscape : portrait)->setChecked(true);
    portrait->setEnabled(!(m_psd.Flags & PSD_DISABLEORIENTATION));
    landscape->setEnabled(!(m_psd.Flags & PSD_DISABLEORIENTATION));
    form->addRow(QStringLiteral("Orientation:"), portrait);
    form->addRow(QString(), landscape);

    // Margins are edited in the dialog's unit (millimetres or inches).
    const bool metric = (m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0;
    // Stored units per unit shown: 2540 appears as 25.4 mm, or 1000 as 1.00 inch. The same factor
    // turns the edited values back into units after IDOK.
    const double shown = metric ? 100.0 : 1000.0;
    // A rectangle whose flag is not set is taken as all zeros, whatever it holds.
    const RECT start = (m_psd.Flags & PSD_MARGINS) ? m_psd.rtMargin : RECT{};
    const RECT least = (m_psd.Flags & PSD_MINMARGINS) ? m_psd.rtMinMargin : RECT{};
    struct Side {
        const char* name;
        const char* label;
        LONG value;
        LONG minimum;
    };
    const Side sides[] = {{"left", "&Left:", start.left, least.left},
                          {"right", "&Right:", start.right, least.right},
                          {"top", "&Top:", start.top, least.top},
                          {"bottom", "&Bottom:", start.bottom, least.bottom}};
    QDoubleSpinBox* margins[4];
    for (int i = 0; i < 4; ++i) {
        auto* box = new QDoubleSpinBox;
        box->setObjectName(sides[i].name);
        // The decimals come first because the box rounds its range and value to them: 1234
        // hundredths of a millimetre shows as 12.3.
        box->setDecimals(metric ? 1 : 2);
        box->setSuffix(metric ? QStringLiteral(" mm") : QStringLiteral("\""));
        // The range has to precede the value, since the box clamps what it is given: its default
        // maximum of 99.99 would cut a margin of 120 mm.
        box->setRange(sides[i].minimum / shown, metric ? 500.0 : 20.0);
        box->setValue(std::max(sides[i].value, sides[i].minimum) / shown);
        box->setEnabled(!(m_psd.Flags & PSD_DISABLEMARGINS));
        form->addRow(QString::fromUtf8(sides[i].label), box);
        margins[i] = box;
    }
    if (RunQtForm(dialog, form) != IDOK)
        return IDCANCEL;

    dm.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    // In a DEVMODE an explicit length and width override the paper code, so their flags are
    // cleared to let the chosen sheet count.
    dm.dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    // The two radio buttons exclude each other as siblings, so asking one is enough.
    dm.dmOrientation = landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm.dmPaperSize = short(paper->currentData().toInt());
    WriteDevMode(m_psd.hDevMode, dm);
    double w = 0, h = 0;
    PaperSizeMM(dm, &w, &h);
    // Landscape exchanges the sides: 210 by 297 is reported as 297 by 210.
    if (dm.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(w, h);
    m_psd.ptPaperSize = {LONG(std::lround(w * perMM)), LONG(std::lround(h * perMM))};
    auto units = [&](QDoubleSpinBox* box) { return LONG(std::lround(box->value() * shown)); };
    // The boxes stand in the order left, right, top, bottom, but a RECT is filled left, top,
    // right, bottom, hence the indices 0, 2, 1, 3.
    m_psd.rtMargin = {units(margins[0]), units(margins[2]), units(margins[1]), units(margins[3])};
    // With the flag set, a further DoModal on this object starts from these margins.
    m_psd.Flags |= PSD_MARGINS;
    return IDOK;
}

CString CPageSetupDialog::GetDeviceName() const { return CString(NamesOf(m_psd.hDevNames).device.c_str()); }

CString CPageSetupDialog::GetDriverName() const { return CString(NamesOf(m_psd.hDevNames).driver.c_str()); }

CString CPageSetupDialog::GetPortName() const { return CString(NamesOf(m_psd.hDevNames).port.c_str()); }

LPDEVMODE CPageSetupDialog::GetDevMode() const { return LockDevMode(m_psd.hDevMode); }

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

HDC CPageSetupDialog::CreatePrinterDC() { return afx::print::CreatePrinterDC(m_psd.hDevNames, m_psd.hDevMode); }
