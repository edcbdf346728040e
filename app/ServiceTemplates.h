// The templates the run-wide services are made from on first use (the music player, the
// achievement manager). A service asked for in the middle of play cannot be done without,
// so a content folder that lacks one of them is refused at start-up, naming the file.
#pragma once

#include <string>

// The content file of the first service template the registered templates lack, such as
// "prefabs/Music Player.json" (missing, or too damaged to register); empty when all are there.
std::string MissingServiceTemplate();
