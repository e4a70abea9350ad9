#pragma once
// The image's identity, read from the image's own file "/etc/image-version" (lines key=value:
// box_type, version, build). Each fails when the file or its key is missing.

#include <string>

#include "frontend/Result.h"

Result<std::string> getBoxType();
Result<std::string> getImageVersion();
Result<std::string> getImageBuild();
