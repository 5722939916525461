/*
 * Lets a person choose printer, paper, pages and copies, through either a Qt form built here or a
 * template dialog with the standard control ids. Both forms are filled from m_pd and its two
 * printer blocks, and both hand what they read to StoreChoice, which writes it back. DoModal sees
 * to it that a names block exists before the form runs, and makes the printer DC only after the
 * choice is stored, because the DC is built from those blocks.
 */
#include "print/PrintDialog.h"

#include "dialog/CommonDialogIds.h"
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
    // A set-up dialog does not ask for a DC by itself; it makes one only if the caller's own flags
    // hold PD_RETURNDC.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    // The largest WORD, so the page numbers have no real upper limit until the caller sets one.
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog() = default;

// Replaces both blocks, so a handle copied from m_pd earlier must not be used afterwards. With
// PD_RETURNDC the result also depends on the DC being made.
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
    // Leaves before any form is built. PD_RETURNDC is still set here, so GetDefaults makes the DC
    // too.
    if (m_pd.Flags & PD_RETURNDEFAULT)
        return GetDefaults() ? IDOK : IDCANCEL;
    if (!m_pd.hDevNames) {
        // The settings only: a device context is made once the user has chosen, never for a
        // dialog that is cancelled.
        const DWORD flags = m_pd.Flags;
        m_pd.Flags &= ~static_cast<DWORD>(PD_RETURNDC);
        const BOOL defaults = GetDefaults();
        // Restored before the result is tested, so the caller finds its flags unchanged on the
        // failing path as well.
        m_pd.Flags = flags;
        if (!defaults)
            return IDCANCEL;
    }
    INT_PTR result = RunDialog();
    // An OK whose DC cannot be made is reported as a cancel, although the blocks already hold the
    // new choice by then.
    if (result == IDOK && (m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC())
        return IDCANCEL;
    return result;
}

// Works on a copy, so edits reach m_pd only through StoreChoice. When the settings block cannot be
// read, the settings come from a temporary block made for the named printer, and m_pd stays as it
// is.
DEVMODE CPrintDialog::CurrentDevMode() const
{
    DEVMODE dm{};
    if (!ReadDevMode(m_pd.hDevMode, &dm)) {
        HGLOBAL fresh = MakeDevMode(NamesOf(m_pd.hDevNames).device);
        ReadDevMode(fresh, &dm);
        FreeBlock(fresh);
    }
    return dm;
}

// The dialog's widgets carry object names, so that a person's choice can be scripted.
INT_PTR CPrintDialog::RunDialog()
{
    const bool setupOnly = (m_pd.Flags & PD_PRINTSETUP) != 0;
    // Only the print dialog can use a template; print set-up gets the Qt form below even when a
    // template is named.
    if (!setupOnly && (m_pd.Flags & PD_ENABLEPRINTTEMPLATE) && m_pd.lpPrintTemplateName)
        return RunTemplateDialog(m_pd.lpPrintTemplateName);
    DeviceNames names = NamesOf(m_pd.hDevNames);
    DEVMODE dm = CurrentDevMode();

    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(setupOnly ? "Print Setup" : "Print"));
    auto* form = new QFormLayout;
    auto* printer = new QComboBox;
    printer->setObjectName("printer");
    // The combo box rows are added in this order, so the row chosen later is also the index into
    // this vector.
    std::vector<PrinterEntry> printers = Printers();
    for (const PrinterEntry& p : printers)
        printer->addItem(QString::fromStdString(p.name));
    // A name that is not in the list leaves the first row selected.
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
        // Decides where copies and collation live: in the settings block, or in nCopies and
        // PD_COLLATE. StoreChoice tests the same flag, so they go back to where they were read.
        const bool inDevMode = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0;
        toFile->setChecked(m_pd.Flags & PD_PRINTTOFILE);
        toFile->setEnabled(!(m_pd.Flags & PD_DISABLEPRINTTOFILE));
        if (!(m_pd.Flags & PD_HIDEPRINTTOFILE)) {
            form->addRow(QString(), toFile);
            form->addRow(QString::fromUtf8("File:"), file);
        }
        // StoreChoice keeps a chosen file name as the port, so a port with a slash is shown again
        // as the file: "/tmp/out.pdf" fills the field, "FILE:" leaves it empty.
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
        // The range must be set before the value, since a spin box clamps to its current range, 0
        // to 99 at first: page 120 would become 99. If the maximum is below the minimum, say 5 and
        // 3, the range shrinks to 5 to 5.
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
    // Nothing has been written to m_pd up to here, so a cancel leaves it as it was.
    if (RunQtForm(dialog, form) != IDOK)
        return IDCANCEL;

    Choice choice;
    choice.printer = printers[size_t(std::max(0, printer->currentIndex()))].name;
    // For print set-up these members keep their defaults, which StoreChoice does not look at when
    // PD_PRINTSETUP is set.
    if (!setupOnly) {
        choice.pages = pages->isChecked();
        choice.selection = selection->isChecked();
        choice.toFile = toFile->isChecked();
        choice.file = file->text().trimmed().toStdString();
        choice.from = from->value();
        choice.to = to->value();
        choice.copies = copies->value();
        choice.collate = collate->isChecked();
    }
    // Only orientation and paper are changed here; the other settings pass through from the
    // current block.
    dm.dmOrientation = landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm.dmPaperSize = short(paper->currentData().toInt());
    StoreChoice(choice, dm);
    return IDOK;
}

// Takes dm by value and finishes it before writing it to the block. For print set-up the flags,
// page numbers and nCopies stay untouched.
void CPrintDialog::StoreChoice(const Choice& choice, DEVMODE dm)
{
    PrinterEntry chosen;
    // A name that is no longer found, such as a printer removed while the dialog was open, gives
    // way to the default printer.
    if (!FindPrinter(choice.printer, &chosen))
        chosen = DefaultPrinter();
    DeviceNames result{chosen.driver, chosen.name, chosen.port, chosen.name == DefaultPrinter().name};
    if (!(m_pd.Flags & PD_PRINTSETUP)) {
        // Cleared first, so nothing of an earlier choice survives. If neither pages nor selection
        // is chosen, both flags stay clear, which is what PrintAll() tests.
        m_pd.Flags &= ~DWORD(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
        if (choice.pages)
            m_pd.Flags |= PD_PAGENUMS;
        else if (choice.selection)
            m_pd.Flags |= PD_SELECTION;
        if (choice.toFile) {
            m_pd.Flags |= PD_PRINTTOFILE;
            // The file name takes the place of the port in the names block, from which the DC is
            // made. Without a name the printer's own port stays.
            if (!choice.file.empty())
                result.port = choice.file;
        }
        // Without a page range the document's limits are stored: with pages 1 to 12, from becomes
        // 1 and to becomes 12.
        m_pd.nFromPage = choice.pages ? WORD(choice.from) : m_pd.nMinPage;
        m_pd.nToPage = choice.pages ? WORD(choice.to) : m_pd.nMaxPage;
        if (m_pd.Flags & PD_USEDEVMODECOPIES) {
            dm.dmCopies = short(choice.copies);
            dm.dmCollate = choice.collate ? 1 : 0;
            // The copies are in the settings block now, so 3 copies give dmCopies 3 and nCopies 1,
            // and a reader of both does not multiply them.
            m_pd.nCopies = 1;
        } else {
            m_pd.nCopies = WORD(choice.copies);
            if (choice.collate)
                m_pd.Flags |= PD_COLLATE;
        }
    }
    // Clearing the field and copying at most 31 bytes keeps it null-terminated. A longer name is
    // cut here but stays whole in the names block.
    std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
    std::strncpy(reinterpret_cast<char*>(dm.dmDeviceName), chosen.name.c_str(), CCHDEVICENAME - 1);
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
    // An explicit length or width would override the paper code, so their bits are dropped to let
    // dmPaperSize decide.
    dm.dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);

    // The blocks are replaced, as the system's dialog does; the holder takes the new ones.
    FreeBlock(m_pd.hDevNames);
    m_pd.hDevNames = MakeDevNames(result);
    // A block that is large enough is written in place and keeps its handle; a missing or shorter
    // one is replaced by zeroed memory.
    if (!m_pd.hDevMode || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE)) {
        FreeBlock(m_pd.hDevMode);
        m_pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
    }
    WriteDevMode(m_pd.hDevMode, dm);
}

void CPrintDialog::PreInitDialog()
{
    CCommonDialog::PreInitDialog();
    const std::string device = NamesOf(m_pd.hDevNames).device;
    SendDlgItemMessage(cmb4, CB_RESETCONTENT);
    for (const PrinterEntry& p : Printers())
        SendDlgItemMessage(cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.name.c_str()));
    // Searches from the top for the whole name, so "Office" does not pick "Office 2". No match
    // selects the first row.
    LRESULT at = SendDlgItemMessage(cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(device.c_str()));
    SendDlgItemMessage(cmb4, CB_SETCURSEL, WPARAM(at == CB_ERR ? 0 : at));
    const int range = (m_pd.Flags & PD_PAGENUMS) ? rad3 : (m_pd.Flags & PD_SELECTION) ? rad2 : rad1;
    CheckRadioButton(rad1, rad3, range);
    // The template may leave out a control, so a missing one is skipped.
    auto enable = [this](int id, bool on) {
        if (CWnd* pCtrl = GetDlgItem(id))
            pCtrl->EnableWindow(on);
    };
    enable(rad2, !(m_pd.Flags & PD_NOSELECTION));
    enable(rad3, !(m_pd.Flags & PD_NOPAGENUMS));
    SetDlgItemInt(edt1, m_pd.nFromPage, FALSE);
    SetDlgItemInt(edt2, m_pd.nToPage, FALSE);
    // GetCopies() already picks the right source and returns at least 1.
    SetDlgItemInt(edt3, UINT(GetCopies()), FALSE);
    DEVMODE dm = CurrentDevMode();
    const bool inDevMode = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0;
    CheckDlgButton(chx2, (inDevMode ? dm.dmCollate != 0 : PrintCollate()) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(chx1, PrintToFile() ? BST_CHECKED : BST_UNCHECKED);
    enable(chx1, !(m_pd.Flags & PD_DISABLEPRINTTOFILE));
    if (CWnd* pToFile = GetDlgItem(chx1))
        pToFile->ShowWindow((m_pd.Flags & PD_HIDEPRINTTOFILE) ? SW_HIDE : SW_SHOW);
}

// With the Qt form, RunDialog reads the widgets after the form closes, so only the base class acts
// here. With a template, everything is read and checked before StoreChoice, so a rejected entry
// keeps the dialog open and m_pd unchanged.
void CPrintDialog::OnOK()
{
    if (GetQtDialog()) {
        CCommonDialog::OnOK();
        return;
    }
    Choice choice;
    CString printer;
    GetDlgItemText(cmb4, printer);
    choice.printer = printer.GetString();
    choice.pages = IsDlgButtonChecked(rad3) != 0;
    choice.selection = IsDlgButtonChecked(rad2) != 0;
    choice.toFile = IsDlgButtonChecked(chx1) != 0;
    choice.collate = IsDlgButtonChecked(chx2) != 0;
    // Checked only when a page range is chosen, so leftover numbers in the boxes cannot block OK
    // otherwise.
    if (choice.pages) {
        // Each page number must be a number of the document's pages.
        for (int id : {edt1, edt2}) {
            BOOL read = FALSE;
            UINT page = GetDlgItemInt(id, &read, FALSE);
            if (!read || page < m_pd.nMinPage || page > m_pd.nMaxPage) {
                CString text;
                text.Format("This value is not within the page range.\nEnter a number between %u and %u.",
                            unsigned(m_pd.nMinPage), unsigned(m_pd.nMaxPage));
                AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                GotoDlgCtrl(GetDlgItem(id));
                return;
            }
            (id == edt1 ? choice.from : choice.to) = int(page);
        }
    }
    BOOL read = FALSE;
    UINT copies = GetDlgItemInt(edt3, &read, FALSE);
    // A template without the copies box skips this check and gets one copy.
    if (GetDlgItem(edt3) && (!read || copies < 1 || copies > 9999)) {
        AfxMessageBox("Enter a number of copies between 1 and 9999.", MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(edt3));
        return;
    }
    choice.copies = GetDlgItem(edt3) ? int(copies) : 1;
    // The program's own data exchange can still refuse here, before anything is stored.
    if (!UpdateData(TRUE))
        return;
    // Starts from the current settings, so paper and orientation, which this form does not read,
    // are kept.
    StoreChoice(choice, CurrentDevMode());
    EndDialog(IDOK);
}

CString CPrintDialog::GetDeviceName() const { return CString(NamesOf(m_pd.hDevNames).device.c_str()); }

CString CPrintDialog::GetDriverName() const { return CString(NamesOf(m_pd.hDevNames).driver.c_str()); }

CString CPrintDialog::GetPortName() const { return CString(NamesOf(m_pd.hDevNames).port.c_str()); }

// The caller has to unlock the block when done with it.
LPDEVMODE CPrintDialog::GetDevMode() const { return LockDevMode(m_pd.hDevMode); }

// Destroys the earlier DC first, so a handle obtained before this call is dead afterwards. On
// failure m_pd.hDC is null, not the old handle.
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
        // Settings that cannot be read fall through to nCopies.
        if (ReadDevMode(m_pd.hDevMode, &dm))
            return std::max<short>(1, dm.dmCopies);
    }
    return std::max<WORD>(1, m_pd.nCopies);
}

// Gives -1 unless a page range was chosen, even though nFromPage holds a number then too.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }

int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
