#pragma once

#include <functional>
#include <string>

#include "platform/string_list.h"

class QPlainTextEdit;

namespace kalvo {

// The box that lists the detected cards (edit 1037), narrower than any card's path: each card on a
// line of its own as its volume's label (the name of the folder the volume is mounted on) followed
// by its folder below that, cut with an ellipsis where the box ends; the whole paths in its tool
// tip. A box the template lacks shows nothing.
class CardListBox {
public:
    using MountFolderOf = std::function<std::string(const std::string& path)>;

    CardListBox(QPlainTextEdit* box, MountFolderOf mountFolderOf);

    void Show(const StringList& cards);

    // "LABEL/DCIM/" for "/media/me/LABEL/DCIM/" on a volume mounted on "/media/me/LABEL"; the
    // path as it is when `mountFolder` does not hold it. A camera shows as its model and its folder:
    // "Canon EOS 5D/store_00010001/DCIM/".
    static std::string LineOf(const std::string& card, const std::string& mountFolder);

private:
    QPlainTextEdit* m_box;
    MountFolderOf m_mountFolderOf;
};

}  // namespace kalvo
