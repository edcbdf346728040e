// The player's own files: the persistent data directory and the few file operations the
// save needs. Nothing here raises; a failure is false with the reason in error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

struct DataFolder {
  std::string path;     // ends in '/'; empty when there is none
  std::string problem;  // why there is none
};
// The per-user folder of the game unless one was set (which is taken as it is and made only
// by the first write). On Linux it is XDG_DATA_HOME (or ~/.local/share)/Pairadise/Pairadise,
// made here if need be: the folder SDL has always chosen, but without its fallbacks to the
// current folder or to the root when a variable is empty.
DataFolder FindDataDirectory();
// FindDataDirectory().path.
std::string DataDirectory();
// Where the player's data belongs by the XDG rules: XDG_DATA_HOME when it is an absolute
// path, else HOME/.local/share when HOME is the absolute path of a folder; an empty or
// relative XDG_DATA_HOME is ignored. Nothing when neither holds. Either may be null (unset).
std::optional<std::string> XdgDataHome(const char* xdgDataHome, const char* home);
// Uses directory from now on (the --data-dir option, tests); empty goes back to the default.
void SetDataDirectory(std::string directory);

std::string Join(std::string_view directory, std::string_view name);
// Whether anything (a file, a folder, a link even to nothing) has that name.
bool Exists(const std::string& path);
// After a failure of this or of WriteAtomically, errno holds the system's reason (ENOSPC for
// a full disk, EROFS for a read-only one) as after a failed system call, so that a caller
// can tell the player in words of their own.
bool CreateDirectories(const std::string& path, std::string& error);

// What a read found. A file that could not be read says nothing about its content, so the
// caller keeps it; one that is not a regular file or is too large was read and is foreign.
enum class ReadOutcome { Read, Missing, Unreadable, NotARegularFile, TooLarge };
// Reads a whole regular file of at most maxBytes. It never waits for a writer: a pipe or a
// device in the file's place is refused at once. error is set unless the outcome is Read.
ReadOutcome Read(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                 std::string& error);
// Writes bytes to path in place (a file the player names, which may be a device); every
// failure, the last flush included, is reported, and a regular file left half-written is
// deleted.
bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
// Deletes the file; a missing file is no failure.
bool Delete(const std::string& path, std::string& error);
// Where a damaged file is kept aside: path + suffix, or when that is taken the first free of
// path + ".2" + suffix, path + ".3" + suffix, ..., so no earlier copy is ever replaced.
std::string FreeAsideName(const std::string& path, std::string_view suffix);
// Moves the file to the new name, replacing any file already there.
bool Rename(const std::string& from, const std::string& to, std::string& error);

// Replaces the file at path so that it holds either its old content or all of bytes, never
// a mix, even if the program or the machine stops half way: the bytes go to a temporary file
// in the same folder, are flushed to disk, and only then renamed over the old file. The
// temporary name is path + ".tmp"; one left by a crash is removed first, and the new one is
// created only where nothing is, never through a link.
bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Runs after the temporary file is complete and flushed and before the rename; returning
// false stops the write there, as a crash would, with errno ECANCELED unless the hook set
// another (to stand for a disk that fills up, say). Tests use it; the game installs none.
using BeforeRenameHook = std::function<bool(const std::string& temporaryPath)>;
void SetBeforeRenameHook(BeforeRenameHook hook);

}  // namespace Engine::Files
