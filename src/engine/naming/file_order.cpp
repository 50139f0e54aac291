#include "engine/naming/file_order.h"

namespace kalvo {

namespace {

bool ShotBefore(const FileEntry& a, const FileEntry& b) {
    if (a.shootingTime != b.shootingTime) return a.shootingTime < b.shootingTime;
    return a.sourceName < b.sourceName;  // std::string compares bytes as unsigned values
}

}  // namespace

void OrderFileList(FileList& list) { list.SortEntries(ShotBefore); }

}  // namespace kalvo
