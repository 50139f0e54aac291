#pragma once

namespace kalvo {

// Which folder of a card a run imports from (the m_CHECK_OTHERTHANDCIM setting).
enum class CardFolder {
    Dcim,  // the card's DCIM folder
    Root,  // the whole card; the card still needs a DCIM folder (or a video camera's movie folders) to be found
};

// The folder mode of the m_CHECK_OTHERTHANDCIM setting's value.
inline CardFolder CardFolderOf(bool otherThanDcim) {
    return otherThanDcim ? CardFolder::Root : CardFolder::Dcim;
}

}  // namespace kalvo
