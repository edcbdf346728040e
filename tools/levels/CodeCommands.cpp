// code and decode: levels as the short codes players pass on, and codes back as proven levels.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/LevelDocument.h"
#include "core/codes/LevelCode.h"
#include "core/codes/ProvenCode.h"
#include "tools/levels/Commands.h"
#include "tools/levels/ToolInput.h"

namespace {

// Worlds are numbered 0..2. Together with the levels per world this limits guessing a world from
// the position to indices 0..62.
constexpr int WORLDS = 3;
// The game's own document holds its worlds one after the other, this many levels each.
constexpr int LEVELS_PER_WORLD = 21;

// The "world" members a document written by decode keeps beside its records (-1: none).
std::vector<int> WorldMembers(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // With exceptions switched off, broken JSON yields a discarded value, which the next check turns
  // into an empty list.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<int> worlds;
  if (root.is_discarded() || !root.is_object() || !root.contains("levels") || !root["levels"].is_array()) return worlds;
  for (const nlohmann::json& level : root["levels"]) {
    const bool given = level.is_object() && level.contains("world") && level["world"].is_number_integer();
    // A level without an integer world still gets an entry, -1, so that positions in the list stay
    // equal to level indices.
    worlds.push_back(given ? level["world"].get<int>() : -1);
  }
  return worlds;
}

// The --world option wins, then the document's own member, then the position: index 45 gives 45 /
// 21 = 2. A negative value means not known and passes on to the next source. A member of 3 or more
// is not replaced by the position but refused, and so is index 63 when nothing names its world.
int WorldOf(int index, int option, const std::vector<int>& members) {
  int world = option;
  if (world < 0 && index < static_cast<int>(members.size())) world = members[static_cast<std::size_t>(index)];
  if (world < 0 && index < WORLDS * LEVELS_PER_WORLD) world = index / LEVELS_PER_WORLD;
  if (world < 0 || world >= WORLDS) {
    throw ToolInputError("level " + std::to_string(index) + " has no world 0..2: give it with --world W");
  }
  return world;
}

// Removes the option from args, so it has to run before the remaining words are read as codes.
std::size_t MaxStates(std::vector<std::string>& args) {
  const std::string value = ToolInput::TakeOption(args, "--max-states");
  if (value.empty()) return CodeProof::MAX_STATES;
  const int maxStates = ToolInput::ParseInteger(value, "--max-states");
  if (maxStates < 1) throw ToolInputError("--max-states must be 1 or more");
  return static_cast<std::size_t>(maxStates);
}

}  // namespace

namespace Commands {

int Code(std::vector<std::string> args, std::ostream& out) {
  const std::string worldText = ToolInput::TakeOption(args, "--world");
  const int worldOption = worldText.empty() ? -1 : ToolInput::ParseInteger(worldText, "--world");
  // A negative option must be refused here, because WorldOf would take it for "not given" and
  // quietly use another source.
  if (!worldText.empty() && (worldOption < 0 || worldOption >= WORLDS)) throw ToolInputError("--world must be 0..2");
  if (args.empty()) throw ToolInputError("code needs a level file");
  const LevelDocument document = ToolInput::ReadDocument(args[0]);
  const std::vector<int> members = WorldMembers(args[0]);
  std::vector<int> indices;
  // All indices are parsed before the first code is printed, so a mistyped one leaves out empty.
  for (std::size_t i = 1; i < args.size(); ++i) indices.push_back(ToolInput::ParseLevelIndex(document, args[i]));
  // Runs only when no index was given. It then takes the whole document and refuses it at the
  // first unreadable record.
  for (int i = 0; args.size() == 1 && i < document.Count(); ++i) {
    if (document.Level(i) == nullptr) throw ToolInputError(document.LevelError(i));
    indices.push_back(i);
  }
  for (const int index : indices) {
    out << index << " " << LevelCode::Encode(WorldOf(index, worldOption, members), *document.Level(index)) << "\n";
  }
  return 0;
}

int Decode(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const std::size_t maxStates = MaxStates(args);
  if (args.empty()) throw ToolInputError("decode needs a code");
  // Counts codes from 1, as a person reading the command line would, and cuts overlong input so
  // that the error line stays short.
  const auto name = [&](std::size_t i) {
    return "code " + std::to_string(i + 1) + " (" + args[i].substr(0, LevelCode::MAX_LENGTH) + ")";
  };
  // A damaged code is bad input, told before any proof is spent on the others.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const LevelCodeResult decoded = LevelCode::Decode(args[i]);
    if (!decoded.level) throw ToolInputError(name(i) + ": " + decoded.error);
  }
  std::vector<std::string> records;
  bool unproven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A code that decodes but cannot be proven is noted and skipped, so one run reports every such
    // code.
    const ProvenCode opened = CodeProof::Open(args[i], maxStates);
    if (!opened.level) {
      err << "pairadise-levels: " << name(i) << ": " << opened.error << "\n";
      unproven = true;
      continue;
    }
    // The ordered type keeps the members in the order LevelRecordToJson wrote them and puts
    // "world" last. WorldMembers reads that member back when the document is turned into codes
    // again.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(LevelRecordToJson(opened.level->record));
    record["world"] = opened.level->world;
    records.push_back(record.dump());
  }
  // All or nothing: one unproven code means no document at all, and the exit code is 1.
  if (unproven) return 1;
  out << "{\"levels\":[\n";
  for (std::size_t i = 0; i < records.size(); ++i) out << records[i] << (i + 1 < records.size() ? ",\n" : "\n");
  out << "]}\n";
  return 0;
}

}  // namespace Commands
