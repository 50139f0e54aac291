#pragma once

#include <string>

#include "app/info_request.h"
#include "app/settings_store.h"
#include "app/string_table.h"

namespace kalvo {

// What --clock-offset or -timeshift-for answers: the lines for standard output, the error message
// for standard error (empty when none), and the exit status.
struct ClockReply {
    std::string out;
    std::string error;
    int status = 0;
};

// The clock shift, in the form -timeshift takes, that turns the shooting time of `path` (read as a
// run reads it, from its own metadata) into its file time, or into `timeText`
// ("YYYY-MM-DDTHH:MM:SS", the local time, e.g. what a photographed clock showed) when it is given.
ClockReply ClockOffsetReply(const StringTable& texts, const std::string& path, const std::string& timeText);

// Stores `shift` as the own clock shift of `camera` ("MAKER MODEL" as names show them) in `store`.
ClockReply CameraShiftReply(const StringTable& texts, const SettingsStore& store, const std::string& camera,
                            const std::string& shift);

// Answers --clock-offset or -timeshift-for on standard output and error, for either program: the exit
// status, 2 when the request lacks its words or they are malformed.
int AnswerClockRequest(const StringTable& texts, const SettingsStore& store, const InfoRequestWords& asked);

}  // namespace kalvo
