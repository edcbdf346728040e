# The browser build (emcmake cmake ... with the SDL prefix of scripts/web-sdl-prefix.sh):
# the game as WebAssembly, and the page around it in web/, which fetches the content in
# parts (scripts/web-pack.py). scripts/web-build.sh drives it.
if(NOT EMSCRIPTEN)
  return()
endif()

# Exceptions are thrown and caught inside the game (bad data files); WebAssembly's own
# exception handling is smaller and faster than emulating it in JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# A routine awaiting another hands over to it directly (engine/core/Routine.h), which the
# compiler can only do with WebAssembly's tail calls (Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# nlohmann-json is header-only; its package points at all of /usr/include, whose C library
# headers would shadow the browser's, so the web build sees its headers alone.
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
file(CREATE_LINK /usr/include/nlohmann "${web_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")

# SDL2_image decodes PNG and JPEG with its bundled stb_image here, yet its package file still
# asks for libpng and libjpeg; these empty stand-ins answer it.
foreach(decoder IN ITEMS JPEG PNG)
  add_library(${decoder}::${decoder} INTERFACE IMPORTED)
endforeach()

# The SDL prefix holds static libraries only; the game links the names the desktop uses.
function(pairadise_web_sdl_names)
  foreach(sdl_library IN ITEMS SDL2 SDL2_image SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${sdl_library}::${sdl_library} AND TARGET ${sdl_library}::${sdl_library}-static)
      add_library(${sdl_library}::${sdl_library} ALIAS ${sdl_library}::${sdl_library}-static)
    endif()
  endforeach()
endfunction()

set(PAIRADISE_WEB_DIR "${PROJECT_SOURCE_DIR}/web")

# Links the game for the page: the page writes the content's first part into /content
# before main() starts, and the later parts as they come in (web/page.js); the player's
# folder lives in the browser's IndexedDB (web/storage.js).
function(pairadise_web_app target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:--pre-js ${PAIRADISE_WEB_DIR}/storage.js"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    -sEXPORTED_FUNCTIONS=_main,_pairadise_press_back,_pairadise_saving_failed,_pairadise_content_arrived,_pairadise_set_safe_area
    # SDL's audio calls these helpers of emscripten's library without asking for them.
    # (named in a file: a dollar sign does not survive the build tool's shell)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PAIRADISE_WEB_DIR}/sdl-library-functions.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PAIRADISE_WEB_DIR}/storage.js")
endfunction()
