/*
 * Opens a level code and hands either the level or a readable refusal to the start-up.
 */
#include "app/CodeLevel.h"

#include "core/codes/ProvenCode.h"
#include "engine/text/Localization.h"
#include "progress/Globals.h"

namespace {

const char* TextKey(ProvenCode::Fault fault) {
  switch (fault) {
    case ProvenCode::Fault::NO_WAY_TO_WIN: return "code.no_way_to_win";
    case ProvenCode::Fault::TOO_HARD: return "code.too_hard";
    // NONE shares the fallback, so every fault gets some text.
    case ProvenCode::Fault::DAMAGED:
    case ProvenCode::Fault::NONE: break;
  }
  return "code.damaged";
}

}  // namespace

CodeLevel OpenCodeLevel(std::string_view code) {
  ProvenCode opened = CodeProof::Open(code);
  if (opened.level) return {std::move(opened.level), {}};
  return {std::nullopt, Engine::Localization::Text(TextKey(opened.fault)) + " (" + opened.error + ")"};
}

// Empty means success; on a refusal the level source to load is left untouched.
std::string ChooseCodeLevel(const std::string& code) {
  const CodeLevel opened = OpenCodeLevel(code);
  if (!opened.level) return opened.message;
  Globals::Instance().SetLevelSourceToLoad(LevelSource::Code(code));
  return {};
}
