// Checks the demo's screenshot: a real frame (not one flat colour) with the colours the demo puts
// at known places. Positions are given for 1280 x 720 and scaled to the picture's size.
//   screenshot_probe FILE            check, exit 1 on the first miss
//   screenshot_probe FILE --print X Y ...   show the colours at those pixels
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

struct Pixel {
  int r, g, b;
};

enum class Expect { Red, Green, Blue, Sky, Orange, Bright };

struct Probe {
  const char* what;
  int x, y;  // at 1280 x 720
  Expect expect;
};

// What the demo shows where, as its camera frames it.
constexpr Probe kProbes[] = {
    {"the red box", 390, 462, Expect::Red},
    {"the green sphere", 515, 452, Expect::Green},
    {"the blue cylinder", 640, 462, Expect::Blue},
    {"the sky between the towers", 540, 40, Expect::Sky},
    {"the ground in front", 640, 560, Expect::Bright},
    {"the fill bar", 120, 665, Expect::Orange},
    {"the button", 1030, 640, Expect::Blue},
};

bool Matches(Pixel p, Expect e) {
  switch (e) {
    case Expect::Red:
      return p.r > 140 && p.r > 2 * p.g && p.r > 2 * p.b;
    case Expect::Green:
      return p.g > 110 && p.g > p.r + 40 && p.g > p.b + 40;
    case Expect::Blue:
      return p.b > 140 && p.b > p.r + 50 && p.b > p.g + 20;
    case Expect::Sky:
      return p.b > 150 && p.b > p.r + 30 && p.g > p.r;
    case Expect::Orange:
      return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 80;
    case Expect::Bright:
      return p.r + p.g + p.b > 270 && std::abs(p.r - p.b) < 50;
  }
  return false;
}

const char* Name(Expect e) {
  switch (e) {
    case Expect::Red:
      return "red";
    case Expect::Green:
      return "green";
    case Expect::Blue:
      return "blue";
    case Expect::Sky:
      return "sky blue";
    case Expect::Orange:
      return "orange";
    case Expect::Bright:
      return "light grey";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: screenshot_probe FILE [--print X Y ...]\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!data) {
    std::fprintf(stderr, "screenshot_probe: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  // The mean of a 7 x 7 patch: a texture's joint or a stray spark does not decide a probe.
  auto at = [&](int x, int y) {
    x = x * w / 1280;
    y = y * h / 720;
    Pixel sum{0, 0, 0};
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        int px = std::clamp(x + dx, 0, w - 1), py = std::clamp(y + dy, 0, h - 1);
        const unsigned char* p = data + (static_cast<size_t>(py) * w + px) * 3;
        sum.r += p[0];
        sum.g += p[1];
        sum.b += p[2];
        ++n;
      }
    return Pixel{sum.r / n, sum.g / n, sum.b / n};
  };
  if (argc > 2 && std::strcmp(argv[2], "--print") == 0) {
    for (int i = 3; i + 1 < argc; i += 2) {
      Pixel p = at(std::atoi(argv[i]), std::atoi(argv[i + 1]));
      std::printf("%s %s: %d %d %d\n", argv[i], argv[i + 1], p.r, p.g, p.b);
    }
    stbi_image_free(data);
    return 0;
  }

  int failures = 0;
  // Not blank: a drawn frame has thousands of colours; a cleared one has one.
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 7)
    colours.insert(data[i * 3] << 16 | data[i * 3 + 1] << 8 | data[i * 3 + 2]);
  if (w < 640 || h < 360 || colours.size() < 500) {
    std::fprintf(stderr, "screenshot_probe: %s is %d x %d with %zu colours: not a drawn frame\n", argv[1], w,
                 h, colours.size());
    ++failures;
  }
  for (const Probe& probe : kProbes) {
    Pixel p = at(probe.x, probe.y);
    bool ok = Matches(p, probe.expect);
    std::printf("%s %s at %d,%d: %d %d %d (%s expected)\n", ok ? "ok  " : "MISS", probe.what, probe.x,
                probe.y, p.r, p.g, p.b, Name(probe.expect));
    failures += ok ? 0 : 1;
  }
  // The burning crate glows along its burn front: hot orange pixels inside its box.
  int hot = 0;
  for (int y = 325; y < 425; ++y)
    for (int x = 475; x < 575; ++x) {
      const unsigned char* p = data + (static_cast<size_t>(y * h / 720) * w + x * w / 1280) * 3;
      if (p[0] > 200 && p[1] > 40 && p[1] < 200 && p[2] < 90) ++hot;
    }
  bool glowing = hot >= 100;
  std::printf("%s the burn front: %d hot pixels on the crate (100 expected)\n", glowing ? "ok  " : "MISS",
              hot);
  failures += glowing ? 0 : 1;
  stbi_image_free(data);
  return failures ? 1 : 0;
}
