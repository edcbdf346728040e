#include "engine/render/Sprites.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace Engine::Sprites {
namespace {

struct SpriteMeta {
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
};

struct Cache {
  std::filesystem::path folder = "content";
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;  // null: failed before
  std::map<std::string, nlohmann::json, std::less<>> metas;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Names come from content files; a name must never reach outside the content folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "..") {
      return false;
    }
    start = slash + 1;
  }
  return true;
}

const nlohmann::json& GroupMeta(const std::string& group) {
  Cache& cache = TheCache();
  if (auto it = cache.metas.find(group); it != cache.metas.end()) {
    return it->second;
  }
  nlohmann::json meta = nlohmann::json::object();
  const std::filesystem::path path = cache.folder / "art" / group / "meta.json";
  if (std::ifstream file(path); file) {
    meta = nlohmann::json::parse(file, nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
      Log::Error("Sprite metadata " + path.string() + " is not a JSON object; using the defaults.");
      meta = nlohmann::json::object();
    }
  }
  return cache.metas.emplace(group, std::move(meta)).first->second;
}

bool ReadPivot(const nlohmann::json& holder, Vec2& pivot) {
  const auto it = holder.find("pivot");
  if (it == holder.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return false;
  }
  pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

SpriteMeta MetaFor(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string group = slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash));
  const std::string leaf(slash == std::string_view::npos ? name : name.substr(slash + 1));
  const nlohmann::json& meta = GroupMeta(group);
  SpriteMeta result;
  ReadPivot(meta, result.pivot);
  if (auto sprites = meta.find("sprites"); sprites != meta.end() && sprites->is_object()) {
    if (auto own = sprites->find(leaf); own != sprites->end() && own->is_object()) {
      ReadPivot(*own, result.pivot);
      if (auto ppu = own->find("ppu"); ppu != own->end() && ppu->is_number() && ppu->get<float>() > 0.0f) {
        result.pixelsPerUnit = ppu->get<float>();
      }
    }
  }
  return result;
}

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path, std::string& error) {
  Cache& cache = TheCache();
  const std::string key = path.string();
  if (auto it = cache.textures.find(key); it != cache.textures.end()) {
    return it->second;
  }
  std::shared_ptr<Texture> texture = Texture::LoadFile(key, error);
  if (texture) {
    cache.textures.emplace(key, texture);
  }
  return texture;
}

std::shared_ptr<const Sprite> Load(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Error("Sprite name \"" + std::string(name) + "\" is not a plain path inside the content folder.");
    return nullptr;
  }
  const std::filesystem::path base = TheCache().folder / "art" / std::string(name);
  std::filesystem::path file;
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) {
    Log::Error("Sprite \"" + std::string(name) + "\" not found: no " + base.string() + ".png or .jpg.");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<Texture> texture = LoadTexture(file, error);
  if (!texture) {
    Log::Error("Sprite \"" + std::string(name) + "\" could not be decoded from " + file.string() + ": " + error);
    return nullptr;
  }
  const SpriteMeta meta = MetaFor(name);
  const PixelRect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Sprite::Create(std::move(texture), rect, meta.pivot, meta.pixelsPerUnit, std::string(name));
}

}  // namespace

std::shared_ptr<const Sprite> Get(std::string_view name) {
  Cache& cache = TheCache();
  if (auto it = cache.sprites.find(name); it != cache.sprites.end()) {
    return it->second;
  }
  std::shared_ptr<const Sprite> sprite = Load(name);
  cache.sprites.emplace(std::string(name), sprite);
  return sprite;
}

void SetContentFolder(std::filesystem::path folder) {
  ClearCache();
  TheCache().folder = std::move(folder);
}

const std::filesystem::path& ContentFolder() { return TheCache().folder; }

void ClearCache() {
  Cache& cache = TheCache();
  cache.sprites.clear();
  cache.metas.clear();
  cache.textures.clear();
}

}  // namespace Engine::Sprites
