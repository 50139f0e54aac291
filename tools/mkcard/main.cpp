// mkcard: writes sample cards, benchmark cards and single pictures with chosen EXIF.

#include "mkcard/camcorder_card.h"
#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace kalvo::mkcard;

// Returns 2 so that a caller can end with "return Usage()". The modes below return 1 when the
// write fails and 0 when it succeeds, which lets a script tell a bad command line from a failed
// write.
int Usage() {
    std::fprintf(stderr,
                 "usage: mkcard --sample DIR\n"
                 "       mkcard --bulk DIR COUNT BYTES\n"
                 "       mkcard --mixed DIR COUNT BYTES\n"
                 "       mkcard --movie FILE BYTES [--file-time 'YYYY:MM:DD HH:MM:SS']\n"
                 "       mkcard --media FILE [--motorola] [--make T] [--model T] [--datetime T] [--original T]\n"
                 "              [--orientation N] [--bytes N] [--file-time 'YYYY:MM:DD HH:MM:SS']\n"
                 "              (RAW, HEIF or movie by FILE's extension; a movie's --original is UTC)\n"
                 "       mkcard --picture FILE [--size WxH] [--quality Q] [--subsampling 444|422|420|grey]\n"
                 "              [--layout app1|jfif|none] [--motorola] [--make T] [--model T]\n"
                 "              [--datetime T] [--original T] [--offset +HH:MM] [--orientation N] [--mark]\n"
                 "              [--thumbnail] [--detail N]\n"
                 "              [--seed N] [--file-time 'YYYY:MM:DD HH:MM:SS']\n"
                 "       mkcard --avchd DIR 'YYYY:MM:DD HH:MM:SS'...   (a video camera's AVCHD card, local dates)\n"
                 "       mkcard --xavc DIR 'YYYY:MM:DD HH:MM:SS'...    (a video camera's M4ROOT card, UTC dates)\n");
    return 2;
}

// Matches whole words, case included: "grey" is accepted, "Grey" is not. `out` is changed only on
// a match.
bool ParseSubsampling(const std::string& text, Subsampling& out) {
    if (text == "444") out = Subsampling::S444;
    else if (text == "422") out = Subsampling::S422;
    else if (text == "420") out = Subsampling::S420;
    else if (text == "grey") out = Subsampling::Grey;
    else return false;
    return true;
}

// "jfif" still writes the EXIF block, only behind a JFIF segment; "none" is the word that drops
// it. `out` is changed only on a match.
bool ParseLayout(const std::string& text, ExifLayout& out) {
    if (text == "app1") out = ExifLayout::App1First;
    else if (text == "jfif") out = ExifLayout::JfifThenApp1;
    else if (text == "none") out = ExifLayout::None;
    else return false;
    return true;
}

// Applies one option of --picture; `value` is the word after it (nullptr at the end of the line).
// Returns how many words it took, 0 when the option is unknown or lacks its value.
int ApplyPictureOption(const std::string& option, const char* value, PictureSpec& recipe, int64_t& fileTime) {
    // The comma operator does the assignment and then yields the number of words taken. The three
    // flags stand before the null check because they need no value and may be the last word on the
    // line.
    if (option == "--motorola") return recipe.exif.byteOrder = ByteOrder::Motorola, 1;
    if (option == "--mark") return recipe.markTopLeft = true, 1;
    if (option == "--thumbnail") return recipe.embedThumbnail = true, 1;
    if (value == nullptr) return 0;
    const std::string text = value;
    // With type and count unset the tag is written well-formed, so the command line cannot ask for
    // the malformed tags AsciiTag allows.
    const AsciiTag ascii{text, std::nullopt, std::nullopt};
    // Both numbers must be read: "640x" converts only one and is refused. The width has been
    // overwritten by then, which does not matter because the callers stop on 0.
    if (option == "--size") return std::sscanf(value, "%dx%d", &recipe.width, &recipe.height) == 2 ? 2 : 0;
    if (option == "--quality") return recipe.quality = std::atoi(value), 2;
    if (option == "--detail") return recipe.detail = std::atoi(value), 2;
    if (option == "--seed") return recipe.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10)), 2;
    // Text without digits becomes 0, and orientation 0 leaves the tag out.
    if (option == "--orientation") return recipe.exif.orientation = std::atoi(value), 2;
    if (option == "--subsampling") return ParseSubsampling(text, recipe.subsampling) ? 2 : 0;
    if (option == "--layout") return ParseLayout(text, recipe.exif.layout) ? 2 : 0;
    if (option == "--make") return recipe.exif.make = ascii, 2;
    if (option == "--model") return recipe.exif.model = ascii, 2;
    if (option == "--datetime") return recipe.exif.dateTime = ascii, 2;
    if (option == "--original") return recipe.exif.dateTimeOriginal = ascii, 2;
    if (option == "--offset") return recipe.exif.offsetTimeOriginal = ascii, 2;
    // LocalTimeOf reports unparsable text as -1, which is also the value for "leave the file time
    // alone", so it has to be refused here or a mistyped date would be ignored in silence.
    if (option == "--file-time") return (fileTime = LocalTimeOf(text)) != -1 ? 2 : 0;
    return 0;
}

// Relies on main having checked that args[1], the output path, exists. Options start at index 2
// and a repeated one overrides the earlier.
int RunPicture(const std::vector<std::string>& args) {
    PictureSpec recipe;
    recipe.width = 640;
    recipe.height = 480;
    int64_t fileTime = -1;
    for (size_t i = 2; i < args.size();) {
        // The next word is offered as the value even when it looks like an option: in "--make
        // --mark" the make becomes the text "--mark" and both words are consumed.
        const char* value = i + 1 < args.size() ? args[i + 1].c_str() : nullptr;
        const int taken = ApplyPictureOption(args[i], value, recipe, fileTime);
        // Stopping here also keeps the loop finite, since a step of 0 would read the same word
        // again.
        if (taken == 0) {
            std::fprintf(stderr, "mkcard: bad option %s\n", args[i].c_str());
            return Usage();
        }
        i += taken;
    }
    return WriteJpeg(args[1], recipe, fileTime) ? 0 : 1;
}

int RunMovie(const std::vector<std::string>& args) {
    int64_t fileTime = -1;
    if (args.size() == 5 && args[3] == "--file-time") fileTime = LocalTimeOf(args[4]);
    // Passes exactly two shapes: three words without a time, or five words whose date parsed. A
    // missing size (two words) ends here too, before args[2] is read.
    if (args.size() != 3 && fileTime == -1) return Usage();
    return WriteMovie(args[1], std::strtoull(args[2].c_str(), nullptr, 10), fileTime) ? 0 : 1;
}

// `write` is the card writer to run; --bulk and --mixed take the same arguments and differ only in
// it.
int RunBulk(const std::vector<std::string>& args, bool (*write)(const std::string&, int, uint64_t)) {
    if (args.size() != 4) return Usage();
    const int count = std::atoi(args[2].c_str());
    const uint64_t bytes = std::strtoull(args[3].c_str(), nullptr, 10);
    // Text without digits converts to 0, so this catches words that are not numbers as well as a
    // real zero.
    if (count <= 0 || bytes == 0) return Usage();
    return write(args[1], count, bytes) ? 0 : 1;
}

// Shares the option parser with --picture but passes on only recipe.exif, so --size, --quality and
// other pixel options are accepted and have no effect.
int RunMedia(const std::vector<std::string>& args) {
    PictureSpec recipe;
    int64_t fileTime = -1;
    uint64_t dataBytes = 0;
    for (size_t i = 2; i < args.size();) {
        const char* value = i + 1 < args.size() ? args[i + 1].c_str() : nullptr;
        // Handled here because ApplyPictureOption does not know --bytes. As the last word, without
        // a value, it falls through and is reported as a bad option.
        if (args[i] == "--bytes" && value != nullptr) {
            dataBytes = std::strtoull(value, nullptr, 10);
            i += 2;
            continue;
        }
        const int taken = ApplyPictureOption(args[i], value, recipe, fileTime);
        if (taken == 0) {
            std::fprintf(stderr, "mkcard: bad option %s\n", args[i].c_str());
            return Usage();
        }
        i += taken;
    }
    const std::vector<uint8_t> bytes = MakeMediaFile(args[1], recipe.exif, dataBytes);
    if (bytes.empty()) {
        std::fprintf(stderr, "mkcard: no RAW, HEIF or movie extension: %s\n", args[1].c_str());
        return Usage();
    }
    return WriteBytes(args[1], bytes, fileTime) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // args[0] is the command word, so every mode sees its own arguments from index 1.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    // Guarantees a mode word and one argument, which the Run functions and the begin() + 2 ranges
    // below depend on.
    if (args.size() < 2) return Usage();
    if (args[0] == "--sample" && args.size() == 2) return WriteSampleCard(args[1]) ? 0 : 1;
    if (args[0] == "--bulk") return RunBulk(args, WriteBulkCard);
    if (args[0] == "--mixed") return RunBulk(args, WriteMixedCard);
    if (args[0] == "--media") return RunMedia(args);
    if (args[0] == "--picture") return RunPicture(args);
    if (args[0] == "--movie") return RunMovie(args);
    // Each word after the folder is one date, so a date must be quoted to keep its inner space.
    if (args[0] == "--avchd") return WriteAvchdCard(args[1], {args.begin() + 2, args.end()}) ? 0 : 1;
    if (args[0] == "--xavc") return WriteXavcCard(args[1], {args.begin() + 2, args.end()}) ? 0 : 1;
    return Usage();
}
