// Marks a cloud of the sky. Clouds have no behaviour of their own: the sky moves them.
#pragma once

#include "engine/core/Component.h"

class Cloud : public Engine::Component {};
