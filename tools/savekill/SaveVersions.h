// Numbered versions of the save record for the crash tests: version n fills every field the
// file carries from n alone, so a record read back either is exactly one version or was
// torn, stale or started afresh, and the number tells which save wrote it.
#pragma once

#include <cstdint>
#include <optional>

#include "progress/SaveGameData.h"

namespace SaveVersions {

// The record of version n (n >= 0); its tutorial mask holds n.
SaveGameData Version(std::int32_t n);
// n when record is exactly Version(n), else nothing (a fresh record is no version).
std::optional<std::int32_t> VersionOf(const SaveGameData& record);

}  // namespace SaveVersions
