/*
 * Turns a name into a shared sprite: the name is checked, the picture located and its decoding
 * begun, then pivot and scale are read from the metadata beside it. Results, nulls included, stay
 * in one static cache that is emptied when the content folder changes. Each Get also polls the
 * pictures still decoding, so late failures reach the log. The cache has no lock, so calls must
 * come from one thread at a time.
 */
#include "engine/render/Sprites.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/JsonMember.h"
#include "engine/resources/ResourceName.h"
#include "engine/resources/Resources.h"

namespace Engine::Sprites {
namespace {

// These defaults stand wherever the metadata is absent or unusable.
struct SpriteMeta {
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
};

struct Cache {
  std::filesystem::path folder;  // the content folder the entries came from
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;  // null: failed before
  // Parsed metadata by group, the part of a sprite name before its last slash; an empty object
  // stands for an absent or broken file.
  std::map<std::string, nlohmann::json, std::less<>> metas;
  // Keyed by the located file's path, not by sprite name; pictures refused at once are not stored.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::vector<std::shared_ptr<Texture>> decoding;  // still on a worker, not yet looked at
};

Cache& TheCache() {
  static Cache cache;
  // Compared on every access. A change replaces the whole cache, so references to its entries must
  // not be held across one.
  if (cache.folder != Resources::ContentDirectory()) {
    cache = Cache{};
    cache.folder = Resources::ContentDirectory();
  }
  return cache;
}

const nlohmann::json& GroupMeta(const std::string& group) {
  Cache& cache = TheCache();
  if (auto it = cache.metas.find(group); it != cache.metas.end()) {
    return it->second;
  }
  // The group "fruit0" gives "art/fruit0/meta.json", and an empty group gives "art/meta.json".
  const std::string name = "art/" + (group.empty() ? std::string() : group + "/") + "meta.json";
  nlohmann::json meta = nlohmann::json::object();
  if (Resources::Exists(name)) {
    // The last argument turns exceptions off: bad text gives a discarded value, which the check
    // below replaces with an empty object.
    meta = nlohmann::json::parse(Resources::Text(name).value_or(""), nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
      Log::Error("Sprite metadata \"" + name + "\" is not a JSON object; its sprites use the defaults.");
      meta = nlohmann::json::object();
    }
  }
  // Map entries do not move when others are added, so the returned reference lasts until the cache
  // is reset.
  return cache.metas.emplace(group, std::move(meta)).first->second;
}

// where names the metadata file and, for one sprite's entry, the sprite.
void ReadPivot(const nlohmann::json& holder, const std::string& where, Vec2& pivot) {
  const auto it = holder.find("pivot");
  if (it == holder.end()) {
    return;
  }
  const bool pair = it->is_array() && it->size() == 2;
  const auto x = pair ? JsonValue<float>((*it)[0]) : std::nullopt;
  const auto y = pair ? JsonValue<float>((*it)[1]) : std::nullopt;
  // Both numbers must be readable before either is stored, so a bad pair leaves pivot as the
  // caller had it.
  if (!x || !y) {
    Log::Error(where + ": \"pivot\" must be [x, y]; the default is used.");
    return;
  }
  pivot = {*x, *y};
}

// Splits at the last slash: "fruit0/body" is sprite "body" in group "fruit0". The group's pivot is
// read first and the sprite's own overwrites it, so a sprite without a valid pivot keeps the
// group's. The scale comes from the sprite's own entry alone.
SpriteMeta MetaFor(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string group = slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash));
  const std::string leaf(slash == std::string_view::npos ? name : name.substr(slash + 1));
  const nlohmann::json& meta = GroupMeta(group);
  const std::string file = "Sprite metadata \"art/" + (group.empty() ? std::string() : group + "/") + "meta.json\"";
  SpriteMeta result;
  ReadPivot(meta, file, result.pivot);
  if (auto sprites = meta.find("sprites"); sprites != meta.end() && sprites->is_object()) {
    if (auto own = sprites->find(leaf); own != sprites->end() && own->is_object()) {
      const std::string where = file + ", sprite \"" + leaf + "\"";
      ReadPivot(*own, where, result.pivot);
      if (const auto ppu = JsonMember<float>(*own, "ppu", where); ppu && *ppu > 0.0f) {
        result.pixelsPerUnit = *ppu;
      } else if (ppu) {
        Log::Error(where + ": \"ppu\" must be above 0; the default is used.");
      }
    }
  }
  return result;
}

void ReportCouldNotDecode(std::string_view name, const std::filesystem::path& file, const std::string& error) {
  Log::Error("Sprite \"" + std::string(name) + "\" could not be decoded from " + file.string() + ": " + error);
}

// Pictures are decoded on worker threads while the scene goes on being built; one whose
// body turns out broken is reported as soon as the next sprite is asked for, if nothing
// has looked at its pixels before.
void ReportFinishedDecodes(Cache& cache) {
  // A picture leaves the list once it is finished, whether it decoded or failed; the failure
  // callback given in LoadTexture does the logging.
  std::erase_if(cache.decoding, [](const std::shared_ptr<Texture>& texture) { return texture->FinishDecoding(false); });
}

std::shared_ptr<Texture> LoadTexture(std::string_view name, const std::filesystem::path& path, std::string& error) {
  Cache& cache = TheCache();
  const std::string key = path.string();
  if (auto it = cache.textures.find(key); it != cache.textures.end()) {
    return it->second;
  }
  // The callback may run long after this call returns, so it owns copies of the name and path
  // rather than a view.
  std::shared_ptr<Texture> texture =
      Texture::LoadFileInBackground(key, error, [name = std::string(name), path](const std::string& failure) {
        ReportCouldNotDecode(name, path, failure);
      });
  if (texture) {
    cache.textures.emplace(key, texture);
    // A picture that was decoded on the spot is finished already and need not be watched.
    if (!texture->FinishDecoding(false)) {
      cache.decoding.push_back(texture);
    }
  }
  return texture;
}

std::shared_ptr<const Sprite> Load(std::string_view name) {
  if (const std::string problem = Resources::NameProblem(name); !problem.empty()) {
    Log::Error("Sprite name \"" + std::string(name) + "\" refused: " + problem + ".");
    return nullptr;
  }
  const auto file = Resources::LocateWithExtension("art/" + std::string(name), {".png", ".jpg", ".jpeg"});
  if (!file) {
    return nullptr;
  }
  std::string error;
  std::shared_ptr<Texture> texture = LoadTexture(name, *file, error);
  if (!texture) {
    ReportCouldNotDecode(name, *file, error);
    return nullptr;
  }
  const SpriteMeta meta = MetaFor(name);
  // The size is known before the pixels are, so the sprite can be built while its picture is still
  // decoding.
  const PixelRect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Sprite::Create(std::move(texture), rect, meta.pivot, meta.pixelsPerUnit, std::string(name));
}

}  // namespace

std::shared_ptr<const Sprite> Get(std::string_view name) {
  Cache& cache = TheCache();
  ReportFinishedDecodes(cache);
  if (auto it = cache.sprites.find(name); it != cache.sprites.end()) {
    return it->second;
  }
  std::shared_ptr<const Sprite> sprite = Load(name);
  // Null is stored too, so a name that failed is not tried again until the content folder changes.
  TheCache().sprites.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace Engine::Sprites
