#pragma once

namespace kalvo {

// Which folder of a card a run imports from (the m_CHECK_OTHERTHANDCIM setting).
enum class CardFolder {
    Dcim,  // the card's DCIM folder, or a video camera's movie folders on a card without one
    Root,  // the whole card; the card still needs a DCIM folder (or a video camera's movie folders) to be found
};

// The movie folders of a video camera's card below its root, names separated by "/": AVCHD streams,
// and the MP4 clips of the XAVC family.
inline constexpr const char* kAvchdStreamFolder = "PRIVATE/AVCHD/BDMV/STREAM/";
inline constexpr const char* kClipFolder = "PRIVATE/M4ROOT/CLIP/";

// The folder mode of the m_CHECK_OTHERTHANDCIM setting's value.
inline CardFolder CardFolderOf(bool otherThanDcim) {
    return otherThanDcim ? CardFolder::Root : CardFolder::Dcim;
}

}  // namespace kalvo
