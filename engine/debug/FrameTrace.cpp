/*
 * Writes a text snapshot of the engine's state after each frame, and opens the file it may go to.
 * EndFrame asks Describe for the text and sends it to a stream if one is set, otherwise to an
 * owned descriptor. A failed write goes through Fail, which drops both targets and asks the engine
 * to quit. OpenFileFor is static and touches no trace: it checks a path and returns a descriptor
 * that the caller owns until it passes it to OpenFile.
 */
#include "engine/debug/FrameTrace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// FNV-1a over raw bytes: floats are hashed bit for bit, so the smallest drift shows.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(float f) { Add(&f, sizeof f); }
};

}  // namespace

std::string FrameTrace::Describe(Engine& engine) {
  Digest all;
  int count = 0;
  std::string movers;
  char buf[256];
  ForEachObject([&](GameObject& o) {
    const Transform& t = o.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    all.Add(o.name().data(), o.name().size());
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) all.Add(f);
    ++count;
    if (o.GetComponent<Rigidbody>() || o.GetComponent<NavMeshAgent>()) {
      // Nine significant digits are enough to tell any two different floats apart, so equal text
      // means equal positions.
      std::snprintf(buf, sizeof buf, "  %s %.9g %.9g %.9g\n", o.name().c_str(), p.x, p.y, p.z);
      movers += buf;
    }
    return true;
  });
  RandomGenerator stream = engine.random();  // a copy: looking must not draw from the game's stream
  std::snprintf(buf, sizeof buf, "frame %llu time %.9g objects %d poses %016llx random %08x\n",
                static_cast<unsigned long long>(engine.clock().frameCount), engine.clock().time, count,
                static_cast<unsigned long long>(all.h), stream.NextUInt());
  // The summary line comes first in the text but is built last, because its count and digest need
  // the whole walk.
  return buf + movers;
}

FrameTrace::~FrameTrace() {
  if (fd_ >= 0) ::close(fd_);
}

void FrameTrace::OpenFile(int fd, std::string name) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  name_ = std::move(name);
  failure_.clear();
}

// Clearing both targets makes open() false and later EndFrame calls do nothing, so no frame is
// written after the gap.
void FrameTrace::Fail(const std::string& why) {
  failure_ = "cannot write the trace" + (name_.empty() ? std::string() : " " + name_) + ": " + why;
  log::Error(failure_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  out_ = nullptr;
  Engine::Current().RequestQuit();
}

void FrameTrace::EndFrame() {
  // The stream wins when both targets are set; the descriptor then gets nothing.
  if (out_) {
    *out_ << Describe(Engine::Current());
    if (!*out_) Fail("the stream took no more");
    return;
  }
  if (fd_ < 0) return;
  const std::string text = Describe(Engine::Current());
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t wrote = ::write(fd_, at, left);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Fail(wrote < 0 ? std::strerror(errno) : "nothing was written");
      return;
    }
    // A write may take only part of the text: if 200 of 300 bytes went out, the next round starts
    // at byte 200 with 100 left.
    at += wrote;
    left -= static_cast<size_t>(wrote);
  }
}

bool FrameTrace::LooksLikeTrace(std::string_view head) { return head.starts_with("frame "); }

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Works for paths that do not exist yet: the existing part has its links resolved and the rest is
// only normalised.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  if (ec) p = std::filesystem::absolute(path, ec).lexically_normal();
  return p;
}

}  // namespace

int FrameTrace::OpenFileFor(const std::string& path, const std::vector<std::string>& keepOff, bool replaceAny,
                            std::string* error) {
  if (path.empty()) {
    *error = "no file named";
    return -1;
  }
  // By name first, so a store, log or companion file that does not exist yet is never made here.
  const std::filesystem::path wanted = Resolved(path);
  for (const std::string& own : keepOff) {
    if (!own.empty() && Resolved(own) == wanted) {
      *error = "that is one of the game's own files";
      return -1;
    }
  }

  // One folder at a time without following a link, as the console's screenshots are written.
  std::vector<std::string> parts;
  // The `<=` keeps an empty last part, so "a/b/" splits into "a", "b" and "" and is refused below
  // as a folder. The empty first part of "/tmp/x" is skipped by the walk.
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    parts.emplace_back(path.substr(at, end - at));
    at = end + 1;
  }
  const std::string name = parts.back();
  parts.pop_back();
  if (name.empty() || name == "." || name == "..") {
    *error = "that names a folder";
    return -1;
  }
  Fd folder;
  int at = AT_FDCWD;
  if (path.front() == '/') {
    folder.fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    at = folder.fd;
  }
  for (const std::string& part : parts) {
    if (part.empty() || part == ".") continue;
    const int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      *error = part + ": " +
               (errno == ELOOP || errno == ENOTDIR ? "a link or no folder (links are not followed)"
                                                   : std::strerror(errno));
      return -1;
    }
    // The parent is closed only after the child is open, since openat needs it; `at` then follows
    // the descriptor that `folder` owns.
    if (folder.fd >= 0) ::close(folder.fd);
    folder.fd = at = next;
  }

  struct stat info {};
  const bool existed = ::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!existed && errno != ENOENT) {
    *error = std::strerror(errno);
    return -1;
  }
  if (existed && S_ISLNK(info.st_mode)) {
    *error = "it is a link (links are not followed)";
    return -1;
  }
  if (existed && !S_ISREG(info.st_mode)) {
    *error = "it is not a regular file";
    return -1;
  }
  // Never waits on something swapped in meanwhile (a FIFO), never creates through a link.
  const int flags = O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (existed ? 0 : O_CREAT | O_EXCL);
  Fd file;
  // O_EXCL makes this fail if a file appeared since the check above, so `existed` stays true to
  // what was opened and refuse never unlinks a file made by someone else.
  file.fd = ::openat(at, name.c_str(), flags, 0644);
  if (file.fd < 0) {
    *error = errno == ELOOP ? "it is a link (links are not followed)" : std::strerror(errno);
    return -1;
  }
  auto refuse = [&](const std::string& why) {
    if (!existed) ::unlinkat(at, name.c_str(), 0);
    *error = why;
    return -1;
  };
  // Checks the open file itself, as the name may have changed hands since fstatat; the tests below
  // rely on this fresh `info`.
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return refuse("it is not a regular file");
  if (info.st_nlink > 1) return refuse("it has other links");
  // Device and inode numbers catch a game file reached by a path that the comparison of names did
  // not match.
  for (const std::string& own : keepOff) {
    struct stat theirs {};
    if (!own.empty() && ::stat(own.c_str(), &theirs) == 0 && theirs.st_dev == info.st_dev &&
        theirs.st_ino == info.st_ino)
      return refuse("that is one of the game's own files");
  }
  // An empty file passes without replaceAny, as there is nothing to lose.
  if (existed && info.st_size > 0 && !replaceAny) {
    char head[16] = {};
    const ssize_t got = ::pread(file.fd, head, sizeof head, 0);
    if (got < 0 || !LooksLikeTrace(std::string_view(head, static_cast<size_t>(got))))
      return refuse("it holds something else than a trace (--trace-replace replaces it)");
  }
  // Back to blocking writes, because EndFrame treats every error but EINTR as final.
  const int mode = ::fcntl(file.fd, F_GETFL);
  if (mode >= 0) ::fcntl(file.fd, F_SETFL, mode & ~O_NONBLOCK);
  // Emptying comes after every check, so a refused file that already existed keeps its contents.
  if (::ftruncate(file.fd, 0) != 0) return refuse(std::strerror(errno));
  // Leaves -1 behind so that the destructor of `file` does not close the descriptor being
  // returned.
  return std::exchange(file.fd, -1);
}

}  // namespace engine
