#include "restore/packages.h"

#include <algorithm>

namespace plugin {

const std::vector<std::string> drivers = {
    "enigma2-plugin-drivers-atsc-usb-hauppauge",
    "enigma2-plugin-drivers-atsc-950q-usb-hauppauge",
    "enigma2-plugin-drivers-atsc-955q-usb-hauppauge",
    "enigma2-plugin-drivers-dvb-usb-dib0700",
    "enigma2-plugin-drivers-dvb-usb-af9015",
    "enigma2-plugin-drivers-dvb-usb-siano",
    "enigma2-plugin-drivers-dvb-usb-em28xx",
    "enigma2-plugin-drivers-dvb-usb-dw2102",
    "enigma2-plugin-drivers-dvb-usb-as102",
    "enigma2-plugin-drivers-dvb-usb-it913x",
    "enigma2-plugin-drivers-dvb-usb-pctv452e",
    "enigma2-plugin-drivers-dvb-usb-dtt200u",
    "enigma2-plugin-drivers-dvb-usb-af9035",
    "enigma2-plugin-drivers-dvb-usb-a867",
    "enigma2-plugin-drivers-dvb-usb-rtl2832",
    "enigma2-plugin-drivers-dvb-usb-tbs",
    "enigma2-plugin-drivers-dvb-usb-tbs5520",
    "enigma2-plugin-drivers-dvb-usb-opticombo",
    "enigma2-plugin-drivers-ct2-dvb-usb-geniatech-t230",
    "enigma2-plugin-drivers-s2-dvb-usb-s960",
    "enigma2-plugin-drivers-ct2-dvb-usb-t330",
    "enigma2-plugin-drivers-ct2-dvb-usb-pctv292e",
    "enigma2-plugin-drivers-dvb-usb-dvbsky-classic",
    "enigma2-plugin-drivers-dvb-edicombo",
};

namespace {

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every "enigma2-plugin-" of the name removed, in one pass over the name as it stands.
std::string withoutPrefix(const std::string& name) {
  static const std::string prefix = "enigma2-plugin-";
  std::string shown;
  size_t from = 0;
  for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, from)) {
    shown.append(name, from, at - from);
    from = at + prefix.size();
  }
  return shown.append(name, from, std::string::npos);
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
    if (std::find(drivers.begin(), drivers.end(), piece) != drivers.end()) continue;
    offer.offered.push_back({withoutPrefix(piece), piece, index++});
  }
  return offer;
}

int installPercent(int index, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(static_cast<double>(index + 1) / count * 100.0);
}

}  // namespace plugin
