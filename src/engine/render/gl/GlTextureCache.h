#pragma once
// Textures on the GPU: a Texture2D's pixels (uploaded again when they
// change), a named texture read once from content/textures/<name>.png, and
// plain white for materials without one. A name that cannot be read is
// reported once and drawn white.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  unsigned White() const { return white_; }
  unsigned Get(const std::shared_ptr<Texture>& texture);
  // Frees the GPU copies of images no longer alive (once a frame).
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    unsigned id = 0;
    unsigned revision = 0;
  };
  static unsigned Make(int width, int height, const std::uint8_t* rgba);
  unsigned Named(const std::string& name);
  std::map<const Texture*, Entry> images_;
  std::map<std::string, unsigned> named_;
  unsigned white_ = 0;
};

}  // namespace engine
