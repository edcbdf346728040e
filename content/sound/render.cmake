# Renders one sound-effect recipe (content/sound/<name>.json) to an OGG clip with sox.
# Run as: cmake -DSOX=... -DRECIPE=... -DOUTPUT=... -DWORK_DIR=... -P render.cmake
# The recipe format is described in README.md next to this file.
cmake_minimum_required(VERSION 3.25)

foreach(required SOX RECIPE OUTPUT WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "render.cmake needs -D${required}=...")
  endif()
endforeach()
get_filename_component(name "${RECIPE}" NAME_WE)
set(clip "sound '${name}'")
include("${CMAKE_CURRENT_LIST_DIR}/AudioTools.cmake")

# Every layer is made at one rate and width so that layers mix without resampling.
set(rate 44100)
# The common loudness of all effects (see the measurement below), and a peak ceiling that
# keeps every clip clear of clipping, the small overshoot of Vorbis encoding included.
set(default_level -20)
set(peak_ceiling -1.5)
set(ogg_quality 4)
# Loudness is judged on the loudest 150 ms of a clip (the ear weighs a short sound by its
# body, not its tail), through a rough stand-in for the ear's curve: less weight to the
# deep lows, a little more to the presence range.
set(window_ms 150)
set(window_step_ms 50)
set(ear_curve highpass 60 treble 3 2000)

file(READ "${RECIPE}" recipe)

# Reads an optional member of a JSON object; leaves the default when it is absent.
macro(json_optional out object member default)
  string(JSON ${out} ERROR_VARIABLE missing GET "${object}" ${member})
  if(missing)
    set(${out} "${default}")
  endif()
endmacro()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

string(JSON recipe_type ERROR_VARIABLE bad TYPE "${recipe}")
if(bad OR NOT recipe_type STREQUAL "OBJECT")
  message(FATAL_ERROR "${clip}: ${RECIPE} is not a JSON object ${bad}")
endif()
string(JSON layer_count ERROR_VARIABLE bad LENGTH "${recipe}" layers)
if(bad OR layer_count LESS 1)
  message(FATAL_ERROR "${clip}: the recipe needs a non-empty \"layers\" array")
endif()

set(mix_inputs "")
math(EXPR last "${layer_count} - 1")
foreach(i RANGE ${last})
  string(JSON layer GET "${recipe}" layers ${i})
  string(JSON synth ERROR_VARIABLE bad GET "${layer}" synth)
  if(bad)
    message(FATAL_ERROR "${clip}: layer ${i} has no \"synth\"")
  endif()
  json_optional(effects "${layer}" effects "")
  json_optional(gain "${layer}" gain 0)
  json_optional(delay "${layer}" delay 0)
  separate_arguments(synth_args UNIX_COMMAND "${synth}")
  separate_arguments(effect_args UNIX_COMMAND "${effects}")
  set(layer_file "${WORK_DIR}/layer${i}.wav")
  audio_run("${SOX}" -n -r ${rate} -c 1 -e floating-point -b 32 "${layer_file}"
    synth ${synth_args} ${effect_args} gain ${gain} pad ${delay} 0)
  list(APPEND mix_inputs -v 1 "${layer_file}")
endforeach()

# Layers are summed at full level in floating point (the sum is levelled afterwards).
set(shaped "${WORK_DIR}/shaped.wav")
json_optional(master "${recipe}" effects "")
separate_arguments(master_args UNIX_COMMAND "${master}")
if(layer_count EQUAL 1)
  audio_run("${SOX}" ${mix_inputs} "${shaped}" ${master_args})
else()
  audio_run("${SOX}" -m ${mix_inputs} "${shaped}" ${master_args})
endif()

audio_stat("${shaped}" "" "Length s" length)
audio_to_milli("${length}" length_ms)
audio_from_milli(${window_ms} window_length)
set(loudness "")
set(start_ms 0)
while(TRUE)
  audio_from_milli(${start_ms} start)
  audio_stat("${shaped}" "${ear_curve};trim;${start};${window_length}" "RMS lev dB" window)
  if(NOT window STREQUAL "-inf" AND (loudness STREQUAL "" OR window GREATER loudness))
    set(loudness "${window}")
  endif()
  math(EXPR start_ms "${start_ms} + ${window_step_ms}")
  math(EXPR window_end "${start_ms} + ${window_ms} - ${window_step_ms}")
  if(window_end GREATER length_ms)
    break()
  endif()
endwhile()
audio_stat("${shaped}" "" "Pk lev dB" peak)
if(loudness STREQUAL "" OR peak STREQUAL "-inf")
  message(FATAL_ERROR "${clip}: the recipe makes silence")
endif()

json_optional(level "${recipe}" level ${default_level})
audio_level_gain("${level}" "${loudness}" "${peak}" "${peak_ceiling}" gain)

# Written beside the target and renamed, so an interrupted build never leaves half a clip.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
set(partial "${WORK_DIR}/${name}.ogg")
audio_run("${SOX}" "${shaped}" -C ${ogg_quality} "${partial}" gain ${gain})
file(RENAME "${partial}" "${OUTPUT}")
file(REMOVE_RECURSE "${WORK_DIR}")
