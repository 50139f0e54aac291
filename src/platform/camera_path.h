#pragma once

#include <optional>
#include <string>

namespace kalvo {

// A camera or phone as libgphoto2 names one: its driver's model name and the port it sits on
// ("usb:001,004", "disk:/path/to/folder").
struct CameraAddress {
    std::string model;
    std::string port;
    friend bool operator==(const CameraAddress&, const CameraAddress&) = default;

    // "MODEL@PORT", as the command line names a camera; the model ends at the first "@", since ports
    // ("disk:/a@b") may hold one and model names do not.
    std::string Text() const { return model + "@" + port; }
    static std::optional<CameraAddress> FromText(const std::string& text);
};

// A file or folder of a camera as the run names it: "[MODEL@PORT]" followed by the camera's own path
// ("/store_00010001/DCIM/100CANON/IMG_0001.JPG"), folders ending in "/" as on a card. The bracketed
// head keeps the camera's folders as the last parts of the path, so that the naming codes of a
// source folder see the same names as for a card, and no file system path starts with "[".
struct CameraPath {
    CameraAddress camera;
    std::string inCamera;  // starts with "/"

    std::string Text() const { return "[" + camera.Text() + "]" + inCamera; }
    // The camera's folder holding the entry (without a final "/", "/" for the top) and its name; the
    // top folder itself gives "/" and an empty name.
    std::string Folder() const;
    std::string Name() const;

    static std::optional<CameraPath> FromText(const std::string& text);
    static bool IsCameraPath(const std::string& text) { return !text.empty() && text.front() == '['; }
};

}  // namespace kalvo
