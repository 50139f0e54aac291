// kalvo-cli: collects the files of the input folders, names them and prints the ordered plan, one
// line per file: the source path, a tab and the destination path.

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/file_list.h"
#include "engine/import_settings.h"
#include "engine/naming_pass.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadCommandLine = 2;

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: kalvo-cli -indir FOLDERS -outdir PATTERN [-outfile PATTERN] [-accept LIST]\n"
                 "                 [-thumbnailoutdir PATTERN] [-thumbnailoutfile PATTERN]\n");
}

std::string Lowered(const char* word) {
    std::string text = word;
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The setting an option word names; nullptr for a word that is no option.
std::string* SettingOf(const std::string& option, ImportSettings& settings) {
    if (option == "-indir") return &settings.indir;
    if (option == "-outdir") return &settings.outdir;
    if (option == "-outfile") return &settings.naming;
    if (option == "-accept") return &settings.m_extensions;
    if (option == "-thumbnailoutdir") return &settings.thumbdir;
    if (option == "-thumbnailoutfile") return &settings.thumbnaming;
    return nullptr;
}

bool ParseCommandLine(int argc, char** argv, ImportSettings& settings) {
    for (int i = 1; i < argc; i += 2) {
        std::string* setting = SettingOf(Lowered(argv[i]), settings);
        if (setting == nullptr || i + 1 >= argc) return false;
        *setting = argv[i + 1];
    }
    return !settings.indir.empty() && !settings.outdir.empty();
}

// Each input folder must end in the separator for its contents to be listed.
std::string WithSeparators(const std::string& folders) {
    std::string out;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t comma = folders.find(',', start);
        if (comma == std::string::npos) comma = folders.size();
        std::string folder = folders.substr(start, comma - start);
        if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
        if (!out.empty()) out += ',';
        out += folder;
        start = comma + 1;
    }
    return out;
}

int Run(int argc, char** argv) {
    ImportSettings settings;
    settings.thumbdir = "%p/thumb_out/%Y%m/";
    if (!ParseCommandLine(argc, argv, settings)) {
        PrintUsage();
        return kExitBadCommandLine;
    }
    const std::atomic<bool> cancel{false};
    FileList files;
    files.SetExtensionList(settings.m_extensions);
    files.CollectFromFolderList(WithSeparators(settings.indir), CollectProgress(), cancel);
    const NamePatterns patterns{settings.naming, settings.thumbnaming, settings.outdir, settings.thumbdir};
    RunNamingPass(files, patterns, NamingProgress(), settings.m_ex_upper, RunCounters().m_counter_byday,
                  cancel);
    for (size_t i = 0; i < files.Count(); ++i) {
        const FileEntry entry = files.Entry(i);
        std::printf("%s\t%s\n", entry.SourcePath().c_str(), entry.DestPath().c_str());
    }
    return kExitOk;
}

}  // namespace
}  // namespace kalvo

int main(int argc, char** argv) {
    return kalvo::Run(argc, argv);
}
