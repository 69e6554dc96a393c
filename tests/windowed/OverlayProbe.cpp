// Checks the windowed script's two screenshots: the debug overlay is in the first (ImGui's
// focused title colour across the panel's title bar, its dark background beside the scene tree)
// and gone from the second, which differs there and is still a drawn frame.
//   overlay_probe WITH.png WITHOUT.png
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

struct Pixel {
  int r, g, b;
};

struct Picture {
  int w = 0, h = 0;
  unsigned char* data = nullptr;
  ~Picture() { stbi_image_free(data); }
  Pixel At(int x, int y) const {
    const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

bool Load(const char* file, Picture& out) {
  int channels = 0;
  out.data = stbi_load(file, &out.w, &out.h, &channels, 3);
  if (!out.data) {
    std::fprintf(stderr, "overlay_probe: cannot read %s: %s\n", file, stbi_failure_reason());
    return false;
  }
  return true;
}

// The panel opens at the top left with its title bar focused (ImGui's dark style: 41, 74, 122);
// its left padding shows the window background (15, 15, 15 at 94 % over the game).
constexpr int kTitleX = 300, kTitleY = 18;
constexpr int kBodyX = 11, kBodyY = 300;

bool IsTitle(Pixel p) {
  return std::abs(p.r - 41) < 14 && std::abs(p.g - 74) < 14 && std::abs(p.b - 122) < 14;
}
bool IsBackground(Pixel p) { return p.r < 45 && p.g < 45 && p.b < 45 && std::abs(p.r - p.b) < 15; }
int Difference(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: overlay_probe WITH.png WITHOUT.png\n");
    return 2;
  }
  Picture with, without;
  if (!Load(argv[1], with) || !Load(argv[2], without)) return 1;
  if (with.w != without.w || with.h != without.h || with.w < 640 || with.h < 360) {
    std::fprintf(stderr, "overlay_probe: pictures of %d x %d and %d x %d\n", with.w, with.h, without.w,
                 without.h);
    return 1;
  }
  int failures = 0;
  auto report = [&](bool ok, const char* what, Pixel p) {
    std::printf("%s %s: %d %d %d\n", ok ? "ok  " : "MISS", what, p.r, p.g, p.b);
    failures += ok ? 0 : 1;
  };
  const Pixel title = with.At(kTitleX, kTitleY), titleAfter = without.At(kTitleX, kTitleY);
  const Pixel body = with.At(kBodyX, kBodyY);
  report(IsTitle(title), "the panel's title bar with the overlay open (41 74 122 expected)", title);
  report(IsBackground(body), "the panel's background with the overlay open (dark grey expected)", body);
  report(Difference(title, titleAfter) > 60, "the same place once F1 closed it (differs expected)",
         titleAfter);

  // Closed again, the game is all there is: a drawn frame has thousands of colours.
  std::set<int> colours;
  for (int i = 0; i < without.w * without.h; i += 7) {
    const unsigned char* p = without.data + static_cast<size_t>(i) * 3;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  const bool drawn = colours.size() >= 500;
  std::printf("%s the picture without the overlay is a drawn frame: %zu colours (500 expected)\n",
              drawn ? "ok  " : "MISS", colours.size());
  failures += drawn ? 0 : 1;
  return failures ? 1 : 0;
}
