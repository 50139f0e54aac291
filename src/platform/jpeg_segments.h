#pragma once

// Marker-segment work on JPEG bytes shared by the imaging kit and the jpgrotw command: finding the
// EXIF block and rewriting its orientation tag in place. Every offset is checked against the bytes
// given, so damaged files are refused rather than read past their end.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvo {

// Where a whole marker segment (marker, length field and payload) lies in a JPEG file.
struct SegmentSpan {
    size_t offset = 0;  // of the 0xFF that starts the segment
    size_t size = 0;    // 0 when there is no such segment
};

// The first APP1 segment whose payload starts with "Exif\0\0", among the segments before the first
// scan; size 0 when the bytes hold none or are not a JPEG.
SegmentSpan FindExifSegment(const uint8_t* jpeg, size_t size);

// Sets the orientation tag (274) of IFD0 in the APP1 segment `segment` (as FindExifSegment spans it)
// to `value`. False when the segment holds no well-formed orientation tag; the bytes then stay as
// they were.
bool SetExifOrientation(uint8_t* segment, size_t size, uint16_t value);

// The orientation tag of IFD0 in the APP1 segment `segment`; 0 when there is none.
uint16_t ExifOrientation(const uint8_t* segment, size_t size);

// The JPEG thumbnail a camera embeds in the EXIF block (IFD1's JPEGInterchangeFormat and its length),
// as a span within the APP1 segment `segment`; size 0 when there is none or it does not lie whole
// within the segment.
SegmentSpan ExifThumbnail(const uint8_t* segment, size_t size);

// The width and height of the picture's frame header (SOF), found among the segments before the first
// scan. False when the bytes end before it or are not a JPEG.
bool JpegFrameSize(const uint8_t* jpeg, size_t size, int& width, int& height);

// `jpeg` with the APP1 segment `exif` placed right after SOI, where EXIF readers look first. A JFIF
// APP0 right after SOI is dropped, as a file with an EXIF block is an EXIF file, not a JFIF one.
// Returns `jpeg` unchanged when `exif` is empty or `jpeg` does not start with SOI.
std::vector<uint8_t> WithExifSegment(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& exif);

}  // namespace kalvo
