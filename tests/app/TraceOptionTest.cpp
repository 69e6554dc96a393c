// --trace writes a file the player names on the command line, so it is opened as carefully as a
// screenshot: checked before the store, the log or anything else is touched; never through a
// link; never onto the progress store or a file beside it that the game keeps; never over a file
// that holds something other than a trace unless --trace-replace says so. A write that fails
// (a full disk) stops the run with exit 2 and the reason, instead of a silent short trace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/app/RunGame.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// What the folder holds, sorted, links shown as "name -> target".
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (e.is_symlink()) name += " -> " + fs::read_symlink(e.path()).string();
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct TraceCase {
  const char* name;
  // Makes what the folder holds before the run; returns the --trace argument.
  std::function<std::string(const fs::path& folder)> make;
  std::vector<std::string> extra;  // further options
  int code;
  const char* says;                 // in what the game printed; empty: nothing asked
  std::vector<std::string> after;   // the folder's listing after a run that went ahead
  // The file the trace went to (relative to the folder) when the run went ahead; empty: none.
  const char* traced;
};

const char* kStore = "progress.db";

const TraceCase kCases[] = {
    {"EmptyName", [](const fs::path&) { return std::string(); }, {}, 2, "--trace needs a file", {}, ""},
    {"NewFile", [](const fs::path& f) { return (f / "run.trace").string(); }, {}, 0, "",
     {"ironshift.log", "progress.db", "run.trace"}, "run.trace"},
    {"AnEarlierTrace",
     [](const fs::path& f) {
       Put(f / "run.trace", "frame 0 time 0 objects 1 poses 0 random 0\n");
       return (f / "run.trace").string();
     },
     {}, 0, "", {"ironshift.log", "progress.db", "run.trace"}, "run.trace"},
    {"AFileThatIsNoTrace",
     [](const fs::path& f) {
       Put(f / "notes.txt", "my notes\n");
       return (f / "notes.txt").string();
     },
     {}, 2, "holds something else than a trace", {}, ""},
    {"AFileThatIsNoTraceReplacedOnRequest",
     [](const fs::path& f) {
       Put(f / "notes.txt", "my notes\n");
       return (f / "notes.txt").string();
     },
     {"--trace-replace"}, 0, "", {"ironshift.log", "notes.txt", "progress.db"}, "notes.txt"},
    {"TheStore",
     [](const fs::path& f) {
       Put(f / kStore, "");
       return (f / kStore).string();
     },
     {"--trace-replace"}, 2, "the game's own files", {}, ""},
    {"TheStoreNotMadeYet", [](const fs::path& f) { return (f / "." / kStore).string(); }, {}, 2,
     "the game's own files", {}, ""},
    {"TheStoresWal", [](const fs::path& f) { return (f / "progress.db-wal").string(); }, {}, 2,
     "the game's own files", {}, ""},
    {"TheStoresShm", [](const fs::path& f) { return (f / "progress.db-shm").string(); }, {}, 2,
     "the game's own files", {}, ""},
    {"TheStoresJournal", [](const fs::path& f) { return (f / "progress.db-journal").string(); }, {}, 2,
     "the game's own files", {}, ""},
    {"TheLog", [](const fs::path& f) { return (f / "ironshift.log").string(); }, {"--trace-replace"}, 2,
     "the game's own files", {}, ""},
    {"ALinkToAFile",
     [](const fs::path& f) {
       Put(f / "precious", "keep me\n");
       fs::create_symlink(f / "precious", f / "run.trace");
       return (f / "run.trace").string();
     },
     {"--trace-replace"}, 2, "links are not followed", {}, ""},
    {"ADanglingLink",
     [](const fs::path& f) {
       fs::create_symlink(f / "elsewhere", f / "run.trace");
       return (f / "run.trace").string();
     },
     {}, 2, "links are not followed", {}, ""},
    {"AFolderOnTheWayIsALink",
     [](const fs::path& f) {
       fs::create_directory(f / "real");
       fs::create_directory_symlink(f / "real", f / "via");
       return (f / "via" / "run.trace").string();
     },
     {}, 2, "links are not followed", {}, ""},
    {"AMissingFolder", [](const fs::path& f) { return (f / "no" / "run.trace").string(); }, {}, 2,
     "cannot write the trace", {}, ""},
    {"AFifo",
     [](const fs::path& f) {
       ::mkfifo((f / "run.trace").c_str(), 0600);
       return (f / "run.trace").string();
     },
     {"--trace-replace"}, 2, "not a regular file", {}, ""},
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

class TraceOption : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceOption, IsOpenedSafelyBeforeAnythingElse) {
  const TraceCase& c = GetParam();
  const fs::path folder = fs::temp_directory_path() / ("ironshift-trace-" + std::to_string(getpid()) + "-" + c.name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string trace = c.make(folder);
  const std::vector<std::string> before = Listing(folder);
  std::vector<std::string> args = {"--headless", "--frames", "3", "--store", (folder / kStore).string(),
                                   "--trace", trace};
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  apptest::Ran ran = apptest::RunGame(args);
  EXPECT_EQ(ran.code, c.code) << ran.out;
  if (*c.says) {
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << ran.out;
  }
  std::vector<std::string> expected = c.after;
  // A refused run leaves the folder as it found it: no store, no log, no trace made.
  if (c.code != 0) expected = before;
  EXPECT_EQ(Listing(folder), expected);
  if (*c.traced) {
    EXPECT_EQ(Slurp(folder / c.traced).rfind("frame ", 0), 0u) << Slurp(folder / c.traced);
  }
  if (fs::exists(folder / "precious")) {
    EXPECT_EQ(Slurp(folder / "precious"), "keep me\n");
  }
  if (fs::exists(folder / "notes.txt") && !*c.traced) {
    EXPECT_EQ(Slurp(folder / "notes.txt"), "my notes\n");
  }
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Table, TraceOption, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up under the trace: the run stops with exit 2 and says why. The cap on file
// size stands in for the full disk (the store is in memory, so the trace is the only file).
TEST(TraceOptionWrites, AFailedWriteStopsTheRunWithTheReason) {
  const fs::path folder = fs::temp_directory_path() / ("ironshift-trace-full-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  struct Run {
    std::vector<std::string> args;
    const char* script;  // on standard input
  };
  const Run kRuns[] = {
      {{"--scene", "4", "--frames", "600"}, ""},
      {{"--script", "-"}, "scene 4\nframes 600\nexpect scene Gameplay\n"},
  };
  for (const Run& r : kRuns) {
    std::vector<std::string> args = {"--headless", "--store", ":memory:", "--trace", (folder / "run.trace").string()};
    args.insert(args.end(), r.args.begin(), r.args.end());
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    capped.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &capped);
    apptest::Ran ran = apptest::RunGame(args, r.script);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(ran.code, 2) << ran.out;
    EXPECT_NE(ran.out.find("cannot write the trace " + (folder / "run.trace").string() + ": File too large"),
              std::string::npos)
        << ran.out;
  }
  fs::remove_all(folder);
}

}  // namespace
