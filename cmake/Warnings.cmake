# Every target of the game gets the same warnings; CI turns them into errors.
function(pairadise_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference)
  # GCC 12 runs these two only when it optimises, and there they report only false positives:
  # -Wrestrict on std::string copies (GCC bug 105329), -Wnull-dereference inside the standard
  # library's unique_ptr, shared_ptr, vector and streambuf, and on pointers our invariants
  # hold non-null (a component's object, a checked lookup asked twice). Every warning they
  # gave on our own code that could really be null was fixed; they stay on for other GCCs.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-null-dereference -Wno-restrict>)
  endif()
  if(PAIRADISE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(PAIRADISE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# One library per code folder. Usage:
#   pairadise_library(NAME core SOURCES a.cpp b.cpp DEPENDS lib engine)
function(pairadise_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(pairadise_${ARG_NAME} STATIC ${ARG_SOURCES})
  add_library(Pairadise::${ARG_NAME} ALIAS pairadise_${ARG_NAME})
  target_include_directories(pairadise_${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(pairadise_${ARG_NAME} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  pairadise_warnings(pairadise_${ARG_NAME})
  # The layers are added bottom to top, so a library may only link the game's libraries that
  # exist when it is declared: its own folder's earlier ones and those of the layers below.
  foreach(dependency IN LISTS ARG_DEPENDS ARG_PRIVATE_DEPENDS)
    if(dependency MATCHES "^Pairadise::" AND NOT TARGET ${dependency})
      message(FATAL_ERROR "pairadise_${ARG_NAME} (${CMAKE_CURRENT_SOURCE_DIR}) links ${dependency}, "
        "which is not built before it: a layer links only the layers below it (PAIRADISE_LAYERS)")
    endif()
  endforeach()
endfunction()

# What every test runs with, also from a plain `ctest` on a desktop: no window on the screen,
# no sound from the speakers, and a data folder in the build tree, so a test that forgets
# its own never reaches the player's saves. tests/build_rules checks that each one arrives.
set(PAIRADISE_TEST_ENVIRONMENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home")

# One test executable per test folder, registered with CTest case by case.
function(pairadise_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    PAIRADISE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    PAIRADISE_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    PAIRADISE_BUILT_CONTENT_DIR="${PAIRADISE_CONTENT_DIR}")
  pairadise_warnings(${ARG_NAME})
  # gtest_discover_tests splits a list given through PROPERTIES, so ENVIRONMENT would get
  # only its first variable. The environment is set once CTest has read the cases instead.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST TEST_LIST ${ARG_NAME}_cases)
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_environment.cmake")
  file(WRITE "${environment_script}" "if(${ARG_NAME}_cases)\n"
    "  set_tests_properties(\${${ARG_NAME}_cases} PROPERTIES ENVIRONMENT [==[${PAIRADISE_TEST_ENVIRONMENT}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
endfunction()
