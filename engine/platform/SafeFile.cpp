/*
 * Reads and writes whole files through POSIX descriptors, each opened close-on-exec. A name that
 * must stay inside a folder is first split and checked, then its folders are walked one descriptor
 * at a time, and the last part is opened and inspected before it is emptied. The resulting
 * descriptor goes to WriteAllAndClose, which closes it whether or not the writing succeeds.
 */
#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Owns only folders opened during the walk; the caller's `folder` is never stored here, so it
// stays open.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::vector<std::string> PartsOf(std::string_view relative, std::string* error) {
  std::vector<std::string> parts;
  if (relative.empty() || relative.front() == '/') {
    *error = "the name must be relative";
    return {};
  }
  size_t at = 0;
  // `<=` gives a trailing slash its empty last part: for "a/" the second round starts at 2, the
  // size, and is refused. "a/b" ends with `at` at 4, past its size of 3.
  while (at <= relative.size()) {
    size_t end = relative.find('/', at);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(at, end - at);
    if (part.empty() || part == "." || part == "..") {
      *error = "the name may not hold empty, . or .. parts";
      return {};
    }
    parts.emplace_back(part);
    at = end + 1;
  }
  return parts;
}

}  // namespace

int OpenForWritingInside(int folder, std::string_view relative, std::string* error) {
  std::vector<std::string> parts = PartsOf(relative, error);
  if (parts.empty()) return -1;
  Fd walk;
  int at = folder;
  // One folder at a time, each opened without following a link, so a link anywhere on the way
  // stops here instead of leading elsewhere.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    int next = ::openat(at, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      *error = parts[i] + ": " +
               (errno == ELOOP || errno == ENOTDIR ? "not a folder (links are not followed)"
                                                   : std::strerror(errno));
      return -1;
    }
    // Closed only now, because the openat above still needed the parent.
    if (walk.fd >= 0) ::close(walk.fd);
    walk.fd = at = next;
  }
  const std::string& name = parts.back();
  // Without O_TRUNC, a file refused below keeps its contents. O_NONBLOCK keeps the open from
  // waiting on a FIFO that has no reader.
  int fd =
      ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    *error = name + ": " + (errno == ELOOP ? "a link (links are not followed)" : std::strerror(errno));
    return -1;
  }
  struct stat info {};
  // Checked on the open descriptor, so the file inspected is the very one written.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
    *error = name + ": not a plain file of its own";
    ::close(fd);
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (::ftruncate(fd, 0) != 0) {
    *error = name + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAllAndClose(int fd, const void* data, size_t size, std::string* error) {
  const char* bytes = static_cast<const char*>(data);
  bool ok = true;
  while (size > 0) {
    ssize_t wrote = ::write(fd, bytes, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      *error = std::strerror(errno);
      ok = false;
      break;
    }
    bytes += wrote;
    size -= static_cast<size_t>(wrote);
  }
  // Closing can report a late write error; an earlier error keeps its own message.
  if (::close(fd) != 0 && ok) {
    *error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string* out) {
  out->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    out->append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  // Zero means the end was reached; after a read error `out` still holds the part read so far.
  return got == 0;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  return WriteAllAndClose(fd, bytes.data(), bytes.size(), error);
}

}  // namespace engine
