// Makes the achievement components that templates name (the definitions, a trophy row)
// known by name.
#pragma once

void RegisterAchievementComponents();
