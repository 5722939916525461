// The program and help launchers of the application: documents beside the program opened
// with the program the desktop associates with their extension.
#include "shell/RivletApp.h"

#include "win32/Errors.h"
#include "win32/FormatMessage.h"
#include "win32/Process.h"
#include "win32/Registry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The default value of a key under HKEY_CLASSES_ROOT (at most 1024 bytes), or "".
CString DefaultValue(const CString& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return CString();
    char value[1024] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    LONG read = RegQueryValueEx(handle, "", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
    RegCloseKey(handle);
    return read == ERROR_SUCCESS ? CString(value) : CString();
}

// The command's arguments: the template's words, the "%1" of a word replaced by the document
// path (which so stays one argument), or the path appended when the template has no "%".
CString CommandFor(const CString& command, const CString& documentPath)
{
    std::vector<std::string> words = AfxSplitCommandLine(command);
    const bool hasInsert = command.Find('%') >= 0;
    CString line;
    for (const std::string& word : words) {
        std::string argument = word;
        if (hasInsert) {
            // The word as a message format with the path as its first insert.
            LPTSTR buffer = nullptr;
            DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(documentPath.GetString())};
            DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                              FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                          word.c_str(), 0, 0, reinterpret_cast<LPTSTR>(&buffer), 0,
                                          reinterpret_cast<va_list*>(inserts));
            if (length != 0 && buffer)
                argument = buffer;
            LocalFree(buffer);
        }
        if (!line.IsEmpty())
            line += ' ';
        line += AfxQuoteArgument(argument.c_str());
    }
    if (!hasInsert)
        line += CString(" ") + AfxQuoteArgument(documentPath);
    return line;
}

}  // namespace

CString CRivletApp::GetProgramPath(const CString& extension)
{
    CString fileType = DefaultValue(extension);
    if (fileType.IsEmpty())
        return CString();
    CString verb = DefaultValue(fileType + "\\shell");
    CString commandKey;
    if (!verb.IsEmpty())
        commandKey.Format("%s\\shell\\%s\\command", fileType.GetString(), verb.GetString());
    else
        commandKey.Format("%s\\shell\\open\\command", fileType.GetString());
    return DefaultValue(commandKey);
}

BOOL CRivletApp::LaunchProgram(const CString& relativePath)
{
    int dot = relativePath.ReverseFind('.');
    CString extension = dot < 0 ? relativePath : relativePath.Mid(dot);
    CString command = GetProgramPath(extension);
    if (command.IsEmpty())
        return FALSE;
    CString helpPath = m_pszHelpFilePath ? m_pszHelpFilePath : "";
    int slash = helpPath.ReverseFind('/');
    if (slash < 0)
        return FALSE;
    // The relative paths are written with the system's separators of old.
    CString relative = relativePath;
    relative.Replace('\\', '/');
    CString documentPath = helpPath.Left(slash + 1) + relative;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(documentPath.GetString()), error))
        return FALSE;
    CString line = CommandFor(command, documentPath);
    STARTUPINFO startup;
    PROCESS_INFORMATION process;
    BOOL started = CreateProcess(nullptr, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process);
    line.ReleaseBuffer();
    return started;
}

void CRivletApp::OnHelp()
{
    LPCTSTR help = IsPOGAutomationAllowed() ? "..\\Documents\\Help\\sorvi_so.chm" : "..\\Documents\\Help\\sorvi_sp.chm";
    if (!LaunchProgram(help))
        AfxMessageBox(33064);
}

void CRivletApp::OnUserGuides()
{
    LPCTSTR guides = IsPOGAutomationAllowed() ? "..\\Documents\\User_Guides\\user_guides_so.pdf"
                                              : "..\\Documents\\User_Guides\\user_guides_sp.pdf";
    if (!LaunchProgram(guides))
        AfxMessageBox(33065);
}
