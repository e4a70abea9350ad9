#pragma once
// The image's identity, read from the image's own file "/etc/image-version" (lines key=value:
// box_type, version, build). Each fails when the file or its key is missing, with a message
// naming both: "/etc/image-version: no box_type".

#include <string>

#include "frontend/Result.h"

Result<std::string> getBoxType();
Result<std::string> getImageVersion();
Result<std::string> getImageBuild();

// The value of `key` in an identity file of that form (blanks and a "\r" around the value are
// dropped).
Result<std::string> imageVersionValue(const std::string& file, const std::string& key);
