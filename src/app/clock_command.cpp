/*
 * Answers two requests about camera clocks: one works out the shift between a file's shooting time
 * and a target time, the other stores a shift for one camera. Both only build a ClockReply,
 * holding output, error and status, and leave the printing to AnswerClockRequest, which picks one
 * of them by the request asked. A refusal leaves the output empty, so a request yields either a
 * result or an error message.
 */
#include "app/clock_command.h"

#include <cstdio>

#include "app/builtin_strings.h"
#include "app/command_line.h"
#include "app/option_table.h"
#include "app/terminal_text.h"
#include "engine/model/file_entry.h"
#include "engine/naming/clock_rules.h"
#include "engine/naming/clock_shift.h"
#include "engine/naming/media_date_text.h"
#include "engine/naming/naming_pass.h"
#include "platform/files.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// The status for words that cannot be read, which also brings up the usage; other failures here
// use 1.
constexpr int kMalformed = 2;

ClockReply Refused(std::string error, int status = kMalformed) { return {{}, std::move(error), status}; }

// The entry a run would make of the file at `path`.
std::optional<FileEntry> EntryOf(const std::string& path) {
    FileStatus status;
    if (!GetFileStatus(path, status)) return std::nullopt;
    // The folder keeps its separator: "/media/a/X.JPG" gives "/media/a/" and "X.JPG", while a bare
    // "X.JPG" gives an empty folder.
    const size_t slash = path.rfind(kPathSeparator);
    FileEntry entry;
    entry.sourceFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    entry.sourceName = slash == std::string::npos ? path : path.substr(slash + 1);
    entry.fileTime = status.writeTime;
    entry.kind = FileKindOf(entry.sourceName);
    return entry;
}

}  // namespace

ClockReply ClockOffsetReply(const StringTable& texts, const std::string& path, const std::string& timeText) {
    const std::string shown = EscapeForTerminal(path);
    // -1 means no target yet: it stays when no time was given, and the file time replaces it once
    // the entry is read.
    int64_t target = -1;
    if (!timeText.empty()) {
        target = ParseIsoDateText(timeText);
        if (target == -1) return Refused(texts.Format(kBadClockTimeText, {EscapeForTerminal(timeText)}));
    }
    std::optional<FileEntry> entry = EntryOf(path);
    ShotTime shot;
    if (!entry || !ReadEntryShootingInfo(*entry, MediaInfo::On, shot))
        return Refused(texts.Format(kNoShootingTimeText, {shown}), 1);
    if (target == -1) target = entry->fileTime;
    return {ClockShiftText(ClockRules::ShiftBetween(shot, target)) + "\n", {}, 0};
}

ClockReply CameraShiftReply(const StringTable& texts, const SettingsStore& store, const std::string& camera,
                            const std::string& shift) {
    // A "=" would end the key early, and a camera without a name is none.
    if (camera.empty() || camera.find_first_of("=[];\n\r") != std::string::npos)
        return Refused(CommandLineErrorText(texts, CommandLineError::IllegalOption, "-timeshift-for",
                                            EscapeForTerminal(camera)));
    // The empty text is refused on its own, whatever ParseClockShift makes of it.
    if (!ParseClockShift(shift) || shift.empty())
        return Refused(texts.Format(kBadTimeShiftText, {EscapeForTerminal(shift)}));
    if (!store.WriteCameraTimeShift(camera, shift)) return Refused(texts.Text(kSettingsNotWrittenText), 1);
    return {texts.Format(kCameraShiftStoredText, {shift, EscapeForTerminal(camera)}) + "\n", {}, 0};
}

int AnswerClockRequest(const StringTable& texts, const SettingsStore& store, const InfoRequestWords& asked) {
    const ClockReply reply = asked.asked == InfoRequest::ClockOffset
                                 ? ClockOffsetReply(texts, asked.value, asked.second)
                                 : CameraShiftReply(texts, store, asked.value, asked.second);
    std::fputs(reply.out.c_str(), stdout);
    if (!reply.error.empty()) {
        std::fprintf(stderr, "%s\n", MessageForTerminal(texts, MessageIcon::Error, reply.error).c_str());
        // The usage follows only malformed words; with status 1 the words were readable and the
        // usage would not help.
        if (reply.status == kMalformed) std::fputs(UsageText(texts).c_str(), stderr);
    }
    return reply.status;
}

}  // namespace kalvo
