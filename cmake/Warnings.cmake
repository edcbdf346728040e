# Every target of the game gets the same warnings; CI turns them into errors.
function(pairadise_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference)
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

# What every test runs with: no window on the screen and no sound from the speakers, also
# from a plain `ctest` on a desktop. tests/build_rules checks that each variable arrives.
set(PAIRADISE_TEST_ENVIRONMENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)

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
