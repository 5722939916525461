// oxelrc: compiles resource scripts (.rc) and message files (.mc) into one resource set.
//
//   oxelrc -o OUT [--name NAME] [--program] [--header FILE] [--depfile FILE]
//          [-I DIR]... [-D NAME[=VALUE]]... INPUT...
//
// OUT ending in .cpp is C++ source that embeds the set in the program or library it is
// compiled into, registered under NAME (default: OUT's stem); any other OUT is a resource
// file that LoadLibrary opens at run time (language sets). --header writes the message
// files' symbolic names.
#include "Compiler.h"
#include "Diagnostics.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

int Usage()
{
    std::cerr << "usage: oxelrc -o OUT [--name NAME] [--program] [--header FILE] [--depfile FILE] "
                 "[-I DIR]... [-D NAME[=VALUE]]... INPUT...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    rc::CompileOptions options;
    std::filesystem::path output, header, depfile;
    std::string name;
    bool program = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "-o")
                output = value();
            else if (a == "--name")
                name = value();
            else if (a == "--program")
                program = true;
            else if (a == "--header")
                header = value();
            else if (a == "--depfile")
                depfile = value();
            else if (a == "-I")
                options.includeDirs.push_back(value());
            else if (a.rfind("-I", 0) == 0)
                options.includeDirs.push_back(a.substr(2));
            else if (a == "-D")
                options.defines.push_back(value());
            else if (a.rfind("-D", 0) == 0)
                options.defines.push_back(a.substr(2));
            else if (!a.empty() && a[0] == '-')
                return Usage();
            else
                options.inputs.push_back(a);
        } catch (const std::invalid_argument& e) {
            std::cerr << "oxelrc: " << e.what() << "\n";
            return Usage();
        }
    }
    if (output.empty() || options.inputs.empty())
        return Usage();
    if (name.empty())
        name = output.stem().string();

    try {
        rc::CompileResult result = rc::Compile(options);
        std::string content;
        if (output.extension() == ".cpp") {
            content = rc::EmbeddingSource(result.set, name, program);
        } else {
            std::vector<std::uint8_t> bytes = afxres::Encode(result.set);
            content.assign(bytes.begin(), bytes.end());
        }
        if (!WriteFile(output, content)) {
            std::cerr << "oxelrc: cannot write " << output << "\n";
            return 1;
        }
        if (!header.empty() && !WriteFile(header, result.messageHeader)) {
            std::cerr << "oxelrc: cannot write " << header << "\n";
            return 1;
        }
        if (!depfile.empty() && !WriteFile(depfile, rc::DependencyFile(output.string(), result.dependencies))) {
            std::cerr << "oxelrc: cannot write " << depfile << "\n";
            return 1;
        }
    } catch (const rc::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
