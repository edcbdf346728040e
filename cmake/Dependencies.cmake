# All dependencies come from Debian 12 packages and are found through their CMake config files.
find_package(SDL2 REQUIRED CONFIG)
# Debian's SDL2_image config declares a broken version, so it is looked up without one.
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json 3.11 REQUIRED CONFIG)
endif()
if(EMSCRIPTEN)
  pairadise_web_sdl_names()
endif()

if(PAIRADISE_TESTS)
  find_package(GTest REQUIRED CONFIG)
  include(GoogleTest)
endif()
if(PAIRADISE_BENCHMARKS)
  find_package(benchmark REQUIRED CONFIG)
endif()

# The SDL add-on targets do not bring SDL2 itself, so the engine links this bundle.
add_library(pairadise_sdl INTERFACE)
target_link_libraries(pairadise_sdl INTERFACE
  SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf SDL2::SDL2)
