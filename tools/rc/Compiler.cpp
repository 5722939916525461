#include "Compiler.h"

#include "Diagnostics.h"
#include "MessageFile.h"
#include "Preprocessor.h"
#include "ScriptParser.h"
#include "Text.h"

#include <set>

namespace rc {

CompileResult Compile(const CompileOptions& options)
{
    CompileResult result;
    std::set<std::string> deps;
    for (const std::filesystem::path& input : options.inputs) {
        if (EqualsNoCase(input.extension().string(), ".mc")) {
            MessageFileResult messages = ReadMessageFile(input);
            for (MessageFileResult::Language& language : messages.languages) {
                result.set.resources.push_back({afxres::ResId(afxres::kMessageTable), afxres::ResId(1), language.id,
                                                afxres::Encode(language.table)});
            }
            result.messageHeader += messages.header;
            deps.insert(std::filesystem::absolute(input).lexically_normal().string());
            continue;
        }
        Preprocessor pre(options.includeDirs);
        for (const std::string& d : options.defines)
            pre.Define(d);
        std::vector<Token> tokens;
        pre.Run(input, tokens);
        std::string mainScript = input.string();
        ScriptParser parser(tokens, [&](const std::string& name, const std::string& fromFile) {
            std::filesystem::path found = pre.Resolve(name, fromFile, false);
            if (found.empty())
                found = pre.Resolve(name, mainScript, false);
            return found;
        });
        parser.Parse(result.set);
        deps.insert(pre.Dependencies().begin(), pre.Dependencies().end());
        deps.insert(parser.DataFiles().begin(), parser.DataFiles().end());
    }
    result.dependencies.assign(deps.begin(), deps.end());
    return result;
}

std::string EmbeddingSource(const afxres::ResourceSet& set, const std::string& moduleName, bool program)
{
    std::vector<std::uint8_t> bytes = afxres::Encode(set);
    std::string out;
    out += "// The compiled resources of " + moduleName + ", made by the resource compiler.\n";
    out += "#include \"resources/EmbeddedResources.h\"\n\nnamespace {\n\n";
    out += "const char kData[] =\n    \"";
    std::size_t column = 0;
    for (std::uint8_t b : bytes) {
        if (column >= 96) {
            out += "\"\n    \"";
            column = 0;
        }
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out += static_cast<char>(b);
            column += 1;
        } else {
            char esc[5];
            esc[0] = '\\';
            esc[1] = static_cast<char>('0' + ((b >> 6) & 7));
            esc[2] = static_cast<char>('0' + ((b >> 3) & 7));
            esc[3] = static_cast<char>('0' + (b & 7));
            esc[4] = 0;
            out += esc;
            column += 4;
        }
    }
    out += "\";\n\n";
    out += "const afxres::EmbeddedSet kSet(\"" + moduleName + "\", kData, sizeof kData - 1, " +
           (program ? "true" : "false") + ");\n\n";
    out += "}  // namespace\n";
    return out;
}

std::string DependencyFile(const std::string& target, const std::vector<std::string>& dependencies)
{
    auto escape = [](const std::string& s) {
        std::string o;
        for (char c : s) {
            if (c == ' ' || c == '#' || c == '\\')
                o += '\\';
            if (c == '$')
                o += '$';
            o += c;
        }
        return o;
    };
    std::string out = escape(target) + ":";
    for (const std::string& d : dependencies)
        out += " \\\n  " + escape(d);
    return out + "\n";
}

}  // namespace rc
