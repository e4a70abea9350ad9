#include "restore/packages.h"

#include <algorithm>

#include "helpers/strings.h"
#include "state/tables.h"

namespace plugin {

const std::vector<std::string>& drivers() {
  // The backup's list less the one driver that the backup keeps out of "/etc/plugins" and the
  // restore still offers.
  static const std::vector<std::string> held = [] {
    std::vector<std::string> names = driversUSB();
    std::erase(names, "enigma2-plugin-drivers-dvb-usb-turbo");
    return names;
  }();
  return held;
}

namespace {

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool isPackageName(const std::string& name) {
  if (name.empty() || !isAsciiAlnum(name.front())) return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) {
    return isAsciiAlnum(c) || c == '.' || c == '+' || c == '-' || c == '_';
  });
}

PackageOffer packageOffer(const std::string& packageList, const std::string& installed) {
  PackageOffer offer;
  int index = 0;
  size_t start = 0;
  for (size_t end = packageList.find('\n'); end != std::string::npos;
       start = end + 1, end = packageList.find('\n', start)) {
    std::string piece = packageList.substr(start, end - start);
    if (piece.empty()) continue;
    if (!isPackageName(piece)) {
      offer.refused.push_back(piece);
      continue;
    }
    if (installed.find(piece + " ") != std::string::npos) continue;
    if (std::find(drivers().begin(), drivers().end(), piece) != drivers().end()) continue;
    offer.offered.push_back({replaceText(piece, "enigma2-plugin-", ""), piece, index++});
  }
  return offer;
}

int installPercent(int index, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(static_cast<double>(index + 1) / count * 100.0);
}

}  // namespace plugin
