/*
 * Finds a movie's "moov" box, gathers into one MovieFacts what its children say of time, maker and
 * model, and only then chooses among them, so the order of the boxes in the file does not decide
 * which kind of date wins. A time of -1 stands for "not found" throughout and lets the next source
 * step in. The helpers share one MediaBytes, whose pointers last only until its next call, so each
 * takes what it needs from a range before asking for another.
 */
#include "engine/naming/iso_movie_reader.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/naming/camera_name.h"
#include "engine/naming/iso_box.h"
#include "engine/naming/media_date_text.h"

namespace kalvo {

namespace {

constexpr uint64_t kFullBoxHeader = 4;
constexpr uint64_t kLongestText = 256;
// Written as numbers because the sign is the single byte 0xA9 here, while in UTF-8 source text it
// would take two.
constexpr uint32_t kDay = 0xA9646179;    // "©day"
constexpr uint32_t kMaker = 0xA96D616B;  // "©mak"
constexpr uint32_t kModel = 0xA96D6F64;  // "©mod"

// What the boxes of one movie said.
struct MovieFacts {
    IsoDate keyTime;
    IsoDate dayTime;
    int64_t headerTime = -1;
    std::optional<std::string> maker;
    std::optional<std::string> model;
    // Only remembered during the walk; its boxes are opened if no better time turns up.
    std::optional<IsoBox> firstTrack;
};

// The text of `length` bytes at `offset`, cut at kLongestText bytes and at a zero byte.
std::optional<std::string> Text(MediaBytes& bytes, uint64_t offset, uint64_t length) {
    // Cut before the request, so an overlong text yields its first 256 bytes instead of being
    // refused for its length.
    if (length > kLongestText) length = kLongestText;
    const uint8_t* p = bytes.At(offset, length);
    if (p == nullptr) return std::nullopt;
    return TextUpToZero(p, length);
}

// The value of a "data" box (type and locale, then the value) at the start of `holder`'s payload.
std::optional<std::string> DataValue(MediaBytes& bytes, const IsoBox& holder) {
    IsoBoxWalk walk(bytes, holder);
    const std::optional<IsoBox> data = walk.Find(FourCc("data"));
    if (!data || data->PayloadSize() < 8) return std::nullopt;
    return Text(bytes, data->payload + 8, data->PayloadSize() - 8);
}

// A "udta" text: QuickTime's (16-bit length, language, text) or iTunes' (a "data" box inside).
std::optional<std::string> UserDataText(MediaBytes& bytes, const IsoBox& box) {
    const uint8_t* head = box.PayloadSize() >= 8 ? bytes.At(box.payload, 8) : nullptr;
    if (head == nullptr) return std::nullopt;
    // Bytes 4 to 7 are the type field if a box starts here; in QuickTime's layout they are already
    // text.
    if (std::memcmp(head + 4, "data", 4) == 0) return DataValue(bytes, box);
    const uint64_t length = BigEndian(head, 2);
    // The length counts the text alone, after 4 bytes of length and language.
    if (length > box.PayloadSize() - 4) return std::nullopt;
    return Text(bytes, box.payload + 4, length);
}

// The time of a "mvhd" or "mdhd" box: version 1 holds 64-bit times, version 0 32-bit ones.
int64_t HeaderTime(MediaBytes& bytes, const IsoBox& box) {
    // 12 bytes reach the end of a 64-bit creation time: 4 of version and flags, then 8. Version 0
    // uses just the first 4 of those 8, so 3786912000 becomes 1704067200, the start of 2024 in
    // UTC.
    const uint8_t* p = box.PayloadSize() >= 12 ? bytes.At(box.payload, 12) : nullptr;
    if (p == nullptr) return -1;
    return MovieHeaderTime(p[0] == 1 ? BigEndian(p + 4, 8) : BigEndian(p + 4, 4));
}

void ReadUserData(MediaBytes& bytes, const IsoBox& udta, MovieFacts& facts) {
    IsoBoxWalk walk(bytes, udta);
    while (std::optional<IsoBox> box = walk.Next()) {
        // A text that does not parse leaves the time at -1, so a later box may still fill it.
        if (box->type == kDay && facts.dayTime.time == -1) {
            if (auto text = UserDataText(bytes, *box)) facts.dayTime = ParseIsoDate(*text);
        } else if (box->type == kMaker && !facts.maker) {
            facts.maker = UserDataText(bytes, *box);
        } else if (box->type == kModel && !facts.model) {
            facts.model = UserDataText(bytes, *box);
        }
    }
}

// The names of "keys", from index 1.
std::vector<std::string> KeyNames(MediaBytes& bytes, const IsoBox& keys) {
    const uint64_t size = keys.PayloadSize();
    const uint8_t* p = size >= 8 && size <= MediaBytes::kLargestRange ? bytes.At(keys.payload, size) : nullptr;
    std::vector<std::string> names;
    if (p == nullptr) return names;
    const uint64_t count = BigEndian(p + kFullBoxHeader, 4);
    uint64_t at = 8;
    // `at` never passes `size`, so the subtraction cannot wrap; the bytes left, not the stored
    // count alone, bound the loop.
    for (uint64_t i = 0; i < count && size - at >= 8; ++i) {
        const uint64_t entry = BigEndian(p + at, 4);
        // An entry's size includes its own 8 bytes of size and namespace: 40 means a name of 32
        // characters, such as "com.apple.quicktime.creationdate". A smaller size than 8 could
        // stall the loop.
        if (entry < 8 || entry > size - at) break;
        names.push_back(std::string(reinterpret_cast<const char*>(p + at + 8), entry - 8));
        at += entry;
    }
    return names;
}

// QuickTime's "meta" box, with "hdlr", "keys" and "ilst"; an ISO full box has version and flags first.
void ReadKeyedMetadata(MediaBytes& bytes, const IsoBox& meta, MovieFacts& facts) {
    const uint8_t* head = meta.PayloadSize() >= 8 ? bytes.At(meta.payload, 8) : nullptr;
    if (head == nullptr) return;
    // Without version and flags the first child's type stands at byte 4; with them, its size does.
    const uint64_t skip = std::memcmp(head + 4, "hdlr", 4) == 0 ? 0 : kFullBoxHeader;
    std::optional<IsoBox> keys, ilst;
    IsoBoxWalk walk(bytes, meta, skip);
    // Both boxes are located before either is read, since the items of "ilst" mean nothing without
    // the names in "keys", whichever comes first.
    while (std::optional<IsoBox> box = walk.Next()) {
        if (box->type == FourCc("keys")) keys = box;
        if (box->type == FourCc("ilst")) ilst = box;
    }
    if (!ilst) return;
    const std::vector<std::string> names = keys ? KeyNames(bytes, *keys) : std::vector<std::string>();
    IsoBoxWalk items(bytes, *ilst);
    while (std::optional<IsoBox> item = items.Next()) {
        // iTunes-style lists name their items by type; QuickTime's by their key's index.
        const uint32_t index = item->type;
        // Indexes count from 1, so item 1 takes names[0]. A type such as "©day" read as a number
        // is far beyond the names a "keys" box can hold here, and gets an empty name.
        const std::string name = index >= 1 && index <= names.size() ? names[index - 1] : std::string();
        if (name == "com.apple.quicktime.creationdate" || item->type == kDay) {
            std::optional<std::string> text = DataValue(bytes, *item);
            // The "©day" slot is shared with ReadUserData: the first text that parses keeps it.
            IsoDate& slot = item->type == kDay ? facts.dayTime : facts.keyTime;
            if (text && slot.time == -1) slot = ParseIsoDate(*text);
        } else if (name == "com.apple.quicktime.make") {
            // Assigned without the check ReadUserData makes, so a readable keyed maker wins over
            // the "udta" one in either box order; the model below works alike.
            facts.maker = DataValue(bytes, *item);
        } else if (name == "com.apple.quicktime.model") {
            facts.model = DataValue(bytes, *item);
        }
    }
}

void ReadMovieBox(MediaBytes& bytes, const IsoBox& moov, MovieFacts& facts) {
    IsoBoxWalk walk(bytes, moov);
    while (std::optional<IsoBox> box = walk.Next()) {
        switch (box->type) {
            case FourCc("mvhd"): facts.headerTime = HeaderTime(bytes, *box); break;
            case FourCc("trak"):
                if (!facts.firstTrack) facts.firstTrack = box;
                break;
            case FourCc("udta"): ReadUserData(bytes, *box, facts); break;
            case FourCc("meta"): ReadKeyedMetadata(bytes, *box, facts); break;
            default: break;
        }
    }
}

// The creation time of the first track's media header: moov/trak/mdia/mdhd.
int64_t TrackTime(MediaBytes& bytes, const IsoBox& trak) {
    IsoBoxWalk inTrack(bytes, trak);
    const std::optional<IsoBox> mdia = inTrack.Find(FourCc("mdia"));
    if (!mdia) return -1;
    IsoBoxWalk inMedia(bytes, *mdia);
    const std::optional<IsoBox> mdhd = inMedia.Find(FourCc("mdhd"));
    return mdhd ? HeaderTime(bytes, *mdhd) : -1;
}

}  // namespace

bool ReadIsoMovieInfo(ShootingInfo& info, MediaBytes& bytes) {
    info.reason = ExifReason::Ok;
    IsoBoxWalk top(bytes, 0, bytes.Size());
    const std::optional<IsoBox> moov = top.Find(FourCc("moov"));
    if (!moov) return FailRead(info, ExifReason::NoMetadata);
    MovieFacts facts;
    ReadMovieBox(bytes, *moov, facts);
    // Header times count as UTC with no offset, while the two texts bring whatever zone
    // ParseIsoDate found in them.
    IsoDate date = facts.keyTime.time != -1 ? facts.keyTime : facts.dayTime.time != -1 ? facts.dayTime
                                                                                          : IsoDate{facts.headerTime, true, std::nullopt};
    // Reached with -1 only when both texts and "mvhd" gave no time.
    if (date.time == -1 && facts.firstTrack) date = {TrackTime(bytes, *facts.firstTrack), true, std::nullopt};
    // Leaves before maker and model are set, so a movie without a date reports neither.
    if (date.time == -1) return FailRead(info, ExifReason::NoDate);
    info.shootingTime = date.time;
    info.utcTime = date.utc;
    info.utcOffset = date.offset;
    if (facts.maker) info.maker = MakerFromExifText(*facts.maker);
    if (facts.model) info.model = ModelFromExifText(*facts.model);
    return true;
}

}  // namespace kalvo
