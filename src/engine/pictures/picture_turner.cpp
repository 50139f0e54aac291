#include "engine/pictures/picture_turner.h"

#include <utility>

#include "platform/image.h"
#include "platform/system_info.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

constexpr int kTurnRight = 6;
constexpr int kTurnLeft = 8;

bool BothSidesMultiplesOf8(const Image& image) { return image.GetWidth() % 8 == 0 && image.GetHeight() % 8 == 0; }

}  // namespace

bool Turned(TurnOutcome outcome) {
    return outcome == TurnOutcome::TurnedByCommand || outcome == TurnOutcome::TurnedByKit;
}

PictureTurner::PictureTurner(std::string commandPath) : m_commandPath(std::move(commandPath)) {}

TurnOutcome PictureTurner::Turn(int orientation, const std::string& path, const ImportSettings& settings,
                                std::string& reason, const std::string& shownAs) const {
    if (orientation != kTurnRight && orientation != kTurnLeft) return TurnOutcome::NotNeeded;
    const bool clockwise = orientation == kTurnRight;
    // The header is enough to choose the way; the command reads the picture itself.
    Image header;
    if (!header.LoadHeader(path)) {
        reason = ReasonText(ReasonWord::CopyNotReadableJpeg);
        return TurnOutcome::Unreadable;
    }
    if (!BothSidesMultiplesOf8(header)) return TurnWithKit(clockwise, path, settings, reason, shownAs);

    ProcessResult run = RotateWithCommand(clockwise, path);
    if (!run.started) {
        reason = ReasonText(ReasonWord::CommandNotStarted, m_commandPath) + ": " + run.error;
        return TurnOutcome::CommandMissing;
    }
    if (run.exitCode == 0) return TurnOutcome::TurnedByCommand;
    // jpgrotw refuses what it cannot turn without loss (a side that is not a whole number of blocks
    // for the chroma subsampling) and leaves the file untouched; counting it as turned would report a
    // picture that still lies on its side.
    return TurnWithKit(clockwise, path, settings, reason, shownAs);
}

ProcessResult PictureTurner::RotateWithCommand(bool clockwise, const std::string& path) const {
    // A 12-megapixel turn fills two coefficient arrays of some 36 MB each once.
    return RunProcess({m_commandPath, clockwise ? "90" : "270", path}, ChildMemory::LargeBuffers);
}

TurnOutcome PictureTurner::TurnWithKit(bool clockwise, const std::string& path, const ImportSettings& settings,
                                       std::string& reason, const std::string& shownAs) const {
    Image image;
    if (!image.LoadHeader(path) || !image.DecodeAtLeast(0, 0)) {
        reason = ReasonText(ReasonWord::CopyDoesNotDecode);
        return TurnOutcome::Unreadable;
    }
    if (clockwise) {
        image.RotateRight();
    } else {
        image.RotateLeft();
    }
    image.SetJpegQuality(settings.m_jpeg_q.ForEncoder());
    // Flushed before it replaces the copy: with b_deleteok the copy is the only one left.
    if (image.SaveAs(path, FlushMode::Sync, ClaimMode::Replace, &reason, shownAs) != ClaimResult::Claimed)
        return TurnOutcome::SaveFailed;
    return TurnOutcome::TurnedByKit;
}

std::string DefaultTurnCommand() {
    return ProgramFolder() + "jpgrotw";
}

}  // namespace kalvo
