// A sound as content describes it: name and length, and the samples once a mixer loads them.
// Clips are shared (std::shared_ptr); the engine context keeps a registry of them by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds at pitch 1
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved; empty until a mixer loads the clip
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The current engine context's clips by name.
struct AudioClips {
  // Replaces a clip of the same name.
  static AudioClipPtr Register(std::string name, float lengthSeconds);
  static AudioClipPtr Register(std::shared_ptr<AudioClip> clip);
  // Null with an error line if no clip has that name.
  static AudioClipPtr Get(std::string_view name);
  // Null, quietly.
  static AudioClipPtr Find(std::string_view name);
};

}  // namespace engine
