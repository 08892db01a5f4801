/*
 * Turns engine textures into GL texture ids, uploading on first use and keeping the result. Get
 * serves images with pixels from one map, by address and revision, and passes other textures to
 * Named, which reads a PNG by name into a second map. A missing, empty or unreadable texture ends
 * as the shared 1 x 1 white one. Collect and the destructor delete GL objects, so the context must
 * be current for them as for the uploads.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Turns away an empty name, a leading slash, '..' anywhere and backslashes: 'ui/star' passes,
// '../star' does not.
bool SafeName(const std::string& name) {
  return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

GlTextureCache::GlTextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = Make(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : images_) glDeleteTextures(1, &entry.id);
  for (auto& [name, id] : named_) {
    // Names that failed share white_, which is deleted once, below.
    if (id != white_) glDeleteTextures(1, &id);
  }
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Make(int width, int height, const std::uint8_t* rgba) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  auto* image = dynamic_cast<Texture2D*>(texture.get());
  if (!image) return Named(texture->GetName());
  if (image->GetWidth() == 0 || image->GetHeight() == 0) return white_;
  Entry& entry = images_[image];
  // The key is a bare address, which a new image may take over from a dead one; the expired check
  // then forces an upload even when the revisions match.
  if (entry.id != 0 && entry.revision == image->GetRevision() && !entry.texture.expired()) return entry.id;
  // RGB, bottom row first: the GPU's own row order.
  const std::vector<std::uint8_t>& rgb = image->GetRawTextureData();
  // Three bytes become four with full alpha: two pixels, 6 bytes, give 8.
  std::vector<std::uint8_t> rgba(rgb.size() / 3 * 4);
  for (size_t i = 0, j = 0; i + 2 < rgb.size(); i += 3, j += 4) {
    rgba[j] = rgb[i];
    rgba[j + 1] = rgb[i + 1];
    rgba[j + 2] = rgb[i + 2];
    rgba[j + 3] = 255;
  }
  if (entry.id) glDeleteTextures(1, &entry.id);
  entry.texture = texture;
  entry.id = Make(image->GetWidth(), image->GetHeight(), rgba.data());
  entry.revision = image->GetRevision();
  return entry.id;
}

void GlTextureCache::Collect() {
  std::erase_if(images_, [](auto& item) {
    if (!item.second.texture.expired()) return false;
    glDeleteTextures(1, &item.second.id);
    return true;
  });
}

unsigned GlTextureCache::Named(const std::string& name) {
  if (auto found = named_.find(name); found != named_.end()) return found->second;
  unsigned id = white_;
  if (!SafeName(name)) {
    Log::Warning("texture '{}': not a name below content/textures; drawn white", name);
  } else {
    const std::string path = AppPaths::ContentPath("textures/" + name + ".png");
    Result<DecodedImage> image = PngDecoder::DecodeFile(path);
    if (!image) {
      Log::Warning("texture '{}': {}; drawn white", name, image.Error());
    } else {
      // PNG rows run top first; the GPU's start at the bottom.
      const size_t row = static_cast<size_t>(image->width) * 4;
      std::vector<std::uint8_t> flipped(image->rgba.size());
      // With height 4, row 0 goes to row 3 and row 1 to row 2.
      for (int y = 0; y < image->height; ++y) {
        std::copy_n(image->rgba.begin() + static_cast<long>(static_cast<size_t>(y) * row), row,
                    flipped.begin() + static_cast<long>(static_cast<size_t>(image->height - 1 - y) * row));
      }
      id = Make(image->width, image->height, flipped.data());
    }
  }
  // Failures are stored too, so a bad name costs one attempt and one warning.
  named_[name] = id;
  return id;
}

}  // namespace engine
