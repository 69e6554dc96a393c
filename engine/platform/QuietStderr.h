// While one lives, standard error goes nowhere. The system libraries SDL tries in turn (ALSA when
// no sound card is there, Wayland when no compositor is) print their own complaints there; what
// went wrong reaches our log in one line through SDL's error text instead.
#pragma once

namespace engine {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
  bool quiet_ = false;
};

}  // namespace engine
