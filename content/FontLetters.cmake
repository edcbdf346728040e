# Writes every text of the given tables into one file, for the font cutter to keep their
# letters. Run as: cmake -DOUTPUT=... -DTEXTS="a.json;b.json" -P FontLetters.cmake
cmake_minimum_required(VERSION 3.25)
set(letters "")
foreach(table IN LISTS TEXTS)
  file(READ "${table}" text)
  string(APPEND letters "${text}")
endforeach()
file(WRITE "${OUTPUT}" "${letters}")
