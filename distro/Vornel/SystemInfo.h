#pragma once
// What the distribution's menu plugin knows about the receiver: whether its front end runs a
// full-HD interface, its model, and the image's version line for the layouts.
//
// Each reader takes the file it reads; the module's exports pass the receiver's own paths, tests
// pass files of their own. None of them fails: a missing or unreadable file gives the plain answer
// named below, and the reason goes to the front end's log.

#include <string>

#include "frontend/Result.h"

namespace vornel {

// The receiver's screen mode, one line "WIDTHxHEIGHT": "1920x1080" for a full-HD interface,
// "1280x720" for the small one.
inline constexpr const char* kScreenFile = "/etc/box/screen";
// The model line: "Tolvane TB-4K UHD [4001]".
inline constexpr const char* kModelFile = "/usr/bin/Tolvane.info";

// True when the screen file's mode is at least 1920 pixels wide. A smaller mode means the small
// interface (false); so does a missing file or a line that is no "WIDTHxHEIGHT" (logged).
bool esHD(const std::string& screenFile);

// The model description of the model file's first line: the text before its "[" with the blanks
// around it trimmed ("Tolvane TB-4K UHD"); the whole line when it has no "[". "" when the file is
// missing or empty.
std::string tipoModelo(const std::string& modelFile);
std::string modelDescription(const std::string& modelLine);

// The converter "Version" text: "Tolvane 7.1.004" from the image version "7.1" and build "004";
// "" when either is unknown (the reason is logged).
std::string versionLine(const Result<std::string>& version, const Result<std::string>& build);

}  // namespace vornel
