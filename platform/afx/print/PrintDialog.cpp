#include "print/PrintDialog.h"

#include "gdi/DeviceContext.h"
#include "print/PaperList.h"
#include "print/PrinterSettings.h"
#include "window/MessageBox.h"
#include "print/Printers.h"
#include "win32/GlobalMemory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPageSize>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace afx::print;

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::GetDefaults()
{
    PrinterEntry printer = DefaultPrinter();
    FreeBlock(m_pd.hDevNames);
    FreeBlock(m_pd.hDevMode);
    m_pd.hDevNames = MakeDevNames({printer.driver, printer.name, printer.port, true});
    m_pd.hDevMode = MakeDevMode(printer.name);
    if (!m_pd.hDevNames || !m_pd.hDevMode)
        return FALSE;
    if (m_pd.Flags & PD_RETURNDC)
        return CreatePrinterDC() != nullptr;
    return TRUE;
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.Flags & PD_RETURNDEFAULT)
        return GetDefaults() ? IDOK : IDCANCEL;
    if (!m_pd.hDevNames && !GetDefaults())
        return IDCANCEL;
    INT_PTR result = RunDialog();
    if (result == IDOK && (m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC())
        return IDCANCEL;
    return result;
}

// The dialog's widgets carry object names, so that a person's choice can be scripted.
INT_PTR CPrintDialog::RunDialog()
{
    DeviceNames names;
    ReadDevNames(m_pd.hDevNames, &names);
    DEVMODE dm{};
    if (!ReadDevMode(m_pd.hDevMode, &dm)) {
        HGLOBAL fresh = MakeDevMode(names.device);
        ReadDevMode(fresh, &dm);
        FreeBlock(fresh);
    }
    const bool setupOnly = (m_pd.Flags & PD_PRINTSETUP) != 0;

    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(setupOnly ? "Print Setup" : "Print"));
    auto* form = new QFormLayout;
    auto* printer = new QComboBox;
    printer->setObjectName("printer");
    std::vector<PrinterEntry> printers = Printers();
    for (const PrinterEntry& p : printers)
        printer->addItem(QString::fromStdString(p.name));
    printer->setCurrentText(QString::fromStdString(names.device));
    form->addRow(QString::fromUtf8("&Name:"), printer);

    QComboBox* paper = PaperList(dm.dmPaperSize);
    form->addRow(QString::fromUtf8("Si&ze:"), paper);
    auto* portrait = new QRadioButton(QString::fromUtf8("P&ortrait"));
    portrait->setObjectName("portrait");
    auto* landscape = new QRadioButton(QString::fromUtf8("L&andscape"));
    landscape->setObjectName("landscape");
    (dm.dmOrientation == DMORIENT_LANDSCAPE ? landscape : portrait)->setChecked(true);
    form->addRow(QString::fromUtf8("Orientation:"), portrait);
    form->addRow(QString(), landscape);

    auto* toFile = new QCheckBox(QString::fromUtf8("Print to fi&le"));
    toFile->setObjectName("toFile");
    auto* file = new QLineEdit;
    file->setObjectName("file");
    auto* all = new QRadioButton(QString::fromUtf8("&All"));
    all->setObjectName("all");
    auto* selection = new QRadioButton(QString::fromUtf8("S&election"));
    selection->setObjectName("selection");
    auto* pages = new QRadioButton(QString::fromUtf8("&Pages"));
    pages->setObjectName("pages");
    auto* from = new QSpinBox;
    from->setObjectName("from");
    auto* to = new QSpinBox;
    to->setObjectName("to");
    auto* copies = new QSpinBox;
    copies->setObjectName("copies");
    auto* collate = new QCheckBox(QString::fromUtf8("C&ollate"));
    collate->setObjectName("collate");
    if (!setupOnly) {
        const bool inDevMode = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0;
        toFile->setChecked(m_pd.Flags & PD_PRINTTOFILE);
        toFile->setEnabled(!(m_pd.Flags & PD_DISABLEPRINTTOFILE));
        if (!(m_pd.Flags & PD_HIDEPRINTTOFILE)) {
            form->addRow(QString(), toFile);
            form->addRow(QString::fromUtf8("File:"), file);
        }
        if (names.port != "FILE:" && names.port.find('/') != std::string::npos)
            file->setText(QString::fromStdString(names.port));
        form->addRow(QString::fromUtf8("Print range:"), all);
        all->setChecked(!(m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)));
        selection->setChecked(m_pd.Flags & PD_SELECTION);
        selection->setEnabled(!(m_pd.Flags & PD_NOSELECTION));
        pages->setChecked(m_pd.Flags & PD_PAGENUMS);
        pages->setEnabled(!(m_pd.Flags & PD_NOPAGENUMS));
        form->addRow(QString(), selection);
        form->addRow(QString(), pages);
        from->setRange(m_pd.nMinPage, std::max(m_pd.nMinPage, m_pd.nMaxPage));
        to->setRange(m_pd.nMinPage, std::max(m_pd.nMinPage, m_pd.nMaxPage));
        from->setValue(m_pd.nFromPage);
        to->setValue(m_pd.nToPage);
        form->addRow(QString::fromUtf8("&from:"), from);
        form->addRow(QString::fromUtf8("&to:"), to);
        copies->setRange(1, 9999);
        copies->setValue(inDevMode ? std::max<short>(1, dm.dmCopies) : std::max<WORD>(1, m_pd.nCopies));
        collate->setChecked(inDevMode ? dm.dmCollate != 0 : (m_pd.Flags & PD_COLLATE) != 0);
        form->addRow(QString::fromUtf8("Number of &copies:"), copies);
        form->addRow(QString(), collate);
    }
    if (RunQtForm(dialog, form) != IDOK)
        return IDCANCEL;

    const PrinterEntry& chosen = printers[size_t(std::max(0, printer->currentIndex()))];
    DeviceNames result{chosen.driver, chosen.name, chosen.port, chosen.name == DefaultPrinter().name};
    if (!setupOnly) {
        m_pd.Flags &= ~DWORD(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
        if (pages->isChecked())
            m_pd.Flags |= PD_PAGENUMS;
        else if (selection->isChecked())
            m_pd.Flags |= PD_SELECTION;
        if (toFile->isChecked()) {
            m_pd.Flags |= PD_PRINTTOFILE;
            if (!file->text().trimmed().isEmpty())
                result.port = file->text().trimmed().toStdString();
        }
        m_pd.nFromPage = pages->isChecked() ? WORD(from->value()) : m_pd.nMinPage;
        m_pd.nToPage = pages->isChecked() ? WORD(to->value()) : m_pd.nMaxPage;
        if (m_pd.Flags & PD_USEDEVMODECOPIES) {
            dm.dmCopies = short(copies->value());
            dm.dmCollate = collate->isChecked() ? 1 : 0;
            m_pd.nCopies = 1;
        } else {
            m_pd.nCopies = WORD(copies->value());
            if (collate->isChecked())
                m_pd.Flags |= PD_COLLATE;
        }
    }
    std::strncpy(reinterpret_cast<char*>(dm.dmDeviceName), chosen.name.c_str(), CCHDEVICENAME - 1);
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
    dm.dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    dm.dmOrientation = landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm.dmPaperSize = short(paper->currentData().toInt());

    // The blocks are replaced, as the system's dialog does; the holder takes the new ones.
    FreeBlock(m_pd.hDevNames);
    m_pd.hDevNames = MakeDevNames(result);
    if (!m_pd.hDevMode || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE)) {
        FreeBlock(m_pd.hDevMode);
        m_pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
    }
    WriteDevMode(m_pd.hDevMode, dm);
    return IDOK;
}

CString CPrintDialog::GetDeviceName() const { return CString(NamesOf(m_pd.hDevNames).device.c_str()); }

CString CPrintDialog::GetDriverName() const { return CString(NamesOf(m_pd.hDevNames).driver.c_str()); }

CString CPrintDialog::GetPortName() const { return CString(NamesOf(m_pd.hDevNames).port.c_str()); }

LPDEVMODE CPrintDialog::GetDevMode() const { return LockDevMode(m_pd.hDevMode); }

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDC)
        afx::gdi::DestroyDC(m_pd.hDC);
    m_pd.hDC = afx::print::CreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        DEVMODE dm;
        if (ReadDevMode(m_pd.hDevMode, &dm))
            return std::max<short>(1, dm.dmCopies);
    }
    return std::max<WORD>(1, m_pd.nCopies);
}

int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }

int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
