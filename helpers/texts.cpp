#include "helpers/texts.h"

#include <sys/stat.h>
#include <cstdio>

#include "frontend/Directories.h"
#include "state/translation.h"

namespace plugin {

namespace {

std::string scaled(int64_t size, double step, const char* format, bool mostrarbytes) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(size) / step);
  std::string text = buffer;
  if (mostrarbytes) text += " (" + std::to_string(size) + " bytes)";
  return text;
}

std::string field(const std::tm& when, const char* directive) {
  char buffer[128];
  size_t n = std::strftime(buffer, sizeof buffer, directive, &when);
  return std::string(buffer, n);
}

// The weekday or month name in its short form: three bytes and a point.
std::string shortName(const std::string& name) {
  return name.substr(0, 3) + ".";
}

// The file's status when the front end sees the file and stat still finds it: a file may vanish
// between the two.
bool statExisting(const std::string& ruta, struct stat& info) {
  return fileExists(ruta) && ::stat(ruta.c_str(), &info) == 0;
}

}  // namespace

std::string Humanizer(int64_t size, bool mostrarbytes) {
  if (size < 1024) return std::to_string(size) + " bytes";
  if (size < 1048576) return scaled(size, 1024.0, "%.2f Kb", mostrarbytes);
  if (size < 1073741824) return scaled(size, 1048576.0, "%.2f Mb", mostrarbytes);
  return scaled(size, 1073741824.0, "%.2f Gb", mostrarbytes);
}

std::string gettam(const std::string& ruta) {
  struct stat info {};
  if (!statExisting(ruta, info)) return "NA";
  return Humanizer(static_cast<int64_t>(info.st_size));
}

std::string getfecha(const std::string& ruta, bool corta) {
  struct stat info {};
  if (!statExisting(ruta, info)) return "";
  std::tm local{};
  time_t when = info.st_mtime;
  if (::localtime_r(&when, &local) == nullptr) return "";
  return formateafecha(local, corta);
}

std::string formateafecha(std::optional<std::tm> lafecha, bool sicorta, const std::string& sepa) {
  if (!lafecha) {
    std::tm local{};
    time_t now = std::time(nullptr);
    ::localtime_r(&now, &local);
    lafecha = local;
  }
  const std::tm& when = *lafecha;
  std::string day = field(when, "%d");
  std::string month = field(when, "%B");
  std::string year = field(when, "%Y");
  std::string hour = field(when, "%H");
  std::string minute = field(when, "%M");
  std::string weekday = field(when, "%A");
  if (sicorta) {
    weekday = shortName(weekday);
    month = shortName(month);
  }
  weekday = _(weekday);
  month = _(month);
  std::string time = " " + hour + ":" + minute;
  if (sicorta) return weekday + " " + day + sepa + month + sepa + year + time;
  return weekday + ", " + day + sepa + month + sepa + year + time;
}

std::string devStrTm(const std::string& cadena, const std::string& inicio, const std::string& fin) {
  if (inicio.empty()) return "";
  size_t first = cadena.find(inicio);
  if (first == std::string::npos) return "";
  size_t start = first + inicio.size();
  size_t next = cadena.find(inicio, start);
  std::string piece =
      cadena.substr(start, next == std::string::npos ? std::string::npos : next - start);
  if (fin.empty()) return piece;
  size_t end = piece.find(fin);
  return end == std::string::npos ? piece : piece.substr(0, end);
}

}  // namespace plugin
