// A component that writes every hook it receives into a shared journal, so tests can compare the
// order of calls against a table.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ClassInfo.h"

namespace enginetest {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
  void Clear() { lines.clear(); }
};

Journal& TheJournal();

class Recorder : public engine::Component {
  IRON_COMPONENT(Recorder, engine::Component)

 public:
  std::string id = "R";
  bool recordFrames = true;
  int updates = 0;
  int fixedUpdates = 0;
  int pings = 0;
  std::string lastArg;

  void Ping() { ++pings; TheJournal().Add(id, "Ping"); }
  void PingWith(int n) { lastArg = std::to_string(n); TheJournal().Add(id, "PingWith"); }
  void OnDead() { TheJournal().Add(id, "OnDead"); }

  void Awake() override { TheJournal().Add(id, "Awake"); }
  void OnEnable() override { TheJournal().Add(id, "OnEnable"); }
  void Start() override { TheJournal().Add(id, "Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFrames) TheJournal().Add(id, "FixedUpdate");
  }
  void Update() override {
    ++updates;
    if (recordFrames) TheJournal().Add(id, "Update");
  }
  void LateUpdate() override {
    if (recordFrames) TheJournal().Add(id, "LateUpdate");
  }
  void OnDisable() override { TheJournal().Add(id, "OnDisable"); }
  void OnDestroy() override { TheJournal().Add(id, "OnDestroy"); }
};

// Overrides no per-frame hook: must never be put in a frame list.
class Quiet : public engine::Component {
  IRON_COMPONENT(Quiet, engine::Component)
};

}  // namespace enginetest
