#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace kalvo {

// The files a collision decision rested on, each as it was when the decision first looked at it. A
// decision made files ahead of its claim (to replace a file, or to skip because its content is there
// already) holds only while every one of them is still that file: another import may have renamed its
// own copy over the name meanwhile, and replacing that copy would lose its picture.
class DecisionBasis {
public:
    // Records what stands under `path` now, before the decision reads it; a path noted before keeps
    // its first version. A free name needs no note: a copy claims it only while it is still free.
    void Note(const std::string& path);
    // True when every noted path still holds the version it had when it was noted.
    bool Holds() const;
    void Clear() { m_files.clear(); }

private:
    std::vector<std::pair<std::string, FileVersion>> m_files;
};

}  // namespace kalvo
