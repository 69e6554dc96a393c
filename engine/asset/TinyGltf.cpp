// The one place tinygltf's code is compiled. Images decode through libstb's stb_image, whose
// implementation is in the library; the writer is never needed, so it is left out (the engine is
// built with TINYGLTF_NO_STB_IMAGE_WRITE: every file including the header must agree).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
