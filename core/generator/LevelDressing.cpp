#include "core/generator/LevelDressing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Tile.h"

namespace {

// Positions are in the pixels of the 1280 x 800 layout the decorations are given in, y down.
// Every figure is a whole number or a half, which a double holds exactly on every platform,
// so the same board is dressed the same everywhere.
enum class Kind { STANDING, FLAT, WALL_MARKER };

struct Picture {
  int index;
  int width;
  int height;
  Kind kind;
};

constexpr int WORLDS = 3;
constexpr Kind F = Kind::STANDING;
constexpr Kind B = Kind::FLAT;
constexpr Kind W = Kind::WALL_MARKER;

// The decorations of content/art/world<w>/ with the size they are drawn at.
constexpr Picture PICTURES[WORLDS][14] = {
    {{7, 100, 86, W}, {8, 210, 290, F}, {9, 150, 210, F}, {10, 120, 62, B}, {11, 84, 68, F}, {12, 92, 72, W},
      {13, 80, 62, F}, {14, 190, 82, F}, {15, 94, 80, W}, {16, 96, 50, B}, {17, 184, 72, W}, {18, 96, 150, F},
      {19, 200, 112, B}, {20, 90, 56, B}},
    {{7, 60, 190, F}, {8, 170, 90, F}, {9, 96, 90, W}, {10, 100, 96, W}, {11, 80, 96, W}, {12, 150, 230, F},
      {13, 90, 50, B}, {14, 230, 250, F}, {15, 150, 390, F}, {16, 170, 190, F}, {17, 60, 100, F},
      {18, 100, 100, W}, {19, 56, 76, F}, {20, 150, 70, B}},
    {{7, 240, 300, F}, {8, 96, 80, W}, {9, 60, 50, B}, {10, 70, 70, B}, {11, 90, 82, F}, {12, 184, 72, W},
      {13, 150, 390, F}, {14, 210, 232, F}, {15, 100, 100, W}, {16, 60, 180, F}, {17, 230, 110, F},
      {18, 84, 92, W}, {19, 80, 58, F}, {20, 190, 100, B}},
};

// Where each world's ground begins (grass, pavement, sand): nothing stands in the sky.
constexpr int GROUND_TOP[WORLDS] = {190, 240, 390};
// The wall markers, used in turn, and the long marker two walls side by side share.
const std::vector<int> WALL_MARKERS[WORLDS] = {{7, 15}, {10, 9, 18, 11}, {15, 18}};
constexpr int PAIR_WALL_MARKER[WORLDS] = {17, -1, 12};
// A floor picture's index is this plus the floor's bottom code.
constexpr int FLOOR_PICTURE_BASE = 20;

// A slot is a column (LO/LI the outer and inner left margin, RI/RO the right, TL/TC/TR the band
// above the board, BL/BC/BR the band below) and, in the margins, a height (t, m or b).
struct Slot {
  const char* column;
  char height;
  int picture;
};

struct Preset {
  const char* name;
  std::vector<Slot> slots;
};

const std::vector<Preset> PRESETS[WORLDS] = {
    {{"grove", {{"LI", 'b', 8}, {"RI", 'b', 9}, {"LO", 't', 11}, {"RO", 't', 18}, {"LO", 'b', 16}, {"RO", 'b', 10},
                {"TL", 0, 13}, {"BR", 0, 20}}},
     {"pond", {{"LI", 'm', 19}, {"LO", 'b', 13}, {"RI", 'b', 8}, {"RO", 't', 11}, {"TC", 0, 16}, {"LI", 't', 18},
               {"BL", 0, 10}}},
     {"orchard", {{"LI", 'b', 9}, {"LO", 't', 9}, {"RI", 'b', 9}, {"RO", 'm', 11}, {"TR", 0, 13}, {"LO", 'b', 20},
                  {"BC", 0, 16}, {"RI", 't', 10}}},
     {"fence", {{"LI", 'b', 14}, {"LI", 't', 8}, {"RI", 'm', 18}, {"RO", 'b', 19}, {"RO", 't', 11}, {"TL", 0, 16},
                {"BR", 0, 13}}},
     {"meadow", {{"LO", 'b', 8}, {"RI", 'm', 18}, {"RO", 'b', 9}, {"LI", 't', 13}, {"TR", 0, 16}, {"BL", 0, 20},
                 {"RO", 't', 11}}},
     {"flowers", {{"LI", 'b', 18}, {"LO", 'm', 9}, {"RI", 'b', 19}, {"RO", 't', 13}, {"BL", 0, 10}, {"TC", 0, 11},
                  {"RI", 't', 16}}}},
    {{"street", {{"LI", 'b', 14}, {"RI", 'b', 16}, {"LO", 't', 7}, {"RO", 't', 17}, {"TC", 0, 19}, {"BL", 0, 20},
                 {"RO", 'b', 13}}},
     {"tower", {{"RI", 'b', 15}, {"LI", 'b', 12}, {"LO", 't', 7}, {"RO", 'b', 19}, {"TL", 0, 17}, {"BR", 0, 13},
                {"LO", 'b', 20}}},
     {"square", {{"LI", 'b', 16}, {"RI", 'b', 14}, {"LO", 't', 12}, {"RO", 't', 7}, {"TR", 0, 19}, {"BC", 0, 20},
                 {"LI", 't', 8}}},
     {"park", {{"LI", 'b', 12}, {"RI", 'm', 8}, {"RO", 'b', 12}, {"LO", 't', 17}, {"TC", 0, 7}, {"BL", 0, 13},
               {"RI", 't', 19}}},
     {"lamps", {{"LI", 'b', 7}, {"RI", 'b', 16}, {"LO", 'b', 14}, {"RO", 't', 7}, {"TL", 0, 19}, {"BR", 0, 20},
                {"RI", 't', 17}}},
     {"corner", {{"LO", 'b', 15}, {"LI", 'm', 17}, {"RI", 'b', 14}, {"RO", 't', 19}, {"BC", 0, 13}, {"TR", 0, 7},
                 {"LI", 't', 19}}}},
    // The night shore's band above the board is sea and sky, so its presets keep to the sand.
    {{"beach", {{"LI", 'b', 7}, {"RI", 'b', 14}, {"LO", 't', 16}, {"RO", 't', 11}, {"RI", 't', 19}, {"LO", 'b', 19},
                {"BR", 0, 10}, {"BL", 0, 9}}},
     {"light", {{"RI", 'b', 13}, {"LI", 'b', 17}, {"LO", 't', 16}, {"RO", 'b', 19}, {"LI", 't', 11}, {"BL", 0, 9},
                {"RI", 't', 10}}},
     {"pools", {{"LI", 'm', 20}, {"RI", 'b', 7}, {"LO", 'b', 11}, {"RO", 't', 16}, {"LI", 't', 19}, {"BC", 0, 10},
                {"LO", 't', 9}}},
     {"harbour", {{"LI", 'b', 14}, {"RI", 'b', 17}, {"RO", 't', 13}, {"LO", 't', 16}, {"RI", 't', 19}, {"BL", 0, 11},
                  {"LI", 't', 10}}},
     {"dunes", {{"LI", 'b', 16}, {"LO", 'm', 7}, {"RI", 'b', 17}, {"RO", 't', 11}, {"BL", 0, 10}, {"BR", 0, 9},
                {"RI", 't', 19}, {"RO", 'b', 11}}},
     {"camp", {{"LO", 'b', 14}, {"RI", 'b', 7}, {"LI", 't', 19}, {"RO", 'b', 16}, {"BC", 0, 20}, {"LO", 't', 11},
               {"RI", 't', 10}}}},
};

std::optional<Picture> FindPicture(int world, int index) {
  for (const Picture& picture : PICTURES[world]) {
    if (picture.index == index) return picture;
  }
  return std::nullopt;
}

struct Box {
  bool flat;
  double x0, x1, y0, y1;
};

class Dresser {
 public:
  Dresser(LevelRecord& level, int world) : _level(level), _world(world) {
    const double w = level.dimx;
    const double h = level.dimy;
    // The floor tiles' front faces hang 32 pixels below the last row: the drawn board ends there.
    _left = 640 - 47 * w;
    _right = 640 + 47 * w;
    _top = 460 - 47 * h;
    _bottom = 460 + 47 * h + 32;
  }

  void LayFloorsAndWallMarkers() {
    const std::vector<int>& markers = WALL_MARKERS[_world];
    std::size_t nextMarker = 0;
    int pairTurn = 0;
    std::vector<bool> pairedWall(_level.board.size() / 2, false);
    const auto topAt = [&](int c, int r) { return _level.SecondNumber(c, r) & 15; };
    for (int r = 0; r < _level.dimy; ++r) {
      for (int c = 0; c < _level.dimx; ++c) {
        const int top = topAt(c, r);
        const int bottom = (_level.SecondNumber(c, r) >> 4) & 15;
        const int x = 640 - 47 * _level.dimx + 94 * c + 47;
        const int y = 507 - 47 * _level.dimy + 94 * r;
        if (bottom >= Tile::MUD) Add(_level.bottomitems, x, y, FLOOR_PICTURE_BASE + bottom);
        if (top != Tile::WALL || pairedWall[static_cast<std::size_t>(r * _level.dimx + c)]) continue;
        // Two walls side by side in a row share one long marker (a log, driftwood) where the
        // world has one, every other time; the second wall then needs none.
        const int pairMarker = PAIR_WALL_MARKER[_world];
        if (pairMarker >= 0 && c + 1 < _level.dimx && topAt(c + 1, r) == Tile::WALL && pairTurn++ % 2 == 0) {
          Add(_level.freeitems, x + 47, y + 38, pairMarker);
          pairedWall[static_cast<std::size_t>(r * _level.dimx + c + 1)] = true;
        } else {
          Add(_level.freeitems, x, y + 38, markers[nextMarker++ % markers.size()]);
        }
      }
    }
  }

  void LayScenery(const Preset& preset, bool mirrored) {
    for (const Slot& slot : preset.slots) {
      const std::optional<Picture> picture = FindPicture(_world, slot.picture);
      if (!picture || picture->kind == Kind::WALL_MARKER) continue;
      std::string column = slot.column;
      if (mirrored) column[0] = column[0] == 'L' ? 'R' : column[0] == 'R' ? 'L' : column[0];
      if (mirrored && (column[0] == 'T' || column[0] == 'B')) {
        column[1] = column[1] == 'L' ? 'R' : column[1] == 'R' ? 'L' : column[1];
      }
      Place(*picture, X(column, *picture), Y(column, slot.height, *picture));
    }
  }

 private:
  static void Add(std::vector<int>& list, int x, int y, int index) { list.insert(list.end(), {x, y, index}); }

  // The inner margin columns hug the board, but give way to the screen edge in narrow margins.
  double X(const std::string& column, const Picture& picture) const {
    const double half = picture.width / 2.0;
    if (column == "LI") return std::max(_left - 24 - half, half + 6);
    if (column == "LO") return 16 + half + (_left > 420 ? (_left - 420) / 2 : 0);
    if (column == "RI") return std::min(_right + 24 + half, 1274 - half);
    if (column == "RO") return 1264 - half - (_right < 860 ? (860 - _right) / 2 : 0);
    if (column == "TL" || column == "BL") return _left + half + 20;
    if (column == "TC" || column == "BC") return 640;
    return _right - half - 20;
  }

  double Y(const std::string& column, char height, const Picture& picture) const {
    double y = 0;
    if (column[0] == 'T') {
      y = _top - 12;
    } else if (column[0] == 'B') {
      y = _bottom + 10 + picture.height;
    } else if (height == 't') {
      y = _top + picture.height;
    } else if (height == 'm') {
      y = (_top + _bottom - 32) / 2 + picture.height / 2.0;
    } else {
      y = _bottom - 32;
    }
    // A foot, or a flat picture's lower edge, stays on the ground; a flat one is placed by its centre.
    y = std::max(y, static_cast<double>(GROUND_TOP[_world]));
    return picture.kind == Kind::FLAT ? y - picture.height / 2.0 : y;
  }

  // Standing pictures hang above their foot; flat ones are centred on their point.
  void Place(const Picture& picture, double x, double y) {
    const bool flat = picture.kind == Kind::FLAT;
    const Box box{flat, x - picture.width / 2.0, x + picture.width / 2.0, flat ? y - picture.height / 2.0 : y - picture.height,
                  flat ? y + picture.height / 2.0 : y};
    if (box.x0 < 4 || box.x1 > 1276 || box.y0 < 36 || box.y1 > 798) return;
    if (box.x1 > _left - 6 && box.x0 < _right + 6 && box.y1 > _top - 6 && box.y0 < _bottom + 6) return;
    for (const Box& other : _placed) {
      if (other.flat == flat && box.x1 > other.x0 && box.x0 < other.x1 && box.y1 > other.y0 && box.y0 < other.y1) return;
    }
    _placed.push_back(box);
    Add(flat ? _level.bottomitems : _level.freeitems, static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)),
        picture.index);
  }

  LevelRecord& _level;
  int _world;
  double _left, _right, _top, _bottom;
  std::vector<Box> _placed;
};

}  // namespace

namespace LevelDressing {

int PresetCount(int world) { return world >= 0 && world < WORLDS ? static_cast<int>(PRESETS[world].size()) : 0; }

int PresetIndex(int world, std::string_view name) {
  for (int i = 0; i < PresetCount(world); ++i) {
    if (name == PRESETS[world][static_cast<std::size_t>(i)].name) return i;
  }
  return -1;
}

void Dress(LevelRecord& level, int world, int preset, bool mirrored) {
  level.bottomitems.clear();
  level.freeitems.clear();
  if (world < 0 || world >= WORLDS) return;
  Dresser dresser(level, world);
  dresser.LayFloorsAndWallMarkers();
  if (preset >= 0 && preset < PresetCount(world)) {
    dresser.LayScenery(PRESETS[world][static_cast<std::size_t>(preset)], mirrored);
  }
}

}  // namespace LevelDressing
