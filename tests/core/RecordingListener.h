// A board listener that writes down what the board asked of the scene, naming every piece
// by the tile it was created on, so a test can compare the calls with a short list.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/IBoardListener.h"

// The board gets addresses inside _slots as its pieces and must only hand them back, since no
// DynamicItem lives there. Set board before a call that names a tile, because the names are looked
// up in its geometry. A copied listener could not resolve the handles of the first one.
class RecordingListener : public IBoardListener {
 public:
  struct Created {
    int type;
    float x;
    float y;
  };

  std::vector<std::string> calls;
  std::vector<Created> pieces;
  std::vector<int> floorTemplates;
  const Board* board = nullptr;  // to turn positions back into tiles

  void CreateFloorTile(int templateIndex, float, float) override {
    floorTemplates.push_back(templateIndex);
  }
  // The position in pieces is also the index of the handle, so entries must never be removed or
  // reordered.
  DynamicItem* CreateDynamicItem(int type, float x, float y) override {
    pieces.push_back({type, x, y});
    return Piece(static_cast<int>(pieces.size()) - 1);
  }
  void SetDestination(DynamicItem* piece, float x, float y) override {
    calls.push_back("dest " + Name(piece) + " " + TileAt(x, y));
  }
  void SetMoving(DynamicItem* piece, bool moving, float delay) override {
    // The delay is written in whole hundredths, rounded, so that float noise does not reach the
    // expected text: 0.25 on tile 2,1 gives "moving 2,1 true 25".
    calls.push_back("moving " + Name(piece) + (moving ? " true " : " false ") +
                    std::to_string(static_cast<int>(std::lround(delay * 100.0f))));
  }
  void SetMud(DynamicItem* piece, bool mud) override {
    calls.push_back(std::string(mud ? "mud " : "no mud ") + Name(piece));
  }
  void SetHedgehog(DynamicItem* piece, bool hedgehog, DynamicItem* ref) override {
    calls.push_back("hedgehog " + Name(piece) + (hedgehog ? " " : " off ") + Name(ref));
  }
  void SetAnteater(DynamicItem* piece, bool anteater, DynamicItem* ref) override {
    calls.push_back("anteater " + Name(piece) + (anteater ? " " : " off ") + Name(ref));
  }
  void SetFadeOut(DynamicItem* piece) override { calls.push_back("fade " + Name(piece)); }
  void PlayMatchAnim(float x, float y) override {
    calls.push_back("heart " + Format(x) + " " + Format(y));
  }
  void PlayPairSound() override { calls.push_back("sound pair"); }
  void SetMatching() override { calls.push_back("matching"); }
  void SetAchievement(int achievement) override {
    calls.push_back("achievement " + std::to_string(achievement));
  }

  // Only the calls that start with prefix.
  std::vector<std::string> Calls(const std::string& prefix) const {
    // The match is at the front only, so "mud " does not pick up the "no mud " calls.
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }

 private:
  // One listener has room for this many pieces over its whole life; a test must stay within it.
  static constexpr int MAX_PIECES = 64;

  DynamicItem* Piece(int index) { return reinterpret_cast<DynamicItem*>(&_slots[index]); }

  std::string Name(const DynamicItem* piece) const {
    if (piece == nullptr) return "none";
    // The distance from the start of _slots is the piece's index. The name comes from the position
    // at creation, so a piece keeps it after it has moved.
    const auto index = reinterpret_cast<const char*>(piece) - _slots;
    return TileAt(pieces[static_cast<std::size_t>(index)].x, pieces[static_cast<std::size_t>(index)].y);
  }

  std::string TileAt(float x, float y) const {
    for (int r = 0; r < board->Height(); ++r) {
      for (int c = 0; c < board->Width(); ++c) {
        // Positions are floats, so a tile centre is matched with a small tolerance. A point that
        // is no tile centre falls through to its raw coordinates.
        if (std::fabs(board->GetTileCenterX(c) - x) < 1e-4f && std::fabs(board->GetTileCenterY(r) - y) < 1e-4f) {
          return std::to_string(c) + "," + std::to_string(r);
        }
      }
    }
    return "(" + Format(x) + "," + Format(y) + ")";
  }

  static std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
    return text;
  }

  char _slots[MAX_PIECES] = {};
};
