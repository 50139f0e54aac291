/*
 * Builds RAW, HEIF, movie and AVI files in memory, with filler bytes where coded pictures or
 * frames would be. MakeMediaFile chooses a builder by extension and maps an ExifSpec onto that
 * builder's recipe; the builders can also be called directly with richer recipes. Each works from
 * the inside out: the Put helpers append fields to a byte vector, then Box or Chunk wraps the
 * finished payload, because its length is written in front of it. ISO boxes and the RAF header are
 * big-endian and RIFF chunks little-endian, while the embedded TIFF blocks follow the ExifSpec's
 * own byte order.
 */
#include "mkcard/media_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "mkcard/exif_writer.h"

namespace kalvo::mkcard {

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Big-endian: 0x55C4 is written as 55 C4. Bits above the low 16 are dropped without notice, so the
// caller must know that the value fits.
void Put16(Bytes& out, uint64_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The upper half goes through Put16, which keeps 16 bits, so anything above 32 bits is lost.
void Put32(Bytes& out, uint64_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

void Put64(Bytes& out, uint64_t value) {
    Put32(out, value >> 32);
    Put32(out, value & 0xFFFFFFFF);
}

// Least significant byte first, as RIFF wants it: 40 becomes 28 00 00 00.
void PutLe32(Bytes& out, uint64_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Zeros(Bytes& out, size_t count) { out.insert(out.end(), count, 0); }

// Stand-in payload: varied bytes, as coded pictures and frames are.
Bytes Filler(uint64_t size, uint64_t seed) {
    Bytes out(size);
    uint64_t state = seed * 2654435761u + 7;
    for (uint8_t& byte : out) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the top byte because the low bits of such a generator repeat quickly; the lowest
        // byte alone would cycle after 256 steps.
        byte = static_cast<uint8_t>(state >> 56);
    }
    return out;
}

// The size field counts its own 8-byte header: a 40-byte payload gives 48. `type` must be exactly
// four characters, or the payload would start at the wrong place.
Bytes Box(const std::string& type, const Bytes& payload) {
    Bytes out;
    Put32(out, 8 + payload.size());
    PutText(out, type);
    Append(out, payload);
    return out;
}

// Puts one version byte and 24 bits of flags ahead of the payload, so the box is 12 bytes longer
// than `payload`. Flags 3 is written as 00 00 03.
Bytes FullBox(const std::string& type, uint8_t version, uint32_t flags, const Bytes& payload) {
    Bytes body;
    body.push_back(version);
    body.push_back(static_cast<uint8_t>(flags >> 16));
    Put16(body, flags & 0xFFFF);
    Append(body, payload);
    return Box(type, body);
}

// Brands are written without padding, so each must already be four characters long, trailing
// spaces included ("qt  ", "crx ").
Bytes FileType(const std::string& major, const std::vector<std::string>& compatible) {
    Bytes payload;
    PutText(payload, major);
    Put32(payload, 0);
    for (const std::string& brand : compatible) PutText(payload, brand);
    return Box("ftyp", payload);
}

// A handler box: pre_defined, the handler type, three reserved words, an empty name.
Bytes Handler(const std::string& type) {
    Bytes payload;
    Put32(payload, 0);
    PutText(payload, type);
    Zeros(payload, 12 + 1);
    return FullBox("hdlr", 0, 0, payload);
}

// Works on its own copy, so the caller's spec keeps its date and thumbnail. MakeCr3 uses it for
// CMT1, since the Exif IFD has a block of its own in CMT2.
ExifSpec Ifd0Only(ExifSpec exif) {
    exif.dateTimeOriginal.reset();
    exif.exifIfd = false;
    exif.thumbnail.clear();
    return exif;
}

// The unity matrix of movie and track headers.
void PutMatrix(Bytes& out) {
    // The values are fixed-point: 0x10000 is 1.0 in 16.16, and the last one, 0x40000000, is 1.0 in
    // 2.30.
    const uint32_t matrix[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
    for (uint32_t value : matrix) Put32(out, value);
}

Bytes MovieHeaderBox(uint64_t time) {
    // 32 bits of seconds since 1904 run out in 2040. Later times need version 1, which widens both
    // times and the duration to 64 bits but leaves the time scale (1000) at 32.
    const bool wide = time > 0xFFFFFFFFu;
    Bytes payload;
    if (wide) {
        Put64(payload, time);
        Put64(payload, time);
        Put32(payload, 1000);
        Put64(payload, 0);
    } else {
        Put32(payload, time);
        Put32(payload, time);
        Put32(payload, 1000);
        Put32(payload, 0);
    }
    Put32(payload, 0x10000);  // rate
    Put16(payload, 0x100);    // volume
    Zeros(payload, 10);
    PutMatrix(payload);
    Zeros(payload, 24);
    Put32(payload, 2);  // next track id
    return FullBox("mvhd", wide ? 1 : 0, 0, payload);
}

// `mediaTime` must fit 32 bits, as "mdhd" is written as version 0. The two times in "tkhd" stay 0,
// so only "mvhd" and "mdhd" carry a chosen time.
Bytes Track(uint64_t mediaTime) {
    Bytes tkhd;
    Put32(tkhd, 0);
    Put32(tkhd, 0);
    Put32(tkhd, 1);  // track id
    Zeros(tkhd, 4);
    Put32(tkhd, 0);  // duration
    Zeros(tkhd, 8 + 2 + 2 + 2 + 2);
    PutMatrix(tkhd);
    // Width and height are 16.16 fixed-point, hence the shift.
    Put32(tkhd, 320 << 16);
    Put32(tkhd, 240 << 16);
    Bytes mdhd;
    Put32(mdhd, mediaTime);
    Put32(mdhd, mediaTime);
    Put32(mdhd, 1000);
    Put32(mdhd, 0);
    // Three letters of 5 bits each, counted from 0x60: u = 21, n = 14, d = 4, and 21 * 1024 + 14 *
    // 32 + 4 = 0x55C4.
    Put16(mdhd, 0x55C4);  // language "und"
    Put16(mdhd, 0);
    Bytes mdia = FullBox("mdhd", 0, 0, mdhd);
    Append(mdia, Handler("vide"));
    // Flags 3 marks the track as enabled and used in the movie.
    Bytes trak = FullBox("tkhd", 0, 3, tkhd);
    Append(trak, Box("mdia", mdia));
    return Box("trak", trak);
}

// A QuickTime user data text: its length, a language code, the text.
Bytes UserText(const std::string& type, const std::string& text) {
    Bytes payload;
    // Counts the text alone, not the language code after it, and has 16 bits, so the text must
    // stay below 65536 bytes.
    Put16(payload, text.size());
    Put16(payload, 0x55C4);
    PutText(payload, text);
    return Box(type, payload);
}

Bytes UserData(const MovieSpec& recipe) {
    Bytes payload;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "da" of "day" would become part of the escape.
    if (recipe.day) Append(payload, UserText("\xA9" "day", *recipe.day));
    if (recipe.make) Append(payload, UserText("\xA9" "mak", *recipe.make));
    if (recipe.model) Append(payload, UserText("\xA9" "mod", *recipe.model));
    // With no text set, nothing is returned rather than an empty "udta", and the caller appends
    // nothing.
    return payload.empty() ? payload : Box("udta", payload);
}

// QuickTime's keyed metadata: "meta" (no version) holding hdlr "mdta", keys, ilst.
Bytes KeyedMetadata(const MovieSpec& recipe) {
    std::vector<std::pair<std::string, std::string>> items;
    if (recipe.creationDate) items.emplace_back("com.apple.quicktime.creationdate", *recipe.creationDate);
    if (recipe.keyMake) items.emplace_back("com.apple.quicktime.make", *recipe.keyMake);
    if (recipe.keyModel) items.emplace_back("com.apple.quicktime.model", *recipe.keyModel);
    if (items.empty()) return {};
    Bytes keys;
    Put32(keys, items.size());
    Bytes list;
    for (size_t i = 0; i < items.size(); ++i) {
        // A key's size covers the size field and "mdta" (8 bytes) as well as the name.
        Put32(keys, 8 + items[i].first.size());
        PutText(keys, "mdta");
        PutText(keys, items[i].first);
        Bytes data;
        Put32(data, 1);  // UTF-8
        Put32(data, 0);
        PutText(data, items[i].second);
        Bytes item;
        // 8 bytes for this size and the index, 8 for the header of the "data" box. A 5-byte text
        // makes `data` 13 bytes, its box 21 and the item 29.
        Put32(item, 8 + 8 + data.size());
        // Where a box has its four-letter type, an item has the 1-based position of its key in
        // "keys". Both lists are therefore filled in the same loop, and Box cannot write the item.
        Put32(item, i + 1);
        Append(item, Box("data", data));
        Append(list, item);
    }
    Bytes meta = Handler("mdta");
    Append(meta, FullBox("keys", 0, 0, keys));
    Append(meta, Box("ilst", list));
    return Box("meta", meta);
}

// The size leaves out the 8-byte header and the pad byte. Chunks start at even offsets, so a
// 5-byte payload records 5 but takes up 14 bytes.
Bytes Chunk(const std::string& id, const Bytes& payload) {
    Bytes out;
    PutText(out, id);
    PutLe32(out, payload.size());
    Append(out, payload);
    if (payload.size() & 1) out.push_back(0);
    return out;
}

// The list type is part of the payload, so the recorded size includes its four bytes.
Bytes List(const std::string& type, const Bytes& payload) {
    Bytes body;
    PutText(body, type);
    Append(body, payload);
    return Chunk("LIST", body);
}

std::string UpperExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char may hold for non-ASCII letters.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

bool IsOneOf(const std::string& ext, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&ext](const char* item) { return ext == item; });
}

// An "iloc" (version 2, for a 32-bit item count) whose fields of offsets, lengths and bases are all
// zero bytes long: each extent is nothing but a count to go through.
Bytes EmptyItemLocations(const HeifSpec& recipe) {
    Bytes locations = {0x00, 0x00};
    Put32(locations, recipe.emptyItems);
    for (uint32_t item = 0; item < recipe.emptyItems; ++item) {
        Put32(locations, item + 3);  // the picture and the Exif item are items 1 and 2
        Put16(locations, 0);         // construction method
        Put16(locations, 0);         // data reference
        // An entry takes 10 bytes whatever its extent count, as the extents themselves have no
        // bytes. 1000 items of 65535 extents thus declare 65,535,000 extents in 10,000 bytes of
        // entries.
        Put16(locations, recipe.emptyExtents);
    }
    return FullBox("iloc", 2, 0, locations);
}

}  // namespace

Bytes MakeRawTiff(const ExifSpec& exif, uint64_t dataBytes) {
    Bytes out = ExifWriter(exif.byteOrder).TiffBlock(exif);
    Append(out, Filler(dataBytes, out.size()));
    return out;
}

Bytes MakeCr3(const ExifSpec& exif, uint64_t dataBytes) {
    static const Bytes kCanonUuid = {0x85, 0xc0, 0xb6, 0x87, 0x82, 0x0f, 0x11, 0xe0,
                                     0x81, 0x11, 0xf4, 0xce, 0x46, 0x2b, 0x6a, 0x48};
    const ExifWriter writer(exif.byteOrder);
    // A "uuid" box starts its payload with the 16-byte identifier, so the inner boxes are appended
    // after it.
    Bytes canon = kCanonUuid;
    Bytes version;
    PutText(version, "CanonCR3_001/00.09.00/00.00.00");
    Append(canon, Box("CNCV", version));
    Append(canon, Box("CMT1", writer.TiffBlock(Ifd0Only(exif))));
    Append(canon, Box("CMT2", writer.ExifIfdBlock(exif)));
    Append(canon, Box("THMB", Filler(2048, 3)));
    Bytes out = FileType("crx ", {"crx ", "isom"});
    Append(out, Box("moov", Box("uuid", canon)));
    Append(out, Box("mdat", Filler(dataBytes, 5)));
    return out;
}

Bytes MakeRaf(const ExifSpec& exif, uint64_t dataBytes) {
    // The header fields below end at byte 92; zeros fill the gap up to the preview.
    constexpr size_t kPreviewAt = 160;
    Bytes preview = {0xFF, 0xD8};
    // With layout None the segment is empty and the preview is just the start and end markers, 4
    // bytes.
    Append(preview, MakeExifSegment(exif));
    preview.push_back(0xFF);
    preview.push_back(0xD9);
    Bytes out;
    PutText(out, "FUJIFILMCCD-RAW 0201FF383501");
    std::string camera = exif.model ? exif.model->text : std::string();
    // Cuts or pads the name to exactly 32 bytes. The fields after it sit at fixed offsets, and a
    // longer header would make the unsigned subtraction in Zeros wrap.
    camera.resize(32, '\0');
    PutText(out, camera);
    PutText(out, "0100");
    // 28 bytes of signature, 32 of camera name and 4 of version make 64, so 20 zeros follow and
    // the preview's offset and length land at 84 and 88.
    Zeros(out, 84 - out.size());
    Put32(out, kPreviewAt);
    Put32(out, preview.size());
    Zeros(out, kPreviewAt - out.size());
    Append(out, preview);
    Append(out, Filler(dataBytes, 11));
    return out;
}

Bytes MakeHeif(const HeifSpec& recipe) {
    const bool withExif = recipe.exif.layout != ExifLayout::None;
    Bytes item;
    // The distance from the end of this field to the TIFF header, which is the six bytes of
    // "Exif\0\0".
    Put32(item, 6);
    // The explicit length keeps the two zero bytes; without it the string would end at the first.
    PutText(item, std::string("Exif\0\0", 6));
    Append(item, ExifWriter(recipe.exif.byteOrder).TiffBlock(recipe.exif));
    const Bytes picture = Filler(recipe.dataBytes, 13);
    const Bytes ftyp = FileType(recipe.brand, {"mif1", recipe.brand});

    // The offsets are fixed-size fields, so the layout is built twice: first to learn where "mdat"'s
    // payload starts, then with the offsets that follow from it.
    auto meta = [&](uint64_t mdatPayload) {
        Bytes pitm;
        Put16(pitm, 1);
        Bytes infos;
        Put16(infos, withExif ? 2 : 1);
        Bytes image;
        Put16(image, 1);
        Put16(image, 0);
        PutText(image, recipe.brand == "avif" ? "av01" : "hvc1");
        image.push_back(0);
        Append(infos, FullBox("infe", 2, 0, image));
        if (withExif) {
            Bytes exif;
            Put16(exif, 2);
            Put16(exif, 0);
            PutText(exif, "Exif");
            exif.push_back(0);
            Append(infos, FullBox("infe", 2, 0, exif));
        }
        // In "mdat" the Exif item comes before the picture, so the picture's offset moves back by
        // the item's size. With the item in "idat" the picture comes first.
        const uint64_t exifInMdat = withExif && !recipe.exifInIdat ? item.size() : 0;
        Bytes locations = {0x44, 0x00};  // 4-byte offsets and lengths, no base offset, no index
        Put16(locations, withExif ? 2 : 1);
        Put16(locations, 1);
        Put16(locations, 0);  // construction method: file offset
        Put16(locations, 0);
        Put16(locations, 1);
        Put32(locations, mdatPayload + exifInMdat);
        Put32(locations, picture.size());
        if (withExif) {
            Put16(locations, 2);
            // Method 1 counts offsets from the start of the "idat" payload, which is why the
            // offset below is then 0 and not a file position.
            Put16(locations, recipe.exifInIdat ? 1 : 0);
            Put16(locations, 0);
            Put16(locations, 1);
            Put32(locations, recipe.exifInIdat ? 0 : mdatPayload);
            Put32(locations, item.size());
        }
        Bytes payload = Handler("pict");
        Append(payload, FullBox("pitm", 0, 0, pitm));
        Append(payload, FullBox("iinf", 0, 0, infos));
        Append(payload,
               recipe.emptyItems == 0 ? FullBox("iloc", 1, 0, locations) : EmptyItemLocations(recipe));
        if (withExif && recipe.exifInIdat) Append(payload, Box("idat", item));
        return FullBox("meta", 0, 0, payload);
    };
    // meta(0) is as long as the final box because the offset only changes the value of 4-byte
    // fields. The 8 is the header of "mdat". With a 24-byte "ftyp" and a 300-byte "meta" the
    // payload starts at 332, and after a 500-byte Exif item the picture is at 832.
    const uint64_t mdatPayload = ftyp.size() + meta(0).size() + 8;
    Bytes mdat;
    // This order must match exifInMdat above, or the recorded offsets would point at the wrong
    // bytes.
    if (withExif && !recipe.exifInIdat) Append(mdat, item);
    Append(mdat, picture);
    Bytes out = ftyp;
    Append(out, meta(mdatPayload));
    Append(out, Box("mdat", mdat));
    return out;
}

Bytes MakeIsoMovie(const MovieSpec& recipe) {
    Bytes moov = MovieHeaderBox(recipe.headerTime.value_or(0));
    Append(moov, Track(recipe.mediaTime.value_or(0)));
    Append(moov, UserData(recipe));
    Append(moov, KeyedMetadata(recipe));
    const Bytes movie = Box("moov", moov);
    const Bytes frames = Box("mdat", Filler(recipe.dataBytes, 17));
    Bytes out = FileType(recipe.brand, {recipe.brand, "isom"});
    // Either order works without adjusting anything, since the "moov" built here holds no offsets
    // into "mdat".
    Append(out, recipe.moovFirst ? movie : frames);
    Append(out, recipe.moovFirst ? frames : movie);
    return out;
}

Bytes MakeAvi(const AviSpec& recipe) {
    Bytes streamHeader;
    PutText(streamHeader, "vidsMJPG");
    Zeros(streamHeader, 48);
    Bytes format;
    // The format header's first field is its own size: these 4 bytes and the 36 zeros make 40.
    PutLe32(format, 40);
    Zeros(format, 36);
    Bytes stream = Chunk("strh", streamHeader);
    Append(stream, Chunk("strf", format));
    if (recipe.exif) {
        Bytes data;
        PutText(data, "AVIF");
        Zeros(data, 4);
        Append(data, ExifWriter(recipe.exif->byteOrder).TiffBlock(*recipe.exif));
        Append(stream, Chunk("strd", data));
    }
    Bytes header = Chunk("avih", Bytes(56, 0));
    Append(header, List("strl", stream));
    if (recipe.clock) {
        // The size includes the line feed and the zero: a 19-character date gives 21, and Chunk
        // adds a pad byte that is not counted.
        Bytes text;
        PutText(text, *recipe.clock);
        text.push_back('\n');
        text.push_back(0);
        Append(header, Chunk("IDIT", text));
    }
    Bytes body;
    PutText(body, "AVI ");
    Append(body, List("hdrl", header));
    Append(body, List("movi", Chunk("00dc", Filler(recipe.dataBytes, 19))));
    Bytes out;
    PutText(out, "RIFF");
    // Counts from "AVI " onwards, leaving out "RIFF" and this field. The body is always even, as
    // Chunk pads its parts, so no pad byte is needed here.
    PutLe32(out, body.size());
    Append(out, body);
    return out;
}

std::optional<uint64_t> MovieTimeOf(const std::string& utcDate) {
    int year, month, day, hour, minute, second;
    if (std::sscanf(utcDate.c_str(), "%4d:%2d:%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6)
        return std::nullopt;
    // Years are counted from March, which puts the leap day at the end of the year: January and
    // February belong to the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, where plain division would round towards zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y
    // is 1969, era 4, yearOfEra 369 and dayOfYear 306: 584388 + 134685 + 92 - 3 + 306 - 719468 =
    // 0.
    const int64_t days = int64_t{era} * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
    const int64_t since1970 = days * 86400 + hour * 3600 + minute * 60 + second;
    // A date before 1904 would wrap to a huge unsigned value, so it yields nothing; 1904-01-01
    // 00:00:00 itself gives 0.
    if (since1970 + int64_t{kSecondsFrom1904To1970} < 0) return std::nullopt;
    return static_cast<uint64_t>(since1970 + int64_t{kSecondsFrom1904To1970});
}

Bytes MakeMediaFile(const std::string& path, const ExifSpec& exif, uint64_t dataBytes) {
    // Compared in upper case with its dot, so "a.cr2" and "A.CR2" select the same builder.
    const std::string ext = UpperExtension(path);
    if (IsOneOf(ext, {".CR2", ".NEF", ".NRW", ".ARW", ".SR2", ".DNG", ".ORF", ".RW2", ".PEF"}))
        return MakeRawTiff(exif, dataBytes);
    if (ext == ".CR3") return MakeCr3(exif, dataBytes);
    if (ext == ".RAF") return MakeRaf(exif, dataBytes);
    if (IsOneOf(ext, {".HEIC", ".HEIF", ".HIF", ".AVIF"})) {
        HeifSpec recipe;
        recipe.exif = exif;
        recipe.brand = ext == ".AVIF" ? "avif" : "heic";
        recipe.dataBytes = dataBytes;
        return MakeHeif(recipe);
    }
    // Only the text is carried over; a type or count set on the tag has no counterpart in a movie.
    const std::optional<std::string> original =
        exif.dateTimeOriginal ? std::optional<std::string>(exif.dateTimeOriginal->text) : std::nullopt;
    if (IsOneOf(ext, {".MP4", ".MOV", ".M4V", ".3GP"})) {
        MovieSpec recipe;
        recipe.brand = ext == ".MOV" ? "qt  " : ext == ".3GP" ? "3gp4" : ext == ".M4V" ? "M4V " : "isom";
        // A date that does not parse leaves headerTime unset, and the movie is still made, with a
        // header time of 0.
        if (original) recipe.headerTime = MovieTimeOf(*original);
        if (exif.make) recipe.make = exif.make->text;
        if (exif.model) recipe.model = exif.model->text;
        recipe.dataBytes = dataBytes;
        return MakeIsoMovie(recipe);
    }
    if (ext == ".AVI") {
        AviSpec recipe;
        // The clock takes the text as it stands, without parsing, so here even a malformed date
        // reaches the file.
        recipe.clock = original;
        if (exif.layout != ExifLayout::None) recipe.exif = exif;
        recipe.dataBytes = dataBytes;
        return MakeAvi(recipe);
    }
    return {};
}

}  // namespace kalvo::mkcard
