#include "helpers/sysinfo.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>
#include <cstdint>

#include "frontend/Directories.h"
#include "frontend/boxbranding.h"
#include "helpers/files.h"
#include "helpers/strings.h"
#include "helpers/texts.h"
#include "state/translation.h"

namespace plugin {

namespace {

constexpr const char* kModelTable =
    "/usr/lib/enigma2/python/Plugins/Extensions/graviks/configbox.conf";

// Code points of the bytes 0x80 to 0x9F; 0 where windows-1252 defines no character.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string getsoversion() {
  auto version = getImageVersion();
  auto build = getImageBuild();
  if (!version || !build || version.value().empty() || build.value().empty()) return "NA";
  return version.value() + "." + build.value();
}

std::string getInfoNet() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return "NA";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return "NA";
  char text[INET_ADDRSTRLEN] = {};
  auto* address = reinterpret_cast<sockaddr_in*>(found->ai_addr);
  const char* ok = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
  ::freeaddrinfo(found);
  return ok != nullptr ? std::string(text) : "NA";
}

std::string fromWindows1252(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0xA0) {
      uint16_t code = kHighControls[c - 0x80];
      if (code == 0) return text;
      appendUtf8(out, code);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::pair<std::string, std::string> infoboxnumDe(const std::string& contenido,
                                                 const std::string& xnumero) {
  if (contenido.empty()) return {"", ""};
  std::string content = contenido;
  replaceAll(content, "###  ", "###");
  replaceAll(content, "### ", "###");
  std::string section = devStrTm(content, "###" + xnumero, "#");
  std::string withoutEnds = section;
  removeAll(withoutEnds, "\n");
  if (withoutEnds.empty()) return {"", ""};

  std::string folder;
  std::string text;
  for (std::string line : split(section, '\n')) {
    removeAll(line, "\t");
    removeAll(line, "\r");
    if (line.find('/') != std::string::npos) {
      folder = line;
    } else if (line.size() >= 4) {
      text = line;
      break;
    }
  }

  if (text.find('[') != std::string::npos) {
    std::string before = devStrTm("*" + text, "*", " [");
    std::string middle = devStrTm(text, "[", "]");
    std::string after = devStrTm(text, "] ", "");
    text = _(before) + " [" + middle + "] " + _(after);
  } else if (!text.empty()) {
    text = _(text);
  }
  if (folder.find("xxx") != std::string::npos) folder = "";
  if (text.find("xxx") != std::string::npos) text = "";
  return {folder, text};
}

std::pair<std::string, std::string> infoboxnum(const std::string& xnumero) {
  std::string content;
  if (fileExists(kModelTable)) {
    auto read = readFile(kModelTable);
    if (read) content = fromWindows1252(read.value());
  }
  return infoboxnumDe(content, xnumero);
}

}  // namespace plugin
