// How many particles the pieces' and decorations' effects emit, and from that the capacity
// of the controller's item particle emitter. The effects emit these counts; the emitter is
// made with ITEM_PARTICLES_CAPACITY, so one move never recycles a particle it still shows.
//
// What one scene can hold alive at once on that emitter:
//   - one end of the level: a mud splash (the overlay and its droplets) or the flash of an
//     anteater's tongue; the level is lost with either, and the scene is rebuilt;
//   - the town's effects (world 1): at most TOWN_EFFECT_DECORATIONS_PER_LEVEL houses or
//     skyscrapers stand in one level (levels/levels.json; the item budget test keeps it so),
//     each holding at most TOWN_PARTICLES_PER_DECORATION particles at once.
// A decoration's effects come at random, so the town's count has no hard limit: a house's
// three smoke puffs live up to 8 s (3 s of delay and 5 s of life) and its next effect may
// start at once. Played out at 60 frames per second, one house alone held at most 13
// particles at once in 40 hours, and the two houses of the busiest level at most 19 in
// 5 hours (the item effects test plays them for 20 minutes against this budget); 16 a
// decoration leaves a wide margin. Should the town ever ask for more, a forced emission
// recycles the oldest particle, a town particle near its end, never the splash that was
// just emitted.
#pragma once

inline constexpr int MUD_OVERLAY_PARTICLES = 1;
inline constexpr int MUD_DROPLET_PARTICLES = 16;
inline constexpr int TONGUE_HIT_PARTICLES = 1;
inline constexpr int SMOKE_PUFF_PARTICLES = 3;
inline constexpr int LIGHT_PARTICLES = 1;
inline constexpr int SKYSCRAPER_FLASH_PARTICLES = 1;

inline constexpr int MUD_SPLASH_PARTICLES = MUD_OVERLAY_PARTICLES + MUD_DROPLET_PARTICLES;
inline constexpr int LEVEL_END_PARTICLES =
    MUD_SPLASH_PARTICLES > TONGUE_HIT_PARTICLES ? MUD_SPLASH_PARTICLES : TONGUE_HIT_PARTICLES;

inline constexpr int TOWN_EFFECT_DECORATIONS_PER_LEVEL = 2;
inline constexpr int TOWN_PARTICLES_PER_DECORATION = 16;

inline constexpr int ITEM_PARTICLES_CAPACITY =
    LEVEL_END_PARTICLES + TOWN_EFFECT_DECORATIONS_PER_LEVEL * TOWN_PARTICLES_PER_DECORATION;
