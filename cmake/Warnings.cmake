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
endfunction()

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
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
