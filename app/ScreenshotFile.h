// Whether --screenshot's file can be written, found out before the first frame: a run of
// many frames would otherwise learn of a missing folder only at its very end.
#pragma once

#include <filesystem>
#include <string>

// Empty when a file can be written at path; otherwise the system's reason why not ("No such
// file or directory", "Is a directory", "File name too long", ...). A file already there is
// left as it is; none is left behind where there was none.
std::string ScreenshotFileProblem(const std::filesystem::path& path);
