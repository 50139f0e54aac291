// mkoptiondocs: writes what describes the command line outside the programs, from the option table
// that --help is made from and the pattern codes and defaults the programs work from, so the two never
// disagree.
//   mkoptiondocs manual MODULE TEMPLATE SHARED VERSION DATE OUTPUT
//       a manual page, in the language of MODULE, with the sections both pages share
//   mkoptiondocs completion OUTPUT                            the bash completion
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/resource_source.h"
#include "app/string_table.h"
#include "mkoptiondocs/completion_script.h"
#include "mkoptiondocs/manual_page.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

// The texts of the module at `path`, read as the programs read it.
bool LoadModule(const std::string& path, kalvo::StringTable& texts) {
    const fs::path module(path);
    kalvo::ResourceSource source(module.parent_path().string() + "/");
    if (!source.LoadLanguageModule(module.filename().string(), texts)) {
        std::fprintf(stderr, "mkoptiondocs: no language module %s\n", path.c_str());
        return false;
    }
    if (source.Module() == nullptr) {
        std::fprintf(stderr, "mkoptiondocs: while reading the language module: %s\n",
                     source.LoadError().c_str());
        return false;
    }
    return true;
}

int WriteManual(const std::vector<std::string>& args) {
    kalvo::StringTable texts;
    if (!LoadModule(args[0], texts)) return 1;
    std::string manualTemplate, shared;
    for (const auto& [path, text] : {std::pair{args[1], &manualTemplate}, std::pair{args[2], &shared}}) {
        if (kalvo::ReadFileText(path, *text) != kalvo::ReadResult::Read) {
            std::fprintf(stderr, "mkoptiondocs: cannot read the manual page template %s\n", path.c_str());
            return 1;
        }
    }
    const std::string page = kalvo::docs::ProgramManualPage(manualTemplate, shared, texts, args[3], args[4]);
    if (!kalvo::ReplaceFileText(args[5], page)) {
        std::fprintf(stderr, "mkoptiondocs: cannot write the manual page %s\n", args[5].c_str());
        return 1;
    }
    return 0;
}

int WriteCompletion(const std::string& output) {
    if (!kalvo::ReplaceFileText(output, kalvo::docs::CompletionScript(kalvo::OptionTable()))) {
        std::fprintf(stderr, "mkoptiondocs: cannot write the completion %s\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 7 && args[0] == "manual") return WriteManual({args.begin() + 1, args.end()});
    if (args.size() == 2 && args[0] == "completion") return WriteCompletion(args[1]);
    std::fputs(
        "usage: mkoptiondocs manual MODULE TEMPLATE SHARED VERSION DATE OUTPUT\n"
        "       mkoptiondocs completion OUTPUT\n",
        stderr);
    return 2;
}
