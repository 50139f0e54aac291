/*
 * Takes the text form of a camera path apart and finds the folder and the name within it.
 * CameraPath::FromText splits off the bracketed head, has CameraAddress::FromText read it and
 * keeps the rest with its leading slash; Folder and Name cut that rest at its last slash.
 */
#include "platform/camera_path.h"

namespace kalvo {

namespace {

// Without its final "/", except the top folder's.
std::string Trimmed(const std::string& path) {
    if (path.size() > 1 && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

}  // namespace

std::optional<CameraAddress> CameraAddress::FromText(const std::string& text) {
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return std::nullopt;
    return CameraAddress{text.substr(0, at), text.substr(at + 1)};
}

std::string CameraPath::Folder() const {
    const std::string path = Trimmed(inCamera);
    const size_t slash = path.rfind('/');
    // An entry right below the top has its only slash at 0, where the cut would leave an empty
    // text; "/a/b/" gives "/a".
    if (path == "/" || slash == 0) return "/";
    return path.substr(0, slash);
}

std::string CameraPath::Name() const {
    const std::string path = Trimmed(inCamera);
    if (path == "/") return {};
    return path.substr(path.rfind('/') + 1);
}

std::optional<CameraPath> CameraPath::FromText(const std::string& text) {
    if (!IsCameraPath(text)) return std::nullopt;
    // A port may hold "]" only where no "/" follows it; the camera's path starts at the first "]/".
    const size_t close = text.find("]/");
    if (close == std::string::npos) return std::nullopt;
    std::optional<CameraAddress> camera = CameraAddress::FromText(text.substr(1, close - 1));
    if (!camera) return std::nullopt;
    return CameraPath{*camera, text.substr(close + 1)};
}

}  // namespace kalvo
