// The level selection's component types that templates name.
#pragma once

void RegisterLevelComponents();
