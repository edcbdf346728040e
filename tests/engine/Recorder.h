// A component that writes every engine call it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace EngineTest {

class Recorder : public Engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Entries read tag, dot, hook: the tag "a" gives "a.Awake". Recorders sharing one journal show
  // the order of calls between them.
  void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
  // Held by reference, so the journal must outlive the component, whose OnDestroy still writes to
  // it.
  std::vector<std::string>& journal_;
  std::string tag_;
};

}  // namespace EngineTest
