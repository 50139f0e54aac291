#pragma once

// Small pictures and movies for the end-to-end runs: each picture carries its shooting date in EXIF
// and, as a camera leaves it, the same moment as its file time.

#include <cstdint>
#include <string>

#include "mkcard/mkcard.h"

namespace kalvo::test {

struct SmallPicture {
    std::string date;  // "YYYY:MM:DD HH:MM:SS"
    uint32_t seed = 1;
    int orientation = 1;
    int width = 64;
    int height = 48;
    bool exifDate = true;  // false leaves the date out of EXIF: only the file time holds it
};

inline bool WriteSmallPicture(const std::string& path, const SmallPicture& picture) {
    mkcard::PictureSpec recipe;
    recipe.width = picture.width;
    recipe.height = picture.height;
    recipe.seed = picture.seed;
    recipe.markTopLeft = true;
    recipe.exif.make = mkcard::AsciiTag{"Canon", std::nullopt, std::nullopt};
    if (picture.exifDate)
        recipe.exif.dateTimeOriginal = mkcard::AsciiTag{picture.date, std::nullopt, std::nullopt};
    recipe.exif.orientation = picture.orientation;
    return mkcard::WriteJpeg(path, recipe, mkcard::LocalTimeOf(picture.date));
}

inline bool WriteSmallMovie(const std::string& path, const std::string& date) {
    return mkcard::WriteMovie(path, 4096, mkcard::LocalTimeOf(date));
}

}  // namespace kalvo::test
