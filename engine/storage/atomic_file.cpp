/*
 * Replaces a file by writing a temporary one beside it, syncing that, and renaming it over the
 * target. The order matters: the data must reach the disk before the new name points at it, or a
 * crash could leave a truncated file. The folder is synced last, and a failure there does not fail
 * the write.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string Describe(const char* step, const std::filesystem::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the data: if 6 of 10 bytes go out, the loop comes round with
    // the other 4.
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) { return path.string() + ".tmp"; }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error) {
  std::filesystem::path temporary = TemporaryPathFor(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Describe("cannot create", temporary, errno);
    return false;
  }
  bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // Saved at once, because close may overwrite errno; it is only read when writing or syncing
  // failed.
  int writeError = errno;
  // close can report a delayed write error, so its result counts too.
  if (::close(fd) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    error = Describe("cannot write", temporary, writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe("cannot rename over", path, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself durable; some file systems cannot sync a folder, and the data is
  // already safe in the file by then.
  SyncFolder(path.parent_path());
  return true;
}

std::filesystem::path FreeSidePath(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path base = path.string() + suffix;
  std::filesystem::path candidate = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
    candidate = base.string() + "." + std::to_string(n);
  return candidate;
}

}  // namespace engine
