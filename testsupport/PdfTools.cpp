/*
 * Runs poppler's programs as child processes and turns their output into fields, text and
 * pictures, with two helpers that measure such text and pictures. A program that fails yields an
 * empty string, which the readers pass on as an empty or zero result.
 */
#include "PdfTools.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

namespace testsupport {

std::string RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    QProcess process;
    // Keeps warnings on standard error out of the text that is parsed.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromStdString(program), args);
    if (!process.waitForStarted(10000))
        return {};
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits again after the kill, so that the process has ended before its QProcess is
        // destroyed.
        process.waitForFinished(5000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

std::string PdfInfo(const std::filesystem::path& file, const std::string& field)
{
    const std::string info = RunProgram("pdfinfo", {file.string()});
    const std::string key = field + ":";
    for (size_t at = 0; at < info.size();) {
        size_t end = info.find('\n', at);
        if (end == std::string::npos)
            end = info.size();
        // The key counts only at the start of a line and with its colon, so "Title" does not match
        // inside "Subtitle:".
        if (info.compare(at, key.size(), key) == 0) {
            size_t value = info.find_first_not_of(' ', at + key.size());
            // A field without a value finds the line break at end, or nothing at all, and gives
            // "".
            return value < end ? info.substr(value, end - value) : std::string();
        }
        at = end + 1;
    }
    return {};
}

int PdfPageCount(const std::filesystem::path& file)
{
    const std::string pages = PdfInfo(file, "Pages");
    return pages.empty() ? 0 : std::stoi(pages);
}

std::string PdfText(const std::filesystem::path& file, int page, bool layout)
{
    std::vector<std::string> args;
    if (layout)
        args.push_back("-layout");
    if (page > 0)
        args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    args.insert(args.end(), {file.string(), "-"});
    return RunProgram("pdftotext", args);
}

QImage PdfPageImage(const std::filesystem::path& file, int page, int dpi, const std::filesystem::path& folder)
{
    const std::filesystem::path stem = folder / ("page-" + std::to_string(page) + "-at-" + std::to_string(dpi));
    const std::string p = std::to_string(page);
    // -singlefile writes stem.png whatever the number of pages.
    RunProgram("pdftoppm", {"-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", "-png", file.string(),
                            stem.string()});
    return QImage(QString::fromStdString(stem.string() + ".png"));
}

int Occurrences(const std::string& text, const std::string& what)
{
    // An empty string is found everywhere and would never move the search on.
    if (what.empty())
        return 0;
    int n = 0;
    // The search resumes behind the match: "aa" occurs once in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

double DarkShare(const QImage& page, int left, int top, int right, int bottom)
{
    int dark = 0, all = 0;
    // The right and bottom edges are excluded: at a width of 1000, 10 to 50 covers columns 100 to
    // 499.
    for (int y = page.height() * top / 100; y < page.height() * bottom / 100; ++y)
        for (int x = page.width() * left / 100; x < page.width() * right / 100; ++x, ++all)
            if (qGray(page.pixel(x, y)) < 160)
                ++dark;
    return all ? static_cast<double>(dark) / all : 0;
}

}  // namespace testsupport
