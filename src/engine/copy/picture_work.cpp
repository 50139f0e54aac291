#include "engine/copy/picture_work.h"

#include <utility>

#include "engine/pictures/picture_turner.h"
#include "engine/pictures/preview_maker.h"
#include "platform/reason_words.h"

namespace kalvo {

PictureWork::PictureWork(const ImportSettings& settings, std::string turnCommand, PreviewMaker previews)
    : m_settings(settings), m_turn_command(std::move(turnCommand)), m_previews(std::move(previews)) {}

bool PictureWork::Wanted(const FileInFlight& file) const {
    if (!file.Library().transfer || file.Library().failed || file.entry.kind != FileKind::Jpeg) return false;
    return m_settings.b_orientation || (m_settings.b_thumb && !file.entry.thumbFolder.empty()) ||
           m_previews.MakesAny();
}

void PictureWork::Run(FileInFlight& file) const {
    if (m_settings.b_orientation) Turn(file);
    if (!file.Library().failed && m_settings.b_thumb && !file.entry.thumbFolder.empty()) MakeThumbnail(file);
    if (!file.Library().failed && m_previews.MakesAny()) MakePreviews(file);
}

// The picture is turned before the copy takes its name, so that nobody ever sees it lying on its side
// under its final name and a failed turn never touches a named file.
void PictureWork::Turn(FileInFlight& file) const {
    FileOutcome& outcome = file.outcome;
    FileTransfer& transfer = *file.Library().transfer;
    std::string reason;
    const TurnOutcome turned =
        PictureTurner(m_turn_command)
            .Turn(file.entry.orientation, transfer.PendingPath(), m_settings, reason, outcome.dest);
    if (turned == TurnOutcome::NotNeeded) return;
    if (!Turned(turned)) {
        AddProblem(outcome, FileStep::Turn, reason, &outcome.turn);
        return;
    }
    // The turn wrote a new file in the copy's place, unlocked once its writer let go of it: other runs
    // would take it for a killed run's leftover.
    const bool held = transfer.HoldPendingCopy(reason);
    if (held) file.preview = DecodeAtOneEighth(transfer.PendingPath());
    if (file.preview.IsValid()) {
        outcome.turn = StepResult::Done;
        file.rotated = true;
        return;
    }
    // A picture can decode and still not survive a turn (a slightly damaged Huffman table). The
    // unturned copy is made again and its source stays, since the copy is not what was asked for.
    AddProblem(outcome, FileStep::Turn,
               held ? ReasonText(ReasonWord::TurnedDoesNotDecode)
                    : ReasonText(ReasonWord::StaysUnturned, reason),
               &outcome.turn);
    if (transfer.MakePendingCopy(outcome.source, outcome.dest, reason)) return;
    AddProblem(outcome, FileStep::Copy, reason);
    file.Library().failed = true;
}

// The thumbnail is made from the pending copy, which holds the bytes the named copy will hold; a
// turned picture's one comes from the decode that checked the turn when that has the scale the
// thumbnail needs, and a decode it makes itself at that scale serves the previews.
void PictureWork::MakeThumbnail(FileInFlight& file) const {
    file.thumbnail = PrepareThumbnail(file.Library().transfer->PendingPath(), file.outcome.dest, file.preview, m_settings);
}

// The previews are made from the pending copy too, beside the picture's other work, so that its strip
// entry is ready when the file is finished. The decode that checked a turn or made the thumbnail at one
// eighth serves them; the worker keeps no other use for it.
void PictureWork::MakePreviews(FileInFlight& file) const {
    file.previews = m_previews.Make(file.Library().transfer->PendingPath(), std::move(file.preview), m_settings.m_glPicture);
}

}  // namespace kalvo
