/*
 * Splits and quotes command lines by the Windows rules for backslashes and quotes, and starts
 * child processes through posix_spawnp. CreateProcess runs its command line through
 * AfxSplitCommandLine to build the argument array. AfxQuoteArgument is the inverse for a single
 * argument: text it has quoted comes back from the splitter unchanged.
 */
#include "win32/Process.h"

#include "win32/Errors.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

std::vector<std::string> AfxSplitCommandLine(LPCTSTR commandLine)
{
    std::vector<std::string> arguments;
    const std::string line = commandLine ? commandLine : "";
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string argument;
        bool quoted = false;
        // Blanks end an argument only outside quotes. A pair of quotes with nothing between them
        // still yields an empty argument, because the push after the loop does not test for
        // content.
        for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
            if (line[i] == '\\') {
                std::size_t slashes = 0;
                while (i < line.size() && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                // Backslashes are literal unless a quote follows: then each pair is one
                // backslash and an odd one escapes the quote.
                if (i < line.size() && line[i] == '"') {
                    // Three backslashes and a quote give one backslash and a literal quote; two
                    // give one backslash and a quote that opens or closes quoting.
                    argument.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        argument += '"';
                        // i stands on the escaped quote, and the loop's ++i steps over it.
                        continue;
                    }
                    --i;  // the quote is read by the next turn
                    continue;
                }
                argument.append(slashes, '\\');
                // Undoes the loop's ++i, so that the character after the backslashes is not lost.
                --i;
                continue;
            }
            if (line[i] == '"') {
                quoted = !quoted;
                continue;
            }
            argument += line[i];
        }
        arguments.push_back(argument);
    }
    return arguments;
}

// Always adds quotes, so an empty or null argument survives as a pair of quotes.
CString AfxQuoteArgument(LPCTSTR argument)
{
    const std::string text = argument ? argument : "";
    std::string quoted = "\"";
    std::size_t slashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are doubled and one more escapes the quote: one becomes
            // three.
            quoted.append(slashes * 2 + 1, '\\');
        } else {
            quoted.append(slashes, '\\');
        }
        slashes = 0;
        quoted += c;
    }
    quoted.append(slashes * 2, '\\');
    quoted += '"';
    return CString(quoted);
}

BOOL CreateProcess(LPCTSTR applicationName, LPTSTR commandLine, void*, void*, BOOL, DWORD, void*,
                   LPCTSTR currentDirectory, LPSTARTUPINFO, LPPROCESS_INFORMATION processInformation)
{
    std::vector<std::string> arguments = AfxSplitCommandLine(commandLine);
    std::string program = applicationName && *applicationName ? applicationName : "";
    // Without an application name the first argument is the program; with one, the command line
    // still supplies argv[0].
    if (program.empty() && !arguments.empty())
        program = arguments.front();
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (arguments.empty())
        arguments.push_back(program);
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must not change until the spawn has
    // returned.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (currentDirectory && *currentDirectory)
        posix_spawn_file_actions_addchdir_np(&actions, currentDirectory);
    pid_t pid = 0;
    // A program name without a slash is searched for in PATH. The result is an error number, not
    // -1 with errno.
    int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // Collects the exit status so that the ended child does not stay behind as a zombie; the
    // caller is not kept waiting.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    if (processInformation) {
        *processInformation = PROCESS_INFORMATION{};
        // The process id is filled in; the other fields stay zero, so there is no process handle
        // to wait on.
        processInformation->dwProcessId = static_cast<DWORD>(pid);
    }
    return TRUE;
}
