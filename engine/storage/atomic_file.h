// Replacing a file so that a crash at any moment leaves either the old contents or the new.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The temporary file that WriteFileAtomically renames over `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Writes `path` + ".tmp", syncs it, renames it over `path` and syncs the folder. On failure the
// old file is untouched, the temporary file is removed and `error` says what went wrong.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error);

// `path` + suffix, or with ".1", ".2", ... appended when that name is taken: a place to keep a
// bad file without overwriting an earlier one.
std::filesystem::path FreeSidePath(const std::filesystem::path& path, const std::string& suffix);

}  // namespace engine
