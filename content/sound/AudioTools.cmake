# Helpers shared by the sound-effect and music renderers (both run as cmake -P scripts, so
# the build needs nothing beyond CMake and the audio tools themselves).
# The caller sets `clip` (the name used in error messages) and `SOX`.

function(audio_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${clip}: command failed (${result}): ${shown}\n${errors}")
  endif()
endfunction()

# CMake's math is integer-only, so decimals (seconds, decibels) are handled in thousandths.
function(audio_to_milli value out_var)
  if(NOT value MATCHES "^(-?)([0-9]*)\\.?([0-9]*)$")
    message(FATAL_ERROR "${clip}: '${value}' is not a decimal number")
  endif()
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 fraction)
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  math(EXPR milli "${sign}(${whole} * 1000 + 1${fraction} - 1000)")
  set(${out_var} ${milli} PARENT_SCOPE)
endfunction()

function(audio_from_milli milli out_var)
  set(sign "")
  if(milli LESS 0)
    set(sign "-")
    math(EXPR milli "-(${milli})")
  endif()
  math(EXPR whole "${milli} / 1000")
  math(EXPR fraction "${milli} % 1000 + 1000")
  string(SUBSTRING "${fraction}" 1 3 fraction)
  set(${out_var} "${sign}${whole}.${fraction}" PARENT_SCOPE)
endfunction()

# One figure of `sox FILE -n EFFECTS stats`, e.g. "RMS lev dB", "Pk lev dB", "Length s".
# A silent stretch reports -inf; that is returned as is, for the caller to decide.
function(audio_stat file effects label out_var)
  execute_process(COMMAND "${SOX}" "${file}" -n ${effects} stats
    RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${clip}: sox could not measure ${file}\n${report}")
  endif()
  string(REGEX MATCH "${label}[ ]+(-?[0-9.]+|-inf)" found "${report}")
  if(NOT found)
    message(FATAL_ERROR "${clip}: sox stats gave no '${label}' for ${file}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The gain (dB) that brings a clip measured at `loudness` to `level`, unless that would lift
# its peak above `ceiling`; then the ceiling wins and the clip stays a little quieter.
function(audio_level_gain level loudness peak ceiling out_var)
  foreach(value level loudness peak ceiling)
    audio_to_milli("${${value}}" ${value})
  endforeach()
  math(EXPR gain "${level} - ${loudness}")
  math(EXPR room "${ceiling} - ${peak}")
  if(room LESS gain)
    set(gain ${room})
  endif()
  audio_from_milli(${gain} gain)
  set(${out_var} "${gain}" PARENT_SCOPE)
endfunction()
