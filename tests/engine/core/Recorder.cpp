/*
 * Holds the one journal that recorders in a test program share and registers component members
 * under string names.
 */
#include "Recorder.h"

namespace enginetest {

Journal& TheJournal() {
  static Journal j;
  return j;
}

IRON_CLASS(Recorder) {
  c.Op("Ping", &Recorder::Ping);
  c.Op("PingWith", &Recorder::PingWith);
  c.Op("OnDead", &Recorder::OnDead);
  c.Field("updates", &Recorder::updates);
  c.Field("id", &Recorder::id);
}

IRON_CLASS(Quiet) {}

}  // namespace enginetest
