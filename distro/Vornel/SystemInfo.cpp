#include "distro/Vornel/SystemInfo.h"

#include <cstdio>
#include <fstream>

#include "frontend/Log.h"
#include "frontend/Text.h"

namespace vornel {

bool esHD(const std::string& screenFile) {
  std::ifstream file(screenFile);
  std::string mode;
  if (!file || !std::getline(file, mode)) {
    frontendLog("esHD: cannot read " + screenFile + "; small interface");
    return false;
  }
  mode = trimmed(mode);
  int width = 0;
  int height = 0;
  char separator = 0;
  char rest = 0;
  if (std::sscanf(mode.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 ||
      separator != 'x' || width <= 0 || height <= 0) {
    frontendLog("esHD: " + screenFile + ": '" + mode + "' is no screen mode; small interface");
    return false;
  }
  return width >= 1920;
}

std::string modelDescription(const std::string& modelLine) {
  return trimmed(modelLine.substr(0, modelLine.find('[')));
}

std::string tipoModelo(const std::string& modelFile) {
  std::ifstream file(modelFile);
  if (!file) {
    frontendLog("tipoModelo: cannot read " + modelFile);
    return "";
  }
  std::string line;
  std::getline(file, line);
  return modelDescription(line);
}

std::string versionLine(const Result<std::string>& version, const Result<std::string>& build) {
  if (!version) {
    frontendLog("tolSysInfo: " + version.error().message);
    return "";
  }
  if (!build) {
    frontendLog("tolSysInfo: " + build.error().message);
    return "";
  }
  return "Tolvane " + version.value() + "." + build.value();
}

}  // namespace vornel
