# Renders one tune (content/music/<name>.abc) to a seamlessly looping OGG clip:
#   abc2midi -> fluidsynth (General MIDI soundfont) -> sox (loop fold, level) -> oggenc.
# Run as: cmake -DABC2MIDI=... -DFLUIDSYNTH=... -DSOX=... -DOGGENC=... -DSOUNDFONT=...
#               -DOGG_QUALITY=... -DSOURCE=... -DOUTPUT=... -DWORK_DIR=... -P render.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required ABC2MIDI FLUIDSYNTH SOX OGGENC OGG_QUALITY SOUNDFONT SOURCE OUTPUT WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "render.cmake needs -D${required}=...")
  endif()
endforeach()
get_filename_component(name "${SOURCE}" NAME_WE)
set(clip "music '${name}'")
include("${CMAKE_CURRENT_LIST_DIR}/../sound/AudioTools.cmake")

set(rate 44100)
# Music sits a few decibels under the effects (whose loudest moments are levelled to
# -20 dB): measured over the whole loop through the same rough ear curve.
set(level -23)
set(peak_ceiling -1)
set(ear_curve highpass 60 treble 3 2000)
# The longest a release or reverb tail may ring past the loop point; anything longer means
# the bars and tempo do not describe what was rendered.
set(max_tail_ms 15000)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# abc2midi reports a bar of the wrong length and other slips as warnings and still exits 0;
# a slip in one voice would put the voices out of step, so any report fails the build.
execute_process(COMMAND "${ABC2MIDI}" "${SOURCE}" -o "${WORK_DIR}/${name}.mid" -v
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
string(REGEX MATCHALL "(Warning|Error)[^\n]*" problems "${report}")
if(NOT result EQUAL 0 OR problems)
  message(FATAL_ERROR "${clip}: abc2midi found problems in ${SOURCE}:\n${report}")
endif()

# The loop is the whole tune: its bars (as abc2midi counted them in the first voice) times
# the bar length given by the metre (M:) and the tempo (Q:). The tune must keep one metre
# and one tempo throughout.
if(NOT report MATCHES "bars ([0-9]+)")
  message(FATAL_ERROR "${clip}: abc2midi did not report the number of bars:\n${report}")
endif()
set(bars "${CMAKE_MATCH_1}")
file(STRINGS "${SOURCE}" metre_lines REGEX "^M:")
file(STRINGS "${SOURCE}" tempo_lines REGEX "^Q:")
list(LENGTH metre_lines metre_count)
list(LENGTH tempo_lines tempo_count)
if(NOT metre_count EQUAL 1 OR NOT tempo_count EQUAL 1)
  message(FATAL_ERROR "${clip}: the tune needs exactly one metre line (M:) and one tempo line (Q:)")
endif()
string(STRIP "${metre_lines}" metre)
string(STRIP "${tempo_lines}" tempo)
if(metre STREQUAL "M:C")
  set(metre "M:4/4")
endif()
if(NOT metre MATCHES "^M:([0-9]+)/([0-9]+)$")
  message(FATAL_ERROR "${clip}: metre '${metre}' is not of the form M:3/4")
endif()
set(beats_per_bar "${CMAKE_MATCH_1}")
set(beat_unit "${CMAKE_MATCH_2}")
if(NOT tempo MATCHES "^Q:([0-9]+)/([0-9]+)=([0-9]+)$")
  message(FATAL_ERROR "${clip}: tempo '${tempo}' is not of the form Q:1/4=90")
endif()
# Bar length in seconds = (metre as a fraction of a whole note) / (tempo note as a fraction
# of a whole note) * 60 / (tempo notes a minute).
math(EXPR loop_ms "${bars} * ${beats_per_bar} * ${CMAKE_MATCH_2} * 60000 / (${beat_unit} * ${CMAKE_MATCH_1} * ${CMAKE_MATCH_3})")
math(EXPR loop_remainder "${bars} * ${beats_per_bar} * ${CMAKE_MATCH_2} * 60000 % (${beat_unit} * ${CMAKE_MATCH_1} * ${CMAKE_MATCH_3})")
if(NOT loop_remainder EQUAL 0)
  message(FATAL_ERROR "${clip}: ${bars} bars at '${tempo}' do not last a whole number of "
    "milliseconds; choose a tempo that divides them evenly")
endif()
audio_from_milli(${loop_ms} loop_seconds)

audio_run("${FLUIDSYNTH}" -n -i -q -F "${WORK_DIR}/raw.wav" -r ${rate} -g 0.5
  -o synth.reverb.room-size=0.6 -o synth.reverb.level=0.6
  "${SOUNDFONT}" "${WORK_DIR}/${name}.mid")

audio_stat("${WORK_DIR}/raw.wav" "" "Length s" rendered)
audio_to_milli("${rendered}" rendered_ms)
math(EXPR tail_ms "${rendered_ms} - ${loop_ms}")
if(tail_ms LESS 0 OR tail_ms GREATER max_tail_ms)
  message(FATAL_ERROR "${clip}: the tune renders to ${rendered} s, which does not fit "
    "its ${bars} bars (${loop_seconds} s)")
endif()

# The loop fold: whatever rings on past the loop point (releases, reverb) is laid over the
# start, so that when the player jumps from the last sample back to the first, the sound
# goes on exactly as it would have. No fade is needed and none is heard.
audio_run("${SOX}" "${WORK_DIR}/raw.wav" -e floating-point -b 32 "${WORK_DIR}/body.wav"
  trim 0 "${loop_seconds}")
if(tail_ms GREATER 0)
  audio_run("${SOX}" "${WORK_DIR}/raw.wav" -e floating-point -b 32 "${WORK_DIR}/tail.wav"
    trim "${loop_seconds}")
  audio_run("${SOX}" -m -v 1 "${WORK_DIR}/body.wav" -v 1 "${WORK_DIR}/tail.wav"
    -e floating-point -b 32 "${WORK_DIR}/loop.wav")
else()
  file(RENAME "${WORK_DIR}/body.wav" "${WORK_DIR}/loop.wav")
endif()

audio_stat("${WORK_DIR}/loop.wav" "${ear_curve}" "RMS lev dB" loudness)
audio_stat("${WORK_DIR}/loop.wav" "" "Pk lev dB" peak)
if(loudness STREQUAL "-inf")
  message(FATAL_ERROR "${clip}: the tune renders to silence")
endif()
audio_level_gain("${level}" "${loudness}" "${peak}" "${peak_ceiling}" gain)
audio_run("${SOX}" "${WORK_DIR}/loop.wav" -b 16 "${WORK_DIR}/level.wav" gain ${gain})

# Written beside the target and renamed, so an interrupted build never leaves half a clip.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
audio_run("${OGGENC}" -Q -q ${OGG_QUALITY} -o "${WORK_DIR}/${name}.ogg" "${WORK_DIR}/level.wav")
file(RENAME "${WORK_DIR}/${name}.ogg" "${OUTPUT}")
file(REMOVE_RECURSE "${WORK_DIR}")
